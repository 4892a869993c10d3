// The preference front end: first-launch values, typed access and the batched flush.
#include <gtest/gtest.h>
#include <sqlite3.h>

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

// A salvaged store can lose the marker (its row sorts last, onto the damaged last page) or hold it
// with a wrong type. The first-launch values then only fill what is missing, and a store that shows
// progress gets no tutorial: a player with finished stages keeps them, and their hint count.
TEST_F(UserDefaultManagerTest, WithoutAUsableMarkerOnlyMissingValuesAreFilledAndProgressMeansNoTutorial) {
    using Entries = std::map<std::string, Value, std::less<>>;
    const std::string version = engine::Application::getInstance().getVersion();
    const Entries firstLaunch{
        {"User Defalut Has Key Values", true},
        {"Can play music for Game", true},
        {"Current Game/App Version", version},
        {"Level Unlocked Details for Level ID:1", true},
        {"Stage Unlocked Details for Level ID:1 of Stage ID:1", true},
        {"Needs Tutorial to be played to player", true},
        {"Game Hint Stored", 5},
    };
    const auto with = [](Entries entries, const Entries& more) {
        for (const auto& [key, value] : more) {
            entries.insert_or_assign(key, value);
        }
        return entries;
    };
    const Entries finishedStages{{"Stage Completed Details for Level ID:1 of Stage ID:1", true},
                                 {"Stage Completed Details for Level ID:1 of Stage ID:2", true},
                                 {"Game Hint Stored", 9},
                                 {"Can play music for Game", false}};
    const struct {
        const char* name;
        Entries stored;
        Entries expected;
    } cases[] = {
        {"finished stages, no marker", finishedStages,
         with(finishedStages, {{"User Defalut Has Key Values", true},
                               {"Current Game/App Version", version},
                               {"Level Unlocked Details for Level ID:1", true},
                               {"Stage Unlocked Details for Level ID:1 of Stage ID:1", true}})},
        {"a later level unlocked, marker an int",
         {{"User Defalut Has Key Values", 1}, {"Level Unlocked Details for Level ID:3", true}},
         {{"User Defalut Has Key Values", true},
          {"Can play music for Game", true},
          {"Current Game/App Version", version},
          {"Level Unlocked Details for Level ID:1", true},
          {"Level Unlocked Details for Level ID:3", true},
          {"Stage Unlocked Details for Level ID:1 of Stage ID:1", true},
          {"Game Hint Stored", 5}}},
        {"tutorial done, marker false, 0 hints",
         {{"User Defalut Has Key Values", false}, {"Needs Tutorial to be played to player", false},
          {"Game Hint Stored", 0}},
         with(firstLaunch, {{"Needs Tutorial to be played to player", false}, {"Game Hint Stored", 0}})},
        {"an interrupted first launch: no progress, 3 hints left", {{"Game Hint Stored", 3}},
         with(firstLaunch, {{"Game Hint Stored", 3}})},
        {"level 1 unlocked and a stage completed false: not progress",
         {{"Level Unlocked Details for Level ID:1", true},
          {"Stage Completed Details for Level ID:1 of Stage ID:1", false}},
         with(firstLaunch, {{"Stage Completed Details for Level ID:1 of Stage ID:1", false}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QelPuzzleUserDefaultManager::destroyInstance();
        engine::PreferenceStore& store = QelPuzzlePreferenceStore::get();
        for (const std::string& key : store.keys()) {
            store.remove(key);
        }
        for (const auto& [key, value] : c.stored) {
            store.set(key, value);
        }
        QelPuzzleUserDefaultManager::create();
        EXPECT_EQ(store.entries(), c.expected);
    }
}

// Another program holds the store's file: its rows were never read, so the empty store must not be
// taken for a fresh install.
TEST_F(UserDefaultManagerTest, AStoreLockedByAnotherProgramGetsNoFirstLaunchValues) {
    const std::string file = (directory() / "locked.sqlite").string();
    {
        engine::PreferenceStore previous(file);
        previous.setInt("Game Hint Stored", 9);
        ASSERT_TRUE(previous.flush());
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT", nullptr, nullptr, nullptr),
              SQLITE_OK);
    QelPuzzlePreferenceStore::open(file);
    ASSERT_TRUE(QelPuzzlePreferenceStore::get().isLocked());
    QelPuzzleUserDefaultManager* prefs = QelPuzzleUserDefaultManager::create();
    EXPECT_TRUE(QelPuzzlePreferenceStore::get().entries().empty());
    EXPECT_FALSE(prefs->getBoolForKey("Needs Tutorial to be played to player"));
    EXPECT_FALSE(prefs->isFlushPending());
    QelPuzzlePreferenceStore::close();
    sqlite3_close(other);
    EXPECT_EQ(engine::PreferenceStore(file).entries(), (std::map<std::string, Value, std::less<>>{{"Game Hint Stored", 9}}));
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
