// Text crossing into and out of Java keeps every character, and malformed text is replaced, not
// passed on.
#include "host/jni/QelPuzzleJniString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// Checks the conversions between UTF-8 and UTF-16 used for text crossing JNI. A row holds the same
// text in both forms. Well-formed rows are converted in both directions, while malformed ones go
// one way, since replacement loses the original bytes.
struct TextCase {
    const char* label;
    std::string utf8;
    std::u16string utf16;
};

// The s suffix on the embedded NUL row keeps all three characters; a plain literal would end at
// the NUL and test just "a".
TEST(JniString, WellFormedTextConvertsBothWays) {
    const std::vector<TextCase> cases = {
        {"ascii", "Hint Used", u"Hint Used"},
        {"two-byte", "Espa\xC3\xB1ol", u"Espa\u00F1ol"},
        {"three-byte", "\xE2\x9C\x93", u"\u2713"},
        {"outside the basic plane", "\xF0\x9F\xA7\xA9!", u"\U0001F9E9!"},
        {"embedded NUL", "a\0b"s, u"a\0b"s},
        {"empty", "", u""},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(QelPuzzleJniString::utf8ToUtf16(c.utf8), c.utf16);
        EXPECT_EQ(QelPuzzleJniString::utf16ToUtf8(c.utf16), c.utf8);
    }
}

// One U+FFFD stands for each rejected byte, not for the whole sequence: ED A0 80 gives three. A
// valid byte after a broken start survives, so E2 followed by z gives U+FFFD and z.
TEST(JniString, MalformedUtf8BecomesReplacementCharacters) {
    const std::vector<TextCase> cases = {
        {"stray continuation byte", "a\x80z", u"a\uFFFDz"},
        {"invalid byte", "\xFF", u"\uFFFD"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"lead byte without its continuation", "\xE2z", u"\uFFFDz"},
        {"cut short at the end", "z\xF0\x9F", u"z\uFFFD\uFFFD"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(QelPuzzleJniString::utf8ToUtf16(c.utf8), c.utf16);
    }
}

// The literals are split because a hex escape takes in as many hex digits as follow, and A is one.
// In the last case both halves are present but in the wrong order, so they do not form a pair.
TEST(JniString, UnpairedSurrogatesBecomeReplacementCharacters) {
    EXPECT_EQ(QelPuzzleJniString::utf16ToUtf8(u"\xD83E" u"A"), "\xEF\xBF\xBD" "A");
    EXPECT_EQ(QelPuzzleJniString::utf16ToUtf8(u"A\xDDE9"), "A\xEF\xBF\xBD");
    EXPECT_EQ(QelPuzzleJniString::utf16ToUtf8(u"\xDDE9\xD83E"), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
