// A clean game per test: fresh engine, an empty preference store in a temporary folder, the
// desktop host stand-in, recording audio, and helpers to launch the app and let time pass.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/platform/RecordingAudioEngine.h"
#include "host/desktop/QelPuzzleDesktopHost.h"
#include "src/app/QelPuzzleAppDelegate.h"
#include "tests/support/QelPuzzleTestEnvironment.h"

namespace engine {
class PreferenceStore;
}

class GameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Sets the frame and launches the app through the delegate, as a backend would.
    void launch(float frameWidth = 640.0f, float frameHeight = 1024.0f);
    // Advances `seconds` of virtual time in frames of 1/60 s.
    static void runFor(double seconds);

    // What a fresh start of the app would find on disk once the writer has committed every flush
    // made so far: a second store opened on the same file.
    std::unique_ptr<engine::PreferenceStore> reopenStoreFile() const;

    const std::filesystem::path& directory() const { return environment_->directory(); }
    engine::RecordingAudioEngine& audio() const { return environment_->audio(); }
    QelPuzzleDesktopHost& host() const { return environment_->host(); }

private:
    std::optional<QelPuzzleTestEnvironment> environment_;
    QelPuzzleAppDelegate delegate_;
};
