// A stage of level 12 on a 1080 × 2340 phone (HD images, the software renderer, warm caches): the
// frame a player dragging a piece waits for, against the floor of clearing the same canvas.
// Argument: the stage (45 has the most cells of the level).
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchGame.h"
#include "engine/backends/sdl2/Screenshot.h"
#include "engine/backends/sdl2/SdlCommandRenderer.h"
#include "engine/backends/sdl2/SoftwareCanvas.h"
#include "engine/driver/TestDriver.h"
#include "engine/scene/Director.h"

namespace {

const engine::Size kPhone{1080.0f, 2340.0f};

// The stage's frame once its screen has settled, recorded by a headless run of the game.
class StageFrame {
public:
    explicit StageFrame(int stage) {
        game_ = std::make_unique<BenchGame>();
        driver_ = std::make_unique<engine::TestDriver>(engine::HeadlessBackend::Options{kPhone, 1.0 / 60.0});
        game_->launch(12, stage);
        playable_ = BenchGame::waitForPlayablePuzzle([this] { driver_->advanceFrames(1); }) != nullptr;
        commands_ = engine::Director::getInstance()->getCommandList();
        worldToPixels_ = engine::worldToOutput(*engine::Director::getInstance(), kPhone);
    }
    ~StageFrame() {
        driver_.reset();
        game_.reset();
    }

    bool playable() const { return playable_; }
    const engine::CommandList& commands() const { return commands_; }
    const engine::AffineTransform& worldToPixels() const { return worldToPixels_; }

private:
    std::unique_ptr<BenchGame> game_;
    std::unique_ptr<engine::TestDriver> driver_;
    bool playable_ = false;
    engine::CommandList commands_;
    engine::AffineTransform worldToPixels_;
};

void BM_StageFrame_Level12(benchmark::State& state) {
    const StageFrame stage(static_cast<int>(state.range(0)));
    if (!stage.playable()) {
        state.SkipWithError("the stage never became playable");
        return;
    }
    engine::SoftwareCanvas canvas(static_cast<int>(kPhone.width), static_cast<int>(kPhone.height));
    // Two frames first: images are copied in the first, the large ones scaled once in the second.
    for (int warm = 0; warm < 2; ++warm) {
        canvas.render(stage.commands(), stage.worldToPixels());
    }
    state.counters["commands"] = static_cast<double>(stage.commands().size());
    state.counters["renderer_MB"] = static_cast<double>(canvas.renderer().cachedBytes()) / 1e6;
    for (auto _ : state) {
        canvas.render(stage.commands(), stage.worldToPixels());
        benchmark::DoNotOptimize(canvas.pixel(0, 0));
    }
}

void BM_ClearOnly_Phone(benchmark::State& state) {
    engine::SoftwareCanvas canvas(static_cast<int>(kPhone.width), static_cast<int>(kPhone.height));
    const engine::CommandList nothing;
    for (auto _ : state) {
        canvas.render(nothing, engine::AffineTransform::IDENTITY);
        benchmark::DoNotOptimize(canvas.pixel(0, 0));
    }
}

BENCHMARK(BM_ClearOnly_Phone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StageFrame_Level12)->Arg(1)->Arg(45)->Unit(benchmark::kMillisecond);

}  // namespace
