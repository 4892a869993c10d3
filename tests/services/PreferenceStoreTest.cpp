// The preference store: typed round trips, defaults, flush durability and recovery from damaged files.
#include "engine/base/Log.h"
#include "engine/services/PreferenceStore.h"
#include "tests/services/TempDir.h"
#include "tests/services/support/PreferenceTestData.h"
#include "tests/support/QelPuzzleTestCaseName.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>

namespace {

using engine::PreferenceStore;
using qeltest::PreferenceEntries;
using qeltest::TempDir;
using namespace std::string_literals;

// Each test runs in a fresh instance of this fixture, so it starts with its own empty folder. The
// log is shared by the whole process, which is why it is cleared before each test: logMentions()
// then sees nothing from an earlier one.
class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEchoToStderr(false);
        engine::Log::clear();
    }
    void TearDown() override { engine::Log::setEchoToStderr(true); }

    std::string file() const { return (dir_ / "prefs.db").string(); }

    // Destroyed after the test body, when the stores local to that body are already closed, so the
    // folder is removed with no store of the test still using it.
    TempDir dir_;
};

// A path whose size cannot be read, such as a missing file, gives an empty string instead of a
// failure. A caller that must tell "missing" from "empty" has to check for the file itself, as the
// damage test does for the journal.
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

// The temporary stream closes at the end of the statement, so the bytes can be read back by
// whatever opens the path next. Old content is dropped, even when it was longer.
void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Searches every line logged since the last clear, in any position. A test that writes or damages
// a file first clears the log before the step it wants to check, or an earlier line could satisfy
// the search.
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

// Compares the entries twice, before the flush and after reopening, so a failure shows whether the
// value was lost in memory or on its way through the file. Comparing variants checks the type as
// well as the value: a float that came back as a double would fail.
TEST_F(PreferenceStoreTest, EveryTypeAndAwkwardKeyRoundTripsThroughAFlush) {
    {
        PreferenceStore store(file());
        ASSERT_TRUE(store.isPersistent());
        for (const auto& [key, value] : kAwkwardEntries) {
            store.set(key, value);
        }
        EXPECT_EQ(store.entries(), kAwkwardEntries);
        // flush() hands the changes over and does not wait for the commit. With no
        // waitUntilWritten() here, the reopen below relies on the store finishing that commit when
        // it closes at the end of this scope.
        ASSERT_TRUE(store.flush());
    }
    PreferenceStore reopened(file());
    EXPECT_EQ(reopened.entries(), kAwkwardEntries);
    // The literal is split before the "e" because a hex escape takes in every hex digit that
    // follows it, so the "e" would otherwise become part of \x9F.
    EXPECT_EQ(reopened.getString("caf\xC3\xA9 \xE2\x98\x95 \xF0\x9F\x8E\xB2"), "gr\xC3\xBC\xC3\x9F" "e\n\tzweite Zeile");
    EXPECT_EQ(reopened.getInt("'; DROP TABLE preferences; --"), -1);
    // -0.0 equals 0.0, so the comparison of entries above cannot notice a lost sign.
    EXPECT_TRUE(std::signbit(reopened.getDouble("negative zero")));
    EXPECT_EQ(reopened.keys().size(), kAwkwardEntries.size());
}

// NaN is unequal to itself, so it cannot be part of kAwkwardEntries, whose tests compare whole
// maps. SQLite also turns a NaN bound as a double into NULL, so the value needs handling of its
// own to come back.
TEST_F(PreferenceStoreTest, NotANumberSurvivesAFlush) {
    {
        PreferenceStore store(file());
        store.setFloat("float", std::numeric_limits<float>::quiet_NaN());
        store.setDouble("double", std::numeric_limits<double>::quiet_NaN());
        ASSERT_TRUE(store.flush());
    }
    PreferenceStore reopened(file());
    // The defaults are ordinary numbers, so a value that was lost or read under another type would
    // give 1.0 and fail.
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
    // Reading a missing key, with or without a default, must not add it to the store.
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
    // These two differ from a stored key by one capital letter and by one trailing space, so
    // folding case or trimming on lookup would make them hit.
    EXPECT_FALSE(store.hasKey("latest level played by player"));
    EXPECT_FALSE(store.hasKey("Latest level played by player "));
}

// The type is stored with the value and reads do not convert: after a reopen, true read as an int
// gives the default 0 rather than 1, and the text "5" gives 0 rather than 5.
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

    // Setting a key replaces its type along with its value, so from here the bool read is the
    // mismatched one and falls back to false.
    store.setInt("flag", 3);
    EXPECT_EQ(store.getInt("flag"), 3);
    EXPECT_FALSE(store.getBool("flag"));
}

// Three stores in turn open the same file. Closing a store completes what was flushed but does not
// flush what was changed afterwards, so the second store must find the state at the first one's
// flush.
TEST_F(PreferenceStoreTest, ReopenHoldsTheLastFlushAndNothingWrittenAfterIt) {
    {
        PreferenceStore store(file());
        store.setInt("kept", 1);
        store.setString("removed later", "still here");
        store.setBool("removed before flush", true);
        // Set and removed within one flush: the key must leave no row behind.
        store.remove("removed before flush");
        ASSERT_TRUE(store.flush());

        // The open store shows these changes at once, yet they are dropped with it: the reopened
        // one still has kept = 1 and the string that was removed here.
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
        // Removing an absent key is allowed and does not make the flush fail.
        store.remove("never there");
        ASSERT_TRUE(store.flush());
    }
    PreferenceStore store(file());
    EXPECT_EQ(store.entries(), (PreferenceEntries{{"kept", 1}}));
}

// A flushed store of many rows whose keys and values are each unique in the file, so a test can tell
// from the file's bytes which rows a damage destroys.
constexpr int kManyRows = 400;

// The fixed width keeps one key from being found inside another: unpadded, a search for "key 1"
// would also hit "key 10". This holds up to row 999.
std::string rowKey(int row) {
    char key[16];
    std::snprintf(key, sizeof key, "key %03d", row);
    return key;
}

// Text and int rows differ between generations, while the bool rows are the same in each. In
// generation 2, row 3 is "value 2 of key 003" plus padding, row 4 is 2004 and row 5 is false. Rows
// stay below 1000, so ints of two generations cannot coincide.
PreferenceEntries manyRows(int generation) {
    PreferenceEntries rows;
    for (int row = 0; row < kManyRows; ++row) {
        const std::string key = rowKey(row);
        switch (row % 3) {
            case 0:
                rows.emplace(key, "value " + std::to_string(generation) + " of " + key + std::string(30, 'v'));
                break;
            case 1: rows.emplace(key, generation * 1000 + row); break;
            default: rows.emplace(key, row % 2 == 0); break;
        }
    }
    return rows;
}

// Adds to whatever the file already holds; keys not in `rows` stay. The store is closed on return,
// so the caller may then edit the file's bytes. A failed assertion here ends this helper but not
// the test that called it.
void writeRows(const std::string& file, const PreferenceEntries& rows) {
    PreferenceStore store(file);
    for (const auto& [key, value] : rows) {
        store.set(key, value);
    }
    ASSERT_TRUE(store.flush());
}

// Byte ranges [first, second) of the file that a damage destroys.
using Ruin = std::vector<std::pair<std::size_t, std::size_t>>;

// The damage test checks this claim against the rows it computes from the ruined bytes. Should the
// file's layout change so that a damage hits no row, or every row, the case fails instead of
// passing without testing anything.
enum class Kept { None, Some, All };

struct Damage {
    const char* name;
    // Spoils the file at `path`, which holds a flushed store, and says which bytes it destroyed.
    Ruin (*spoil)(const std::filesystem::path& path);
    // How much of the store lay outside those bytes.
    Kept kept;
};

// SQLite's default page size. Pages count from 1, so page n starts at byte (n - 1) * kPage.
constexpr std::size_t kPage = 4096;

const Damage kDamages[] = {
    {"GarbageBytes",
     [](const std::filesystem::path& path) {
         // Taken before the overwrite, because the ruined range describes the original file and
         // not the garbage that replaces it.
         const std::size_t size = std::filesystem::file_size(path);
         writeFile(path, "this is not a database, just some bytes \x01\x02\x03"s + std::string(5000, '\xAB'));
         writeFile(path.string() + "-wal", "garbage journal");
         return Ruin{{0, size}};
     },
     Kept::None},
    {"Truncated",
     [](const std::filesystem::path& path) {
         std::string bytes = readFile(path);
         // Mid-page, so that one page is cut short.
         const std::size_t cut = bytes.size() * 3 / 5 + 100;
         // For a file of 10 pages, 40960 bytes, the cut is at 24576 + 100 = 24676: six whole pages
         // and the first 100 bytes of the seventh remain.
         bytes.resize(cut);
         writeFile(path, bytes);
         return Ruin{{cut, std::string::npos}};
     },
     Kept::Some},
    {"OnePageOverwritten",
     [](const std::filesystem::path& path) {
         std::string bytes = readFile(path);
         // Six pages ensure that the overwritten one, page 5, exists and still has a page after
         // it.
         EXPECT_GE(bytes.size(), 6 * kPage);
         std::fill(bytes.begin() + 4 * kPage, bytes.begin() + 5 * kPage, '\x5A');
         writeFile(path, bytes);
         return Ruin{{4 * kPage, 5 * kPage}};
     },
     Kept::Some},
    {"HeaderGarbled",
     [](const std::filesystem::path& path) {
         std::string bytes = readFile(path);
         // The first 100 bytes are SQLite's database header. No row is stored there, so every row
         // must come back although SQLite no longer recognises the file.
         std::fill(bytes.begin(), bytes.begin() + 100, '\x13');
         writeFile(path, bytes);
         return Ruin{{0, 100}};
     },
     Kept::All},
};

class PreferenceStoreDamageTest : public PreferenceStoreTest, public ::testing::WithParamInterface<Damage> {};

// The rows of `rows` whose key and value both lie outside the ruined ranges of `original`.
PreferenceEntries rowsOutside(const PreferenceEntries& rows, const std::string& original, const Ruin& ruin) {
    // Ranges are half-open. An end of npos lies beyond any offset in the file, so a truncation
    // covers everything from the cut onwards.
    const auto ruined = [&](std::size_t at) {
        return std::any_of(ruin.begin(), ruin.end(),
                           [at](const auto& range) { return at >= range.first && at < range.second; });
    };
    PreferenceEntries kept;
    for (const auto& [key, value] : rows) {
        const std::size_t keyAt = original.find(key);
        EXPECT_NE(keyAt, std::string::npos) << key;
        const auto* text = std::get_if<std::string>(&value);
        // Takes the value to start one byte after the key. Two bytes are enough for a value that
        // is not text, since the largest int is 2399. For row 3 of generation 1 the key has 7
        // bytes and the text 48, so the row ends at keyAt + 56.
        const std::size_t end = keyAt + key.size() + 1 + (text != nullptr ? text->size() : 2);
        // Testing the first and last byte is enough because each ruined range is longer than a
        // row: the shortest has 100 bytes, so none fits between the two ends unnoticed.
        if (!ruined(keyAt) && !ruined(end - 1)) {
            kept.emplace(key, value);
        }
    }
    return kept;
}

// The second round damages the file that the first round rebuilt. It shows that a recovered store
// can be recovered again and that the second file moved aside gets its own number instead of
// replacing the first.
TEST_P(PreferenceStoreDamageTest, ReadableRowsComeBackAndTheDamagedFileIsMovedAsideUnchanged) {
    for (int round = 1; round <= 2; ++round) {
        writeRows(file(), manyRows(round));
        // What the file holds: the rows and, from round 2 on, what the first round added.
        const PreferenceEntries rows = PreferenceStore(file()).entries();
        const std::string original = readFile(file());
        const PreferenceEntries readable = rowsOutside(rows, original, GetParam().spoil(file()));
        // Checks the test's own premise before the store is opened: the damage must have destroyed
        // as much as its table entry says.
        switch (GetParam().kept) {
            case Kept::None: ASSERT_TRUE(readable.empty()); break;
            case Kept::Some: ASSERT_TRUE(!readable.empty() && readable.size() < rows.size()); break;
            case Kept::All: ASSERT_EQ(readable, rows); break;
        }
        // The damaged pair must be read now, as opening the store moves both files away.
        const std::string spoiled = readFile(file());
        const bool hadJournal = std::filesystem::exists(file() + "-wal");
        const std::string journal = readFile(file() + "-wal");
        engine::Log::clear();

        PreferenceStore store(file());
        EXPECT_TRUE(store.isPersistent());
        EXPECT_EQ(store.entries(), readable);
        // One file is moved aside per round, so the suffix equals the round.
        const std::string aside = file() + ".corrupt-" + std::to_string(round);
        // Compared inside EXPECT_TRUE so that a failure does not print two whole binary files.
        EXPECT_TRUE(readFile(aside) == spoiled) << "the damaged file is kept, unchanged, under a new name";
        if (hadJournal) {
            EXPECT_EQ(readFile(aside + "-wal"), journal) << "the journal moves with its database";
        }
        EXPECT_TRUE(logMentions("moved the damaged"));
        EXPECT_TRUE(logMentions("kept the " + std::to_string(readable.size()) + " rows still readable"));

        store.setInt("fresh", round);
        ASSERT_TRUE(store.flush());
        // `store` is still open when the file is read through a second store below, so the commit
        // must be finished first; closing cannot be relied on here.
        ASSERT_TRUE(store.waitUntilWritten(std::chrono::seconds(10)));
        PreferenceEntries expected = readable;
        expected.insert_or_assign("fresh", round);
        EXPECT_EQ(PreferenceStore(file()).entries(), expected) << "what came back is on the disk";
    }
}

INSTANTIATE_TEST_SUITE_P(Damages, PreferenceStoreDamageTest, ::testing::ValuesIn(kDamages),
                         QelPuzzleTestCaseName());

TEST_F(PreferenceStoreTest, RowsOnlyInTheWriteAheadLogComeBackOverOlderOnesInTheFile) {
    writeRows(file(), manyRows(1));
    // Generation 2 is committed but, as after a kill, only in the log: copy the pair while it is open.
    PreferenceStore later(file());
    for (const auto& [key, value] : manyRows(2)) {
        later.set(key, value);
    }
    ASSERT_TRUE(later.flush());
    ASSERT_TRUE(later.waitUntilWritten(std::chrono::seconds(10)));
    const std::string copy = (dir_ / "copy.db").string();
    // `later` has to stay open until both files are copied. When the last connection closes,
    // SQLite moves the log's content into the database and deletes the log, and no row would be
    // left in the log alone.
    std::string bytes = readFile(file());
    // Without its header the copy cannot be opened normally, so its rows have to come through
    // recovery.
    std::fill(bytes.begin(), bytes.begin() + 100, '\x13');
    writeFile(copy, bytes);
    writeFile(copy + "-wal", readFile(file() + "-wal"));
    // With an empty log, the test would say nothing about rows that exist only there.
    ASSERT_GT(readFile(copy + "-wal").size(), 0u);

    // Both generations use the same keys, so a stale row shows by its value: "key 001" must be
    // 2001 and not the 1001 of generation 1.
    EXPECT_EQ(PreferenceStore(copy).entries(), manyRows(2));
}

// Not damage: the file stays exactly as it is and the store lives in memory for this run.
TEST_F(PreferenceStoreTest, AFileThatIsNotDamagedButUnusableIsLeftAloneAndValuesLiveInMemory) {
    const struct {
        const char* name;
        void (*make)(const std::filesystem::path& path);
    } cases[] = {
        {"a foreign table",
         [](const std::filesystem::path& path) {
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
             // A valid database whose table has the expected name but other columns. A failure is
             // reported without returning, so the connection is still closed.
             EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE preferences(name TEXT, payload BLOB)", nullptr, nullptr, nullptr),
                       SQLITE_OK);
             sqlite3_close(db);
         }},
        {"a newer schema format",
         [](const std::filesystem::path& path) {
             writeRows(path.string(), manyRows(1));
             std::string bytes = readFile(path);
             bytes[47] = 9;  // the schema format number, big-endian at 44; this SQLite knows 1 to 4
             writeFile(path, bytes);
         }},
        {"a folder", [](const std::filesystem::path& path) { std::filesystem::create_directory(path); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one path, so each starts from an empty folder; a leftover file would
        // also keep create_directory() from making its folder.
        std::filesystem::remove_all(dir_.path());
        std::filesystem::create_directories(dir_.path());
        c.make(file());
        const std::string before = readFile(file());
        engine::Log::clear();

        PreferenceStore store(file());
        EXPECT_FALSE(store.isPersistent());
        EXPECT_TRUE(store.entries().empty());
        store.setInt("hints", 5);
        EXPECT_EQ(store.getInt("hints"), 5);
        // Without a usable file, changes are accepted and readable but cannot be handed over, and
        // waiting for them reports failure as well.
        EXPECT_FALSE(store.flush());
        EXPECT_FALSE(store.waitUntilWritten(std::chrono::milliseconds(0)));
        EXPECT_TRUE(readFile(file()) == before);
        EXPECT_FALSE(std::filesystem::exists(file() + ".corrupt-1"));
        EXPECT_TRUE(logMentions("is not damaged and is left as it is; preferences live in memory only"));
    }
}

// Another process holds the file for longer than the writer waits for it (2 s).
TEST_F(PreferenceStoreTest, ACommitThatFailsKeepsItsChangesForTheNextFlush) {
    // Opened before the lock is taken, so the store starts out persistent and it is the commit
    // that meets the lock, not the opening.
    PreferenceStore store(file());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    store.setInt("first", 1);
    store.setInt("kept", 1);
    // True even though the file is locked: it means that the changes were handed over, not that
    // they are on the disk.
    ASSERT_TRUE(store.flush());
    EXPECT_FALSE(store.waitUntilWritten(std::chrono::milliseconds(10)));
    EXPECT_TRUE(logMentions("is still being written after 10 ms"));
    // Handed over while that commit waits: merged with it, the later value of each key winning.
    store.setInt("first", 2);
    store.setInt("removed", 2);
    ASSERT_TRUE(store.flush());
    store.setInt("first", 3);
    // The merge has to keep removals as well as values. If the earlier set won, "removed" would
    // turn up in the final comparison.
    store.remove("removed");
    ASSERT_TRUE(store.flush());
    // The wait also returns false on a timeout, so the log line checked next is what shows that
    // the commit failed.
    EXPECT_FALSE(store.waitUntilWritten(std::chrono::seconds(20))) << "the commit failed";
    EXPECT_TRUE(logMentions("the changes stay pending for the next flush"));

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // The changes kept from the failed commit are older than the ones handed over now.
    store.setInt("first", 4);
    // "kept" is not set again, so it can reach the file only from the changes kept after the
    // failure. "first" must end as 4, not as the 3 that was waiting.
    store.setInt("second", 2);
    ASSERT_TRUE(store.flush());
    EXPECT_TRUE(store.waitUntilWritten(std::chrono::seconds(20)));
    EXPECT_EQ(PreferenceStore(file()).entries(), (PreferenceEntries{{"first", 4}, {"kept", 1}, {"second", 2}}));
}

// The file is found damaged by a commit, long after it opened cleanly: it is moved aside and a new
// file gets everything, the values committed before as well as the ones that met the damage.
TEST_F(PreferenceStoreTest, ACommitThatMeetsDamageWritesEverythingIntoANewFile) {
    PreferenceStore store(file());
    store.setInt("first", 1);
    store.setString("name", "kept");
    ASSERT_TRUE(store.flush());
    ASSERT_TRUE(store.waitUntilWritten(std::chrono::seconds(10)));

    // Another connection points the table at the schema's own page, which is no index page.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other,
                           "PRAGMA writable_schema=ON;"
                           "UPDATE sqlite_schema SET rootpage=1 WHERE name='preferences';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // SQLite connections cache the schema and reload it when its version changes. Editing the
    // schema table directly leaves that number alone, so without this bump the store would go on
    // using its cached root page and commit without meeting the damage.
    sqlite3_stmt* version = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(other, "PRAGMA schema_version", -1, &version, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(version), SQLITE_ROW);
    const std::string bump = "PRAGMA schema_version=" + std::to_string(sqlite3_column_int(version, 0) + 1);
    // Must come before the close: sqlite3_close() refuses while the connection still has an
    // unfinalized statement.
    sqlite3_finalize(version);
    ASSERT_EQ(sqlite3_exec(other, bump.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    // One value replaced, one added and one removed, so the new file should hold exactly two
    // entries. "name" was committed earlier and must not return with the older values.
    store.setInt("first", 2);
    store.setBool("second", true);
    store.remove("name");
    ASSERT_TRUE(store.flush());
    EXPECT_TRUE(store.waitUntilWritten(std::chrono::seconds(10)));
    EXPECT_TRUE(store.isPersistent());
    EXPECT_TRUE(logMentions("moved the damaged"));
    EXPECT_TRUE(logMentions("wrote all 2 entries to a new"));
    EXPECT_TRUE(std::filesystem::exists(file() + ".corrupt-1"));
    EXPECT_EQ(PreferenceStore(file()).entries(), (PreferenceEntries{{"first", 2}, {"second", true}}));
}

// The integrity check's finding is this code's, not SQLite's last error, which says "not an error".
TEST_F(PreferenceStoreTest, AFailedIntegrityCheckIsLoggedWithItsRealReason) {
    writeRows(file(), {{"Game Hint Stored", 4}});
    std::string bytes = readFile(file());
    ASSERT_GE(bytes.size(), 2 * kPage);
    // Spoils page 2 and leaves page 1 with the header whole, so SQLite still recognises the file
    // as a database.
    std::fill(bytes.begin() + kPage, bytes.begin() + 2 * kPage, '\x5A');
    writeFile(file(), bytes);
    engine::Log::clear();
    PreferenceStore store(file());
    EXPECT_TRUE(logMentions("integrity check of"));
    EXPECT_TRUE(logMentions("cannot use " + file() + ": database disk image is malformed"));
    EXPECT_FALSE(logMentions("not an error"));
}

// Rows a newer version might write: this one reads them as absent and leaves them exactly as they are.
TEST_F(PreferenceStoreTest, RowsThisVersionCannotDecodeReadAsAbsentAndSurviveFlushes) {
    writeRows(file(), {{"Game Hint Stored", 4}});
    // Each row fails to decode in a different way: a type number this version lacks, an int above
    // the 32-bit maximum of 2147483647, a bool that is neither 0 nor 1, and a blob under the text
    // type.
    const char* kForeignRows =
        "INSERT INTO preferences(key, type, value) VALUES"
        "('unknown type', 9, 'payload'),"
        "('Stage Completed Details for Level ID:1 of Stage ID:1', 1, 5000000000),"
        "('bool of 2', 0, 2),"
        "('blob as text', 4, x'00ff')";
    // Reads through SQLite directly because the store hides these rows. quote() writes text and
    // blobs differently, so a changed storage type would show too, and the fixed order lets two
    // results be compared as lists.
    const auto foreignRows = [this] {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
        sqlite3_stmt* select = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key, type, quote(value) FROM preferences WHERE key <> "
                                         "'Game Hint Stored' ORDER BY key", -1, &select, nullptr), SQLITE_OK);
        std::vector<std::string> rows;
        while (sqlite3_step(select) == SQLITE_ROW) {
            rows.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(select, 0))) + " | " +
                           std::to_string(sqlite3_column_int(select, 1)) + " | " +
                           reinterpret_cast<const char*>(sqlite3_column_text(select, 2)));
        }
        sqlite3_finalize(select);
        sqlite3_close(db);
        return rows;
    };
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, kForeignRows, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    const std::vector<std::string> before = foreignRows();
    // If reading failed both times, two empty lists would be equal; the count rules that out.
    ASSERT_EQ(before.size(), 4u);
    for (int round = 1; round <= 2; ++round) {
        PreferenceStore store(file());
        // Round 1 reads 4 and writes 5; round 2 reads that 5 and writes 6, the value expected at
        // the end.
        EXPECT_EQ(store.entries(), (PreferenceEntries{{"Game Hint Stored", 3 + round}}));
        EXPECT_FALSE(store.hasKey("Stage Completed Details for Level ID:1 of Stage ID:1"));
        EXPECT_FALSE(store.getBool("bool of 2"));
        store.setInt("Game Hint Stored", 4 + round);
        ASSERT_TRUE(store.flush());
        ASSERT_TRUE(store.waitUntilWritten(std::chrono::seconds(10)));
    }
    EXPECT_EQ(foreignRows(), before);
    EXPECT_EQ(PreferenceStore(file()).getInt("Game Hint Stored"), 6);
}

// Another process keeps the file locked past the busy timeout while the store opens: nothing is read,
// so the store says it is locked (an empty store would pass for a fresh install), writes nothing,
// and says once, not at every flush, that it keeps changes in memory.
TEST_F(PreferenceStoreTest, AFileLockedWhenTheStoreOpensIsReportedAsLockedAndLeftAlone) {
    writeRows(file(), {{"Game Hint Stored", 9}});
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    // In exclusive locking mode a connection keeps its lock after the COMMIT, so the file stays
    // locked until `other` is closed.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT", nullptr, nullptr, nullptr),
              SQLITE_OK);
    const std::string before = readFile(file());
    engine::Log::clear();
    {
        PreferenceStore store(file());
        EXPECT_TRUE(store.isLocked());
        EXPECT_FALSE(store.isPersistent());
        EXPECT_TRUE(logMentions("database is locked"));
        store.setInt("Game Hint Stored", 5);
        // Flushed twice so that the count below can tell one report from one per flush.
        EXPECT_FALSE(store.flush());
        EXPECT_FALSE(store.flush());
        const std::vector<std::string> lines = engine::Log::lines();
        const auto reports = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("is not open") != std::string::npos;
        });
        EXPECT_EQ(reports, 1);
    }
    sqlite3_close(other);
    EXPECT_TRUE(readFile(file()) == before);
    PreferenceStore reopened(file());
    EXPECT_FALSE(reopened.isLocked());
    // The 5 set while the file was locked lived in memory and went with that store; the earlier 9
    // is untouched.
    EXPECT_EQ(reopened.getInt("Game Hint Stored"), 9);
}

TEST_F(PreferenceStoreTest, MissingFolderIsCreated) {
    // Neither "data" nor "deeper" exists yet, so opening the store has to create more than one
    // level.
    const std::string nested = (dir_ / "data" / "deeper" / "prefs.db").string();
    {
        PreferenceStore store(nested);
        store.setBool("User Defalut Has Key Values", true);
        ASSERT_TRUE(store.flush());
    }
    EXPECT_TRUE(PreferenceStore(nested).getBool("User Defalut Has Key Values"));
}

}  // namespace
