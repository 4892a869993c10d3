// The stage-file reader and the decimal conversions it relies on.
#include "engine/base/Log.h"
#include "src/puzzle/QelPuzzleLevelFileReader.h"
#include "src/puzzle/QelPuzzleNumberText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace {

class LevelFileReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEchoToStderr(false);
        engine::Log::clear();
    }
    void TearDown() override { engine::Log::setEchoToStderr(true); }

    static long linesEqualTo(const std::string& text) {
        const std::vector<std::string> lines = engine::Log::lines();
        return std::count(lines.begin(), lines.end(), text);
    }
};

TEST_F(LevelFileReaderTest, RowsAreStoredBottomRowFirstAndAddressedFromTheBottomLeft) {
    const auto details = QelPuzzleLevelFileReader::convertLevelText(R"([["1", "1", ""], ["", "2", "2"]])", "example");
    ASSERT_TRUE(details.has_value());
    EXPECT_EQ(details->cells, (std::vector<enumCellType>{CELL_NONE, CELL_TURQUOISE_GREEN, CELL_TURQUOISE_GREEN,
                                                         CELL_YELLOW, CELL_YELLOW, CELL_NONE}));
    EXPECT_EQ(details->rowCount, 2.0F);
    EXPECT_EQ(details->columnCount, 3.0F);
    EXPECT_EQ(details->cellTypeAt(2, 1), CELL_TURQUOISE_GREEN);
    EXPECT_EQ(details->cellTypeAt(3, 2), CELL_NONE);
    EXPECT_EQ(details->cellTypeAt(1, 2), CELL_YELLOW);
    for (const auto& [x, y] : {std::pair{0, 1}, {4, 1}, {1, 0}, {1, 3}}) {
        EXPECT_EQ(details->cellTypeAt(x, y), CELL_NONE) << x << "," << y;
    }
}

TEST_F(LevelFileReaderTest, CellTextReadsLikeStreamExtraction) {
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
    for (const int n : {0, 7, -3, INT_MAX, INT_MIN}) {
        EXPECT_EQ(StringToNumber(NumToString(n)), n);
    }
    EXPECT_EQ(NumToString(-3), "-3");
    EXPECT_EQ(StringToNumber("-12"), -12);
}

TEST_F(LevelFileReaderTest, TextThatIsNotJsonGivesNoRecordAndOneParseErrorLine) {
    for (const std::string text : {"", "[", "[[\"1\"]", "level", "[[\"1\"]],"}) {
        engine::Log::clear();
        EXPECT_FALSE(QelPuzzleLevelFileReader::convertLevelText(text, "broken").has_value()) << text;
        EXPECT_EQ(linesEqualTo("Parse error in open file"), 1) << text;
    }
}

TEST_F(LevelFileReaderTest, JsonOutsideTheLayoutGivesNoRecordAndNamesTheFile) {
    for (const std::string text : {R"({"rows": 1})", "[1, 2]", R"([["1", 2]])", R"([["1"], "2"])"}) {
        engine::Log::clear();
        EXPECT_FALSE(QelPuzzleLevelFileReader::convertLevelText(text, "res/level_3-7.json").has_value()) << text;
        EXPECT_EQ(linesEqualTo("Stage file res/level_3-7.json is not an array of rows of strings"), 1) << text;
    }
}

TEST_F(LevelFileReaderTest, CellTextThatIsNoNumberGivesNoRecordAndNamesFileAndText) {
    EXPECT_FALSE(QelPuzzleLevelFileReader::convertLevelText(R"([["1", "x"]])", "level 2-9").has_value());
    EXPECT_EQ(linesEqualTo("Stage file level 2-9: cell text \"x\" is not a number"), 1);
}

TEST_F(LevelFileReaderTest, EmptyRootGivesARecordWithoutCells) {
    const auto details = QelPuzzleLevelFileReader::convertLevelText("[]", "empty");
    ASSERT_TRUE(details.has_value());
    EXPECT_TRUE(details->cells.empty());
    EXPECT_EQ(details->rowCount, 0.0F);
    EXPECT_EQ(details->columnCount, 0.0F);
    EXPECT_EQ(details->cellTypeAt(1, 1), CELL_NONE);
}

// The reader does not check row lengths; the shift is why the content check refuses ragged files.
TEST_F(LevelFileReaderTest, RaggedRowsShiftTheLaterCells) {
    const auto details = QelPuzzleLevelFileReader::convertLevelText(R"([["1", "2"], ["3"]])", "ragged");
    ASSERT_TRUE(details.has_value());
    EXPECT_EQ(details->cells, (std::vector<enumCellType>{CELL_BLUE, CELL_YELLOW, CELL_TURQUOISE_GREEN}));
    EXPECT_EQ(details->cellTypeAt(1, 2), CELL_TURQUOISE_GREEN);
}

}  // namespace
