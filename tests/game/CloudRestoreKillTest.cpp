// A device killed while a cloud restore is merged and flushed is never linked with progress missing.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <random>
#include <thread>

#include "engine/services/PreferenceStore.h"
#include "src/base/QelPuzzleStoredKeys.h"
#include "tests/game/support/CloudRestoreData.h"
#include "tests/services/ChildProcess.h"
#include "tests/support/QelPuzzleTestEnvironment.h"

namespace {

// Starts a writer process that restores and undoes a cloud save in a preference file, kills it at
// a random moment, and reopens the file here to see what survived. The stored identity and the
// restored flags must be there together or not at all. measureRound times the work first, so the
// random delays fit the speed of the machine. One file serves the whole test, so each writer
// starts from what the previous kill left behind.
constexpr int kKills = 60;
// Kills land anywhere in this many restore-and-undo rounds.
constexpr int kRoundsPerKill = 2;
constexpr auto kLineTimeout = std::chrono::seconds(20);

// How long one restore-and-undo round takes here (sanitizers and load slow it down many times).
std::chrono::microseconds measureRound(const std::string& file) {
    qeltest::ChildProcess writer({QEL_CLOUD_RESTORE_WRITER, file});
    // Waiting for this line before starting the clock keeps the process's start-up out of the
    // measurement. A zero result tells the caller that the writer failed.
    if (writer.readLine(kLineTimeout) != "ready") {
        return {};
    }
    const auto start = std::chrono::steady_clock::now();
    for (const char* line : {"restored", "undone", "restored", "undone"}) {
        if (writer.readLine(kLineTimeout) != line) {
            return {};
        }
    }
    // Two rounds were timed, so 8000 microseconds in all give 4000 for one.
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start) / 2;
}

TEST(CloudRestoreKillTest, AKilledRestoreLeavesTheStoreEitherUnlinkedOrFullyRestored) {
    QelPuzzleTestEnvironment environment;
    const std::string file = (environment.directory() / "device.sqlite").string();
    const std::vector<std::string> keys = qeltest::fullRestoreKeys();
    // A shortened key list would weaken the comparison below, so its size of 2111 is checked
    // first.
    ASSERT_EQ(keys.size(), 12u + 1050u + 1049u);
    // Shown with a failure, so the same series of delays can be tried again.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const std::chrono::microseconds round = measureRound(file);
    ASSERT_GT(round.count(), 0) << "the writer did not complete its rounds";
    std::uniform_int_distribution<long> runFor(0, kRoundsPerKill * round.count());

    int restored = 0;
    int unrestored = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        {
            // The inner block ends the writer object's life before the store is opened.
            qeltest::ChildProcess writer({QEL_CLOUD_RESTORE_WRITER, file});
            ASSERT_EQ(writer.readLine(kLineTimeout), "ready");
            std::this_thread::sleep_for(std::chrono::microseconds(runFor(random)));
            writer.kill(SIGKILL);
            const int status = writer.wait();
            // A writer that ended by itself was not interrupted, so that round would prove
            // nothing.
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
                << "the writer stopped by itself (status " << status << ")";
        }
        engine::PreferenceStore store(file);
        ASSERT_TRUE(store.isPersistent());
        const bool linked = store.getString(QelPuzzleStoredKeys::kUserFacebookId) == qeltest::kRestoredIdentity;
        std::size_t flags = 0;
        for (const std::string& key : keys) {
            flags += store.getBool(key) ? 1 : 0;
        }
        // Anything between none and all fails: 2110 flags with the identity stored is a partial
        // restore, and one flag without it is a partial undo.
        ASSERT_EQ(flags, linked ? keys.size() : 0u) << "after kill " << kill << (linked ? ", linked" : ", unlinked");
        (linked ? restored : unrestored) += 1;
    }
    // Both outcomes seen: kills landed on both sides of a restore's flush.
    EXPECT_GT(restored, 0);
    EXPECT_GT(unrestored, 0);
    for (const auto& entry : std::filesystem::directory_iterator(environment.directory())) {
        EXPECT_EQ(entry.path().string().find(".corrupt"), std::string::npos) << entry.path();
    }
}

}  // namespace
