// Per-test set-up and tear-down of the game's process-wide objects.
#include "GameTestFixture.h"

#include "engine/platform/Application.h"
#include "engine/scene/Director.h"
#include "engine/services/PreferenceStore.h"
#include "src/services/QelPuzzlePreferenceStore.h"

#include <chrono>

void GameTest::SetUp() {
    // The fixture's accessors dereference this optional, so an overriding SetUp has to call this
    // one before it uses them.
    environment_.emplace();
}

void GameTest::TearDown() {
    environment_.reset();
}

void GameTest::launch(float frameWidth, float frameHeight) {
    engine::Director::getInstance()->setFrameSize({frameWidth, frameHeight});
    engine::Application::getInstance().setDelegate(&delegate_);
    // A failed ASSERT returns from this helper only; the calling test is marked as failed but
    // carries on.
    ASSERT_TRUE(engine::Application::getInstance().launch());
}

void GameTest::runFor(double seconds) {
    constexpr double kFrame = 1.0 / 60.0;
    // The small margin absorbs rounding in the summed frame times. Half a second is meant to be 30
    // frames, and a sum just under 0.5 would otherwise add a 31st.
    for (double t = 0.0; t < seconds - 1e-9; t += kFrame) {
        engine::Director::getInstance()->drawFrame(static_cast<float>(kFrame));
    }
}

std::unique_ptr<engine::PreferenceStore> GameTest::reopenStoreFile() const {
    // Opening the file before the writer is done could show older contents. If ten seconds are not
    // enough the test fails, but a store is still returned.
    EXPECT_TRUE(QelPuzzlePreferenceStore::waitUntilWritten(std::chrono::seconds(10)));
    return std::make_unique<engine::PreferenceStore>(environment_->storePath());
}
