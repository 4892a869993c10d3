// Writing, validating and reading asset packs.
#include "engine/platform/AssetPack.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <map>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Builds a pack as one string and opens such a string for lookup by name. serialize() writes a
// fixed header, then an index, then the data. open() and fromBytes() both end in load(), which
// checks sizes and hashes before it parses the index into entries, a hash table and a list of top
// folders. find() then returns views into the bytes the pack keeps, so a view must not outlive its
// pack. findStaleEntry() compares the entries with loose files on disk.
constexpr std::array<char, 8> magic{'Q', 'E', 'L', 'P', 'A', 'C', 'K', '\n'};
// 8 bytes of magic, two 4-byte fields and four 8-byte fields; serialize() and load() must agree on
// their order.
constexpr std::size_t headerSize = 48;
// The index stores a name's length in two bytes.
constexpr std::size_t maxNameLength = 0xffff;

void putU16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

void putU32(std::string& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<char>((v >> shift) & 0xff));
    }
}

void putU64(std::string& out, std::uint64_t v) {
    for (int shift = 0; shift < 64; shift += 8) {
        out.push_back(static_cast<char>((v >> shift) & 0xff));
    }
}

// Eight bytes as a little-endian word, read in one load.
std::uint64_t getWord(const char* p) {
    std::uint64_t v = 0;
    std::memcpy(&v, p, sizeof v);
    if constexpr (std::endian::native == std::endian::big) {
        v = __builtin_bswap64(v);
    }
    return v;
}

// Goes from the last byte down so that p[0] ends up lowest: bytes 02 01 give 0x0102. With fewer
// than eight bytes the upper ones stay zero.
std::uint64_t getLE(const char* p, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        v = (v << 8) | static_cast<unsigned char>(p[i]);
    }
    return v;
}

// Reads fixed-size fields from a byte range, remembering when it ran past the end.
class Reader {
public:
    Reader(std::string_view bytes) : bytes_(bytes) {}
    std::uint64_t take(int width) {
        if (!ok(static_cast<std::size_t>(width))) {
            return 0;
        }
        const std::uint64_t v = getLE(bytes_.data() + at_, width);
        at_ += static_cast<std::size_t>(width);
        return v;
    }
    std::string_view takeBytes(std::size_t n) {
        if (!ok(n)) {
            return {};
        }
        const std::string_view v = bytes_.substr(at_, n);
        at_ += n;
        return v;
    }
    bool failed() const { return failed_; }
    bool atEnd() const { return at_ == bytes_.size(); }

private:
    bool ok(std::size_t n) {
        // at_ never passes the end, so the subtraction cannot wrap, while at_ + n could for a huge
        // n. A failure sticks and later reads return zero or nothing, so one failed() check covers
        // a whole run of reads.
        failed_ = failed_ || bytes_.size() - at_ < n;
        return !failed_;
    }
    std::string_view bytes_;
    std::size_t at_ = 0;
    bool failed_ = false;
};

std::uint64_t rotl(std::uint64_t v, int r) {
    return (v << r) | (v >> (64 - r));
}

std::int64_t modifiedNanoseconds(const struct stat& info) {
    return static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
}

// Up to `count` bytes from the open file `fd`: fewer when it ends first or a read fails.
std::string readUpTo(int fd, std::size_t count) {
    std::string bytes(count, '\0');
    std::size_t filled = 0;
    while (filled < count) {
        const ssize_t got = ::read(fd, bytes.data() + filled, count - filled);
        if (got <= 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    return bytes;
}

// Whether the file `name` in the open folder `folderFd` holds exactly `expected`.
bool holdsSameBytes(int folderFd, const std::string& name, std::string_view expected) {
    const int fd = ::openat(folderFd, name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    // One byte more than expected is asked for, so a file that grew since it was looked at differs.
    const std::string actual = readUpTo(fd, expected.size() + 1);
    ::close(fd);
    return actual == expected;
}

}  // namespace

bool AssetPack::isValidName(std::string_view name) {
    if (name.empty() || name.size() > maxNameLength) {
        return false;
    }
    // One pass over the characters: parts between slashes must not be empty, "." or "..".
    std::size_t partStart = 0;
    for (std::size_t i = 0; i <= name.size(); ++i) {
        // The extra turn past the end acts as a closing slash, so the last part gets the same
        // check; "a/b/" fails there on its empty part.
        const char c = i < name.size() ? name[i] : '/';
        if (c == '\\' || c == '\0') {
            return false;
        }
        if (c == '/') {
            const std::size_t length = i - partStart;
            // Cutting ".." to the part's length compares one character with "." and two with "..";
            // "..." is longer and passes.
            if (length == 0 || (length <= 2 && name.substr(partStart, length) == std::string_view("..").substr(0, length))) {
                return false;
            }
            partStart = i + 1;
        }
    }
    return true;
}

bool AssetPack::packsBefore(std::string_view a, std::string_view b) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (!isDigit(a[i]) || !isDigit(b[j])) {
            if (a[i] != b[j]) {
                return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
            }
            ++i;
            ++j;
            continue;
        }
        // Two digit runs: leading zeros skipped, then the longer run is the larger number, then
        // the first differing digit decides; equal numbers fall back to the run with fewer zeros.
        const std::size_t runA = i;
        const std::size_t runB = j;
        while (i < a.size() && a[i] == '0') {
            ++i;
        }
        while (j < b.size() && b[j] == '0') {
            ++j;
        }
        const std::size_t digitsA = i;
        const std::size_t digitsB = j;
        while (i < a.size() && isDigit(a[i])) {
            ++i;
        }
        while (j < b.size() && isDigit(b[j])) {
            ++j;
        }
        const std::string_view numberA = a.substr(digitsA, i - digitsA);
        const std::string_view numberB = b.substr(digitsB, j - digitsB);
        if (numberA.size() != numberB.size()) {
            return numberA.size() < numberB.size();
        }
        if (numberA != numberB) {
            return numberA < numberB;
        }
        if (i - runA != j - runB) {
            return i - runA < j - runB;
        }
    }
    return a.size() - i < b.size() - j;
}

// Writer and reader share this function, so changing it makes load() reject packs already written.
// An input of 70 bytes takes two rounds of 32 through the lanes, then one last word from the
// remaining 6.
std::uint64_t AssetPack::contentHash(std::string_view bytes) {
    constexpr std::uint64_t k1 = 0x9E3779B185EBCA87ULL;
    constexpr std::uint64_t k2 = 0xC2B2AE3D27D4EB4FULL;
    const auto mix = [](std::uint64_t lane, std::uint64_t word) { return rotl(lane ^ (word * k2), 31) * k1; };
    // Four independent lanes of eight bytes keep the multiplier busy, so checking a pack costs far
    // less than reading it.
    std::array<std::uint64_t, 4> lanes{k1, k2, ~k1, ~k2};
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    for (; left >= 32; p += 32, left -= 32) {
        for (std::size_t lane = 0; lane < 4; ++lane) {
            lanes[lane] = mix(lanes[lane], getWord(p + 8 * lane));
        }
    }
    // A short last word is padded with zeros, so without the length "a" and "a" plus a zero byte
    // would hash alike.
    std::uint64_t h = bytes.size() * k1;
    for (const std::uint64_t lane : lanes) {
        h = mix(h, lane);
    }
    for (; left > 0; p += 8, left -= std::min<std::size_t>(left, 8)) {
        h = mix(h, getLE(p, static_cast<int>(std::min<std::size_t>(left, 8))));
    }
    h ^= h >> 33;
    h *= k2;
    h ^= h >> 29;
    return h;
}

// Entries keep the order of the sources. An invalid or repeated name returns an empty string with
// the reason in error; an empty list still yields a 48-byte pack.
std::string AssetPack::serialize(const std::vector<Source>& sources, std::string& error) {
    error.clear();
    std::string index;
    std::string data;
    std::map<std::string_view, bool> seen;
    for (const Source& source : sources) {
        if (!isValidName(source.name)) {
            error = "invalid entry name \"" + source.name + "\"";
            return {};
        }
        if (!seen.emplace(source.name, true).second) {
            error = "duplicate entry name \"" + source.name + "\"";
            return {};
        }
        putU16(index, static_cast<std::uint16_t>(source.name.size()));
        index += source.name;
        // Taken before the contents are appended, so it is the entry's start within the data:
        // after a 5-byte first entry, the second gets offset 5.
        putU64(index, data.size());
        putU64(index, source.contents.size());
        putU64(index, static_cast<std::uint64_t>(source.modifiedNs));
        data += source.contents;
    }
    std::string out(magic.begin(), magic.end());
    putU32(out, formatVersion);
    putU32(out, static_cast<std::uint32_t>(sources.size()));
    putU64(out, index.size());
    putU64(out, data.size());
    putU64(out, contentHash(index));
    putU64(out, contentHash(data));
    out += index;
    out += data;
    return out;
}

std::unique_ptr<AssetPack> AssetPack::open(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        if (fd >= 0) {
            ::close(fd);
        }
        Log::format("AssetPack: cannot open %s", path.c_str());
        return nullptr;
    }
    const auto size = static_cast<std::size_t>(info.st_size);
    // Mapped rather than read: the pages come straight from the file cache, with no buffer to
    // clear and fill, and only the entries read are ever touched again after the check.
    void* mapping = size == 0 ? MAP_FAILED : ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapping == MAP_FAILED) {
        // An empty file cannot be mapped (it is refused by the check like any other short file), and
        // a file system may refuse mappings: the pack is then read whole, since on a phone it is the
        // only copy of the stages.
        std::string bytes = readUpTo(fd, size);
        ::close(fd);
        if (bytes.size() != size) {
            Log::format("AssetPack: read error in %s", path.c_str());
            return nullptr;
        }
        return fromBytes(std::move(bytes), path);
    }
    ::close(fd);
    std::unique_ptr<AssetPack> pack(new AssetPack());
    pack->mapping_ = mapping;
    pack->mappingSize_ = size;
    pack->bytes_ = std::string_view(static_cast<const char*>(mapping), size);
    return checked(std::move(pack), path);
}

std::unique_ptr<AssetPack> AssetPack::fromBytes(std::string bytes, const std::string& label) {
    std::unique_ptr<AssetPack> pack(new AssetPack());
    pack->ownedBytes_ = std::move(bytes);
    pack->bytes_ = pack->ownedBytes_;
    return checked(std::move(pack), label);
}

std::unique_ptr<AssetPack> AssetPack::checked(std::unique_ptr<AssetPack> pack, const std::string& label) {
    pack->label_ = label;
    const std::string fault = pack->load();
    if (!fault.empty()) {
        Log::format("AssetPack: %s is not a valid pack (%s)", label.c_str(), fault.c_str());
        return nullptr;
    }
    return pack;
}

AssetPack::~AssetPack() {
    if (mapping_ != nullptr) {
        ::munmap(mapping_, mappingSize_);
    }
}

std::string AssetPack::load() {
    const std::string_view all = bytes_;
    if (all.size() < headerSize || std::memcmp(all.data(), magic.data(), magic.size()) != 0) {
        return "no pack header";
    }
    Reader header(all.substr(magic.size(), headerSize - magic.size()));
    const std::uint64_t version = header.take(4);
    const std::uint64_t count = header.take(4);
    const std::uint64_t indexSize = header.take(8);
    const std::uint64_t dataSize = header.take(8);
    const std::uint64_t indexHash = header.take(8);
    const std::uint64_t dataHash = header.take(8);
    if (version != formatVersion) {
        return "format version " + std::to_string(version) + ", this reader knows " + std::to_string(formatVersion);
    }
    const std::uint64_t body = all.size() - headerSize;
    if (indexSize > body || dataSize != body - indexSize) {
        return "the file is " + std::to_string(all.size()) + " bytes, the header announces " +
               std::to_string(headerSize + indexSize + dataSize);
    }
    const std::string_view index = all.substr(headerSize, indexSize);
    if (contentHash(index) != indexHash) {
        return "index checksum mismatch";
    }
    if (contentHash(all.substr(headerSize + indexSize)) != dataHash) {
        return "data checksum mismatch";
    }

    Reader reader(index);
    // Each entry takes at least 27 index bytes, which bounds the reservation for a forged count (a
    // count beyond it runs out of index first), so the slots always keep an empty one.
    const std::size_t plausible = static_cast<std::size_t>(std::min<std::uint64_t>(count, indexSize / 27));
    entries_.reserve(plausible);
    slots_.assign(std::bit_ceil(2 * plausible + 1), 0);
    for (std::uint64_t i = 0; i < count; ++i) {
        Entry entry;
        entry.name = reader.takeBytes(reader.take(2));
        entry.offset = reader.take(8);
        entry.size = reader.take(8);
        entry.modifiedNs = static_cast<std::int64_t>(reader.take(8));
        if (reader.failed()) {
            return "index ends inside entry " + std::to_string(i + 1);
        }
        if (!isValidName(entry.name)) {
            return "invalid entry name \"" + std::string(entry.name) + "\"";
        }
        if (entry.offset > dataSize || entry.size > dataSize - entry.offset) {
            return "entry " + std::string(entry.name) + " lies outside the data";
        }
        std::uint32_t& slot = slots_[slotFor(entry.name)];
        if (slot != 0) {
            return "duplicate entry " + std::string(entry.name);
        }
        entries_.push_back(entry);
        slot = static_cast<std::uint32_t>(entries_.size());
        const std::size_t slash = entry.name.find('/');
        if (slash != std::string_view::npos &&
            std::find(topFolders_.begin(), topFolders_.end(), entry.name.substr(0, slash)) == topFolders_.end()) {
            topFolders_.push_back(entry.name.substr(0, slash));
        }
    }
    if (!reader.atEnd()) {
        return "stray bytes after the index";
    }
    dataStart_ = headerSize + indexSize;
    return {};
}

// Linear probing: walks on from the hashed slot until it meets the name or a free slot. With 8
// slots, a start at 7 that holds another name goes on to 0. At least one slot must be free, or a
// search for an absent name would not end.
std::size_t AssetPack::slotFor(std::string_view name) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = std::hash<std::string_view>{}(name) & mask;
    while (slots_[slot] != 0 && entries_[slots_[slot] - 1].name != name) {
        slot = (slot + 1) & mask;
    }
    return slot;
}

std::optional<std::string_view> AssetPack::find(std::string_view name) const {
    if (slots_.empty()) {
        return std::nullopt;
    }
    const std::uint32_t next = nextEntry_.load(std::memory_order_relaxed);
    if (next < entries_.size() && entries_[next].name == name) {
        nextEntry_.store(next + 1, std::memory_order_relaxed);
        return contentsOf(entries_[next]);
    }
    const std::uint32_t slot = slots_[slotFor(name)];
    if (slot == 0) {
        return std::nullopt;
    }
    nextEntry_.store(slot, std::memory_order_relaxed);
    return contentsOf(entries_[slot - 1]);
}

// Knows only the part before the first slash: "gfx/ui/a.png" answers to "gfx" but not to "gfx/ui",
// and an entry without a slash adds no folder.
bool AssetPack::holdsTopFolder(std::string_view first) const {
    return std::find(topFolders_.begin(), topFolders_.end(), first) != topFolders_.end();
}

std::string AssetPack::findStaleEntry(const std::string& root) const {
    const std::string base = root.empty() ? std::string(".") : root;
    // Each folder is opened once and its files are looked at relative to it, which spares the
    // kernel a walk of the whole path for every file.
    struct Folder {
        int fd = -1;
        ~Folder() {
            if (fd >= 0) {
                ::close(fd);
            }
        }
    };
    std::map<std::string_view, Folder> folders;
    const Folder* folder = nullptr;
    std::string_view folderName;
    for (const Entry& entry : entries_) {
        const std::size_t slash = entry.name.rfind('/');
        const std::string_view name = slash == std::string_view::npos ? std::string_view() : entry.name.substr(0, slash);
        // Entries of one folder usually follow each other.
        if (folder == nullptr || name != folderName) {
            auto [known, fresh] = folders.try_emplace(name);
            if (fresh) {
                const std::string path = base + "/" + std::string(name);
                known->second.fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            }
            folder = &known->second;
            folderName = name;
        }
        if (folder->fd < 0) {
            continue;  // no loose copy of this folder
        }
        struct stat info {};
        const std::string file(entry.name.substr(slash == std::string_view::npos ? 0 : slash + 1));
        if (::fstatat(folder->fd, file.c_str(), &info, 0) != 0 || !S_ISREG(info.st_mode) ||
            static_cast<std::uint64_t>(info.st_size) != entry.size) {
            return std::string(entry.name);
        }
        // The time only spares the read: a file rewritten with the same bytes (a generator run)
        // keeps the pack fresh.
        if (entry.modifiedNs != 0 && modifiedNanoseconds(info) != entry.modifiedNs &&
            !holdsSameBytes(folder->fd, file, contentsOf(entry))) {
            return std::string(entry.name);
        }
    }
    return {};
}

std::string_view AssetPack::contentsOf(const Entry& entry) const {
    return bytes_.substr(dataStart_ + entry.offset, entry.size);
}

}  // namespace engine
