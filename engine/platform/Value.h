// A small immutable value type for data read from property lists and similar files.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
// Ordered so that walking a dictionary is deterministic.
using ValueMap = std::map<std::string, Value>;

// Null, bool, int, double, string, vector or map. Containers are shared between copies and never
// change after construction, so copying a Value is cheap. Every accessor has a safe default: asking
// a Value for a type it does not hold converts where that is meaningful and otherwise returns the
// type's empty value (false, 0, "", empty container); it never throws.
class Value {
public:
    enum class Type { Null, Boolean, Integer, Double, String, Vector, Map };

    Value() = default;
    Value(bool value);
    Value(int value);
    Value(double value);
    Value(std::string value);
    Value(const char* value);
    Value(ValueVector value);
    Value(ValueMap value);

    Type getType() const;
    bool isNull() const { return getType() == Type::Null; }

    // Numbers: non-zero is true. Strings: "true", "yes" and non-zero numbers are true.
    bool asBool() const;
    // Doubles truncate toward zero (clamped to the int range); strings are parsed as decimal, 0 if
    // they hold no number.
    int asInt() const;
    double asDouble() const;
    // Numbers and booleans are written out ("12", "0.5", "true"); containers and null give "".
    std::string asString() const;
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;

    friend bool operator==(const Value& a, const Value& b);

private:
    std::variant<std::monostate, bool, int, double, std::string, std::shared_ptr<const ValueVector>,
                 std::shared_ptr<const ValueMap>>
        data_;
};

}  // namespace engine
