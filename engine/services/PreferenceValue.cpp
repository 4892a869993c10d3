// Turning a stored row's type and value columns back into a preference value.
#include "engine/services/PreferenceValue.h"

#include <limits>

namespace engine {

std::optional<PreferenceValue> decodePreferenceValue(std::int64_t type, const StoredColumn& column) {
    const auto* integer = std::get_if<std::int64_t>(&column);
    switch (type) {
        case 0:
            if (integer != nullptr && (*integer == 0 || *integer == 1)) {
                return PreferenceValue(*integer == 1);
            }
            return std::nullopt;
        case 1:
            if (integer != nullptr && *integer >= std::numeric_limits<int>::min() &&
                *integer <= std::numeric_limits<int>::max()) {
                return PreferenceValue(static_cast<int>(*integer));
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
            return type == 2 ? PreferenceValue(static_cast<float>(number)) : PreferenceValue(number);
        }
        case 4:
            if (const auto* text = std::get_if<std::string_view>(&column)) {
                return PreferenceValue(std::string(*text));
            }
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

}  // namespace engine
