// The shipped text tables: each language reads the way the game reads it, carries every key the
// game looks up with a real text, and keeps the English placeholders, escapes and line limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "tests/assets/AssetTestSupport.h"
#include "tools/textkeys/TextKeys.h"

namespace {

using assettest::decodeUtf8;
using assettest::readTextTable;

// printf-style conversions (the popup titles are formats): %, an optional position (1$), flags,
// width, precision and the conversion letter (or @, or a second %); sorted so that a language may
// put positional ones in another order. Scanned by hand: std::regex's compiler sets off GCC's
// uninitialised-use warnings in the sanitizer build.
std::vector<std::string> placeholders(const std::string& text) {
    const auto isDigit = [&text](std::size_t at) {
        return at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0;
    };
    const auto digitsFrom = [&isDigit](std::size_t at) {
        while (isDigit(at)) {
            ++at;
        }
        return at;
    };
    std::vector<std::string> found;
    for (std::size_t start = text.find('%'); start != std::string::npos;) {
        std::size_t at = start + 1;
        const std::size_t position = digitsFrom(at);
        if (position > at && position < text.size() && text[position] == '$') {
            at = position + 1;
        }
        at = std::min(text.find_first_not_of("-+ #0", at), text.size());
        at = digitsFrom(at);
        if (at < text.size() && text[at] == '.' && isDigit(at + 1)) {
            at = digitsFrom(at + 1);
        }
        const bool converts = at < text.size() && (std::isalpha(static_cast<unsigned char>(text[at])) != 0 ||
                                                   text[at] == '@' || text[at] == '%');
        if (converts) {
            found.push_back(text.substr(start, at + 1 - start));
        }
        start = text.find('%', converts ? at + 1 : start + 1);
    }
    std::sort(found.begin(), found.end());
    return found;
}

// The lines a label shows: the table writes a line break as backslash + n.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::size_t begin = 0;
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", begin)) {
        result.push_back(text.substr(begin, at - begin));
        begin = at + 2;
    }
    result.push_back(text.substr(begin));
    return result;
}

const textkeys::TextKey* findKey(const std::string& name) {
    for (const textkeys::TextKey& key : textkeys::allTextKeys()) {
        if (key.name == name) {
            return &key;
        }
    }
    return nullptr;
}

TEST(TextKeyList, NamesEveryKeyOnce) {
    std::set<std::string_view> seen;
    for (const textkeys::TextKey& key : textkeys::allTextKeys()) {
        EXPECT_TRUE(seen.insert(key.name).second) << key.name << " is listed twice";
        EXPECT_FALSE(key.usedBy.empty()) << key.name;
    }
}

// The tutorial builds its keys as "kTutorial_" + step for the steps 1 to 11.
TEST(TextKeyList, HasATutorialTextForEveryStep) {
    for (int step = 1; step <= 11; ++step) {
        EXPECT_NE(findKey("kTutorial_" + std::to_string(step)), nullptr) << "step " << step;
    }
}

class TextTable : public testing::TestWithParam<std::string_view> {
protected:
    void SetUp() override {
        table_ = readTextTable(GetParam());
        ASSERT_TRUE(table_.has_value()) << "missing or malformed: " << textkeys::textTablePath(GetParam());
        english_ = readTextTable("en");
        ASSERT_TRUE(english_.has_value()) << "missing or malformed: " << textkeys::textTablePath("en");
    }

    std::optional<engine::ValueMap> table_;
    std::optional<engine::ValueMap> english_;
};

TEST_P(TextTable, HoldsEveryKeyWithAText) {
    for (const textkeys::TextKey& key : textkeys::allTextKeys()) {
        const auto entry = table_->find(std::string(key.name));
        if (entry == table_->end()) {
            ADD_FAILURE() << GetParam() << " lacks " << key.name;
            continue;
        }
        EXPECT_EQ(entry->second.getType(), engine::Value::Type::String) << GetParam() << " " << key.name;
        const std::string text = entry->second.asString();
        EXPECT_NE(text.find_first_not_of(" \t\r\n"), std::string::npos) << GetParam() << " " << key.name << " is empty";
    }
}

// A key the game never asks for is a misspelt one whose text nobody sees.
TEST_P(TextTable, HoldsNoKeyTheGameDoesNotUse) {
    for (const auto& [name, value] : *table_) {
        EXPECT_NE(findKey(name), nullptr) << GetParam() << " has unknown key " << name;
    }
}

// The reader keeps the last of two equal keys, so a repeated key silently hides a text.
TEST_P(TextTable, NamesEachKeyOnce) {
    const auto xml = assettest::readFile(assettest::assetPath(textkeys::textTablePath(GetParam())));
    ASSERT_TRUE(xml.has_value());
    for (const auto& [name, value] : *table_) {
        const std::string tag = "<key>" + name + "</key>";
        std::size_t count = 0;
        for (auto at = xml->find(tag); at != std::string::npos; at = xml->find(tag, at + tag.size())) {
            ++count;
        }
        EXPECT_EQ(count, 1u) << GetParam() << " " << name;
    }
}

TEST_P(TextTable, KeepsTheEnglishPlaceholders) {
    for (const auto& [name, value] : *english_) {
        const auto entry = table_->find(name);
        if (entry != table_->end()) {
            EXPECT_EQ(placeholders(entry->second.asString()), placeholders(value.asString())) << GetParam() << " " << name;
        }
    }
}

// The game turns backslash + n into a line break and drops every other backslash, so any other
// escape would lose a character; a raw line feed would bypass the tables' one way of breaking.
TEST_P(TextTable, TextIsUtf8WithOnlyLineBreakEscapes) {
    for (const auto& [name, value] : *table_) {
        const std::string text = value.asString();
        EXPECT_TRUE(decodeUtf8(text).has_value()) << GetParam() << " " << name << " is not UTF-8";
        EXPECT_EQ(text.find_first_of("\n\r\t"), std::string::npos) << GetParam() << " " << name;
        for (auto at = text.find('\\'); at != std::string::npos; at = text.find('\\', at + 2)) {
            EXPECT_TRUE(at + 1 < text.size() && text[at + 1] == 'n') << GetParam() << " " << name << ": " << text;
        }
    }
}

TEST_P(TextTable, LinesFitTheirPlace) {
    for (const textkeys::TextKey& key : textkeys::allTextKeys()) {
        const auto entry = table_->find(std::string(key.name));
        if (key.maxLineLength == 0 || entry == table_->end()) {
            continue;
        }
        for (const std::string& line : lines(entry->second.asString())) {
            const auto codePoints = decodeUtf8(line);
            ASSERT_TRUE(codePoints.has_value()) << GetParam() << " " << key.name;
            EXPECT_LE(codePoints->size(), static_cast<std::size_t>(key.maxLineLength))
                << GetParam() << " " << key.name << ": \"" << line << "\"";
        }
    }
}

// The tables other than the English base.
class Translation : public TextTable {};

// Short words ("OK", "No") may well read the same; a whole sentence left in English is a gap.
TEST_P(Translation, TranslatesEverySentence) {
    constexpr std::size_t kWordLength = 12;
    for (const auto& [name, value] : *english_) {
        const auto entry = table_->find(name);
        if (entry != table_->end() && value.asString().size() > kWordLength) {
            EXPECT_NE(entry->second.asString(), value.asString()) << GetParam() << " " << name << " is still English";
        }
    }
}

std::string languageName(const testing::TestParamInfo<std::string_view>& param) { return std::string(param.param); }

INSTANTIATE_TEST_SUITE_P(Languages, TextTable, testing::ValuesIn(textkeys::textTableLanguages()), languageName);
INSTANTIATE_TEST_SUITE_P(Languages, Translation, testing::ValuesIn(textkeys::textTableLanguages().subspan(1)),
                         languageName);

}  // namespace
