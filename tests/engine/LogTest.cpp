// Quoting outside text in log lines: nothing in it can break a line or drive a terminal.
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

using namespace std::string_literals;

TEST(LogTest, EscapedTextHasNoControlCharactersAndKeepsPrintableUtf8) {
    const struct {
        std::string text;
        std::string escaped;
    } cases[] = {
        {"plain key", "plain key"},
        {"two\nlines\r\tand a tab", "two\\nlines\\r\\tand a tab"},
        {"\x1b[2J\x07 bell", "\\x1b[2J\\x07 bell"},
        {"nul\0byte"s, "nul\\x00byte"},
        {"del \x7f", "del \\x7f"},
        {"csi \xC2\x9B" "31m", "csi \\u009b31m"},
        {"quote \" and back\\slash", "quote \\\" and back\\\\slash"},
        {"gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\xA7\xA9", "gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\xA7\xA9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Log::escaped(c.text), c.escaped) << c.text;
    }
}

TEST(LogTest, EscapedTextIsCutAtTheLimitOnACharacterBoundary) {
    EXPECT_EQ(Log::escaped(std::string(500, 'k')), std::string(200, 'k') + "...");
    // The two-byte "ü" would straddle the limit of 4: it is left out whole.
    EXPECT_EQ(Log::escaped("abc\xC3\xBC" "def", 4), "abc...");
    EXPECT_EQ(Log::escaped("abc", 3), "abc");
}

}  // namespace
}  // namespace engine
