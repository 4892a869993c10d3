// Opening and handing out the device's preference store.
#include "src/services/QelPuzzlePreferenceStore.h"

#include <memory>

#include "engine/platform/FileUtils.h"
#include "engine/services/PreferenceStore.h"

namespace {

// Holds the single store in a function-local pointer that stays empty until get() or open() fills
// it and that close() empties again.
std::unique_ptr<engine::PreferenceStore>& current() {
    static std::unique_ptr<engine::PreferenceStore> store;
    return store;
}

}  // namespace

engine::PreferenceStore& QelPuzzlePreferenceStore::get() {
    if (!current()) {
        open(engine::FileUtils::getInstance().getWritablePath() + kFileName);
    }
    return *current();
}

void QelPuzzlePreferenceStore::open(const std::string& databasePath) {
    // Without this the new store would be built before the assignment destroys the old one,
    // leaving two open at once, possibly on the same file.
    current().reset();
    current() = std::make_unique<engine::PreferenceStore>(databasePath);
}

void QelPuzzlePreferenceStore::close() {
    current().reset();
}

bool QelPuzzlePreferenceStore::waitUntilWritten(std::chrono::milliseconds limit) {
    return !current() || current()->waitUntilWritten(limit);
}
