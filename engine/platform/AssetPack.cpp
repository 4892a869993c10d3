// Writing, validating and reading asset packs.
#include "engine/platform/AssetPack.h"

#include <sys/stat.h>

#include <array>
#include <cstring>
#include <fstream>
#include <map>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr std::array<char, 8> magic{'Q', 'E', 'L', 'P', 'A', 'C', 'K', '\n'};
constexpr std::size_t headerSize = 48;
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
        failed_ = failed_ || bytes_.size() - at_ < n;
        return !failed_;
    }
    std::string_view bytes_;
    std::size_t at_ = 0;
    bool failed_ = false;
};

// Relative, '/'-separated, without empty, "." or ".." parts: a pack never names a file outside
// the root it stands for.
bool isValidName(std::string_view name) {
    if (name.empty() || name.size() > maxNameLength || name.find('\\') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::uint64_t rotl(std::uint64_t v, int r) {
    return (v << r) | (v >> (64 - r));
}

std::int64_t modifiedNanoseconds(const struct stat& info) {
    return static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
}

}  // namespace

std::uint64_t AssetPack::contentHash(std::string_view bytes) {
    constexpr std::uint64_t k1 = 0x9E3779B185EBCA87ULL;
    constexpr std::uint64_t k2 = 0xC2B2AE3D27D4EB4FULL;
    std::uint64_t h = 0x27D4EB2F165667C5ULL ^ (bytes.size() * k1);
    std::size_t i = 0;
    // Eight bytes a step keeps checking a pack far cheaper than reading it.
    for (; i + 8 <= bytes.size(); i += 8) {
        h = rotl(h ^ (getLE(bytes.data() + i, 8) * k2), 31) * k1;
    }
    if (i < bytes.size()) {
        h = rotl(h ^ (getLE(bytes.data() + i, static_cast<int>(bytes.size() - i)) * k2), 31) * k1;
    }
    h ^= h >> 33;
    h *= k2;
    h ^= h >> 29;
    return h;
}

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
    std::ifstream stream(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = stream ? static_cast<std::streamoff>(stream.tellg()) : -1;
    if (size < 0) {
        Log::format("AssetPack: cannot open %s", path.c_str());
        return nullptr;
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    stream.seekg(0);
    if (!stream.read(bytes.data(), size)) {
        Log::format("AssetPack: read error in %s", path.c_str());
        return nullptr;
    }
    return fromBytes(std::move(bytes), path);
}

std::unique_ptr<AssetPack> AssetPack::fromBytes(std::string bytes, const std::string& label) {
    std::unique_ptr<AssetPack> pack(new AssetPack());
    pack->label_ = label;
    const std::string fault = pack->load(std::move(bytes));
    if (!fault.empty()) {
        Log::format("AssetPack: %s is not a valid pack (%s)", label.c_str(), fault.c_str());
        return nullptr;
    }
    return pack;
}

std::string AssetPack::load(std::string bytes) {
    if (bytes.size() < headerSize || std::memcmp(bytes.data(), magic.data(), magic.size()) != 0) {
        return "no pack header";
    }
    Reader header(std::string_view(bytes).substr(magic.size(), headerSize - magic.size()));
    const std::uint64_t version = header.take(4);
    const std::uint64_t count = header.take(4);
    const std::uint64_t indexSize = header.take(8);
    const std::uint64_t dataSize = header.take(8);
    const std::uint64_t indexHash = header.take(8);
    const std::uint64_t dataHash = header.take(8);
    if (version != formatVersion) {
        return "format version " + std::to_string(version) + ", this reader knows " + std::to_string(formatVersion);
    }
    const std::uint64_t body = bytes.size() - headerSize;
    if (indexSize > body || dataSize != body - indexSize) {
        return "the file is " + std::to_string(bytes.size()) + " bytes, the header announces " +
               std::to_string(headerSize + indexSize + dataSize);
    }
    const std::string_view index = std::string_view(bytes).substr(headerSize, indexSize);
    const std::string_view data = std::string_view(bytes).substr(headerSize + indexSize);
    if (contentHash(index) != indexHash) {
        return "index checksum mismatch";
    }
    if (contentHash(data) != dataHash) {
        return "data checksum mismatch";
    }

    Reader reader(index);
    std::vector<Entry> entries;
    std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> byName;
    // Each entry takes at least 27 index bytes, which bounds the reservation for a forged count.
    entries.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(count, indexSize / 27)));
    for (std::uint64_t i = 0; i < count; ++i) {
        Entry entry;
        entry.name = std::string(reader.takeBytes(reader.take(2)));
        entry.offset = reader.take(8);
        entry.size = reader.take(8);
        entry.modifiedNs = static_cast<std::int64_t>(reader.take(8));
        if (reader.failed()) {
            return "index ends inside entry " + std::to_string(i + 1);
        }
        if (!isValidName(entry.name)) {
            return "invalid entry name \"" + entry.name + "\"";
        }
        if (entry.offset > dataSize || entry.size > dataSize - entry.offset) {
            return "entry " + entry.name + " lies outside the data";
        }
        if (!byName.emplace(entry.name, entries.size()).second) {
            return "duplicate entry " + entry.name;
        }
        entries.push_back(std::move(entry));
    }
    if (!reader.atEnd()) {
        return "stray bytes after the index";
    }
    bytes_ = std::move(bytes);
    dataStart_ = headerSize + indexSize;
    entries_ = std::move(entries);
    byName_ = std::move(byName);
    return {};
}

std::optional<std::string_view> AssetPack::find(std::string_view name) const {
    const auto found = byName_.find(name);
    if (found == byName_.end()) {
        return std::nullopt;
    }
    const Entry& entry = entries_[found->second];
    return std::string_view(bytes_).substr(dataStart_ + entry.offset, entry.size);
}

std::string AssetPack::findStaleEntry(const std::string& root) const {
    const std::string base = root.empty() ? std::string() : (root.back() == '/' ? root : root + "/");
    // Whether each folder exists is asked once, not once per file.
    std::map<std::string, bool, std::less<>> folderPresent;
    for (const Entry& entry : entries_) {
        const std::size_t slash = entry.name.rfind('/');
        const std::string folder = slash == std::string::npos ? std::string() : entry.name.substr(0, slash);
        auto known = folderPresent.find(folder);
        if (known == folderPresent.end()) {
            struct stat info {};
            const std::string folderPath = base + (folder.empty() ? "." : folder);
            const bool present = ::stat(folderPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
            known = folderPresent.emplace(folder, present).first;
        }
        if (!known->second) {
            continue;
        }
        struct stat info {};
        const std::string path = base + entry.name;
        if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
            static_cast<std::uint64_t>(info.st_size) != entry.size ||
            (entry.modifiedNs != 0 && modifiedNanoseconds(info) != entry.modifiedNs)) {
            return entry.name;
        }
    }
    return {};
}

}  // namespace engine
