// Finds and reads the app's asset files and owns the writable data directory.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/AssetPack.h"
#include "engine/platform/Value.h"

namespace engine {

// Assets are named by relative paths ("res/fonts/Roboto-Bold.ttf", "UI/BG.png"). A relative name is
// looked up, in order, under each search path and then at the asset root; the first existing file
// wins. A search path is itself relative to the asset root unless it is absolute. Absolute names are
// used as they are. Every lookup goes through one private step (locate).
//
// Asset packs (AssetPack) stand in for files below the asset root and come before loose files: the
// candidates of the order above are first asked of the packs (in mount order), then of the disk, so
// a packed file is read from memory without touching the disk and a file no pack holds is still read
// loose. A pack is only mounted while it matches the loose files it was made from. Packed files have
// no disk path: fullPathForFilename answers for loose files only, isFileExist and the reads see both.
//
// Reads never fail loudly: a missing or unreadable file reads as empty and logs one line.
// Main thread only.
class FileUtils {
public:
    static FileUtils& getInstance();

    // Back to the state of a fresh process: no search paths or packs, asset root and writable path unset.
    void reset();

    // The folder every relative asset name is resolved against ("" = the current directory).
    void setAssetRoot(const std::string& directory);
    const std::string& getAssetRoot() const { return assetRoot_; }

    // Replaces the whole list (it does not append).
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // Mounts the pack file `packName` (an asset name, found like any loose file). Refused, with one
    // log line, when it is missing, not a valid pack, or stale (a file it holds has changed on disk
    // since it was packed); reads then go to the loose files as before. Mounting the same pack file
    // again changes nothing. True when the pack is mounted.
    bool addAssetPack(const std::string& packName);

    // Changes whenever the asset root, the search paths or the mounted packs change: a name may then
    // resolve to another file, so caches keyed by asset names start afresh.
    std::uint64_t getGeneration() const { return generation_; }

    // The path of the first match as described above, or "" when there is none.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;

    // Whole-file reads by asset name; "" / empty when the file is missing (logged).
    std::string getStringFromFile(const std::string& filename) const;
    // A file's bytes for one lookup and no copy of a packed file: a packed file's as they lie in its
    // mounted pack (valid while the packs stay as they are), a loose file's read into `storage`.
    // nullopt when nothing holds the name (not logged: the caller says what that means) or the file
    // cannot be read (logged).
    std::optional<std::string_view> readInPlace(const std::string& filename, std::string& storage) const;
    std::vector<std::uint8_t> getDataFromFile(const std::string& filename) const;

    // An XML property list whose root is a dictionary. A missing or malformed file logs and gives
    // an empty map.
    ValueMap getValueMapFromFile(const std::string& filename) const;

    // Where the app may write (preferences, screenshots). The directory is created if needed. Until
    // set, a folder "qelengine" in the system's temporary directory. Always ends with '/'.
    void setWritablePath(const std::string& directory);
    std::string getWritablePath() const;

private:
    FileUtils() = default;

    // The first match: a disk path, or the contents of a packed file when `withPacks`.
    struct Location {
        std::string path;
        std::optional<std::string_view> packed;
        bool found() const { return packed.has_value() || !path.empty(); }
    };
    Location locate(const std::string& filename, bool withPacks) const;
    // The packed file of the first candidate a pack holds.
    std::optional<std::string_view> findInPacks(const std::string& filename) const;
    std::optional<std::string_view> findInPacks(std::string_view key) const;
    bool readWhole(const std::string& filename, std::string& out) const;

    std::string assetRoot_;
    std::vector<std::string> searchPaths_;
    std::vector<std::unique_ptr<AssetPack>> packs_;
    std::string writablePath_;
    std::uint64_t generation_ = 0;
};

}  // namespace engine
