// A clean engine and game manager per test, images of known sizes, and a running scene for the
// nodes under test; touches go through the test driver and the event dispatcher.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/driver/TestDriver.h"
#include "engine/scene/Scene.h"
#include "tests/support/QelPuzzleTestEnvironment.h"

class QelPuzzleGameManager;

class UiTest : public ::testing::Test {
protected:
    // Images every test may use: a 100 × 50 face and its pressed face, a 40 × 40 badge and its lit
    // form, a 300 × 50 bar.
    static constexpr const char* kFace = "Face.png";
    static constexpr const char* kFacePressed = "FacePressed.png";
    static constexpr const char* kBadge = "Badge.png";
    static constexpr const char* kBadgeLit = "BadgeLit.png";
    static constexpr const char* kBar = "Bar.png";

    void SetUp() override;
    void TearDown() override;

    engine::TestDriver& driver() { return *driver_; }
    engine::Scene* scene() const { return scene_; }
    QelPuzzleGameManager* game() const { return game_; }

    // Frame pixels for the 640 × 1024 design area (NoBorder), e.g. 1280 × 2048 for two pixels a point.
    void setFrameSize(const engine::Size& pixels);
    void writeImage(const std::string& name, int width, int height) const;

private:
    std::optional<QelPuzzleTestEnvironment> environment_;
    std::unique_ptr<engine::TestDriver> driver_;
    engine::Scene* scene_ = nullptr;
    QelPuzzleGameManager* game_ = nullptr;
    // The game manager lives in the game's scene, which is kept off stage: the tests run their own.
    engine::RefPtr<engine::Scene> gameScene_;
};
