// The launch both entries (the desktop's main() and the phone's SDL_main) run the game through: what
// the game finds in place while it plays, what is left on disk afterwards, and the launches it
// refuses rather than run over a player's progress.
#include "src/app/QelPuzzleLaunch.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/services/PreferenceStore.h"
#include "src/app/QelPuzzleDataFolderLock.h"
#include "src/progress/QelPuzzleUserDefaultManager.h"
#include "src/services/QelPuzzlePreferenceStore.h"
#include "src/services/QelPuzzleSettings.h"
#include "tests/support/QelPuzzleTestEnvironment.h"

namespace {

namespace fs = std::filesystem;

class LaunchTest : public ::testing::Test {
protected:
    void SetUp() override { environment_.emplace(); }
    void TearDown() override { environment_.reset(); }

    // The launch in a data folder of its own, the settings file in a folder of its own.
    QelPuzzleLaunchChoices choices() const {
        QelPuzzleLaunchChoices c;
        c.assetsDirectory = QEL_ASSETS_DIR;
        c.dataDirectory = dataFolder().string();
        c.languageCode = "de_DE.UTF-8";
        c.version = "4.5.6";
        c.showRefusal = [this](const std::string& reason) { refusals_.push_back(reason); };
        return c;
    }
    fs::path dataFolder() const { return environment_->directory() / "data"; }
    fs::path storeFile() const { return dataFolder() / QelPuzzlePreferenceStore::kFileName; }

    static std::string readFile(const fs::path& path) {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    static long logLinesWith(const std::string& text) {
        const std::vector<std::string> lines = engine::Log::lines();
        return std::count_if(lines.begin(), lines.end(),
                             [&text](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    std::optional<QelPuzzleTestEnvironment> environment_;
    mutable std::vector<std::string> refusals_;
};

TEST_F(LaunchTest, TheGamePlaysWithTheChoicesInPlaceAndWhatItWroteIsOnDiskAfterwards) {
    const fs::path settingsFolder = environment_->directory() / "shipped";
    fs::create_directories(settingsFolder);
    std::ofstream(settingsFolder / "settings") << "termsHost = https://terms.example\ncaBundle = res/cacert.pem\n";
    QelPuzzleLaunchChoices launch = choices();
    launch.settingsFile = (settingsFolder / "settings").string();

    bool played = false;
    const int status = QelPuzzleLaunch::run(launch, [&] {
        played = true;
        const engine::Application& application = engine::Application::getInstance();
        EXPECT_NE(application.getDelegate(), nullptr);
        EXPECT_EQ(application.getCurrentLanguageCode(), "de");
        EXPECT_EQ(application.getVersion(), "4.5.6");
        EXPECT_EQ(engine::FileUtils::getInstance().getAssetRoot(), QEL_ASSETS_DIR);
        EXPECT_EQ(QelPuzzleSettings::current().termsHost, "https://terms.example");
        EXPECT_EQ(QelPuzzleSettings::current().caBundle, (settingsFolder / "res/cacert.pem").string());
        EXPECT_EQ(fs::path(QelPuzzlePreferenceStore::get().path()), storeFile());
        // A write still waiting for its deferred flush when the frame loop ends.
        QelPuzzleUserDefaultManager::create()->setIntForKey(17, "Game Hint Stored");
        return 5;
    });

    EXPECT_TRUE(played);
    EXPECT_EQ(status, 5);
    EXPECT_TRUE(refusals_.empty());
    EXPECT_EQ(engine::Application::getInstance().getDelegate(), nullptr);
    EXPECT_EQ(engine::PreferenceStore(storeFile().string()).getInt("Game Hint Stored"), 17);
}

// A second copy on the folder, or a store another program keeps locked past the busy timeout: an
// empty store would pass for a fresh install and, once the lock went, overwrite the progress.
TEST_F(LaunchTest, AFolderInUseOrALockedStoreIsRefusedOnceAndTheStoreLeftAsItWas) {
    {
        engine::PreferenceStore store(storeFile().string());
        store.setInt("Game Hint Stored", 9);
        ASSERT_TRUE(store.flush());
        ASSERT_TRUE(store.waitUntilWritten(std::chrono::seconds(10)));
    }
    const std::string saved = readFile(storeFile());
    const struct {
        const char* name;
        bool holdFolder;
        const char* reason;
    } cases[] = {
        {"another copy holds the folder", true, "is already running with the data folder"},
        {"another program locks the store", false, "is locked by another program"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        refusals_.clear();
        engine::Log::clear();
        std::optional<QelPuzzleDataFolderLock> otherCopy;
        sqlite3* otherProgram = nullptr;
        if (c.holdFolder) {
            otherCopy.emplace(dataFolder().string());
            ASSERT_EQ(otherCopy->state(), QelPuzzleDataFolderLock::State::Held);
        } else {
            ASSERT_EQ(sqlite3_open(storeFile().c_str(), &otherProgram), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(otherProgram, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT", nullptr,
                                   nullptr, nullptr),
                      SQLITE_OK);
        }
        bool played = false;
        const int status = QelPuzzleLaunch::run(choices(), [&played] {
            played = true;
            return 0;
        });
        sqlite3_close(otherProgram);

        EXPECT_EQ(status, QelPuzzleLaunch::kStatusDataInUse);
        EXPECT_FALSE(played);
        ASSERT_EQ(refusals_.size(), 1u);
        EXPECT_NE(refusals_[0].find(c.reason), std::string::npos) << refusals_[0];
        EXPECT_EQ(logLinesWith(c.reason), 1);
        EXPECT_EQ(engine::Application::getInstance().getDelegate(), nullptr);
        EXPECT_EQ(readFile(storeFile()), saved);
    }
    // Once the holders are gone the game starts on the same progress.
    int hints = 0;
    EXPECT_EQ(QelPuzzleLaunch::run(choices(),
                                   [&hints] {
                                       hints = QelPuzzlePreferenceStore::get().getInt("Game Hint Stored");
                                       return 0;
                                   }),
              0);
    EXPECT_EQ(hints, 9);
}

}  // namespace
