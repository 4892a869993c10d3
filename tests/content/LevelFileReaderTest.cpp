// The stage-file reader and the decimal conversions it relies on.
#include "engine/base/Log.h"
#include "src/base/QelPuzzleNumberText.h"
#include "src/levels/QelPuzzleLevelFileReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace {

// Feeds small JSON texts to the stage-file reader and checks the record that comes back, along
// with the integer and text conversions used for cell values. Refused input is judged twice: the
// returned optional must be empty and engine::Log must hold the expected message. That log is
// shared by the whole process, so the fixture mutes its echo and empties it before each test.
// Tests that count lines over several inputs clear it again per input, otherwise earlier messages
// would add to the count.
class LevelFileReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEchoToStderr(false);
        engine::Log::clear();
    }
    // The echo switch outlives the fixture, so it is turned back on for whatever test runs next.
    void TearDown() override { engine::Log::setEchoToStderr(true); }

    // Only whole-line matches count, so a changed wording gives 0 and a message reported twice
    // gives 2; both fail a check for 1.
    static long linesEqualTo(const std::string& text) {
        const std::vector<std::string> lines = engine::Log::lines();
        return std::count(lines.begin(), lines.end(), text);
    }
};

TEST_F(LevelFileReaderTest, RowsAreStoredBottomRowFirstAndAddressedFromTheBottomLeft) {
    // The second JSON row is the bottom one and fills cells 0 to 2; the first fills 3 to 5.
    // Coordinates start at 1, so (2, 1) is cell 1, a "2", and (1, 2) is cell 3, a "1".
    const auto details = QelPuzzleLevelFileReader::convertLevelText(R"([["1", "1", ""], ["", "2", "2"]])", "example");
    ASSERT_TRUE(details.has_value());
    EXPECT_EQ(details->cells, (std::vector<enumCellType>{CELL_NONE, CELL_TURQUOISE_GREEN, CELL_TURQUOISE_GREEN,
                                                         CELL_YELLOW, CELL_YELLOW, CELL_NONE}));
    EXPECT_EQ(details->rowCount, 2.0F);
    EXPECT_EQ(details->columnCount, 3.0F);
    EXPECT_EQ(details->cellTypeAt(2, 1), CELL_TURQUOISE_GREEN);
    EXPECT_EQ(details->cellTypeAt(3, 2), CELL_NONE);
    EXPECT_EQ(details->cellTypeAt(1, 2), CELL_YELLOW);
    // One step outside the 3 x 2 grid on each side. Without a column check, (4, 1) would land on
    // cell 3 and return the yellow start of the row above.
    for (const auto& [x, y] : {std::pair{0, 1}, {4, 1}, {1, 0}, {1, 3}}) {
        EXPECT_EQ(details->cellTypeAt(x, y), CELL_NONE) << x << "," << y;
    }
}

TEST_F(LevelFileReaderTest, CellTextReadsLikeStreamExtraction) {
    // Leading blanks are skipped and reading stops at the first non-digit, so "4b" is 4. Empty
    // text means CELL_NONE here, although StringToNumber raises on it, and 21 is passed through as
    // a bare cast.
    const struct {
        const char* text;
        enumCellType type;
    } cases[] = {
        {"4", CELL_LIGHT_GREEN}, {" 4", CELL_LIGHT_GREEN}, {"4b", CELL_LIGHT_GREEN},
        {"14", CELL_EMPTY},      {"", CELL_NONE},          {"21", static_cast<enumCellType>(21)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QelPuzzleLevelFileReader::getCellType(c.text), c.type) << '"' << c.text << '"';
    }
}

TEST_F(LevelFileReaderTest, TextWithoutANumberRaisesWithTheWholeText) {
    // "b4" shows that the number must come first, and the eleven-digit text is too large for an
    // int.
    for (const std::string text : {"x", "b4", " ", "", "99999999999"}) {
        try {
            StringToNumber(text);
            ADD_FAILURE() << '"' << text << "\" was read as a number";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), text);
        }
    }
}

TEST_F(LevelFileReaderTest, NumbersRoundTripThroughText) {
    // INT_MIN has no positive counterpart in an int, so a conversion that negated the value first
    // would fail here.
    for (const int n : {0, 7, -3, INT_MAX, INT_MIN}) {
        EXPECT_EQ(StringToNumber(NumToString(n)), n);
    }
    EXPECT_EQ(NumToString(-3), "-3");
    EXPECT_EQ(StringToNumber("-12"), -12);
}

TEST_F(LevelFileReaderTest, TextThatIsNotJsonGivesNoRecordAndOneParseErrorLine) {
    // A syntax error after an array nested in a row is still one, and deep nesting costs no stack.
    for (const std::string& text : {std::string(), std::string("["), std::string("[[\"1\"]"), std::string("level"),
                                   std::string("[[\"1\"]],"), std::string(R"([["1", ["2"]], ])"),
                                   std::string(60000, '[')}) {
        engine::Log::clear();
        EXPECT_FALSE(QelPuzzleLevelFileReader::convertLevelText(text, "broken").has_value()) << text.substr(0, 20);
        EXPECT_EQ(linesEqualTo("Parse error in open file"), 1) << text.substr(0, 20);
    }
}

TEST_F(LevelFileReaderTest, JsonOutsideTheLayoutGivesNoRecordAndNamesTheFile) {
    // All of these parse as JSON. In the last one a sound row follows the faulty one, and there
    // must still be a single message.
    for (const std::string text :
         {R"({"rows": 1})", "[1, 2]", R"([["1", 2]])", R"([["1"], "2"])", R"([["1", ["2"]], ["3"]])"}) {
        engine::Log::clear();
        EXPECT_FALSE(QelPuzzleLevelFileReader::convertLevelText(text, "res/level_3-7.json").has_value()) << text;
        EXPECT_EQ(linesEqualTo("Stage file res/level_3-7.json is not an array of rows of strings"), 1) << text;
    }
}

TEST_F(LevelFileReaderTest, CellTextThatIsNoNumberGivesNoRecordAndNamesFileAndText) {
    // One unreadable cell discards the whole record, even though the cell before it is fine.
    EXPECT_FALSE(QelPuzzleLevelFileReader::convertLevelText(R"([["1", "x"]])", "level 2-9").has_value());
    EXPECT_EQ(linesEqualTo("Stage file level 2-9: cell text \"x\" is not a number"), 1);
}

TEST_F(LevelFileReaderTest, CellTextIsQuotedWithItsControlCharactersEscaped) {
    // The raw string leaves \n to the JSON parser, which makes it a real line feed. The log must
    // show it as backslash and n, or the cell text could begin a log line of its own.
    EXPECT_FALSE(QelPuzzleLevelFileReader::convertLevelText(R"([["1", "x\nStage file forged"]])", "level 2-9"));
    EXPECT_EQ(linesEqualTo("Stage file level 2-9: cell text \"x\\nStage file forged\" is not a number"), 1);
}

// A grid of `rows` rows of `columns` cells, every cell of colour 1.
std::string grid(std::size_t rows, std::size_t columns) {
    std::string text = "[";
    for (std::size_t row = 0; row < rows; ++row) {
        // The comma goes before every row but the first, so no trailing comma breaks the JSON;
        // grid(2, 1) gives [["1"],["1"]].
        text += row == 0 ? "[" : ",[";
        for (std::size_t column = 0; column < columns; ++column) {
            text += column == 0 ? "\"1\"" : ",\"1\"";
        }
        text += "]";
    }
    return text + "]";
}

TEST_F(LevelFileReaderTest, GridsUpToThirtyTwoCellsASideAreReadAndLargerOnesRefused) {
    // In the later-row case, substr(1) drops the outer bracket so the 33-cell row joins the array
    // already opened. The 150 x 150 text is 90301 bytes, over the byte limit, while the other
    // refused grids are small enough to fail on their dimensions.
    const struct {
        std::string text;
        bool read;
    } cases[] = {
        {grid(32, 32), true},
        {grid(32, 1), true},
        {grid(1, 32), true},
        {grid(33, 1), false},
        {grid(33, 32), false},
        {grid(1, 33), false},
        {grid(32, 33), false},
        // Only a later row is too long.
        {"[[\"1\"]," + grid(1, 33).substr(1), false},
        // Refused for its size before it is parsed.
        {grid(150, 150), false},
    };
    for (const auto& c : cases) {
        engine::Log::clear();
        const auto details = QelPuzzleLevelFileReader::convertLevelText(c.text, "res/level_4-4.json");
        EXPECT_EQ(details.has_value(), c.read) << c.text.substr(0, 40);
        EXPECT_EQ(engine::Log::lines().size(), c.read ? 0u : 1u) << c.text.substr(0, 40);
    }
    EXPECT_EQ(QelPuzzleLevelFileReader::convertLevelText(grid(32, 32), "full")->cells.size(), 1024u);
    // The log is not cleared from here on; the differing messages keep each count at 1.
    QelPuzzleLevelFileReader::convertLevelText(grid(1, 33), "res/level_4-4.json");
    EXPECT_EQ(linesEqualTo("Stage file res/level_4-4.json has 1 rows and up to 33 cells a row, more than 32 x 32"), 1);
    QelPuzzleLevelFileReader::convertLevelText(grid(33, 2), "res/level_4-5.json");
    EXPECT_EQ(linesEqualTo("Stage file res/level_4-5.json has 33 rows and up to 2 cells a row, more than 32 x 32"), 1);
}

TEST_F(LevelFileReaderTest, TextBeyondSixtyFourKibibytesIsRefusedUnread) {
    // Valid JSON padded with blanks: only its size is wrong.
    const std::string padded = "[[\"1\"]]" + std::string(QelPuzzleLevelFileReader::kMaxTextBytes, ' ');
    // The JSON takes 7 bytes and the blanks 65536, which makes the 65543 in the message.
    EXPECT_FALSE(QelPuzzleLevelFileReader::convertLevelText(padded, "big"));
    EXPECT_EQ(linesEqualTo("Stage file big is 65543 bytes, more than a stage file may hold (65536)"), 1);
    // The limit itself is allowed: cut to exactly 65536 bytes, the same text is read.
    EXPECT_TRUE(QelPuzzleLevelFileReader::convertLevelText(padded.substr(0, QelPuzzleLevelFileReader::kMaxTextBytes),
                                                           "at the limit"));
}

TEST_F(LevelFileReaderTest, EmptyRootGivesARecordWithoutCells) {
    const auto details = QelPuzzleLevelFileReader::convertLevelText("[]", "empty");
    ASSERT_TRUE(details.has_value());
    EXPECT_TRUE(details->cells.empty());
    EXPECT_EQ(details->rowCount, 0.0F);
    EXPECT_EQ(details->columnCount, 0.0F);
    // With no cells stored, even the first coordinate must be answered without touching the
    // vector.
    EXPECT_EQ(details->cellTypeAt(1, 1), CELL_NONE);
}

// The reader does not check row lengths; the shift is why the content check refuses ragged files.
TEST_F(LevelFileReaderTest, RaggedRowsShiftTheLaterCells) {
    const auto details = QelPuzzleLevelFileReader::convertLevelText(R"([["1", "2"], ["3"]])", "ragged");
    ASSERT_TRUE(details.has_value());
    // The short bottom row supplies one cell, so the "1" of the top row moves into cell 1. With
    // two columns, (1, 2) means cell 2 and finds the "2" instead.
    EXPECT_EQ(details->cells, (std::vector<enumCellType>{CELL_BLUE, CELL_YELLOW, CELL_TURQUOISE_GREEN}));
    EXPECT_EQ(details->cellTypeAt(1, 2), CELL_TURQUOISE_GREEN);
}

}  // namespace
