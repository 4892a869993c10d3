// Reading preference rows straight from a database file's pages and its write-ahead log.
#include "engine/base/Log.h"
#include "engine/services/PreferenceSalvage.h"
#include "engine/services/PreferenceStore.h"
#include "tests/services/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using engine::PreferenceEntries;
using engine::PreferenceSalvage;
using engine::PreferenceStore;
using namespace std::string_literals;

// A path that can't be opened gives an empty string instead of an error, so a test that depends on
// the content has to check its size first, as the log test below does.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

class PreferenceSalvageTest : public ::testing::Test {
protected:
    // The echo switch belongs to the whole log and not to this fixture, which is why TearDown
    // turns it back on for whatever test runs next.
    void SetUp() override { engine::Log::setEchoToStderr(false); }
    void TearDown() override { engine::Log::setEchoToStderr(true); }

    std::string file() const { return (dir_ / "prefs.db").string(); }

    // Writes `entries` and flushes them; the store stays open, so the commit lives in the log.
    static void write(PreferenceStore& store, const PreferenceEntries& entries) {
        for (const auto& [key, value] : entries) {
            store.set(key, value);
        }
        // flush() hands the changes over and waitUntilWritten() waits for their commit. A failed
        // ASSERT leaves this helper only; the calling test goes on.
        ASSERT_TRUE(store.flush());
        ASSERT_TRUE(store.waitUntilWritten(std::chrono::seconds(10)));
    }

    qeltest::TempDir dir_;
};

// Every type, and values long enough to run over one and over several overflow pages.
const PreferenceEntries kEntries = {
    {"flag", true},
    {"hints", -7},
    {"float", 0.5f},
    {"double", 1e300},
    {"text", "gr\xC3\xBC\xC3\x9F" "e"s},
    {"empty text", ""s},
    {"long text", std::string(5000, 'l')},
    {"longer text", std::string(20000, 'L')},
};

TEST_F(PreferenceSalvageTest, EveryRowOfAnIntactFileIsReadWithValuesOnOverflowPages) {
    {
        PreferenceStore store(file());
        write(store, kEntries);
    }
    EXPECT_EQ(PreferenceSalvage::readFiles(file()), kEntries);
}

TEST_F(PreferenceSalvageTest, TheLogIsReadOnlyUpToItsLastCommitWithIntactChecksums) {
    {
        PreferenceStore store(file());
        write(store, {{"hints", 1}});
    }
    // The first store has closed, so its 1 is in the database file itself. This one stays open,
    // which leaves the 2 in the log while both files are read.
    PreferenceStore store(file());
    write(store, {{"hints", 2}});
    const std::string database = readFile(file());
    std::string journal = readFile(file() + "-wal");
    ASSERT_GT(journal.size(), 32u + 24u);
    EXPECT_EQ(PreferenceSalvage::readRows(database, journal), (PreferenceEntries{{"hints", 2}}));

    // A flipped byte in the first frame's page breaks the checksum chain there.
    journal[32 + 24 + 100] = static_cast<char>(journal[32 + 24 + 100] ^ 0x01);
    // With the chain broken at the first frame, no later commit counts either, so the value falls
    // back from 2 to the 1 in the database file.
    EXPECT_EQ(PreferenceSalvage::readRows(database, journal), (PreferenceEntries{{"hints", 1}}));
    EXPECT_EQ(PreferenceSalvage::readRows(database, "garbage journal"), (PreferenceEntries{{"hints", 1}}));
}

// A process killed while appending a commit leaves its first frames intact, checksums and all: they
// are not yet committed, so the rows stay as the commit before left them.
TEST_F(PreferenceSalvageTest, FramesAfterTheLastCommitAreLeftOut) {
    {
        PreferenceStore store(file());
        write(store, {{"hints", 1}});
    }
    PreferenceStore store(file());
    write(store, {{"hints", 2}});
    const std::size_t firstCommitEnds = readFile(file() + "-wal").size();
    // Long enough to need overflow pages, so the commit is written as several frames.
    const std::string longText(20000, 'L');
    write(store, {{"hints", 3}, {"long text", longText}});
    const std::string database = readFile(file());
    const std::string journal = readFile(file() + "-wal");
    std::size_t pageSize = 0;
    for (std::size_t at = 8; at < 12; ++at) {
        pageSize = pageSize << 8 | static_cast<unsigned char>(journal[at]);
    }
    const std::size_t frame = 24 + pageSize;
    ASSERT_GE(journal.size(), firstCommitEnds + 3 * frame);
    EXPECT_EQ(PreferenceSalvage::readRows(database, journal), (PreferenceEntries{{"hints", 3}, {"long text", longText}}));

    for (const std::size_t cut : {journal.size() - frame, firstCommitEnds + frame, firstCommitEnds}) {
        SCOPED_TRACE(cut);
        EXPECT_EQ(PreferenceSalvage::readRows(database, journal.substr(0, cut)), (PreferenceEntries{{"hints", 2}}));
    }
}

TEST_F(PreferenceSalvageTest, BytesThatHoldNoPagesGiveNoRows) {
    // The explicit length keeps the closing zero byte, the 16th of SQLite's file signature;
    // without it the string would end after 15.
    const std::string header("SQLite format 3\0", 16);
    for (const std::string& bytes : {""s, "not a database"s, header, header + std::string(5000, '\xFF'),
                                     std::string(70000, '\x0A'), std::string(8192, '\0')}) {
        // The same bytes serve once as the database and once as the log.
        EXPECT_TRUE(PreferenceSalvage::readRows(bytes, {}).empty()) << bytes.size();
        EXPECT_TRUE(PreferenceSalvage::readRows({}, bytes).empty()) << bytes.size();
    }
}

}  // namespace
