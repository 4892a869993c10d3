// Turning a stored row's type and value columns back into a preference value.
#include "engine/services/PreferenceValue.h"

#include <limits>
#include <utility>

namespace engine {
namespace {

// Each value is made inside the optional. Made outside and moved in, it makes GCC 12 warn (wrongly,
// and only in the sanitizer build) that the string alternative may be used uninitialised.
template <typename T>
std::optional<PreferenceValue> made(T value) {
    return std::optional<PreferenceValue>(std::in_place, std::move(value));
}

}  // namespace

std::optional<PreferenceValue> decodePreferenceValue(std::int64_t type, const StoredColumn& column) {
    const auto* integer = std::get_if<std::int64_t>(&column);
    switch (type) {
        case 0:
            if (integer != nullptr && (*integer == 0 || *integer == 1)) {
                return made(*integer == 1);
            }
            return std::nullopt;
        case 1:
            if (integer != nullptr && *integer >= std::numeric_limits<int>::min() &&
                *integer <= std::numeric_limits<int>::max()) {
                return made(static_cast<int>(*integer));
            }
            return std::nullopt;
        case 2:
        case 3: {
            double number = std::numeric_limits<double>::quiet_NaN();
            if (const auto* real = std::get_if<double>(&column)) {
                number = *real;
            } else if (!std::holds_alternative<StoredNull>(column)) {
                return std::nullopt;
            }
            return type == 2 ? made(static_cast<float>(number)) : made(number);
        }
        case 4:
            if (const auto* text = std::get_if<std::string_view>(&column)) {
                return made(std::string(*text));
            }
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

}  // namespace engine
