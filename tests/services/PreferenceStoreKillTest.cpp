// A writer process killed at random moments, mostly while its writer thread commits, never leaves a
// torn, partial or empty preference store, nor loses a flush it was told is written.
#include "engine/services/PreferenceStore.h"
#include "tests/services/ChildProcess.h"
#include "tests/services/TempDir.h"
#include "tests/services/support/PreferenceTestData.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <optional>
#include <random>
#include <string>
#include <thread>

namespace {

constexpr int kKills = 250;
// Long enough for several flushes, so kills land anywhere in the write-flush cycle.
constexpr int kMaxRunMicroseconds = 20'000;

TEST(PreferenceStoreKillTest, ReopenAfterKillHoldsExactlyOneFlushedGeneration) {
    qeltest::TempDir dir;
    const std::string file = (dir / "prefs.db").string();
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> runFor(0, kMaxRunMicroseconds);

    int lastGeneration = 0;
    int lastWritten = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        {
            qeltest::ChildProcess writer({QEL_PREFERENCE_WRITER, file});
            ASSERT_EQ(writer.readLine(std::chrono::seconds(20)), "ready");
            std::this_thread::sleep_for(std::chrono::microseconds(runFor(random)));
            writer.kill(SIGKILL);
            const int status = writer.wait();
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
                << "the writer stopped by itself (status " << status << ")";
            // The writer is gone: what it wrote is all there, and the end of its output comes at once.
            while (const std::optional<std::string> line = writer.readLine(std::chrono::seconds(5))) {
                if (line->rfind("written ", 0) == 0) {
                    lastWritten = std::stoi(line->substr(8));
                }
            }
        }
        engine::PreferenceStore store(file);
        ASSERT_TRUE(store.isPersistent());
        const int generation = store.getInt(qeltest::kGenerationKey);
        ASSERT_GE(generation, lastGeneration) << "a completed flush was lost, after kill " << kill;
        ASSERT_GE(generation, lastWritten) << "a flush reported as written was lost, after kill " << kill;
        ASSERT_EQ(store.entries(), qeltest::generationEntries(generation)) << "after kill " << kill;
        lastGeneration = generation;
    }
    EXPECT_GT(lastGeneration, 0) << "no flush ever completed, so nothing was tested";
    EXPECT_GT(lastWritten, 0) << "no writer ever waited for its commits, so that was not tested";
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        EXPECT_EQ(entry.path().string().find(".corrupt"), std::string::npos) << entry.path();
    }
}

}  // namespace
