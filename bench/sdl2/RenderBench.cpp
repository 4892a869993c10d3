// The cost of painting one frame of the engine demo with the software renderer (warm caches, and
// from a fresh canvas that must make a texture of every decoded image and rasterise every text
// line), against the floor of clearing the same surface. Argument: frame height in pixels (width
// follows 9:16).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "DemoArt.h"
#include "EngineDemoDelegate.h"
#include "engine/backends/sdl2/Screenshot.h"
#include "engine/backends/sdl2/SoftwareCanvas.h"
#include "engine/base/Log.h"
#include "engine/driver/TestDriver.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"

namespace {

// Builds the demo at `height` pixels, runs half a second of it and keeps that frame's commands.
class DemoFrame {
public:
    explicit DemoFrame(int height) : frame_(static_cast<float>(height * 9 / 16), static_cast<float>(height)) {
        engine::Log::setEchoToStderr(false);
        engine::Director::getInstance()->reset();
        const std::string images = engine::FileUtils::getInstance().getWritablePath() + "enginedemo-bench";
        enginedemo::DemoArt::writeImages(images);
        delegate_ = std::make_unique<enginedemo::EngineDemoDelegate>(images);
        engine::Application::getInstance().setDelegate(delegate_.get());
        driver_ = std::make_unique<engine::TestDriver>(engine::HeadlessBackend::Options{frame_, 1.0 / 60.0});
        engine::Application::getInstance().launch();
        driver_->advanceFrames(30);
        commands_ = engine::Director::getInstance()->getCommandList();
        worldToPixels_ = engine::worldToOutput(*engine::Director::getInstance(), frame_);
    }
    ~DemoFrame() {
        engine::Application::getInstance().setDelegate(nullptr);
        engine::Director::getInstance()->reset();
    }

    int width() const { return static_cast<int>(frame_.width); }
    int height() const { return static_cast<int>(frame_.height); }
    const engine::CommandList& commands() const { return commands_; }
    const engine::AffineTransform& worldToPixels() const { return worldToPixels_; }

private:
    engine::Size frame_;
    std::unique_ptr<enginedemo::EngineDemoDelegate> delegate_;
    std::unique_ptr<engine::TestDriver> driver_;
    engine::CommandList commands_;
    engine::AffineTransform worldToPixels_;
};

void BM_ClearOnly(benchmark::State& state) {
    const DemoFrame demo(static_cast<int>(state.range(0)));
    engine::SoftwareCanvas canvas(demo.width(), demo.height());
    const engine::CommandList nothing;
    for (auto _ : state) {
        canvas.render(nothing, demo.worldToPixels());
        benchmark::DoNotOptimize(canvas.pixel(0, 0));
    }
}

void BM_DemoFrame(benchmark::State& state) {
    const DemoFrame demo(static_cast<int>(state.range(0)));
    engine::SoftwareCanvas canvas(demo.width(), demo.height());
    canvas.render(demo.commands(), demo.worldToPixels());
    state.counters["commands"] = static_cast<double>(demo.commands().size());
    for (auto _ : state) {
        canvas.render(demo.commands(), demo.worldToPixels());
        benchmark::DoNotOptimize(canvas.pixel(0, 0));
    }
}

void BM_DemoFrameFreshCanvas(benchmark::State& state) {
    const DemoFrame demo(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        engine::SoftwareCanvas canvas(demo.width(), demo.height());
        canvas.render(demo.commands(), demo.worldToPixels());
        benchmark::DoNotOptimize(canvas.pixel(0, 0));
    }
}

BENCHMARK(BM_ClearOnly)->Arg(960)->Arg(2400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DemoFrame)->Arg(960)->Arg(2400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DemoFrameFreshCanvas)->Arg(960)->Arg(2400)->Unit(benchmark::kMicrosecond);

}  // namespace
