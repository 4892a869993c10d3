// The pack format: round trips, refused names, and every kind of damage refused with its reason.
#include "engine/platform/AssetPack.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Builds packs in memory with AssetPack::serialize, loads them through AssetPack::fromBytes, and
// checks lookups, packing order, hashing and refusals. The fixture's sources are constant, so
// tests share the input but each makes its own pack. Log is static state shared by the whole
// process, so it is emptied before each test to keep earlier messages out of the log assertions. A
// refusal shows in two ways: serialize returns an empty string and fills its error argument, while
// fromBytes and open return null and log the reason.
class AssetPackTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEchoToStderr(false);
        Log::clear();
    }
    void TearDown() override { Log::setEchoToStderr(true); }

    // Uses EXPECT because gtest's ASSERT macros need a function returning void. After a failure
    // the test therefore goes on with whatever bytes serialize gave.
    static std::string packOf(const std::vector<AssetPack::Source>& sources) {
        std::string error;
        std::string bytes = AssetPack::serialize(sources, error);
        EXPECT_EQ(error, "");
        return bytes;
    }

    // Matches a substring within a single line, so callers may pass just the start of a message.
    static bool logHas(const std::string& text) {
        for (const std::string& line : Log::lines()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    const std::vector<AssetPack::Source> sources_{
        {"res/a.json", "[[\"1\"]]", 11},
        {"res/deep/b.txt", "", 0},  // an empty file is an entry too
        {"top.bin", std::string("\0\x01\xff", 3), 12},
    };
};

TEST_F(AssetPackTest, EveryEntryReadsBackExactlyAndNothingElseIsFound) {
    const std::unique_ptr<AssetPack> pack = AssetPack::fromBytes(packOf(sources_), "test.pack");
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->getEntryCount(), 3U);
    for (const AssetPack::Source& source : sources_) {
        ASSERT_TRUE(pack->find(source.name).has_value()) << source.name;
        EXPECT_EQ(*pack->find(source.name), source.contents) << source.name;
    }
    EXPECT_FALSE(pack->find("res").has_value());
    EXPECT_FALSE(pack->find("res/a.jso").has_value());
    EXPECT_FALSE(pack->find("/res/a.json").has_value());
    EXPECT_TRUE(Log::lines().empty());
}

// Lookups in the pack's order take a shortcut past the hash table; any other order must find the
// same entries, and a name the pack lacks must not be answered by its neighbour.
TEST_F(AssetPackTest, LookupsInAnyOrderFindTheirOwnEntry) {
    const std::unique_ptr<AssetPack> pack = AssetPack::fromBytes(packOf(sources_), "test.pack");
    ASSERT_NE(pack, nullptr);
    // Besides forward and backward, these repeat an entry (1, 1), skip one (0, 2) and go from the
    // last back to the first (2, 0).
    const std::vector<std::vector<std::size_t>> orders{{0, 1, 2}, {2, 1, 0}, {1, 1, 2, 0, 0}, {0, 2, 1, 2}};
    for (const std::vector<std::size_t>& order : orders) {
        for (const std::size_t i : order) {
            const std::optional<std::string_view> found = pack->find(sources_[i].name);
            ASSERT_TRUE(found.has_value()) << sources_[i].name;
            EXPECT_EQ(*found, sources_[i].contents) << sources_[i].name;
        }
    }
    // The orders above end on the last entry. Finding the first one again makes res/deep/b.txt the
    // next in line, the neighbour both misses below are meant to be confused with.
    ASSERT_TRUE(pack->find("res/a.json").has_value());
    // Beside the entry after the last one found: as long as it, or a prefix of it.
    EXPECT_FALSE(pack->find("res/deep/c.txt").has_value());
    EXPECT_FALSE(pack->find("res/deep/b.tx").has_value());
}

// Plain byte order would put level_2-10 before level_2-9. Runs of equal value put the one with
// fewer digits first, and that decides before the rest of the name: a7zz precedes a007z although z
// alone would precede zz.
TEST_F(AssetPackTest, PackingOrderCountsDigitRunsAsNumbers) {
    // Each pair in order: the first packs before the second, never the other way round.
    const std::pair<const char*, const char*> ordered[] = {
        {"level_2-9.json", "level_2-10.json"},  {"level_2-100.json", "level_10-1.json"},
        {"level_1-1.json", "level_1-1x.json"},  {"a1", "a01"},
        {"a", "a0"},                            {"a9b", "a10a"},
        {"x/b.json", "x0/a.json"},              {"Z", "a"},
        {"file", "file2"},                      {"a7zz", "a007z"},
    };
    for (const auto& [first, second] : ordered) {
        EXPECT_TRUE(AssetPack::packsBefore(first, second)) << first << " < " << second;
        EXPECT_FALSE(AssetPack::packsBefore(second, first)) << second << " < " << first;
    }
    // A name never precedes itself, as the strict ordering used by standard sorts requires.
    EXPECT_FALSE(AssetPack::packsBefore("level_3-7.json", "level_3-7.json"));
}

TEST_F(AssetPackTest, NamesThatCouldLeaveTheRootOrRepeatAreRefused) {
    for (const std::string name : {"", "/abs", "../up", "res/../x", "res//x", "res/./x", "res/", "a\\b"}) {
        std::string error;
        EXPECT_EQ(AssetPack::serialize({{name, "x", 0}}, error), "") << name;
        EXPECT_NE(error.find("invalid entry name"), std::string::npos) << name;
    }
    std::string error;
    // The first entry is valid by itself, yet nothing is returned: one bad entry refuses the whole
    // pack.
    EXPECT_EQ(AssetPack::serialize({{"a", "1", 0}, {"a", "2", 0}}, error), "");
    EXPECT_NE(error.find("duplicate"), std::string::npos);
}

TEST_F(AssetPackTest, DamagedPacksAreRefusedWithTheirReason) {
    const std::string good = packOf(sources_);
    const std::size_t dataByte = good.size() - 1;  // the last data byte
    const std::size_t indexByte = 48 + 3;          // inside the first name
    const struct {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"empty", "", "no pack header"},
        {"other magic", "XELPACK\n" + good.substr(8), "no pack header"},
        {"newer version", good.substr(0, 8) + std::string("\x02\0\0\0", 4) + good.substr(12), "format version 2"},
        {"truncated", good.substr(0, good.size() - 1), "the file is"},
        {"trailing byte", good + "x", "the file is"},
        {"flipped data bit", std::string(good).replace(dataByte, 1, 1, static_cast<char>(good[dataByte] ^ 4)),
         "data checksum mismatch"},
        {"flipped index bit", std::string(good).replace(indexByte, 1, 1, static_cast<char>(good[indexByte] ^ 4)),
         "index checksum mismatch"},
    };
    for (const auto& c : cases) {
        // Truncated and trailing bytes expect the same text, so a line left from one case could
        // pass the next.
        Log::clear();
        EXPECT_EQ(AssetPack::fromBytes(c.bytes, "damaged.pack"), nullptr) << c.what;
        EXPECT_TRUE(logHas(std::string("damaged.pack is not a valid pack (") + c.reason)) << c.what;
    }
}

TEST_F(AssetPackTest, AMissingPackFileIsLogged) {
    EXPECT_EQ(AssetPack::open("/nonexistent/dir/x.pack"), nullptr);
    EXPECT_TRUE(logHas("AssetPack: cannot open /nonexistent/dir/x.pack"));
}

TEST_F(AssetPackTest, TheHashSeesEveryByteAndTheLength) {
    // Nineteen bytes is no multiple of 4, 8 or 16, so a hash reading whole words must also take in
    // the tail.
    const std::string text = "0123456789abcdefXYZ";
    const std::uint64_t base = AssetPack::contentHash(text);
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::string changed = text;
        changed[i] = static_cast<char>(changed[i] ^ 1);
        EXPECT_NE(AssetPack::contentHash(changed), base) << i;
    }
    // These inputs differ in length alone; padding the tail with zeros without mixing in the
    // length could make them collide.
    EXPECT_NE(AssetPack::contentHash(std::string(8, '\0')), AssetPack::contentHash(std::string(9, '\0')));
}

}  // namespace
}  // namespace engine
