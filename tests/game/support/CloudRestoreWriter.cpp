// Test helper: restores the full cloud record into the store and takes it away again, each in one
// flush, over and over until killed; prints "restored" and "undone" as each flush is on the disk.
// Each round waits for its commit: hand-overs that queue up behind a commit are merged into one, and
// the rounds would then no longer alternate on the disk.
#include <sys/prctl.h>

#include <chrono>
#include <csignal>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/services/PreferenceStore.h"
#include "src/base/QelPuzzleStoredKeys.h"
#include "src/progress/QelPuzzleCloudMerge.h"
#include "src/progress/QelPuzzleUserDefaultManager.h"
#include "src/services/QelPuzzlePreferenceStore.h"
#include "tests/game/support/CloudRestoreData.h"

namespace {
// Generous: sanitizers and a loaded machine slow a commit down many times.
constexpr std::chrono::seconds kCommitWait(10);
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <database>\n", argv[0]);
        return 2;
    }
    // A test that crashes never kills its writer; this keeps the writer from outliving it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    engine::Log::setEchoToStderr(false);
    QelPuzzlePreferenceStore::open(argv[1]);
    engine::PreferenceStore& store = QelPuzzlePreferenceStore::get();
    if (!store.isPersistent()) {
        return 1;
    }
    QelPuzzleUserDefaultManager& prefs = *QelPuzzleUserDefaultManager::create();
    const auto record = QelPuzzleCloudSaveMessages::parseRecord(qeltest::kFullRestoreAnswer);
    const std::vector<std::string> keys = qeltest::fullRestoreKeys();
    const QelPuzzleShippedLevelCounts counts;
    std::puts("ready");
    std::fflush(stdout);
    for (;;) {
        QelPuzzleCloudMerge::applyRecord(prefs, counts, *record, qeltest::kRestoredIdentity, 5,
                                         [&prefs](int hints) { prefs.setIntForKey(hints, QelPuzzleStoredKeys::kHintCount); });
        if (!store.waitUntilWritten(kCommitWait)) {
            return 1;
        }
        std::puts("restored");
        std::fflush(stdout);
        // Back to a device that never linked, so the next round restores again.
        store.remove(QelPuzzleStoredKeys::kUserFacebookId);
        for (const std::string& key : keys) {
            store.remove(key);
        }
        if (!store.flush() || !store.waitUntilWritten(kCommitWait)) {
            return 1;
        }
        std::puts("undone");
        std::fflush(stdout);
    }
}
