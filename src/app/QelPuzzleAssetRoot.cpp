// The asset folder search: an installed tree beside the executable, then the build's own folder.
#include "src/app/QelPuzzleAssetRoot.h"

#include <system_error>

namespace fs = std::filesystem;

// The search prefers an installed folder that passes the res test and otherwise returns the
// built-in path unchecked.
bool QelPuzzleAssetRoot::holdsAssets(const fs::path& folder) {
    std::error_code error;
    // With an error code, a missing or unreadable folder gives false instead of an exception.
    return fs::is_directory(folder / "res", error);
}

fs::path QelPuzzleAssetRoot::find(const fs::path& executable, const fs::path& installedFromExecutable,
                                  const fs::path& builtIn) {
    if (!executable.empty()) {
        // For /usr/bin/qelpuzzle and ../share/qelpuzzle this gives /usr/share/qelpuzzle, worked
        // out on the text of the path alone.
        const fs::path installed = (executable.parent_path() / installedFromExecutable).lexically_normal();
        if (holdsAssets(installed)) {
            return installed;
        }
    }
    return builtIn.lexically_normal();
}

fs::path QelPuzzleAssetRoot::runningExecutable() {
    std::error_code error;
    fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : executable;
}
