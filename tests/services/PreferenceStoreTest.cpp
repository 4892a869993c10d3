// The preference store: typed round trips, defaults, flush durability and recovery from damaged files.
#include "engine/base/Log.h"
#include "engine/services/PreferenceStore.h"
#include "tests/services/TempDir.h"
#include "tests/services/support/PreferenceTestData.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <fstream>
#include <limits>

namespace {

using engine::PreferenceStore;
using qeltest::PreferenceEntries;
using qeltest::TempDir;
using namespace std::string_literals;

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEchoToStderr(false);
        engine::Log::clear();
    }
    void TearDown() override { engine::Log::setEchoToStderr(true); }

    std::string file() const { return (dir_ / "prefs.db").string(); }

    TempDir dir_;
};

std::string readFile(const std::filesystem::path& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) {
        return {};
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::ifstream(path, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

bool logMentions(const std::string& text) {
    for (const std::string& line : engine::Log::lines()) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Keys that would break naive SQL or path handling, with every type and its awkward values.
const PreferenceEntries kAwkwardEntries = {
    {"", "empty key"s},
    {"plain", true},
    {"with spaces in it", false},
    {"slash/and\\backslash", std::numeric_limits<int>::min()},
    {"quote ' and \" both", std::numeric_limits<int>::max()},
    {"'; DROP TABLE preferences; --", -1},
    {"Stage Unlocked Details for Level ID:12 of Stage ID:100", 3.25f},
    {"tiny float", std::numeric_limits<float>::denorm_min()},
    {"negative zero", -0.0},
    {"huge double", 1e300},
    {"infinity", std::numeric_limits<double>::infinity()},
    {"pi", 3.141592653589793},
    {"caf\xC3\xA9 \xE2\x98\x95 \xF0\x9F\x8E\xB2", "gr\xC3\xBC\xC3\x9F" "e\n\tzweite Zeile"s},
    {"embedded nul", "a\0b"s},
    {"empty string", ""s},
};

TEST_F(PreferenceStoreTest, EveryTypeAndAwkwardKeyRoundTripsThroughAFlush) {
    {
        PreferenceStore store(file());
        ASSERT_TRUE(store.isPersistent());
        for (const auto& [key, value] : kAwkwardEntries) {
            store.set(key, value);
        }
        EXPECT_EQ(store.entries(), kAwkwardEntries);
        ASSERT_TRUE(store.flush());
    }
    PreferenceStore reopened(file());
    EXPECT_EQ(reopened.entries(), kAwkwardEntries);
    EXPECT_EQ(reopened.getString("caf\xC3\xA9 \xE2\x98\x95 \xF0\x9F\x8E\xB2"), "gr\xC3\xBC\xC3\x9F" "e\n\tzweite Zeile");
    EXPECT_EQ(reopened.getInt("'; DROP TABLE preferences; --"), -1);
    EXPECT_TRUE(std::signbit(reopened.getDouble("negative zero")));
    EXPECT_EQ(reopened.keys().size(), kAwkwardEntries.size());
}

TEST_F(PreferenceStoreTest, NotANumberSurvivesAFlush) {
    {
        PreferenceStore store(file());
        store.setFloat("float", std::numeric_limits<float>::quiet_NaN());
        store.setDouble("double", std::numeric_limits<double>::quiet_NaN());
        ASSERT_TRUE(store.flush());
    }
    PreferenceStore reopened(file());
    EXPECT_TRUE(std::isnan(reopened.getFloat("float", 1.0f)));
    EXPECT_TRUE(std::isnan(reopened.getDouble("double", 1.0)));
}

TEST_F(PreferenceStoreTest, AbsentKeysReadAsTypedOrGivenDefaults) {
    PreferenceStore store(file());
    EXPECT_FALSE(store.hasKey("missing"));
    EXPECT_FALSE(store.getBool("missing"));
    EXPECT_EQ(store.getInt("missing"), 0);
    EXPECT_EQ(store.getFloat("missing"), 0.0f);
    EXPECT_EQ(store.getDouble("missing"), 0.0);
    EXPECT_EQ(store.getString("missing"), "");
    EXPECT_TRUE(store.getBool("missing", true));
    EXPECT_EQ(store.getInt("missing", 5), 5);
    EXPECT_EQ(store.getFloat("missing", 1.5f), 1.5f);
    EXPECT_EQ(store.getDouble("missing", 2.5), 2.5);
    EXPECT_EQ(store.getString("missing", "fallback"), "fallback");
    EXPECT_TRUE(store.entries().empty());
}

TEST_F(PreferenceStoreTest, KeysAreCaseAndSpaceSensitive) {
    PreferenceStore store(file());
    store.setInt("Latest level played by player", 4);
    store.setInt("Latest stage played by player", 9);
    store.setInt("Last Played Level ID", 2);
    EXPECT_EQ(store.getInt("Latest level played by player"), 4);
    EXPECT_EQ(store.getInt("Latest stage played by player"), 9);
    EXPECT_EQ(store.getInt("Last Played Level ID"), 2);
    EXPECT_FALSE(store.hasKey("latest level played by player"));
    EXPECT_FALSE(store.hasKey("Latest level played by player "));
}

TEST_F(PreferenceStoreTest, ValueKeepsItsTypeAndOtherTypedReadsGetTheDefault) {
    {
        PreferenceStore store(file());
        store.setBool("flag", true);
        store.setString("number as text", "5");
        ASSERT_TRUE(store.flush());
    }
    PreferenceStore store(file());
    EXPECT_TRUE(store.getBool("flag"));
    EXPECT_EQ(store.getInt("flag"), 0);
    EXPECT_EQ(store.getInt("flag", 7), 7);
    EXPECT_EQ(store.getString("flag", "x"), "x");
    EXPECT_EQ(store.getInt("number as text"), 0);
    EXPECT_TRUE(logMentions("\"flag\" holds a bool value, not int"));

    store.setInt("flag", 3);
    EXPECT_EQ(store.getInt("flag"), 3);
    EXPECT_FALSE(store.getBool("flag"));
}

TEST_F(PreferenceStoreTest, ReopenHoldsTheLastFlushAndNothingWrittenAfterIt) {
    {
        PreferenceStore store(file());
        store.setInt("kept", 1);
        store.setString("removed later", "still here");
        store.setBool("removed before flush", true);
        store.remove("removed before flush");
        ASSERT_TRUE(store.flush());

        store.setInt("kept", 2);
        store.setInt("never flushed", 3);
        store.remove("removed later");
        EXPECT_EQ(store.getInt("kept"), 2);
        EXPECT_FALSE(store.hasKey("removed later"));
    }
    {
        PreferenceStore store(file());
        EXPECT_EQ(store.entries(), (PreferenceEntries{{"kept", 1}, {"removed later", "still here"s}}));
        store.remove("removed later");
        store.remove("never there");
        ASSERT_TRUE(store.flush());
    }
    PreferenceStore store(file());
    EXPECT_EQ(store.entries(), (PreferenceEntries{{"kept", 1}}));
}

struct Damage {
    const char* name;
    // Spoils the file at `path`, which holds a flushed store.
    void (*spoil)(const std::filesystem::path& path);
};

const Damage kDamages[] = {
    {"GarbageBytes",
     [](const std::filesystem::path& path) {
         writeFile(path, "this is not a database, just some bytes \x01\x02\x03"s + std::string(5000, '\xAB'));
         writeFile(path.string() + "-wal", "garbage journal");
     }},
    {"SpoiledPages",
     [](const std::filesystem::path& path) {
         std::string bytes = readFile(path);
         ASSERT_GT(bytes.size(), 3u * 4096u);
         std::fill(bytes.begin() + 4096, bytes.end(), '\x5A');
         writeFile(path, bytes);
     }},
    {"ForeignSchema",
     [](const std::filesystem::path& path) {
         std::filesystem::remove(path);
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
         EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE preferences(name TEXT, payload BLOB)", nullptr, nullptr, nullptr),
                   SQLITE_OK);
         sqlite3_close(db);
     }},
};

class PreferenceStoreDamageTest : public PreferenceStoreTest, public ::testing::WithParamInterface<Damage> {
protected:
    void writeFlushedStore() const {
        PreferenceStore store(file());
        for (int i = 0; i < 400; ++i) {
            store.setString("key " + std::to_string(i), std::string(40, static_cast<char>('a' + i % 26)));
        }
        ASSERT_TRUE(store.flush());
    }
};

TEST_P(PreferenceStoreDamageTest, DamagedFileIsMovedAsideAndAnEmptyStoreOpens) {
    for (int round = 1; round <= 2; ++round) {
        writeFlushedStore();
        GetParam().spoil(file());
        const std::string spoiled = readFile(file());
        const bool hadJournal = std::filesystem::exists(file() + "-wal");
        const std::string journal = readFile(file() + "-wal");

        PreferenceStore store(file());
        EXPECT_TRUE(store.isPersistent());
        EXPECT_TRUE(store.entries().empty());
        const std::string aside = file() + ".corrupt-" + std::to_string(round);
        EXPECT_TRUE(readFile(aside) == spoiled) << "the damaged file is kept, unchanged, under a new name";
        if (hadJournal) {
            EXPECT_EQ(readFile(aside + "-wal"), journal) << "the journal moves with its database";
        }
        EXPECT_TRUE(logMentions("moved the damaged"));

        store.setInt("fresh", round);
        ASSERT_TRUE(store.flush());
        PreferenceStore reopened(file());
        EXPECT_EQ(reopened.entries(), (PreferenceEntries{{"fresh", round}}));
    }
}

INSTANTIATE_TEST_SUITE_P(Damages, PreferenceStoreDamageTest, ::testing::ValuesIn(kDamages),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(PreferenceStoreTest, UnopenableFileIsLeftAloneAndValuesLiveInMemory) {
    std::filesystem::create_directory(file());
    PreferenceStore store(file());
    EXPECT_FALSE(store.isPersistent());
    store.setInt("hints", 5);
    EXPECT_EQ(store.getInt("hints"), 5);
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(std::filesystem::is_directory(file()));
    EXPECT_FALSE(std::filesystem::exists(file() + ".corrupt-1"));
}

TEST_F(PreferenceStoreTest, MissingFolderIsCreated) {
    const std::string nested = (dir_ / "data" / "deeper" / "prefs.db").string();
    {
        PreferenceStore store(nested);
        store.setBool("User Defalut Has Key Values", true);
        ASSERT_TRUE(store.flush());
    }
    EXPECT_TRUE(PreferenceStore(nested).getBool("User Defalut Has Key Values"));
}

}  // namespace
