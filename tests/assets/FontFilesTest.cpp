// The font faces the game's labels name: each is on disk under res/fonts, is the Roboto face it is
// named after, and draws every character of every text table.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <ostream>
#include <set>
#include <string>

#include "tests/assets/AssetTestSupport.h"
#include "tools/textkeys/TextKeys.h"

namespace {

// Opens each listed font with SDL_ttf, compares the family and style names stored inside it with
// the expected ones, and looks up a glyph for the characters of the text tables. The library is
// started once before the suite's first face and shut down after its last, since fonts can be
// opened only in between. The licence check is a plain test that only reads a file.
struct ExpectedFont {
    const char* file;
    const char* style;
};

constexpr ExpectedFont kFonts[] = {
    {"Roboto-Thin.ttf", "Thin"},     {"Roboto-Light.ttf", "Light"}, {"Roboto-Regular.ttf", "Regular"},
    {"Roboto-Medium.ttf", "Medium"}, {"Roboto-Bold.ttf", "Bold"},
};

// gtest finds this by argument-dependent lookup; without it, a failure would show the parameter as
// raw bytes, which here are pointers.
void PrintTo(const ExpectedFont& font, std::ostream* out) { *out << font.file; }

std::string fontPath(const char* file) { return assettest::assetPath(std::string("res/fonts/") + file); }

class FontFile : public testing::TestWithParam<ExpectedFont> {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    static void TearDownTestSuite() { TTF_Quit(); }
};

TEST_P(FontFile, IsTheNamedRobotoFaceWithEveryTableCharacter) {
    const ExpectedFont expected = GetParam();
    const std::string path = fontPath(expected.file);
    // The size of 30 affects neither the names nor which glyphs exist.
    TTF_Font* font = TTF_OpenFont(path.c_str(), 30);
    ASSERT_NE(font, nullptr) << "missing or unreadable: " << path << ": " << TTF_GetError();
    EXPECT_STREQ(TTF_FontFaceFamilyName(font), "Roboto") << expected.file;
    EXPECT_STREQ(TTF_FontFaceStyleName(font), expected.style) << expected.file;

    // A set, so a character used in many texts or languages is reported once per face.
    std::set<char32_t> missing;
    for (const std::string_view language : textkeys::textTableLanguages()) {
        const auto table = assettest::readTextTable(language);
        ASSERT_TRUE(table.has_value()) << textkeys::textTablePath(language);
        for (const auto& [name, value] : *table) {
            // Text that is not valid UTF-8 adds no characters here. value_or returns the vector by
            // value, so the loop keeps it alive after the temporary optional is gone.
            for (const char32_t c : assettest::decodeUtf8(value.asString()).value_or(std::vector<char32_t>{})) {
                // The 32-bit call also takes code points above U+FFFF, which the 16-bit one cannot
                // express.
                if (TTF_GlyphIsProvided32(font, c) == 0) {
                    missing.insert(c);
                }
            }
        }
    }
    for (const char32_t c : missing) {
        // The cast is needed to print the number, as C++20 deletes stream output of char32_t.
        ADD_FAILURE() << expected.file << " has no glyph for U+" << std::hex << static_cast<unsigned>(c);
    }
    TTF_CloseFont(font);
}

// Cases are named by style because gtest allows only letters, digits and underscores there, and
// the file names contain a hyphen and a dot.
INSTANTIATE_TEST_SUITE_P(Faces, FontFile, testing::ValuesIn(kFonts),
                         [](const testing::TestParamInfo<ExpectedFont>& param) { return std::string(param.param.style); });

TEST(FontFiles, ShipWithTheirLicence) {
    const auto licence = assettest::readFile(fontPath("LICENSE-Roboto.txt"));
    ASSERT_TRUE(licence.has_value()) << "missing: " << fontPath("LICENSE-Roboto.txt");
    // Looks into the text, so an empty or unrelated file under this name fails too.
    EXPECT_NE(licence->find("Apache License"), std::string::npos);
}

}  // namespace
