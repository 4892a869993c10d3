// The longest main-thread frame while the stage-complete screen appears and while a level unlock
// plays, in the desktop window (SDL backend, software renderer, the real decoder and textures) on a
// 1080 × 2340 frame with its HD images: every frame's input, load completion, actions, drawing and
// painting, the wait for the next frame left out. Each frame is timed on the wall clock and by the
// main thread's own CPU time, which leaves out the time other programs on a busy machine take from
// it. Against the floor of the same window repainting its screen with nothing to load. And the image
// loader's CPU for each of ten stage completions in a row on one stay (from the last drop until next
// takes fingers): the first decodes the stage-complete images, the later ones should decode nothing.
// Run with SDL_VIDEODRIVER=dummy (or under Xvfb).
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "BenchGame.h"
#include "engine/backends/sdl2/SdlBackend.h"
#include "engine/platform/Services.h"
#include "engine/scene/Director.h"
#include "engine/scene/TextureCache.h"
#include "src/base/QelPuzzleNodeSearch.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/puzzle/QelPuzzleGameOver.h"
#include "src/puzzle/QelPuzzleGameplayLayer.h"
#include "src/puzzle/QelPuzzleGameplayMenu.h"
#include "src/scene/QelPuzzleScene.h"
#include "src/ui/QelPuzzleCustomButton.h"

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds of CPU the calling thread has used.
double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct FrameTime {
    double wallMs = 0.0;
    double cpuMs = 0.0;
};

// The game in a window on a stage of level 1 (by default its last), ready to be solved.
class WindowedGame {
public:
    explicit WindowedGame(int stage = 50) {
        game_ = std::make_unique<BenchGame>();
        backend_ = std::make_unique<engine::SdlBackend>();
        engine::SdlBackend::Options window;
        window.frameSize = engine::Size(1080.0f, 2340.0f);
        open_ = backend_->open(window);
        if (!open_) {
            return;
        }
        backend_->applyFrameSize();
        game_->launch(1, stage);
        puzzle_ = BenchGame::waitForPlayablePuzzle([this] { setUpFrame(); });
    }
    ~WindowedGame() {
        backend_.reset();
        game_.reset();
    }

    QelPuzzleGameplayMenu* puzzle() const { return open_ ? puzzle_ : nullptr; }

    // One turn of the loop; returns the main-thread work in it (`before` runs first, counted, as
    // input handled in the frame would be).
    FrameTime frame(const std::function<void()>& before = {}) {
        backend_->pollInput();
        const Clock::time_point start = Clock::now();
        const double cpuStart = threadCpuMs();
        if (before) {
            before();
        }
        engine::Director* director = engine::Director::getInstance();
        engine::Services::dispatchPendingResponses();
        director->drawFrame(static_cast<float>(backend_->nextFrameDelta()));
        backend_->present(director->getCommandList());
        return {std::chrono::duration<double, std::milli>(Clock::now() - start).count(), threadCpuMs() - cpuStart};
    }

    // A frame of the set-up, which nothing measures: a frame's time passes without the window's wait
    // for it (pollInput paces the loop to the display), so that the launch's seconds of splash take a
    // fraction of a second. No input is due then.
    void setUpFrame() {
        engine::Director* director = engine::Director::getInstance();
        engine::Services::dispatchPendingResponses();
        backend_->nextFrameDelta();
        director->drawFrame(director->getAnimationInterval());
        backend_->present(director->getCommandList());
    }

    // The screen painted again each frame though nothing changes: the floor.
    FrameTime repaint() {
        backend_->pacer().invalidate();
        return frame();
    }

private:
    std::unique_ptr<BenchGame> game_;
    std::unique_ptr<engine::SdlBackend> backend_;
    bool open_ = false;
    QelPuzzleGameplayMenu* puzzle_ = nullptr;
};

// The longest frames and the median, of one run; the longest over every run of the benchmark.
void report(benchmark::State& state, const std::vector<FrameTime>& frames) {
    std::vector<double> wall;
    std::vector<double> cpu;
    for (const FrameTime& f : frames) {
        wall.push_back(f.wallMs);
        cpu.push_back(f.cpuMs);
    }
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    const auto longest = [&state](const char* name, double value) {
        const auto known = state.counters.find(name);
        state.counters[name] = known == state.counters.end() ? value : std::max(value, known->second.value);
    };
    longest("longest_ms", wall.back());
    longest("longest_cpu_ms", cpu.back());
    state.counters["median_ms"] = wall[wall.size() / 2];
    state.counters["frames"] = static_cast<double>(frames.size());
}

QelPuzzleGameOver* stageCompleteScreen(QelPuzzleGameplayMenu* puzzle) {
    return QelPuzzleNodeSearch::findChild<QelPuzzleGameOver>(puzzle);
}

// From the last piece's drop (the stage-complete screen is made in that frame) until its next button
// takes fingers.
std::vector<FrameTime> stageCompleteFrames(WindowedGame& game) {
    QelPuzzleGameplayMenu* puzzle = game.puzzle();
    std::vector<FrameTime> frames{game.frame([puzzle] { puzzle->getGameplayLayer()->showGameOverPopup(); })};
    QelPuzzleGameOver* screen = stageCompleteScreen(puzzle);
    for (int i = 0; i < 180 && screen != nullptr && !screen->getNextButton()->getUserInteractionEnable(); ++i) {
        frames.push_back(game.frame());
    }
    return frames;
}

// Plays `scene` in a fresh window each iteration and reports the frames it returns.
void measure(benchmark::State& state, const std::function<std::vector<FrameTime>(WindowedGame&)>& scene) {
    for (auto _ : state) {
        WindowedGame game;
        if (game.puzzle() == nullptr) {
            state.SkipWithError("no window, or the stage never became playable");
            return;
        }
        report(state, scene(game));
    }
}

void BM_MainThreadFrames_StageCompleteAppears(benchmark::State& state) { measure(state, &stageCompleteFrames); }

void BM_MainThreadFrames_LevelUnlockPlays(benchmark::State& state) {
    measure(state, [](WindowedGame& game) {
        stageCompleteFrames(game);
        QelPuzzleGameOver* screen = stageCompleteScreen(game.puzzle());
        // Next: the puzzle fades out, the level menu replaces it and plays the unlock (about 2.6 s).
        std::vector<FrameTime> frames{game.frame([screen] { screen->nextBtnAction(screen->getNextButton()); })};
        for (int i = 0; i < 240; ++i) {
            frames.push_back(game.frame());
        }
        return frames;
    });
}

void BM_MainThreadFrames_Floor_RepaintWithNothingToLoad(benchmark::State& state) {
    measure(state, [](WindowedGame& game) {
        stageCompleteFrames(game);
        std::vector<FrameTime> frames;
        for (int i = 0; i < 60; ++i) {
            frames.push_back(game.repaint());
        }
        return frames;
    });
}

// Ten stage completions from stage 1-1 on, each followed by next and the following stage's build;
// the loader's CPU is counted from each last drop until next takes fingers, all its decodes done.
void BM_LoaderCpu_TenStageCompletionsInARow(benchmark::State& state) {
    engine::TextureCache& textures = engine::TextureCache::getInstance();
    std::vector<double> later;
    double first = 0.0;
    for (auto _ : state) {
        WindowedGame game(1);
        if (game.puzzle() == nullptr) {
            state.SkipWithError("no window, or the stage never became playable");
            return;
        }
        for (int completion = 0; completion < 10; ++completion) {
            textures.waitForLoads();
            const double before = textures.getStats(0).decodeSeconds;
            stageCompleteFrames(game);
            textures.waitForLoads();
            const double loaderMs = (textures.getStats(0).decodeSeconds - before) * 1e3;
            if (completion == 0) {
                first = loaderMs;
            } else {
                later.push_back(loaderMs);
            }
            QelPuzzleGameOver* screen = stageCompleteScreen(game.puzzle());
            if (screen == nullptr) {
                state.SkipWithError("no stage-complete screen");
                return;
            }
            game.frame([screen] { screen->nextBtnAction(screen->getNextButton()); });
            if (BenchGame::waitForPlayablePuzzle([&game] { game.setUpFrame(); }) == nullptr) {
                state.SkipWithError("the next stage never became playable");
                return;
            }
        }
    }
    std::sort(later.begin(), later.end());
    state.counters["first_loader_ms"] = first;
    state.counters["later_loader_ms_median"] = later[later.size() / 2];
    state.counters["later_loader_ms_max"] = later.back();
}

// Each iteration plays the scene in a fresh window; the counters are per iteration, longest over all.
BENCHMARK(BM_MainThreadFrames_StageCompleteAppears)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MainThreadFrames_LevelUnlockPlays)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MainThreadFrames_Floor_RepaintWithNothingToLoad)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LoaderCpu_TenStageCompletionsInARow)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
