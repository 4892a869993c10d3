// Where the game's assets are when no --assets is given: beside an installed executable, else in
// the tree the executable was built from.
#pragma once

#include <filesystem>

class QelPuzzleAssetRoot {
public:
    // A folder holds the game's assets when it has their res/ folder (texts, sounds, fonts, stages).
    // That tells them from the data folder, which can sit where an installed tree would: the
    // preferences of a game copied to ~/.local/bin without its assets are in ~/.local/share/qelpuzzle.
    static bool holdsAssets(const std::filesystem::path& folder);

    // `installedFromExecutable` (relative to the executable's folder: "../share/qelpuzzle" for an
    // install under one prefix) when it holds assets, so an installed tree works wherever its prefix
    // was moved; else `builtIn`, the build's own asset folder. An empty `executable` (not known)
    // skips the first. The result is lexically normal; it need not exist.
    static std::filesystem::path find(const std::filesystem::path& executable,
                                      const std::filesystem::path& installedFromExecutable,
                                      const std::filesystem::path& builtIn);

    // The running program's own file with symbolic links resolved; empty when the system does not
    // say (no /proc).
    static std::filesystem::path runningExecutable();
};
