// The game's process-wide state made fresh for one test and put back after it: the engine's
// singletons, a preference store and the desktop host over a temporary folder of the test's own.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "src/scene/QelPuzzleLowerLayers.h"

namespace engine {
class RecordingAudioEngine;
}

class QelPuzzleDesktopHost;

// Construct in a fixture's set-up and destroy in its tear-down; one at a time per process.
class QelPuzzleTestEnvironment {
public:
    struct Options {
        // Handed to FileUtils::setSearchPaths (none: files are looked up at the asset root only).
        std::vector<std::string> searchPaths;
        // The game's wiring for the test and its tear-down: by default the lower layers' seams alone
        // (QelPuzzleLowerLayers::connect), for the suites below the app; the suites that run the
        // whole game name QelPuzzleGameWiring's connect and disconnect, as main() calls them.
        void (*connect)() = &QelPuzzleLowerLayers::connect;
        void (*disconnect)() = nullptr;
    };

    // Makes an empty folder, resets the log (echo off), director, notifications, application and
    // file lookup (shipped assets, the folder as writable path), installs a recording audio engine,
    // opens the store in the folder, installs a desktop host writing there and wires the game
    // (Options::connect).
    // Throws std::filesystem::filesystem_error when the folder cannot be made.
    QelPuzzleTestEnvironment() : QelPuzzleTestEnvironment(Options{}) {}
    explicit QelPuzzleTestEnvironment(const Options& options);
    // Undoes the wiring (Options::disconnect), clears the app delegate, then resets the director (the scene takes its manager nodes with
    // it), destroys the sound, network, text and stored-value managers, closes the store without
    // flushing, uninstalls the host, resets the services, settings, notifications, file lookup and
    // application, turns the log's echo back on and removes the folder.
    ~QelPuzzleTestEnvironment();

    QelPuzzleTestEnvironment(const QelPuzzleTestEnvironment&) = delete;
    QelPuzzleTestEnvironment& operator=(const QelPuzzleTestEnvironment&) = delete;

    const std::filesystem::path& directory() const { return directory_; }
    // The store's file, inside directory().
    std::string storePath() const;
    // The audio engine installed in engine::Services (owned there).
    engine::RecordingAudioEngine& audio() const { return *audio_; }
    QelPuzzleDesktopHost& host() const { return *host_; }

private:
    void (*disconnect_)() = nullptr;
    std::filesystem::path directory_;
    engine::RecordingAudioEngine* audio_ = nullptr;
    std::unique_ptr<QelPuzzleDesktopHost> host_;
};
