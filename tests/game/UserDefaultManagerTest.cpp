// The preference front end: first-launch values, typed access and the batched flush.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "GameTestFixture.h"
#include "engine/platform/Application.h"
#include "engine/services/PreferenceStore.h"
#include "src/progress/QelPuzzleUserDefaultManager.h"
#include "src/services/QelPuzzlePreferenceStore.h"

namespace {

using Value = engine::PreferenceStore::Value;

class UserDefaultManagerTest : public GameTest {
protected:
    // A store that already went through its first launch, so that making the manager writes nothing.
    static QelPuzzleUserDefaultManager* createOnReturningInstall() {
        engine::PreferenceStore& store = QelPuzzlePreferenceStore::get();
        store.setBool("User Defalut Has Key Values", true);
        store.flush();
        return QelPuzzleUserDefaultManager::create();
    }

    bool isOnDisk(const std::string& key) const { return reopenStoreFile()->hasKey(key); }
    // What the file holds this moment, whatever the writer is still doing.
    bool isOnDiskAlready(const std::string& key) const {
        return engine::PreferenceStore((directory() / QelPuzzlePreferenceStore::kFileName).string()).hasKey(key);
    }
};

TEST_F(UserDefaultManagerTest, FreshInstallHoldsExactlyTheSevenFirstLaunchKeys) {
    engine::Application::getInstance().setVersion("1.4.9");
    QelPuzzleUserDefaultManager::create();
    const std::map<std::string, Value, std::less<>> expected{
        {"User Defalut Has Key Values", true},
        {"Can play music for Game", true},
        {"Current Game/App Version", std::string("1.4.9")},
        {"Level Unlocked Details for Level ID:1", true},
        {"Stage Unlocked Details for Level ID:1 of Stage ID:1", true},
        {"Needs Tutorial to be played to player", true},
        {"Game Hint Stored", 5},
    };
    EXPECT_EQ(QelPuzzlePreferenceStore::get().entries(), expected);
}

TEST_F(UserDefaultManagerTest, AStoreThatHoldsTheMarkerIsNeverReset) {
    engine::PreferenceStore& store = QelPuzzlePreferenceStore::get();
    store.setInt("Game Hint Stored", 2);
    QelPuzzleUserDefaultManager* first = createOnReturningInstall();
    EXPECT_EQ(QelPuzzleUserDefaultManager::create(), first);
    EXPECT_EQ(first->getIntForKey("Game Hint Stored"), 2);
    EXPECT_EQ(store.entries().size(), 2u);
    EXPECT_FALSE(first->isFlushPending());
}

TEST_F(UserDefaultManagerTest, AbsentKeysReadAsTheTypesEmptyValueAndAreNotWritten) {
    QelPuzzleUserDefaultManager* store = createOnReturningInstall();
    EXPECT_EQ(store->getIntForKey("Last Played Level ID"), 0);
    EXPECT_FALSE(store->getBoolForKey("Stage Completed Details for Level ID:1 of Stage ID:1"));
    EXPECT_EQ(store->getStringForKey("User FB ID"), "");
    EXPECT_EQ(store->getDoubleForKey("absent"), 0.0);
    EXPECT_FALSE(QelPuzzlePreferenceStore::get().hasKey("Last Played Level ID"));
}

TEST_F(UserDefaultManagerTest, TypedValuesReadBackAndKeysAreCaseAndBlankSensitive) {
    QelPuzzleUserDefaultManager* store = createOnReturningInstall();
    store->setIntForKey(3, "Latest level played by player");
    store->setIntForKey(7, "Last Played Level ID");
    store->setFloatForKey(0.25f, "a float");
    store->setDoubleForKey(0.125, "a double");
    store->setStringForKey("1234", "User FB ID");
    EXPECT_EQ(store->getIntForKey("Latest level played by player"), 3);
    EXPECT_EQ(store->getIntForKey("Last Played Level ID"), 7);
    EXPECT_EQ(store->getIntForKey("latest level played by player"), 0);
    EXPECT_EQ(store->getFloatForKey("a float"), 0.25f);
    EXPECT_EQ(store->getDoubleForKey("a double"), 0.125);
    EXPECT_EQ(store->getStringForKey("User FB ID"), "1234");
}

TEST_F(UserDefaultManagerTest, TenWritesWithinASecondAreFlushedOnceTwoSecondsAfterTheFirst) {
    QelPuzzleUserDefaultManager* store = createOnReturningInstall();
    for (int i = 0; i < 10; ++i) {
        store->setIntForKey(i, "key " + std::to_string(i));
        runFor(0.1);
    }
    // Reads see every write at once; nothing has reached the disk yet.
    EXPECT_EQ(store->getIntForKey("key 9"), 9);
    EXPECT_FALSE(isOnDisk("key 0"));
    runFor(0.95);
    EXPECT_FALSE(isOnDisk("key 0"));
    runFor(0.1);
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(isOnDisk("key " + std::to_string(i))) << i;
    }
    EXPECT_FALSE(store->isFlushPending());

    // A write after that flush schedules a new one, 2 s after it.
    store->setBoolForKey(true, "later");
    EXPECT_TRUE(store->isFlushPending());
    runFor(1.9);
    EXPECT_FALSE(isOnDisk("later"));
    runFor(0.2);
    EXPECT_TRUE(isOnDisk("later"));
}

// The app may be killed right after it leaves the foreground: by then the write is on the disk.
TEST_F(UserDefaultManagerTest, GoingToTheBackgroundFlushesPendingWritesAndWaitsForTheDisk) {
    launch();
    QelPuzzleUserDefaultManager* store = createOnReturningInstall();
    store->setBoolForKey(true, "Stage Completed Details for Level ID:1 of Stage ID:1");
    // Written on the store directly, as the language and consent keys are, and flushed at once.
    QelPuzzlePreferenceStore::get().setString("language", "de");
    QelPuzzlePreferenceStore::get().flush();
    ASSERT_TRUE(store->isFlushPending());
    engine::Application::getInstance().enterBackground();
    EXPECT_TRUE(isOnDiskAlready("Stage Completed Details for Level ID:1 of Stage ID:1"));
    EXPECT_TRUE(isOnDiskAlready("language"));
    EXPECT_FALSE(store->isFlushPending());

    // The cancelled flush does not come back: the next write schedules its own.
    engine::Application::getInstance().enterForeground();
    store->setIntForKey(4, "Game Hint Stored");
    EXPECT_TRUE(store->isFlushPending());
}

}  // namespace
