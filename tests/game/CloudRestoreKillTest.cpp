// A device killed while a cloud restore is merged and flushed is never linked with progress missing.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <random>
#include <thread>

#include "engine/services/PreferenceStore.h"
#include "src/progress/QelPuzzleStoredKeys.h"
#include "tests/game/support/CloudRestoreData.h"
#include "tests/services/ChildProcess.h"
#include "tests/support/QelPuzzleTestEnvironment.h"

namespace {

constexpr int kKills = 60;
// A few restore-and-undo rounds, so kills land anywhere in them.
constexpr int kMaxRunMicroseconds = 30'000;

TEST(CloudRestoreKillTest, AKilledRestoreLeavesTheStoreEitherUnlinkedOrFullyRestored) {
    QelPuzzleTestEnvironment environment;
    const std::string file = (environment.directory() / "device.sqlite").string();
    const std::vector<std::string> keys = qeltest::fullRestoreKeys();
    ASSERT_EQ(keys.size(), 12u + 1050u + 1049u);
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> runFor(0, kMaxRunMicroseconds);

    int restored = 0;
    int unrestored = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        {
            qeltest::ChildProcess writer({QEL_CLOUD_RESTORE_WRITER, file});
            ASSERT_EQ(writer.readLine(std::chrono::seconds(20)), "ready");
            std::this_thread::sleep_for(std::chrono::microseconds(runFor(random)));
            writer.kill(SIGKILL);
            const int status = writer.wait();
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
