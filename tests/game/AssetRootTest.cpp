// Where the game takes its assets from when no --assets is given.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "src/app/QelPuzzleAssetRoot.h"

namespace {

namespace fs = std::filesystem;

// Checks how the asset folder is chosen from the executable's path, a folder relative to it and
// the build's own asset folder. Every test gets a temporary tree with build-assets/res and an
// empty prefix/bin, adds what it needs under prefix/share, and compares the folder found. A tree
// beside the executable wins if it holds a res folder; otherwise the build's folder is the answer.
class AssetRoot : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep runs and tests that overlap out of each other's
        // trees.
        root_ = fs::temp_directory_path() /
                ("qelpuzzle-assetroot-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        makeFolder("build-assets/res");
        makeFolder("prefix/bin");
    }
    void TearDown() override { fs::remove_all(root_); }

    void makeFolder(const std::string& folder) { fs::create_directories(root_ / folder); }

    fs::path find(const fs::path& executable) const {
        return QelPuzzleAssetRoot::find(executable, "../share/qelpuzzle", root_ / "build-assets");
    }

    fs::path root_;
};

TEST_F(AssetRoot, AnInstalledTreeBesideTheExecutableComesBeforeTheBuildsFolder) {
    makeFolder("prefix/share/qelpuzzle/res");
    // The executable need not exist. Paths compare by their text, so the result must have "bin/.."
    // already folded away.
    EXPECT_EQ(find(root_ / "prefix/bin/qelpuzzle"), root_ / "prefix/share/qelpuzzle");
}

TEST_F(AssetRoot, TheBuildsFolderServesWhenNothingBesideTheExecutableHoldsAssets) {
    // The data folder of a game installed under ~/.local sits where its assets would: preferences
    // alone do not make it an asset folder.
    makeFolder("prefix/share/qelpuzzle");
    std::ofstream(root_ / "prefix/share/qelpuzzle/preferences.sqlite") << "prefs";
    EXPECT_EQ(find(root_ / "prefix/bin/qelpuzzle"), root_ / "build-assets");

    std::ofstream(root_ / "prefix/share/qelpuzzle/res") << "a file, not the folder";
    EXPECT_EQ(find(root_ / "prefix/bin/qelpuzzle"), root_ / "build-assets");

    // No share folder lies beside build, and an empty path gives no place to search from.
    EXPECT_EQ(find(root_ / "build/qelpuzzle"), root_ / "build-assets");
    EXPECT_EQ(find(fs::path()), root_ / "build-assets");
}

TEST_F(AssetRoot, TheRunningProgramKnowsItsOwnFile) {
    const fs::path executable = QelPuzzleAssetRoot::runningExecutable();
    ASSERT_FALSE(executable.empty());
    EXPECT_TRUE(executable.is_absolute());
    EXPECT_TRUE(fs::is_regular_file(executable));
}

}  // namespace
