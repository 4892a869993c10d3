// Property lists: every value type, and the malformed documents that must be refused.
#include "engine/platform/PropertyList.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Loads a fixture as text, because the parser under test takes a document and a label for it, not
// a path. The tests pass fixture or inline XML to parseDictionary and examine the optional map it
// returns: a full map for good input, no value plus a log line for bad input. A fixture that can't
// be opened yields an empty string, which the parser refuses, so the has_value check fails.
std::string readFixture(const std::string& name) {
    std::ifstream stream(std::string(QEL_TEST_DATA_DIR) + "/" + name);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

TEST(PropertyListTest, EveryValueTypeIsRead) {
    const auto map = PropertyList::parseDictionary(readFixture("AllValueTypes.plist"), "fixture");
    // Has to be an ASSERT, since the lines below dereference the optional.
    ASSERT_TRUE(map.has_value());
    EXPECT_EQ(map->size(), 8u);
    // The expected text holds a backslash followed by the letter n, not a line break: the parser
    // leaves such escapes alone.
    EXPECT_EQ(map->at("kGreeting"), Value("Hello\\nWorld"));
    EXPECT_EQ(map->at("empty"), Value(""));
    EXPECT_EQ(map->at("count"), Value(-42));
    EXPECT_EQ(map->at("ratio"), Value(0.25));
    EXPECT_EQ(map->at("enabled"), Value(true));
    EXPECT_EQ(map->at("disabled"), Value(false));
    // Arrays may mix types and nest, and their order is kept.
    EXPECT_EQ(map->at("list"), Value(ValueVector{Value(1), Value("two"), Value(ValueVector{Value(3.5)})}));
    const ValueMap& nested = map->at("nested").asValueMap();
    EXPECT_EQ(nested.at("inner"), Value(ValueMap{{"depth", Value(2)}}));
    EXPECT_EQ(nested.at("accent").asString(), "Größe & Ñandú");
}

TEST(PropertyListTest, ABareDictionaryAndUnknownElementsAreAccepted) {
    // There is no plist element around the dictionary. The date element has no type of its own and
    // comes back as its text, and the integer may carry a leading plus sign.
    const auto map = PropertyList::parseDictionary(
        "<dict><key>when</key><date>2020-01-01T00:00:00Z</date><key>big</key><integer>+3000000000</integer></dict>",
        "inline");
    ASSERT_TRUE(map.has_value());
    EXPECT_EQ(map->at("when").asString(), "2020-01-01T00:00:00Z");
    EXPECT_EQ(map->at("big"), Value(3000000000.0));  // beyond int: kept as a number, not wrapped
}

TEST(PropertyListTest, MalformedDocumentsAreRefusedWithALogLine) {
    // Puts one more array than maxDepth() inside a dictionary. Openings and closings match, so the
    // XML is well formed and depth is the only ground for refusal.
    const std::string deep = [] {
        std::string text = "<dict><key>k</key>";
        for (int i = 0; i < PropertyList::maxDepth() + 1; ++i) {
            text += "<array>";
        }
        for (int i = 0; i < PropertyList::maxDepth() + 1; ++i) {
            text += "</array>";
        }
        return text + "</dict>";
    }();
    const struct {
        // Only a label that names the case when an expectation fails.
        const char* what;
        std::string xml;
    } cases[] = {
        {"not XML", "<plist><dict><key>a</key>"},
        {"empty", ""},
        {"root is an array", "<plist><array><string>a</string></array></plist>"},
        {"key without value", "<dict><key>a</key></dict>"},
        {"two keys in a row", "<dict><key>a</key><key>b</key><string>x</string></dict>"},
        {"value without key", "<dict><string>x</string></dict>"},
        {"bad integer", "<dict><key>a</key><integer>12x</integer></dict>"},
        {"empty integer", "<dict><key>a</key><integer/></dict>"},
        {"bad real", "<dict><key>a</key><real>one</real></dict>"},
        {"bad value deep inside", "<dict><key>a</key><array><dict><key>b</key><integer>x</integer></dict></array></dict>"},
        {"too deep", deep},
    };
    // Each refusal logs a line, so the echo is off for the whole loop.
    Log::setEchoToStderr(false);
    for (const auto& testCase : cases) {
        // Cleared for each case; otherwise a line left by an earlier one would satisfy the check
        // below.
        Log::clear();
        EXPECT_FALSE(PropertyList::parseDictionary(testCase.xml, "case").has_value()) << testCase.what;
        EXPECT_FALSE(Log::lines().empty()) << testCase.what;
    }
    Log::setEchoToStderr(true);
}

}  // namespace
}  // namespace engine
