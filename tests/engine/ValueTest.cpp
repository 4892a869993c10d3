// Conversions between the kinds a Value holds, and the safe defaults.
#include "engine/platform/Value.h"

#include <gtest/gtest.h>

#include <climits>

namespace engine {
namespace {

// Pins down what each kind of Value gives when read as another kind, and when two Values are
// equal. Reading never fails: a value that cannot be converted gives false, zero, an empty string
// or an empty container.
TEST(ValueTest, ConversionsAndDefaults) {
    // Fractions are cut towards zero, so -2.75 becomes -2 and not -3, and 1e12 is held at INT_MAX.
    // The text "true" is true as a bool but 0 as a number.
    const struct {
        Value value;
        bool asBool;
        int asInt;
        double asDouble;
        const char* asString;
    } cases[] = {
        {Value(), false, 0, 0.0, ""},
        {Value(true), true, 1, 1.0, "true"},
        {Value(-7), true, -7, -7.0, "-7"},
        {Value(2.75), true, 2, 2.75, "2.75"},
        {Value(-2.75), true, -2, -2.75, "-2.75"},
        {Value(1e12), true, INT_MAX, 1e12, "1e+12"},
        {Value("12"), true, 12, 12.0, "12"},
        {Value(" 0.5"), true, 0, 0.5, " 0.5"},
        {Value("true"), true, 0, 0.0, "true"},
        {Value("words"), false, 0, 0.0, "words"},
        {Value(ValueVector{Value(1)}), false, 0, 0.0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asString);
        EXPECT_EQ(c.value.asBool(), c.asBool);
        EXPECT_EQ(c.value.asInt(), c.asInt);
        EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble);
        EXPECT_EQ(c.value.asString(), c.asString);
    }
}

TEST(ValueTest, ContainersOfTheWrongKindAreEmpty) {
    EXPECT_TRUE(Value(3).asValueMap().empty());
    EXPECT_TRUE(Value(ValueMap{{"a", Value(1)}}).asValueVector().empty());
    EXPECT_EQ(Value(ValueMap{{"a", Value(1)}}).asValueMap().at("a"), Value(1));
}

TEST(ValueTest, EqualityComparesKindAndContents) {
    // The kind counts before the contents: 1 and 1.0 differ although both read as the same double.
    EXPECT_NE(Value(1), Value(1.0));
    EXPECT_NE(Value(1), Value(true));
    EXPECT_EQ(Value(ValueVector{Value("a")}), Value(ValueVector{Value("a")}));
    EXPECT_NE(Value(ValueVector{Value("a")}), Value(ValueVector{Value("b")}));
}

}  // namespace
}  // namespace engine
