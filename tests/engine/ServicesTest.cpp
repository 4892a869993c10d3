// The service registry: recording stand-ins until a backend installs its own.
#include "engine/platform/Services.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/base/Log.h"
#include "engine/platform/RecordingAudioEngine.h"
#include "engine/platform/RecordingMessageBox.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

// Checks that the Services registry hands out recording objects until something else is installed,
// and that HTTP answers wait for the frame loop. The registry is shared by the whole process, so
// the fixture resets it on both sides of each test and no installed service or recorded call
// carries over. The HTTP test also resets the Director, whose running or stopped state decides
// whether a frame delivers answers.
class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEchoToStderr(false);
        Services::reset();
    }
    void TearDown() override {
        Services::reset();
        Log::setEchoToStderr(true);
    }
};

// Its play() gives 42, while a fresh recording engine numbers its sounds 1, 2 and so on, so the
// returned value shows which engine answered.
class SilentAudio : public AudioEngine {
public:
    void preload(const std::string&) override {}
    int play(const std::string&, bool, float) override { return 42; }
    void stopAll() override {}
    void pauseAll() override {}
    void resumeAll() override {}
    void end() override {}
};

TEST_F(ServicesTest, RecordingStandInsKeepWhatTheGameAsked) {
    Services::audio().preload("res/SoundFiles/Block_Drop.wav");
    const int first = Services::audio().play("res/SoundFiles/Block_Drop.wav", false, 1.0f);
    const int second = Services::audio().play("res/SoundFiles/Block_Hint.wav", true, 0.5f);
    Services::audio().pauseAll();
    Services::urlOpener().openURL("https://example.com/store");
    Services::messageBox().show("If you do not comply", "");

    // The cast both proves that the recording engine is in place and gives access to its records.
    const auto* audio = dynamic_cast<RecordingAudioEngine*>(&Services::audio());
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    // Records keep the order of the calls: preload, two plays, pause. Index 2 is therefore the
    // second play, the looping one at half volume. playedFiles() leaves out the preload and the
    // pause.
    ASSERT_EQ(audio->records().size(), 4u);
    EXPECT_EQ(audio->records()[0].call, RecordingAudioEngine::Call::Preload);
    EXPECT_EQ(audio->records()[2].file, "res/SoundFiles/Block_Hint.wav");
    EXPECT_TRUE(audio->records()[2].loop);
    EXPECT_FLOAT_EQ(audio->records()[2].volume, 0.5f);
    EXPECT_EQ(audio->records()[3].call, RecordingAudioEngine::Call::PauseAll);
    EXPECT_EQ(audio->playedFiles(),
              (std::vector<std::string>{"res/SoundFiles/Block_Drop.wav", "res/SoundFiles/Block_Hint.wav"}));

    const auto* opener = dynamic_cast<RecordingUrlOpener*>(&Services::urlOpener());
    ASSERT_NE(opener, nullptr);
    EXPECT_EQ(opener->openedURLs(), std::vector<std::string>{"https://example.com/store"});
    const auto* box = dynamic_cast<RecordingMessageBox*>(&Services::messageBox());
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->shown().size(), 1u);
    EXPECT_EQ(box->shown()[0].message, "If you do not comply");
}

TEST_F(ServicesTest, InstalledServiceReplacesTheStandInAndNullOrResetBringsItBack) {
    Services::setAudioEngine(std::make_unique<SilentAudio>());
    EXPECT_EQ(Services::audio().play("a.wav", false, 1.0f), 42);
    Services::setAudioEngine(nullptr);
    EXPECT_NE(dynamic_cast<RecordingAudioEngine*>(&Services::audio()), nullptr);

    // Both an installed engine and a recorded URL are set up first, so that reset() has a
    // replacement to undo and a record to drop.
    Services::setAudioEngine(std::make_unique<SilentAudio>());
    Services::urlOpener().openURL("https://example.com");
    Services::reset();
    EXPECT_NE(dynamic_cast<RecordingAudioEngine*>(&Services::audio()), nullptr);
    EXPECT_TRUE(dynamic_cast<RecordingUrlOpener&>(Services::urlOpener()).openedURLs().empty());
}

TEST_F(ServicesTest, HttpAnswersReachTheirCallbacksOnlyInsideARunningFrame) {
    Director::getInstance()->reset();
    HeadlessBackend backend;
    backend.applyFrameSize();

    int calls = 0;
    std::thread::id callbackThread;
    HttpRequest request;
    request.url = "http://127.0.0.1:1/";  // nothing listens on port 1: the answer is a quick refusal
    // The callback holds references to this test's locals, so the answer has to be delivered
    // before the test returns; the last stepFrame() does that.
    request.callback = [&](const HttpResponse& response) {
        ++calls;
        callbackThread = std::this_thread::get_id();
        EXPECT_FALSE(response.succeeded);
    };
    Services::http().send(std::move(request));
    // Waits until the answer has arrived, for at most ten seconds. The count of zero after it
    // shows that arrival alone does not run the callback.
    ASSERT_TRUE(Services::http().waitForResponses(std::chrono::seconds(10)));
    EXPECT_EQ(calls, 0);

    Director::getInstance()->stopAnimation();
    backend.stepFrame();
    EXPECT_EQ(calls, 0) << "a stopped frame loop delivers nothing";
    // The answer is held back rather than lost, which lets the next running frame deliver it.
    EXPECT_TRUE(Services::hasPendingResponses());

    Director::getInstance()->startAnimation();
    backend.stepFrame();
    EXPECT_EQ(calls, 1);
    // The callback runs on the thread that steps the frame, so it may touch game state without
    // locking.
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    EXPECT_FALSE(Services::hasPendingResponses());
    Director::getInstance()->reset();
}

}  // namespace
}  // namespace engine
