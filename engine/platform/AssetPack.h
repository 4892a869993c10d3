// One file holding many small asset files: its format, its writer and its validated reader.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A pack stands in for files below an asset root, each named by its path relative to that root with
// '/' separators ("res/data/a.json"). Opening maps the pack file once and checks it whole, so it
// suits many small files, where one mapping replaces an open/read/close per file; the entries are
// then read where they lie in the mapping. The pack file must only be replaced (a new file renamed
// over it, as tools/assetpack does), never rewritten in place while it is open.
//
// Format (integers little-endian):
//   header  8 bytes magic "QELPACK\n", u32 version (1), u32 entry count, u64 index size,
//           u64 data size, u64 index hash, u64 data hash                                (48 bytes)
//   index   per entry: u16 name length, name bytes, u64 offset into data, u64 size,
//           i64 modification time of the packed file in nanoseconds (0 = unknown)
//   data    the entries' bytes back to back
// The file is exactly header + index + data long; the hashes (see contentHash) cover the index and
// the data, so truncation, stray bytes and flipped bits are all refused.
class AssetPack {
public:
    struct Source {
        std::string name;       // relative, '/'-separated, no "." or ".." parts
        std::string contents;
        std::int64_t modifiedNs = 0;
    };

    // Serialises `sources` in the order given. Names must be valid and distinct: an invalid name
    // gives an empty result and `error` says which.
    static std::string serialize(const std::vector<Source>& sources, std::string& error);

    // Maps and validates the pack file at `path` (a disk path). Null, after one log line naming
    // the file and the fault, when it cannot be read or is not a valid pack.
    static std::unique_ptr<AssetPack> open(const std::string& path);

    // The same over bytes already in memory; `label` names the pack in log lines.
    static std::unique_ptr<AssetPack> fromBytes(std::string bytes, const std::string& label);

    // The contents of the entry called exactly `name`; no value when the pack does not hold it.
    // The view lives as long as the pack. Names asked for in the pack's own order (a loader walking
    // a folder the way it was packed) are each found with one comparison, without the hash table.
    std::optional<std::string_view> find(std::string_view name) const;

    // Whether any entry's name starts with the folder `first` (a single name part, "res"): lets a
    // lookup skip a pack without building the full name.
    bool holdsTopFolder(std::string_view first) const;

    // The first entry whose loose twin below `root` no longer matches what was packed: missing
    // while its folder exists, of another size, or of other bytes. A twin whose modification time
    // is the packed one is taken as unchanged without reading it; so is one of the packed size when
    // the pack records no time. "" when every twin matches. Folders absent below `root` are
    // skipped: a pack may be the only copy.
    std::string findStaleEntry(const std::string& root) const;

    // The entries point into the pack's own bytes.
    AssetPack(const AssetPack&) = delete;
    AssetPack& operator=(const AssetPack&) = delete;
    ~AssetPack();

    const std::string& getLabel() const { return label_; }
    std::size_t getEntryCount() const { return entries_.size(); }

    // Relative, '/'-separated, without empty, "." or ".." parts, at most 65535 bytes: the names a
    // pack may hold, which can never point outside the root the pack stands for.
    static bool isValidName(std::string_view name);

    // The order packing tools put entries in: names compared byte by byte, except that runs of
    // digits compare as numbers ("level_2-9" before "level_2-10" before "level_10-1"), so that a
    // loader counting its files up asks for them in packed order. A strict weak order.
    static bool packsBefore(std::string_view a, std::string_view b);

    // 64-bit hash of `bytes` used for the index and data checks (not cryptographic).
    static std::uint64_t contentHash(std::string_view bytes);

    static constexpr std::uint32_t formatVersion = 1;

private:
    struct Entry {
        std::string_view name;  // into bytes_
        std::uint64_t offset = 0;
        std::uint64_t size = 0;
        std::int64_t modifiedNs = 0;
    };

    AssetPack() = default;
    std::string_view contentsOf(const Entry& entry) const;
    // `pack` with its bytes in place, once load() has found them valid; else null, logged.
    static std::unique_ptr<AssetPack> checked(std::unique_ptr<AssetPack> pack, const std::string& label);
    // "" when bytes_ form a valid pack, else what is wrong.
    std::string load();
    // The slot holding `name`, or the empty slot where it would go.
    std::size_t slotFor(std::string_view name) const;

    std::string label_;
    // bytes_ lies in one of these: the string handed to fromBytes, or the mapped file.
    std::string ownedBytes_;
    void* mapping_ = nullptr;
    std::size_t mappingSize_ = 0;
    std::string_view bytes_;
    std::size_t dataStart_ = 0;
    std::vector<Entry> entries_;
    // Open addressing over entry numbers + 1 (0 = empty), a power of two at least twice the entry
    // count: one allocation for the whole index instead of one per entry.
    std::vector<std::uint32_t> slots_;
    std::vector<std::string_view> topFolders_;  // distinct first name parts of entries in folders
    // The entry after the last one found: where find() looks first. Relaxed, as it is only a hint.
    mutable std::atomic<std::uint32_t> nextEntry_{0};
};

}  // namespace engine
