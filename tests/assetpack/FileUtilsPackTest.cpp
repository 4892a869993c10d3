// FileUtils reading through mounted packs: lookup order, loose fallback, and refusal of missing,
// damaged and stale packs; the packing tool's output is what FileUtils accepts.
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/platform/AssetPack.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class FileUtilsPackTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEchoToStderr(false);
        Log::clear();
        root_ = fs::temp_directory_path() /
                ("qel-pack-" + std::to_string(::getpid()) + "-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        files().reset();
        files().setAssetRoot(root_.string());
    }
    void TearDown() override {
        files().reset();
        fs::remove_all(root_);
        Log::setEchoToStderr(true);
    }

    static FileUtils& files() { return FileUtils::getInstance(); }

    void write(const std::string& relative, const std::string& contents) const {
        const fs::path path = root_ / relative;
        fs::create_directories(path.parent_path());
        // The temporary stream closes at the end of this statement, so the contents are written
        // out before the caller mounts or reads the file. An existing file is replaced.
        std::ofstream(path, std::ios::binary) << contents;
    }

    // A pack made in memory records no times, so only sizes are compared with loose twins: a twin
    // of the same size keeps the pack fresh while showing which of the two was read.
    void writePack(const std::string& relative, const std::vector<AssetPack::Source>& sources) const {
        std::string error;
        write(relative, AssetPack::serialize(sources, error));
        // A fatal assertion leaves only this helper, not the calling test; the test's own ASSERT
        // on addAssetPack is what stops it.
        ASSERT_EQ(error, "");
    }

    // Writes `contents` to a file with a modification time later than it had.
    void rewriteLater(const std::string& relative, const std::string& contents) const {
        const fs::file_time_type before = fs::last_write_time(root_ / relative);
        write(relative, contents);
        fs::last_write_time(root_ / relative, before + std::chrono::seconds(5));
    }

    // Mounts `packName` with nothing mounted before and the log cleared, as a new run of the game would.
    bool mountInAFreshProcess(const std::string& packName) const {
        files().reset();
        files().setAssetRoot(root_.string());
        Log::clear();
        return files().addAssetPack(packName);
    }

    // Runs the packing tool over `folder` below the root.
    void runTool(const std::string& packName, const std::string& folder) const {
        // The single quotes keep a path with spaces as one shell argument. Only standard output is
        // discarded, so the tool's error messages still show.
        const std::string command = std::string("'") + QEL_ASSETPACK_TOOL + "' '" + root_.string() + "' '" +
                                    packName + "' '" + folder + "' > /dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    static bool logHas(const std::string& text) {
        for (const std::string& line : Log::lines()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    fs::path root_;
};

TEST_F(FileUtilsPackTest, PackedFilesAreReadFromThePackAndOthersStayLoose) {
    write("res/loose.txt", "loose");
    writePack("data.pack", {{"packed/a.json", "packed a"}, {"packed/only/b.txt", "packed b"}});
    ASSERT_TRUE(files().addAssetPack("data.pack"));
    EXPECT_EQ(files().getStringFromFile("packed/a.json"), "packed a");
    // The name is normalized to packed/only/b.txt before the pack is asked.
    EXPECT_EQ(files().getStringFromFile("packed/./only//b.txt"), "packed b");
    EXPECT_EQ(files().getDataFromFile("packed/a.json").size(), 8U);
    EXPECT_EQ(files().getStringFromFile("res/loose.txt"), "loose");
    EXPECT_TRUE(files().isFileExist("packed/a.json"));
    EXPECT_EQ(files().fullPathForFilename("packed/a.json"), "");  // packed files have no disk path
    // A missing file reads as an empty string, just as an empty one would; the log line is what
    // tells them apart.
    EXPECT_EQ(files().getStringFromFile("packed/missing.txt"), "");
    EXPECT_TRUE(logHas("FileUtils: file not found: packed/missing.txt"));
}

TEST_F(FileUtilsPackTest, PacksAreAskedForEveryCandidateInSearchPathOrderBeforeTheDisk) {
    write("SD/x.png", "DISK");
    write("x.png", "DISK");
    write("SD/y.png", "DISK");
    write("y.png", "DISK");
    write("SD/w.png", "DISK");
    // With the paths HD and SD, x.png is tried as HD/x.png, SD/x.png and then x.png. The pack
    // holds only the last, yet it must win over the loose SD/x.png, because the packs go through
    // the whole candidate list before the disk is looked at.
    writePack("data.pack", {{"x.png", "PACK"}, {"SD/y.png", "PACK"}, {"y.png", "ROOT"}, {"HD/z.png", "PACK"}});
    ASSERT_TRUE(files().addAssetPack("data.pack"));
    files().setSearchPaths({"HD", "SD"});
    EXPECT_EQ(files().getStringFromFile("x.png"), "PACK");  // a packed file beats a loose one
    EXPECT_EQ(files().getStringFromFile("y.png"), "PACK");  // within the packs SD/y.png comes first
    EXPECT_EQ(files().getStringFromFile("z.png"), "PACK");
    EXPECT_EQ(files().getStringFromFile("w.png"), "DISK");
    // The trailing slash must still lead to SD/y.png; if that search path were dropped, the read
    // would give ROOT from the packed y.png.
    files().setSearchPaths({"SD/", "/abs"});
    EXPECT_EQ(files().getStringFromFile("y.png"), "PACK");
    EXPECT_EQ(files().getStringFromFile("/y.png"), "");  // absolute names never reach a pack
}

TEST_F(FileUtilsPackTest, TheFirstMountedPackWinsAndRemountingChangesNothing) {
    writePack("one.pack", {{"p/a.txt", "from one"}});
    writePack("two.pack", {{"p/a.txt", "from two"}, {"p/b.txt", "b from two"}});
    ASSERT_TRUE(files().addAssetPack("one.pack"));
    ASSERT_TRUE(files().addAssetPack("two.pack"));
    // Mounting again succeeds but must not move the pack behind two.pack, or p/a.txt would then
    // read "from two".
    ASSERT_TRUE(files().addAssetPack("one.pack"));
    EXPECT_EQ(files().getStringFromFile("p/a.txt"), "from one");
    EXPECT_EQ(files().getStringFromFile("p/b.txt"), "b from two");
    files().reset();
    files().setAssetRoot(root_.string());
    // Both pack files are still on disk, but after the reset neither is mounted, and p/a.txt has
    // no loose copy.
    EXPECT_EQ(files().getStringFromFile("p/a.txt"), "");
}

TEST_F(FileUtilsPackTest, MissingAndDamagedPacksAreRefusedAndLooseFilesServe) {
    write("res/a.json", "loose a");
    EXPECT_FALSE(files().addAssetPack("none.pack"));
    EXPECT_TRUE(logHas("FileUtils: no asset pack none.pack; reading loose files"));

    std::string error;
    std::string bytes = AssetPack::serialize({{"res/a.json", "packed a"}}, error);
    bytes.back() = 'X';
    write("bad.pack", bytes);
    Log::clear();
    EXPECT_FALSE(files().addAssetPack("bad.pack"));
    EXPECT_TRUE(logHas("is not a valid pack (data checksum mismatch)"));
    EXPECT_TRUE(logHas("bad.pack not mounted; reading loose files"));
    EXPECT_EQ(files().getStringFromFile("res/a.json"), "loose a");

    write("empty.pack", "");
    Log::clear();
    EXPECT_FALSE(files().addAssetPack("empty.pack"));
    EXPECT_TRUE(logHas("empty.pack is not a valid pack (no pack header)"));
}

TEST_F(FileUtilsPackTest, ThePackingToolsPackIsFreshUntilAPackedFilesBytesChange) {
    write("res/stages/s1.json", "[[\"1\"]]");
    write("res/stages/sub/s2.json", "[[\"2\",\"2\"]]");
    runTool("res/stages.pack", "res/stages");
    ASSERT_TRUE(files().addAssetPack("res/stages.pack"));
    EXPECT_EQ(files().getStringFromFile("res/stages/sub/s2.json"), "[[\"2\",\"2\"]]");

    // The same bytes written again, as a generator run does: a new time, the pack still true.
    rewriteLater("res/stages/s1.json", "[[\"1\"]]");
    EXPECT_TRUE(mountInAFreshProcess("res/stages.pack"));
    EXPECT_FALSE(logHas("stale"));

    // Same size, other bytes: the pack no longer tells the truth about the file.
    rewriteLater("res/stages/s1.json", "[[\"3\"]]");
    EXPECT_FALSE(mountInAFreshProcess("res/stages.pack"));
    EXPECT_TRUE(logHas("is stale (res/stages/s1.json changed since it was packed); reading loose files"));
    EXPECT_EQ(files().getStringFromFile("res/stages/s1.json"), "[[\"3\"]]");
}

// The install ships only the pack, so it refuses one the game would refuse.
TEST_F(FileUtilsPackTest, TheInstallRefusesAPackWhoseFilesHoldOtherBytesOnly) {
    for (const char* made : {"HD", "SD", "res/fonts", "res/SoundFiles"}) {
        fs::create_directories(root_ / made);
    }
    write("res/LevelFile/Set1/level_1-1.json", "[[\"1\"]]");
    runTool("res/LevelFile.pack", "res/LevelFile");
    const std::string command = std::string("'") + QEL_CMAKE_COMMAND + "' -DQEL_ASSETS_DIR='" + root_.string() +
                                "' -DQEL_ASSETPACK='" + QEL_ASSETPACK_TOOL + "' -P '" + QEL_CHECK_ASSETS_SCRIPT +
                                "' > /dev/null 2>&1";
    rewriteLater("res/LevelFile/Set1/level_1-1.json", "[[\"1\"]]");
    EXPECT_EQ(std::system(command.c_str()), 0) << "the same bytes again";
    rewriteLater("res/LevelFile/Set1/level_1-1.json", "[[\"2\"]]");
    EXPECT_NE(std::system(command.c_str()), 0) << "other bytes";
}

TEST_F(FileUtilsPackTest, APackIsStaleWhenAPackedFileIsGoneOrResized) {
    write("res/a.txt", "four");
    write("res/b.txt", "five!");
    runTool("p.pack", "res");
    // The folder res and a.txt remain, so one absent file counts as a change; the pack is not
    // taken for the only copy.
    fs::remove(root_ / "res/b.txt");
    EXPECT_FALSE(files().addAssetPack("p.pack"));
    EXPECT_TRUE(logHas("is stale (res/b.txt changed"));

    // Six bytes against the five that were packed.
    write("res/b.txt", "five!!");
    Log::clear();
    EXPECT_FALSE(files().addAssetPack("p.pack"));
    EXPECT_TRUE(logHas("is stale (res/b.txt changed"));
}

TEST_F(FileUtilsPackTest, APackWhoseFoldersAreAbsentIsTheOnlyCopyAndServes) {
    write("res/a.txt", "only in the pack");
    runTool("p.pack", "res");
    // Removes the folder itself and not just its file; a folder left standing without the file
    // would make the pack stale.
    fs::remove_all(root_ / "res");
    ASSERT_TRUE(files().addAssetPack("p.pack"));
    EXPECT_EQ(files().getStringFromFile("res/a.txt"), "only in the pack");
}

}  // namespace
}  // namespace engine
