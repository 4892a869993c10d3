// Test helper: continues the preference store's generations from where it stands, flushing each, until killed.
#include "engine/services/PreferenceStore.h"
#include "tests/services/support/PreferenceTestData.h"

#include <sys/prctl.h>

#include <chrono>
#include <csignal>
#include <cstdio>

// Every this many generations the writer waits for its commits and reports the generation as written.
constexpr int kWaitEvery = 8;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <database>\n", argv[0]);
        return 2;
    }
    // A test that crashes never kills its writer; this keeps the writer from outliving it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    engine::PreferenceStore store(argv[1]);
    if (!store.isPersistent()) {
        return 1;
    }
    // The killer waits for this so that most kills land among flushes rather than at start-up.
    std::puts("ready");
    std::fflush(stdout);
    // Flushes come faster than the writer thread commits them, so it is always committing and many
    // hand-overs are merged; a kill lands in the middle of a commit most of the time.
    for (int generation = store.getInt(qeltest::kGenerationKey) + 1;; ++generation) {
        const qeltest::PreferenceEntries entries = qeltest::generationEntries(generation);
        for (const auto& [key, value] : entries) {
            store.set(key, value);
        }
        if (!entries.contains(qeltest::kOddOnlyKey)) {
            store.remove(qeltest::kOddOnlyKey);
        }
        if (!store.flush()) {
            return 1;
        }
        if (generation % kWaitEvery == 0) {
            if (!store.waitUntilWritten(std::chrono::seconds(10))) {
                return 1;
            }
            std::printf("written %d\n", generation);
            std::fflush(stdout);
        }
    }
}
