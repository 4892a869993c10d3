// Per-test set-up and tear-down for the UI toolkit tests.
#include "UiTestFixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/scene/QelPuzzleScene.h"

// Each test gets its own environment, a folder of plain one-colour PNGs set as the asset root, a
// test driver and a running scene. The order inside SetUp matters: writeImage takes its folder
// from environment_, and setFrameSize reaches the backend through driver_, so both members must be
// filled before those helpers run. TearDown lets go of the game's scene first, while the
// environment and the driver still exist.
void UiTest::SetUp() {
    environment_.emplace();
    // The tests' own images stand in for the shipped ones.
    const std::filesystem::path assets = environment_->directory() / "assets";
    std::filesystem::create_directories(assets);
    engine::FileUtils::getInstance().setAssetRoot(assets.string());

    writeImage(kFace, 100, 50);
    writeImage(kFacePressed, 100, 50);
    writeImage(kBadge, 40, 40);
    writeImage(kBadgeLit, 40, 40);
    writeImage(kBar, 300, 50);

    driver_ = std::make_unique<engine::TestDriver>();
    setFrameSize({640.0f, 1024.0f});
    scene_ = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene_);
    game_ = QelPuzzleGameManager::create();
    gameScene_ = QelPuzzleScene::create();
}

void UiTest::TearDown() {
    gameScene_.reset();
    environment_.reset();
    driver_.reset();
}

// The design resolution is set again after every change of frame, always to the same 640 × 1024,
// so a test varies only the pixels behind it.
void UiTest::setFrameSize(const engine::Size& pixels) {
    driver_->getBackend().setFrameSize(pixels);
    engine::Director::getInstance()->setDesignResolutionSize(640.0f, 1024.0f, engine::ResolutionPolicy::NoBorder);
}

void UiTest::writeImage(const std::string& name, int width, int height) const {
    const std::string path = (environment_->directory() / "assets" / name).string();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    // A failed ASSERT returns from this helper only, which keeps a null surface away from the
    // calls below; SetUp itself carries on.
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 40, 120, 200, 255));
    EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
}
