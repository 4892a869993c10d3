// Conversions and defaults of the immutable Value type.
#include "engine/platform/Value.h"

#include <charconv>
#include <climits>
#include <cmath>

#include <fast_float/fast_float.h>

namespace engine {
namespace {

// Converts a Value by switching on the type it holds. Text becomes a number through parseDouble(),
// and asInt() narrows doubles with clampToInt(). Container accessors return references, either to
// the shared container or to one static empty instance, so a mismatch never yields a dangling
// reference.
const ValueVector& emptyVector() {
    static const ValueVector empty;
    return empty;
}

const ValueMap& emptyMap() {
    static const ValueMap empty;
    return empty;
}

// Skips leading whitespace and one plus sign, since from_chars accepts neither by default. Parsing
// stops at the first character that doesn't fit, so " +3.5kg" gives 3.5, while "abc" reports an
// error and gives 0.
double parseDouble(const std::string& text) {
    double result = 0.0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin != end && (*begin == ' ' || *begin == '\t' || *begin == '\n' || *begin == '\r')) {
        ++begin;
    }
    if (begin != end && *begin == '+') {
        ++begin;
    }
    const auto [ptr, error] = fast_float::from_chars(begin, end, result);
    return error == std::errc() ? result : 0.0;
}

// Casting NaN or an out-of-range double to int is undefined, so those cases are settled before the
// cast: 3e9 becomes INT_MAX, and -2.9 becomes -2.
int clampToInt(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (value <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

}  // namespace

Value::Value(bool value) : data_(value) {}
Value::Value(int value) : data_(value) {}
Value::Value(double value) : data_(value) {}
Value::Value(std::string value) : data_(std::move(value)) {}
// A null pointer becomes an empty string, not a Null value. Without this overload a string literal
// would convert to bool.
Value::Value(const char* value) : data_(std::string(value != nullptr ? value : "")) {}
Value::Value(ValueVector value) : data_(std::make_shared<const ValueVector>(std::move(value))) {}
Value::Value(ValueMap value) : data_(std::make_shared<const ValueMap>(std::move(value))) {}

Value::Type Value::getType() const {
    // Relies on Type listing its names in the same order as the variant's alternatives; index 4,
    // for instance, is std::string and Type::String. Change both together.
    return static_cast<Type>(data_.index());
}

bool Value::asBool() const {
    switch (getType()) {
    case Type::Boolean:
        return std::get<bool>(data_);
    case Type::Integer:
        return std::get<int>(data_) != 0;
    case Type::Double:
        return std::get<double>(data_) != 0.0;
    case Type::String: {
        const std::string& text = std::get<std::string>(data_);
        // The words match exactly, including case: "True" fails both comparisons, parses to 0 and
        // is false, while "0.5" is true.
        return text == "true" || text == "yes" || parseDouble(text) != 0.0;
    }
    default:
        return false;
    }
}

int Value::asInt() const {
    switch (getType()) {
    case Type::Boolean:
        return std::get<bool>(data_) ? 1 : 0;
    case Type::Integer:
        return std::get<int>(data_);
    case Type::Double:
        return clampToInt(std::get<double>(data_));
    case Type::String:
        return clampToInt(parseDouble(std::get<std::string>(data_)));
    default:
        return 0;
    }
}

double Value::asDouble() const {
    switch (getType()) {
    case Type::Boolean:
        return std::get<bool>(data_) ? 1.0 : 0.0;
    case Type::Integer:
        return std::get<int>(data_);
    case Type::Double:
        return std::get<double>(data_);
    case Type::String:
        return parseDouble(std::get<std::string>(data_));
    default:
        return 0.0;
    }
}

std::string Value::asString() const {
    switch (getType()) {
    case Type::Boolean:
        return std::get<bool>(data_) ? "true" : "false";
    case Type::Integer:
        return std::to_string(std::get<int>(data_));
    case Type::Double: {
        // Shortest text that reads back to the same number ("0.5", not "0.50000000000000000").
        char buffer[32];
        // The shortest form of a double needs at most 24 characters, so the buffer can't overflow
        // and the error code isn't checked.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::get<double>(data_));
        return std::string(buffer, result.ptr);
    }
    case Type::String:
        return std::get<std::string>(data_);
    default:
        return {};
    }
}

const ValueVector& Value::asValueVector() const {
    if (const auto* vector = std::get_if<std::shared_ptr<const ValueVector>>(&data_)) {
        // The first dereference reaches the shared_ptr, the second the container. The reference
        // stays good only while some Value still shares that container.
        return **vector;
    }
    return emptyVector();
}

const ValueMap& Value::asValueMap() const {
    if (const auto* map = std::get_if<std::shared_ptr<const ValueMap>>(&data_)) {
        return **map;
    }
    return emptyMap();
}

bool operator==(const Value& a, const Value& b) {
    // Types must match before contents count, so Value(1) and Value(1.0) differ.
    if (a.getType() != b.getType()) {
        return false;
    }
    switch (a.getType()) {
    case Value::Type::Vector:
        // Comparing data_ here would compare shared_ptr addresses. Going through the containers
        // compares elements, recursing into nested ones, so separately built equal lists are
        // equal.
        return a.asValueVector() == b.asValueVector();
    case Value::Type::Map:
        return a.asValueMap() == b.asValueMap();
    default:
        return a.data_ == b.data_;
    }
}

}  // namespace engine
