// The level catalogue: counts and lookups, a fixture root with broken and missing files, the shipped
// stages read loose and through the stage pack, and the pack refused when stale or damaged.
#include "src/progress/QelPuzzleLevelManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../game/GameTestFixture.h"
#include "engine/base/Log.h"
#include "engine/platform/AssetPack.h"
#include "engine/platform/FileUtils.h"
#include "src/progress/QelPuzzleGameManager.h"

namespace {

namespace fs = std::filesystem;

// Relative to the asset root. It locates the loose stage files and also begins the names they
// carry inside the pack.
const std::string stageFolder = "res/LevelFile/Set1";

class LevelManagerTest : public GameTest {
protected:
    // Points the file lookup at another asset root. The log is cleared last, so a test that loads
    // a catalogue afterwards counts only the lines of that load. Call it again after changing
    // files under the same root, and load a new catalogue.
    static void useRoot(const fs::path& root) {
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.reset();
        files.setAssetRoot(root.string());
        files.setSearchPaths({"SD"});
        engine::Log::clear();
    }

    // Counts lines, not occurrences: a line that holds the text twice still counts once.
    static long linesContaining(const std::string& text) {
        const std::vector<std::string> lines = engine::Log::lines();
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    // A scratch asset root holding a copy of the shipped stage files.
    fs::path copyOfShippedStages() const {
        // Tests delete and overwrite stages, so they work on a copy. The parent folder must be
        // made first, as the recursive copy creates only the last folder, Set1, by itself.
        const fs::path root = directory() / "assets";
        fs::create_directories(root / "res/LevelFile");
        fs::copy(fs::path(QEL_ASSETS_DIR) / stageFolder, root / stageFolder, fs::copy_options::recursive);
        return root;
    }

    // The stage pack of `root`'s stage files, as the packing tool lays it out (no recorded times,
    // so only sizes are compared with the loose files).
    static void writeStagePack(const fs::path& root) {
        std::vector<engine::AssetPack::Source> sources;
        for (const fs::directory_entry& file : fs::directory_iterator(root / stageFolder)) {
            std::ifstream in(file.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            // Each entry is named by its path from the asset root, with forward slashes, the same
            // name the loose file is looked up by. The 0 is the time left unrecorded.
            sources.push_back({stageFolder + "/" + file.path().filename().string(), text.str(), 0});
        }
        std::string error;
        std::ofstream(root / QelPuzzleLevelManager::stagePackName, std::ios::binary)
            << engine::AssetPack::serialize(sources, error);
        // A fatal failure ends only this helper, and the calling test carries on after it.
        ASSERT_EQ(error, "");
    }

    // Levels and stages are numbered from 1. getStageCount gives the entries a level has, whether
    // or not their files could be read, so the records are counted by asking for each one and
    // skipping nulls.
    static int recordCount(const QelPuzzleLevelManager& catalogue) {
        int records = 0;
        for (int level = 1; level <= catalogue.getLevelCount(); ++level) {
            for (int stage = 1; stage <= catalogue.getStageCount(level); ++stage) {
                records += catalogue.getStageDetails(level, stage) != nullptr ? 1 : 0;
            }
        }
        return records;
    }

    // Two catalogues hold separate records, so contents are compared and not pointers. The equal
    // counts are asserted first because they bound the loops for both sides.
    static void expectSameRecords(const QelPuzzleLevelManager& a, const QelPuzzleLevelManager& b) {
        ASSERT_EQ(a.getLevelCount(), b.getLevelCount());
        for (int level = 1; level <= a.getLevelCount(); ++level) {
            ASSERT_EQ(a.getStageCount(level), b.getStageCount(level));
            for (int stage = 1; stage <= a.getStageCount(level); ++stage) {
                const QelPuzzleLevelDetails* x = a.getStageDetails(level, stage);
                const QelPuzzleLevelDetails* y = b.getStageDetails(level, stage);
                // Either both records exist or neither does, which is what allows y to be read
                // below after testing only x.
                ASSERT_EQ(x == nullptr, y == nullptr) << level << "-" << stage;
                if (x != nullptr) {
                    EXPECT_EQ(x->cells, y->cells) << level << "-" << stage;
                    EXPECT_EQ(x->rowCount, y->rowCount) << level << "-" << stage;
                    EXPECT_EQ(x->columnCount, y->columnCount) << level << "-" << stage;
                }
            }
        }
    }
};

// The catalogue is empty until initParseFile is called. Lookups before that answer with zero or
// null.
TEST_F(LevelManagerTest, AnEmptyCatalogueHasNoLevelsNoStagesAndNoRecords) {
    const QelPuzzleLevelManager catalogue;
    EXPECT_EQ(catalogue.getLevelCount(), 0);
    EXPECT_EQ(catalogue.getStageCount(1), 0);
    EXPECT_EQ(catalogue.getStageDetails(1, 1), nullptr);
    // create hands out one shared catalogue. Most tests here build their own on the stack instead,
    // so no records carry over between them.
    EXPECT_EQ(QelPuzzleLevelManager::create(), QelPuzzleLevelManager::create());
}

TEST_F(LevelManagerTest, EveryEntryExistsWhateverItsFileHolds) {
    useRoot(fs::path(QEL_SHARED_TEST_DATA_DIR) / "stage-fixture");
    QelPuzzleLevelManager catalogue;
    catalogue.initParseFile();
    // Includes the last level, the first number past it, zero and a negative one. Numbers outside
    // the catalogue answer 0.
    const struct {
        int level;
        int stages;
    } counts[] = {{1, 50}, {2, 50}, {3, 100}, {11, 100}, {12, 50}, {13, 0}, {0, 0}, {-1, 0}};
    for (const auto& c : counts) {
        EXPECT_EQ(catalogue.getStageCount(c.level), c.stages) << c.level;
    }
    EXPECT_EQ(catalogue.getLevelCount(), 12);  // asking for level 13 added nothing

    const QelPuzzleLevelDetails* first = catalogue.getStageDetails(1, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->cells, (std::vector<enumCellType>{CELL_NONE, CELL_TURQUOISE_GREEN, CELL_TURQUOISE_GREEN,
                                                       CELL_YELLOW, CELL_YELLOW, CELL_NONE}));
    EXPECT_EQ(first->rowCount, 2.0f);
    EXPECT_EQ(first->columnCount, 3.0f);
    // The column comes first, then the row, both from 1. With three columns and the cells listed
    // row by row, (2, 1) is index 0 × 3 + 1 = 1 and (3, 2) is index 1 × 3 + 2 = 5.
    EXPECT_EQ(first->cellTypeAt(2, 1), CELL_TURQUOISE_GREEN);
    EXPECT_EQ(first->cellTypeAt(3, 2), CELL_NONE);

    const QelPuzzleLevelDetails* last = catalogue.getStageDetails(3, 100);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->cells, (std::vector<enumCellType>{CELL_NONE, CELL_SKIN, CELL_LIGHT_GREEN, CELL_LIGHT_GREEN}));
    // A record may exist with no cells at all. That differs from the null returned for the entries
    // below.
    ASSERT_NE(catalogue.getStageDetails(12, 50), nullptr);
    EXPECT_TRUE(catalogue.getStageDetails(12, 50)->cells.empty());

    // A cell that is no number, a file that is no JSON, a missing file, an entry that does not exist.
    for (const auto& [level, stage] : {std::pair{1, 2}, {1, 3}, {1, 4}, {3, 101}, {1, 0}, {13, 1}, {0, 0}}) {
        EXPECT_EQ(catalogue.getStageDetails(level, stage), nullptr) << level << "-" << stage;
    }
    EXPECT_EQ(catalogue.getLevelCount(), 12);
}

TEST_F(LevelManagerTest, AMissingOrUnreadableStageLogsOnceAndTheRestStillLoads) {
    const fs::path root = copyOfShippedStages();
    // One stage is made missing and another is given a cell that is not a number, so the two kinds
    // of failure are told apart by their log lines.
    fs::remove(root / stageFolder / "level_5-37.json");
    std::ofstream(root / stageFolder / "level_7-7.json", std::ios::binary) << R"([["1", "x"], ["2", "2"]])";
    useRoot(root);
    QelPuzzleLevelManager catalogue;
    catalogue.initParseFile();
    EXPECT_EQ(linesContaining("Parse error in open file"), 1);
    EXPECT_EQ(linesContaining("Stage file res/LevelFile/Set1/level_5-37.json is missing"), 1);
    EXPECT_EQ(linesContaining("Stage file res/LevelFile/Set1/level_7-7.json: cell text \"x\" is not a number"), 1);
    // A failed stage keeps its place: the level still counts 100, and stage 38 is not moved up to
    // 37.
    EXPECT_EQ(catalogue.getStageCount(5), 100);
    EXPECT_EQ(catalogue.getStageCount(7), 100);
    EXPECT_EQ(catalogue.getStageDetails(5, 37), nullptr);
    EXPECT_EQ(catalogue.getStageDetails(7, 7), nullptr);
    EXPECT_NE(catalogue.getStageDetails(5, 38), nullptr);
    // The 1050 shipped stages less the two spoiled here.
    EXPECT_EQ(recordCount(catalogue), 1048);
}

TEST_F(LevelManagerTest, WithoutPackAndLooseFilesOneLineSaysEveryStageIsMissing) {
    const fs::path root = directory() / "no-stages";
    fs::create_directories(root);
    useRoot(root);
    QelPuzzleLevelManager catalogue;
    catalogue.initParseFile();
    // The whole log is compared, so a separate line for each missing stage would fail the test.
    EXPECT_EQ(engine::Log::lines(),
              (std::vector<std::string>{"FileUtils: no asset pack res/LevelFile.pack; reading loose files",
                                        "No stage files: neither the pack res/LevelFile.pack nor loose files under "
                                        "res/LevelFile/Set1; every stage is missing"}));
    // Level and stage counts do not depend on the files found: they are the same with none at all,
    // and only the records are absent.
    EXPECT_EQ(catalogue.getLevelCount(), 12);
    EXPECT_EQ(catalogue.getStageCount(3), 100);
    EXPECT_EQ(recordCount(catalogue), 0);
}

TEST_F(LevelManagerTest, TheShippedStagesReadThroughTheirPackAsTheyReadLoose) {
    const fs::path root = copyOfShippedStages();
    useRoot(root);
    // Loaded before the pack is written, so these records can only come from the loose files and
    // serve as the measure for the packed ones.
    QelPuzzleLevelManager loose;
    loose.initParseFile();
    EXPECT_EQ(linesContaining("no asset pack res/LevelFile.pack; reading loose files"), 1);

    writeStagePack(root);
    // Looks at the same root afresh, now that the pack lies beside the loose files. The empty log
    // below shows that the pack was found and accepted, as a fallback to loose files would have
    // left a line.
    useRoot(root);
    QelPuzzleLevelManager packed;
    packed.initParseFile();
    EXPECT_TRUE(engine::Log::lines().empty());  // mounted, nothing missing
    // Levels 1, 2 and 12 have 50 stages each, 150 together, and the nine others bring the
    // remaining 900.
    EXPECT_EQ(recordCount(packed), 1050);
    const struct {
        int level;
        int stages;
    } counts[] = {{1, 50}, {2, 50}, {3, 100}, {12, 50}, {13, 0}};
    for (const auto& c : counts) {
        EXPECT_EQ(packed.getStageCount(c.level), c.stages) << c.level;
    }
    EXPECT_EQ(packed.getLevelCount(), 12);
    expectSameRecords(loose, packed);
}

TEST_F(LevelManagerTest, AStaleOrDamagedPackIsRefusedAndTheLooseFilesAreRead) {
    const fs::path root = copyOfShippedStages();
    writeStagePack(root);
    // A stage edited after packing: the catalogue must show the edit, not the packed copy.
    std::ofstream(root / stageFolder / "level_2-3.json", std::ios::binary) << R"([["3", "3", "3"]])";
    useRoot(root);
    QelPuzzleLevelManager afterEdit;
    afterEdit.initParseFile();
    // The pack was written without times, so the edit is noticed by the file's size alone. The
    // replacement text must therefore differ in length from the shipped stage.
    EXPECT_EQ(linesContaining("is stale (res/LevelFile/Set1/level_2-3.json changed since it was packed)"), 1);
    ASSERT_NE(afterEdit.getStageDetails(2, 3), nullptr);
    // The edited stage is three cells of text 3, each read as CELL_BLUE, which shows that the
    // loose file was used and not the packed copy.
    EXPECT_EQ(afterEdit.getStageDetails(2, 3)->cells, std::vector<enumCellType>(3, CELL_BLUE));
    EXPECT_EQ(recordCount(afterEdit), 1050);

    // Opened for reading and writing so that the existing content is kept. Only the last byte is
    // replaced, which leaves the pack's size as it was and lets the checksum alone give the damage
    // away.
    std::fstream pack(root / QelPuzzleLevelManager::stagePackName, std::ios::in | std::ios::out | std::ios::binary);
    pack.seekp(-1, std::ios::end);
    pack.put('#');
    // Closing writes the changed byte to disk, which has to happen before the root is read again.
    pack.close();
    useRoot(root);
    QelPuzzleLevelManager afterDamage;
    afterDamage.initParseFile();
    // The pack is also still stale from the edit above, yet the checksum complaint is the one
    // expected here.
    EXPECT_EQ(linesContaining("is not a valid pack (data checksum mismatch)"), 1);
    // Both catalogues fell back to the same loose files, so they must agree, the edited stage
    // included.
    expectSameRecords(afterEdit, afterDamage);
}

TEST_F(LevelManagerTest, TheCurrentStageIsTheGameManagersCurrentLevelAndStage) {
    useRoot(QEL_ASSETS_DIR);
    // Uses the shared catalogue together with the shared game manager: getCurrentStageDetails
    // takes no arguments and follows whatever level and stage the manager holds at the time of the
    // call.
    QelPuzzleLevelManager* catalogue = QelPuzzleLevelManager::create();
    catalogue->initParseFile();
    QelPuzzleGameManager* game = QelPuzzleGameManager::create();
    game->setCurrentLevel(3);
    game->setCurrentStage(17);
    ASSERT_NE(catalogue->getCurrentStageDetails(), nullptr);
    // The same pointer, so the current stage is the catalogue's own record and not a copy.
    EXPECT_EQ(catalogue->getCurrentStageDetails(), catalogue->getStageDetails(3, 17));
    // Level 3 ends at stage 100. One past it is looked up as it stands, not brought back into
    // range, and so gives null.
    game->setCurrentStage(101);
    EXPECT_EQ(catalogue->getCurrentStageDetails(), nullptr);
}

}  // namespace
