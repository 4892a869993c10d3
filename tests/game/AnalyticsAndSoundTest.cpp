// Analytics events reaching the host's analytics bridge, game parameters, and the sound effects
// under the sound setting.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameTestFixture.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/progress/QelPuzzleMISCManager.h"
#include "src/progress/QelPuzzleUserDefaultManager.h"
#include "src/services/QelPuzzleSoundManager.h"

namespace {

using Call = QelPuzzleDesktopHost::Call;
using Record = engine::RecordingAudioEngine::Call;

// Checks two outputs of the game: the calls recorded by the desktop host, narrowed to trackEvent,
// and the calls recorded by the audio engine. Both fixtures build on GameTest, and tests that need
// a running game call launch() before they touch a manager. The sound fixture clears the audio
// record after launching, so a test counts just the sounds it causes itself. Event lists are
// compared whole, which fixes their order, values and number at once.
class AnalyticsTest : public GameTest {
protected:
    // Keeps the recorded order, so comparing with a literal list also fails on an extra, missing
    // or swapped event. Calls to other host methods are left out.
    std::vector<Call> trackedEvents() const {
        std::vector<Call> events;
        for (const Call& call : host().getRecordedCalls()) {
            if (call.method == "trackEvent") {
                events.push_back(call);
            }
        }
        return events;
    }
};

TEST_F(AnalyticsTest, AnEventReachesTheHostUnchanged) {
    QelPuzzleMISCManager::create()->trackEvent("Hint Used", "", 1);
    EXPECT_EQ(trackedEvents(), (std::vector<Call>{{"trackEvent", {std::string("Hint Used"), std::string(""), 1}}}));
}

TEST_F(AnalyticsTest, SolvingAStageSendsExactlyThreeEventsAndPausesTheGame) {
    launch();
    QelPuzzleGameManager* game = QelPuzzleGameManager::create();
    // Set first, so that the check of getGameStarted() below shows a change made by
    // handleGameCompeted() and not a starting value.
    game->setGameStarted(true);
    game->handleGameCompeted();
    EXPECT_TRUE(game->getGamePaused());
    EXPECT_FALSE(game->getGameStarted());
    EXPECT_EQ(trackedEvents(), (std::vector<Call>{{"trackEvent", {std::string("Puzzle Completed"), std::string(""), 1}},
                                                  {"trackEvent", {std::string("Stage Completed"), std::string(""), 3}},
                                                  {"trackEvent", {std::string("puzzle_complete"), std::string(""), 4}}}));
}

TEST_F(AnalyticsTest, FinishingTheTutorialIsStoredAndReported) {
    launch();
    QelPuzzleGameManager* game = QelPuzzleGameManager::create();
    // The tutorial must still be due here, or the checks below could pass without
    // handleTutorialCompleted() doing anything.
    ASSERT_TRUE(game->getTutorial());
    game->handleTutorialCompleted();
    EXPECT_FALSE(game->getTutorial());
    // Reads the preference by its key as well as through the game's getter, so the stored value is
    // covered too.
    EXPECT_FALSE(QelPuzzleUserDefaultManager::create()->getBoolForKey("Needs Tutorial to be played to player"));
    EXPECT_EQ(trackedEvents(),
              (std::vector<Call>{{"trackEvent", {std::string("Tutorial Completed"), std::string(""), 3}}}));
}

TEST_F(AnalyticsTest, OnlyTheExactStageSetNameIsAParameter) {
    QelPuzzleMISCManager* misc = QelPuzzleMISCManager::create();
    EXPECT_EQ(misc->getGameParamInt("stageSetSelection"), 1);
    // The lookup is case-sensitive: a capital S makes the name as unknown as "anything", and both
    // give 0.
    EXPECT_EQ(misc->getGameParamInt("StageSetSelection"), 0);
    EXPECT_EQ(misc->getGameParamInt("anything"), 0);
    // The known name has a value for the int getter alone; the bool and string getters answer it
    // with false and an empty string.
    EXPECT_FALSE(misc->getGameParamBool("stageSetSelection"));
    EXPECT_EQ(misc->getGameParamString("stageSetSelection"), "");
}

class SoundTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        launch();
        sound_ = QelPuzzleSoundManager::create();
        audio().clear();
    }

    // Not owned: destroyInstance() ends the manager, and this pointer must not be used after that.
    QelPuzzleSoundManager* sound_ = nullptr;
};

TEST_F(SoundTest, EachEffectPlaysItsFileOnceAtFullVolume) {
    // Each method is paired with the bare file name, without folder or extension, because the two
    // can differ: playOptionalPickSFX plays Block_Pickup.
    const std::vector<std::pair<void (QelPuzzleSoundManager::*)(), std::string>> effects{
        {&QelPuzzleSoundManager::playStageStartSFX, "Block_PuzzleOpens"},
        {&QelPuzzleSoundManager::playStageCompleteSFX, "Block_PuzzleComplete"},
        {&QelPuzzleSoundManager::playOptionalPickSFX, "Block_Pickup"},
        {&QelPuzzleSoundManager::playOptionalDropSFX, "Block_Drop"},
        {&QelPuzzleSoundManager::playHintSFX, "Block_Hint"},
        {&QelPuzzleSoundManager::playGeneralBtnSFX, "CF_GenericClick"},
        {&QelPuzzleSoundManager::playSlideMenuOutSFX, "CF_SideBar_Open"},
        {&QelPuzzleSoundManager::playSlideMenuCloseSFX, "CF_SideBar_Close"},
    };
    for (const auto& [play, name] : effects) {
        audio().clear();
        std::invoke(play, sound_);
        // Fatal on a mismatch, since front() on an empty record would be undefined behaviour.
        ASSERT_EQ(audio().records().size(), 1u) << name;
        const engine::RecordingAudioEngine::Record& record = audio().records().front();
        EXPECT_EQ(record.call, Record::Play);
        EXPECT_EQ(record.file, "res/SoundFiles/" + name + ".wav");
        EXPECT_FALSE(record.loop);
        EXPECT_EQ(record.volume, 1.0f);
        EXPECT_EQ(sound_->getLastAudioID(), record.id);
    }
}

TEST_F(SoundTest, WithSoundOffNothingReachesTheAudioEngineAndTheLastIdStays) {
    // Plays once while sound is on, so that the id compared at the end comes from a real playback.
    sound_->playHintSFX();
    const int lastId = sound_->getLastAudioID();
    QelPuzzleGameManager::create()->setPlayMusic(false);
    // Switching sound off records a StopAll of its own, so the record is cleared after the switch
    // and not before it.
    audio().clear();
    sound_->playHintSFX();
    sound_->playGeneralBtnSFX();
    EXPECT_TRUE(audio().records().empty());
    EXPECT_EQ(sound_->getLastAudioID(), lastId);
}

TEST_F(SoundTest, PreloadStopsEverythingThenLoadsTheEightEffectsInOrder) {
    sound_->preLoadAllSound();
    std::vector<std::string> preloaded;
    for (const auto& record : audio().records()) {
        if (record.call == Record::Preload) {
            preloaded.push_back(record.file);
        }
    }
    EXPECT_EQ(audio().records().front().call, Record::StopAll);
    const std::vector<std::string> order{"Block_Drop",        "Block_Hint",           "Block_Pickup",
                                         "Block_PuzzleOpens", "Block_PuzzleComplete", "CF_SideBar_Open",
                                         "CF_SideBar_Close",  "CF_GenericClick"};
    // The sizes must match before the loop, which indexes both lists with the same i.
    ASSERT_EQ(preloaded.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(preloaded[i], QelPuzzleSoundManager::soundPath(order[i]));
    }
}

TEST_F(SoundTest, ResumingWithSoundOffStopsThePausedSounds) {
    sound_->resumeAllSound();
    QelPuzzleGameManager::create()->setPlayMusic(false);
    // With sound off the same call records StopAll instead of ResumeAll. The three records are the
    // first resume, the switch and this second resume.
    sound_->resumeAllSound();
    ASSERT_EQ(audio().records().size(), 3u);
    EXPECT_EQ(audio().records()[0].call, Record::ResumeAll);
    EXPECT_EQ(audio().records()[1].call, Record::StopAll) << "from switching sound off";
    EXPECT_EQ(audio().records()[2].call, Record::StopAll);
}

TEST_F(SoundTest, DestroyingTheManagerShutsTheAudioEngineDown) {
    // From here on sound_ points to a destroyed manager, so the test goes through the audio record
    // and a new create().
    QelPuzzleSoundManager::destroyInstance();
    ASSERT_FALSE(audio().records().empty());
    EXPECT_EQ(audio().records().back().call, Record::End);
    EXPECT_NE(QelPuzzleSoundManager::create(), nullptr);
}

}  // namespace
