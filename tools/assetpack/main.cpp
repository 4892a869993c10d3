// assetpack <asset-root> <pack-name> <folder>...: packs every file below the folders (names relative
// to the asset root) into <asset-root>/<pack-name>, replacing it in one step.
// assetpack --check <asset-root> <pack-name>: exits 0 when the pack is valid and still holds what
// its loose files hold (the game's own test, which the install runs), else 1 and says why.
#include "engine/platform/AssetPack.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The time the pack records for a file, read the same way the reader checks it.
bool modifiedNs(const fs::path& path, std::int64_t& out) {
    // stat follows symbolic links, so a linked file is recorded with the time of its target.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return false;
    }
    // Seconds and nanoseconds are folded into one 64-bit count: 2 s and 5 ns give 2000000005. The
    // cast comes before the multiplication so that the product is computed in 64 bits.
    out = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
    return true;
}

// Appends to sources, so main can call it once per folder and collect them all in one list. On
// false a message has been printed and sources may already hold part of the folder.
bool gather(const fs::path& root, const std::string& folder, std::vector<engine::AssetPack::Source>& sources) {
    std::error_code error;
    // With an error_code the constructor reports a missing or unreadable folder here instead of
    // throwing.
    fs::recursive_directory_iterator walk(root / folder, error);
    if (error) {
        std::fprintf(stderr, "assetpack: cannot read %s: %s\n", (root / folder).c_str(), error.message().c_str());
        return false;
    }
    for (const fs::directory_entry& file : walk) {
        if (!file.is_regular_file()) {
            continue;
        }
        engine::AssetPack::Source source;
        // Root "assets" and file "assets/SD/UI/BG.png" give "SD/UI/BG.png"; the generic form keeps
        // forward slashes on any platform.
        source.name = file.path().lexically_relative(root).generic_string();
        std::ifstream in(file.path(), std::ios::binary);
        std::ostringstream contents;
        // An empty file sets the fail bit on contents, not on in, so it still passes the check
        // below and is packed with no bytes.
        contents << in.rdbuf();
        if (!in || !modifiedNs(file.path(), source.modifiedNs)) {
            std::fprintf(stderr, "assetpack: cannot read %s\n", file.path().c_str());
            return false;
        }
        source.contents = contents.str();
        sources.push_back(std::move(source));
    }
    return true;
}

}  // namespace

// The game's own test, so that the install refuses exactly the packs the game would not mount.
int check(const fs::path& root, const std::string& packName) {
    const std::unique_ptr<engine::AssetPack> pack = engine::AssetPack::open((root / packName).string());
    if (!pack) {
        std::fprintf(stderr, "assetpack: %s is missing or not a valid pack\n", (root / packName).c_str());
        return 1;
    }
    const std::string stale = pack->findStaleEntry(root.string());
    if (!stale.empty()) {
        std::fprintf(stderr, "assetpack: %s is stale: %s changed since it was packed\n", (root / packName).c_str(),
                     stale.c_str());
        return 1;
    }
    std::printf("assetpack: %s is current (%zu files)\n", (root / packName).c_str(),
                pack->getEntryCount());
    return 0;
}

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--check") {
        return check(argv[2], argv[3]);
    }
    if (argc < 4) {
        std::fprintf(stderr, "usage: assetpack <asset-root> <pack-name> <folder>...\n"
                             "       assetpack --check <asset-root> <pack-name>\n");
        return 2;
    }
    const fs::path root(argv[1]);
    const fs::path pack = root / argv[2];
    std::vector<engine::AssetPack::Source> sources;
    for (int i = 3; i < argc; ++i) {
        if (!gather(root, argv[i], sources)) {
            return 1;
        }
    }
    // A stable order makes the pack the same bytes for the same files.
    std::sort(sources.begin(), sources.end(),
              [](const auto& a, const auto& b) { return engine::AssetPack::packsBefore(a.name, b.name); });

    std::string error;
    const std::string bytes = engine::AssetPack::serialize(sources, error);
    if (!error.empty()) {
        std::fprintf(stderr, "assetpack: %s\n", error.c_str());
        return 1;
    }
    const fs::path temporary = pack.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "assetpack: cannot write %s\n", temporary.c_str());
            return 1;
        }
    }
    std::error_code renameError;
    fs::rename(temporary, pack, renameError);
    if (renameError) {
        std::fprintf(stderr, "assetpack: cannot replace %s: %s\n", pack.c_str(), renameError.message().c_str());
        return 1;
    }
    std::printf("assetpack: %zu files, %zu bytes in %s\n", sources.size(), bytes.size(), pack.c_str());
    return 0;
}
