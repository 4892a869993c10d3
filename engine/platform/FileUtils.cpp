// Asset lookup over search paths and the asset root; whole-file reads; the writable directory.
#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/platform/PropertyList.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The error_code overload keeps lookups from throwing: a path that is missing or cannot be
// examined answers false, and so does a directory.
bool isRegularFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// What fs::path::is_absolute says on the platforms the engine runs on (POSIX), without building a path.
bool isAbsoluteName(const std::string& name) {
    return !name.empty() && name.front() == '/';
}

// "/data" becomes "/data/" and "/data/" stays as it is. An empty directory stays empty, because
// getWritablePath takes empty to mean unset.
std::string withTrailingSlash(std::string directory) {
    if (!directory.empty() && directory.back() != '/') {
        directory.push_back('/');
    }
    return directory;
}

}  // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

void FileUtils::reset() {
    assetRoot_.clear();
    searchPaths_.clear();
    // Frees the mounted packs, so views handed out by readInPlace for packed files must not be
    // used after this.
    packs_.clear();
    writablePath_.clear();
    // Counted on rather than set back to 0, so a cache that remembered an earlier generation still
    // sees a change.
    ++generation_;
}

void FileUtils::setAssetRoot(const std::string& directory) {
    assetRoot_ = directory;
    ++generation_;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_ = paths;
    ++generation_;
}

bool FileUtils::addAssetPack(const std::string& packName) {
    // The pack itself is found by the loose-file lookup, so the asset root and search paths it
    // depends on must be set first, and a pack inside another pack is not found.
    const std::string path = fullPathForFilename(packName);
    if (path.empty()) {
        Log::format("FileUtils: no asset pack %s; reading loose files", packName.c_str());
        return false;
    }
    for (const std::unique_ptr<AssetPack>& mounted : packs_) {
        // Compared by resolved path, not by packName, so two names leading to the same path count
        // as one mount. The generation stays put because no lookup can change.
        if (mounted->getLabel() == path) {
            return true;
        }
    }
    std::unique_ptr<AssetPack> pack = AssetPack::open(path);
    if (!pack) {
        Log::format("FileUtils: asset pack %s not mounted; reading loose files", path.c_str());
        return false;
    }
    // Checked against the asset root as it is at this moment, so set the root before mounting.
    const std::string stale = pack->findStaleEntry(assetRoot_);
    if (!stale.empty()) {
        Log::format("FileUtils: asset pack %s is stale (%s changed since it was packed); reading loose files",
                    path.c_str(), stale.c_str());
        return false;
    }
    // Appending gives earlier packs precedence when two hold the same key.
    packs_.push_back(std::move(pack));
    ++generation_;
    return true;
}

std::optional<std::string_view> FileUtils::findInPacks(std::string_view key) const {
    for (const std::unique_ptr<AssetPack>& pack : packs_) {
        if (std::optional<std::string_view> contents = pack->find(key)) {
            return contents;
        }
    }
    return std::nullopt;
}

// Builds the candidate keys in lookup order and asks every pack for one key before going on to the
// next. With search paths "HD" and "SD", "a.png" is tried as "HD/a.png", then "SD/a.png", then
// "a.png".
std::optional<std::string_view> FileUtils::findInPacks(const std::string& filename) const {
    if (packs_.empty()) {
        return std::nullopt;
    }
    const bool plainName = AssetPack::isValidName(filename);
    std::string key;
    for (const std::string& searchPath : searchPaths_) {
        // An empty search path would only repeat the bare name, which is tried after the loop.
        // Absolute ones lie outside the pack's naming and are left to the disk pass in locate.
        if (searchPath.empty() || isAbsoluteName(searchPath)) {
            continue;
        }
        // Most lookups pass a search path no pack has a folder for ("SD" beside packed "res/..."):
        // skipped without building the name.
        const std::string_view first = std::string_view(searchPath).substr(0, searchPath.find('/'));
        // Only the part before the first slash is tested: "res/img" asks for "res", and "SD",
        // having no slash, is asked for whole.
        if (std::none_of(packs_.begin(), packs_.end(), [&](const auto& pack) { return pack->holdsTopFolder(first); })) {
            continue;
        }
        // Entries are named like "SD/a.png"; "SD/./a.png", "SD//a.png" or "SD/" must find it too.
        key.assign(searchPath).append("/").append(filename);
        if (!plainName || !AssetPack::isValidName(searchPath)) {
            key = fs::path(key).lexically_normal().generic_string();
        }
        if (std::optional<std::string_view> contents = findInPacks(std::string_view(key))) {
            return contents;
        }
    }
    if (plainName) {
        // The explicit string_view selects the overload that queries the packs; passing the string
        // itself would call this function again without end.
        return findInPacks(std::string_view(filename));
    }
    return findInPacks(std::string_view(fs::path(filename).lexically_normal().generic_string()));
}

// Fills in either packed or path, or neither when nothing matches. Packs see the whole candidate
// list before the disk does, so a packed file at the root wins over a loose one under a search
// path.
FileUtils::Location FileUtils::locate(const std::string& filename, bool withPacks) const {
    if (filename.empty()) {
        return {};
    }
    if (withPacks && !isAbsoluteName(filename)) {
        if (std::optional<std::string_view> packed = findInPacks(filename)) {
            return {{}, packed};
        }
    }
    const fs::path name(filename);
    if (name.is_absolute()) {
        return {isRegularFile(name) ? filename : std::string(), std::nullopt};
    }
    const fs::path root(assetRoot_);
    for (const std::string& searchPath : searchPaths_) {
        // An absolute searchPath replaces root in this join: root "assets" with "/sd" and "a.png"
        // gives "/sd/a.png".
        const fs::path candidate = root / searchPath / name;
        if (isRegularFile(candidate)) {
            return {candidate.string(), std::nullopt};
        }
    }
    const fs::path atRoot = root / name;
    return {isRegularFile(atRoot) ? atRoot.string() : std::string(), std::nullopt};
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    return locate(filename, false).path;
}

bool FileUtils::isFileExist(const std::string& filename) const {
    return locate(filename, true).found();
}

namespace {

// The whole of a disk file into `out`; false, logged, when it cannot be read.
bool readDiskFile(const std::string& path, std::string& out) {
    // Opening at the end lets tellg report the file size; a failed open or tellg ends up as -1.
    std::ifstream stream(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = stream ? static_cast<std::streamoff>(stream.tellg()) : -1;
    if (size < 0) {
        Log::format("FileUtils: cannot open %s", path.c_str());
        return false;
    }
    out.resize(static_cast<std::size_t>(size));
    stream.seekg(0);
    // A read shorter than the measured size counts as a failure, and out is cleared so that no
    // partial contents get through.
    if (!stream.read(out.data(), size)) {
        Log::format("FileUtils: read error in %s", path.c_str());
        out.clear();
        return false;
    }
    return true;
}

}  // namespace

// For a loose file the returned view points into storage, which must outlive it and stay
// unmodified. For a packed file storage is left untouched.
std::optional<std::string_view> FileUtils::readInPlace(const std::string& filename, std::string& storage) const {
    const Location location = locate(filename, true);
    if (location.packed) {
        return location.packed;
    }
    if (location.path.empty() || !readDiskFile(location.path, storage)) {
        return std::nullopt;
    }
    return std::string_view(storage);
}

bool FileUtils::readWhole(const std::string& filename, std::string& out) const {
    out.clear();
    const Location location = locate(filename, true);
    if (location.packed) {
        out.assign(*location.packed);
        return true;
    }
    if (location.path.empty()) {
        Log::format("FileUtils: file not found: %s", filename.c_str());
        return false;
    }
    return readDiskFile(location.path, out);
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::string contents;
    // The result can be ignored because readWhole leaves contents empty whenever it fails.
    readWhole(filename, contents);
    return contents;
}

std::vector<std::uint8_t> FileUtils::getDataFromFile(const std::string& filename) const {
    std::string contents;
    readWhole(filename, contents);
    return {contents.begin(), contents.end()};
}

ValueMap FileUtils::getValueMapFromFile(const std::string& filename) const {
    std::string contents;
    // Returning here keeps a missing file to one log line; parsing the empty text would log a
    // second one.
    if (!readWhole(filename, contents)) {
        return {};
    }
    return PropertyList::parseDictionary(contents, filename).value_or(ValueMap{});
}

void FileUtils::setWritablePath(const std::string& directory) {
    writablePath_ = withTrailingSlash(directory);
}

// The default is worked out afresh on each call and never stored. The folder is also created on
// each call, so one deleted in the meantime comes back.
std::string FileUtils::getWritablePath() const {
    std::error_code error;
    std::string path = writablePath_;
    if (path.empty()) {
        const fs::path temporary = fs::temp_directory_path(error);
        path = withTrailingSlash(((error ? fs::path("/tmp") : temporary) / "qelengine").string());
    }
    // Success clears error, so a failed temp_directory_path above, already covered by "/tmp", is
    // not reported below.
    fs::create_directories(path, error);
    // The path is returned even when creation failed, so callers must still check their own
    // writes.
    if (error) {
        Log::format("FileUtils: cannot create the writable directory %s: %s", path.c_str(),
                    error.message().c_str());
    }
    return path;
}

}  // namespace engine
