// Asset lookup order, missing files and property-list reading through FileUtils.
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Builds a small asset tree in the temporary directory for each test and reads it back through the
// shared FileUtils object. The name UI/BG.png exists three times with different contents, so the
// string a read returns tells which folder answered. FileUtils outlives a single test, so its
// settings are reset before it is pointed at the tree and again before the tree is deleted. The
// tests then change the search paths, the asset root or the writable path and check what each
// lookup yields.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEchoToStderr(false);
        Log::clear();
        // The process id and the test name keep trees apart when tests run in parallel processes.
        // The path can still be left over from an earlier run, hence the removal before writing.
        root_ = fs::temp_directory_path() /
                ("qel-fileutils-" + std::to_string(::getpid()) + "-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root_);
        write("HD/UI/BG.png", "hd");
        write("SD/UI/BG.png", "sd");
        write("UI/BG.png", "root");
        write("SD/only-sd.txt", "sd only");
        write("res/level.json", "{}");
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
        std::ofstream(path, std::ios::binary) << contents;
    }

    fs::path root_;
};

TEST_F(FileUtilsTest, SearchPathsComeBeforeTheAssetRootInListOrder) {
    // HD is asked first, so its copy hides the one in SD. The name only-sd.txt fails in HD and is
    // found in SD, and res/level.json is in neither and falls through to the root.
    files().setSearchPaths({"HD", "SD"});
    EXPECT_EQ(files().getStringFromFile("UI/BG.png"), "hd");
    EXPECT_EQ(files().getStringFromFile("only-sd.txt"), "sd only");
    EXPECT_EQ(files().getStringFromFile("res/level.json"), "{}");

    files().setSearchPaths({"SD"});
    EXPECT_EQ(files().getSearchPaths(), std::vector<std::string>{"SD"});
    EXPECT_EQ(files().getStringFromFile("UI/BG.png"), "sd");

    // Each call replaces the whole list. With none left, only the root is searched, so only-sd.txt
    // can no longer be found.
    files().setSearchPaths({});
    EXPECT_EQ(files().getStringFromFile("UI/BG.png"), "root");
    EXPECT_FALSE(files().isFileExist("only-sd.txt"));
}

TEST_F(FileUtilsTest, AbsoluteNamesAreUsedAsTheyAre) {
    files().setSearchPaths({"HD"});
    const std::string absolute = (root_ / "SD/UI/BG.png").string();
    EXPECT_EQ(files().fullPathForFilename(absolute), absolute);
    EXPECT_EQ(files().getStringFromFile(absolute), "sd");
    EXPECT_EQ(files().fullPathForFilename((root_ / "nowhere.png").string()), "");
}

TEST_F(FileUtilsTest, MissingFilesReadAsEmptyAndAreLogged) {
    EXPECT_EQ(files().fullPathForFilename("missing.png"), "");
    EXPECT_EQ(files().fullPathForFilename(""), "");
    EXPECT_FALSE(files().isFileExist("missing.png"));
    EXPECT_FALSE(files().isFileExist("UI"));  // a directory is not a file
    EXPECT_EQ(files().getStringFromFile("missing.png"), "");
    EXPECT_TRUE(files().getDataFromFile("missing.png").empty());
    EXPECT_TRUE(files().getValueMapFromFile("missing.plist").empty());
    const auto lines = Log::lines();
    // Seven calls came before, yet three lines are expected: as many as there were content reads,
    // not lookups.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("missing.png"), std::string::npos);
}

TEST_F(FileUtilsTest, BinaryDataIsReadByteForByte) {
    // The length must be given, because a string built from the bare literal would end at its
    // leading zero byte.
    write("blob.bin", std::string("\x00\xff\x10", 3));
    EXPECT_EQ(files().getDataFromFile("blob.bin"), (std::vector<std::uint8_t>{0x00, 0xff, 0x10}));
}

TEST_F(FileUtilsTest, CorruptPropertyListGivesAnEmptyMapAndALogLine) {
    write("broken.plist", "<plist><dict><key>a</key><string>unterminated</dict></plist>");
    EXPECT_TRUE(files().getValueMapFromFile("broken.plist").empty());
    ASSERT_FALSE(Log::lines().empty());
    EXPECT_NE(Log::lines().back().find("broken.plist"), std::string::npos);
}

TEST_F(FileUtilsTest, PropertyListFixtureIsReadThroughTheSearchPaths) {
    files().setAssetRoot(QEL_TEST_DATA_DIR);
    const ValueMap map = files().getValueMapFromFile("AllValueTypes.plist");
    // The expected text holds a backslash followed by the letter n, not a line break.
    EXPECT_EQ(map.at("kGreeting").asString(), "Hello\\nWorld");
    EXPECT_EQ(map.at("nested").asValueMap().at("inner").asValueMap().at("depth").asInt(), 2);
}

TEST_F(FileUtilsTest, WritablePathEndsWithASlashAndExists) {
    files().setWritablePath((root_ / "data").string());
    const std::string path = files().getWritablePath();
    // The directory is given without a slash and SetUp never made it, so FileUtils has to supply
    // both.
    EXPECT_EQ(path, (root_ / "data").string() + "/");
    EXPECT_TRUE(fs::is_directory(path));
}

}  // namespace
}  // namespace engine
