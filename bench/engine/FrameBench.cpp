// Cost of one headless frame (schedules, actions, visit into the command list) of a busy scene,
// measured next to the floor of an empty scene. The images are decoded and the texts measured with
// what the game installs (SDL2_image, SDL2_ttf and the game's own font), so that the scene draws
// what it would in the game; a frame that draws less fails the benchmark.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>

#include "engine/actions/RepeatForever.h"
#include "engine/backends/sdlmedia/SdlMedia.h"
#include "engine/actions/RotateBy.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

using engine::Director;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSprites = 1000;
constexpr int kLabels = 200;
constexpr const char* kFont = "Roboto-Regular.ttf";

// A real image on disk, so sprites are sized and drawn as in the game, beside the game's font.
std::string writeTile() {
    const auto folder = std::filesystem::temp_directory_path() / "qel-engine-bench";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(std::filesystem::path(QEL_ASSETS_DIR) / "res" / "fonts" / kFont, folder / kFont,
                               std::filesystem::copy_options::overwrite_existing);
    const std::string path = (folder / "Tile.png").string();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 30, 120, 200, 255));
    IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    return folder.string();
}

void startEngine() {
    engine::Log::setEchoToStderr(false);
    engine::SdlMedia::install();
    Director* director = Director::getInstance();
    director->reset();
    director->setFrameSize(engine::Size(1080.0f, 2340.0f));
    director->setDesignResolutionSize(640.0f, 1024.0f, engine::ResolutionPolicy::NoBorder);
    director->runWithScene(engine::Scene::create());
}

void buildBusyScene() {
    engine::FileUtils::getInstance().setAssetRoot(writeTile());
    engine::Scene* scene = Director::getInstance()->getRunningScene();
    for (int i = 0; i < kSprites; ++i) {
        engine::Sprite* sprite = engine::Sprite::create("Tile.png");
        sprite->setPosition(static_cast<float>(i % 40) * 16.0f, static_cast<float>(i / 40) * 40.0f);
        sprite->setScale(0.5f);
        if (i < 100) {
            sprite->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 40.0f)));
        }
        scene->addChild(sprite, i % 7);
    }
    for (int i = 0; i < kLabels; ++i) {
        engine::Label* label = engine::Label::createWithTTF("Level " + std::to_string(i) + " - 17", kFont, 24.0f);
        label->setPosition(static_cast<float>(i % 10) * 64.0f, static_cast<float>(i / 10) * 50.0f);
        scene->addChild(label, 10);
    }
}

void BM_EmptySceneFrame(benchmark::State& state) {
    startEngine();
    for (auto _ : state) {
        Director::getInstance()->drawFrame(kFrame);
        benchmark::DoNotOptimize(Director::getInstance()->getCommandList().size());
    }
    Director::getInstance()->reset();
}
BENCHMARK(BM_EmptySceneFrame)->Unit(benchmark::kMicrosecond);

void BM_BusySceneFrame(benchmark::State& state) {
    startEngine();
    buildBusyScene();
    // The first frame asks for the decodes; the next one has every picture in.
    Director::getInstance()->drawFrame(kFrame);
    Director::getInstance()->drawFrame(kFrame);
    const std::size_t drawn = Director::getInstance()->getCommandList().size();
    if (drawn < static_cast<std::size_t>(kSprites + kLabels)) {
        state.SkipWithError(("the frame drew " + std::to_string(drawn) + " commands for " +
                             std::to_string(kSprites + kLabels) + " sprites and labels")
                                .c_str());
        Director::getInstance()->reset();
        return;
    }
    for (auto _ : state) {
        Director::getInstance()->drawFrame(kFrame);
        benchmark::DoNotOptimize(Director::getInstance()->getCommandList().size());
    }
    state.counters["commands"] = static_cast<double>(Director::getInstance()->getCommandList().size());
    Director::getInstance()->reset();
}
BENCHMARK(BM_BusySceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
