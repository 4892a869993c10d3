// The device's one preference store, shared by everything that reads or writes stored keys.
#pragma once

#include <chrono>
#include <string>

namespace engine {
class PreferenceStore;
}

// The store file lives in the engine's writable folder unless open() names another one. Main thread only.
class QelPuzzlePreferenceStore {
public:
    static constexpr const char* kFileName = "preferences.sqlite";

    // The open store; opened on first use at the writable folder + kFileName.
    static engine::PreferenceStore& get();
    // Closes the current store (unflushed writes are dropped, as a crash would drop them) and opens
    // `databasePath`.
    static void open(const std::string& databasePath);
    // Closes the store without flushing (what was flushed is committed first); the next get() opens
    // it again.
    static void close();
    // The open store's waitUntilWritten; true when no store is open.
    static bool waitUntilWritten(std::chrono::milliseconds limit);
};
