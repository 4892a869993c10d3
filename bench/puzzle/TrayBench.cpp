// Laying out every stage's tray on the tall phone: the tuned packing (spacing growth, step-back,
// shrinking) against the floor of one best-fit pass over the same pieces. Per-stage times give the
// median and the worst stage.
#include "engine/base/Log.h"
#include "src/levels/QelPuzzleBestFitPacker.h"
#include "src/levels/QelPuzzleLevelFileReader.h"
#include "tools/stagecheck/QelPuzzleStageRules.h"
#include "tools/stagecheck/QelPuzzleTrayPackingCheck.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Stage {
    int level = 0;
    int stage = 0;
    QelPuzzleTrayProblem problem;
};

const std::vector<Stage>& stages() {
    static const std::vector<Stage> all = [] {
        engine::Log::setEchoToStderr(false);
        const QelPuzzleScreenFrame frame = QelPuzzleTrayPackingCheck::tallPhone(QEL_ASSETS_DIR);
        std::vector<Stage> result;
        for (int level = 1; level <= QelPuzzleStageRules::levelCount; ++level) {
            for (int stage = 1; stage <= QelPuzzleStageRules::stageCount(level); ++stage) {
                const std::string path = QelPuzzleStageRules::stagePath(level, stage);
                std::ifstream in(std::string(QEL_ASSETS_DIR) + "/" + path, std::ios::binary);
                std::ostringstream text;
                text << in.rdbuf();
                if (const auto details = QelPuzzleLevelFileReader::convertLevelText(text.str(), path)) {
                    result.push_back({level, stage, QelPuzzleTrayPackingCheck::layOut(*details, frame)});
                }
            }
        }
        return result;
    }();
    return all;
}

// What is timed for one stage. Today the packing alone; once a stage can be built headless (board,
// pieces, tray nodes), a build of that kind takes the same slot and the same report.
using StageBuild = void (*)(QelPuzzleBestFitPacker&, const QelPuzzleTrayProblem&);

void tunedPacking(QelPuzzleBestFitPacker& packer, const QelPuzzleTrayProblem& problem) {
    packer.pack(problem.items, problem.tray, problem.cell, problem.hint);
}

// The floor: one pass, with a cell no free rectangle can exceed, so the spacing never grows.
void singlePass(QelPuzzleBestFitPacker& packer, const QelPuzzleTrayProblem& problem) {
    packer.pack(problem.items, problem.tray, {1e9f, 1e9f}, problem.hint);
}

// Each iteration builds every stage once; each stage keeps its fastest time over the iterations,
// which is what the median and the worst are taken over.
void timeEveryStage(benchmark::State& state, StageBuild build) {
    using Clock = std::chrono::steady_clock;
    const std::vector<Stage>& all = stages();
    std::vector<double> best(all.size(), 1e300);
    QelPuzzleBestFitPacker packer;
    int passes = 0;
    for (auto _ : state) {
        passes = 0;
        for (std::size_t i = 0; i < all.size(); ++i) {
            const Clock::time_point start = Clock::now();
            build(packer, all[i].problem);
            const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
            best[i] = std::min(best[i], us);
            passes += packer.getPassCount();
        }
    }
    std::vector<double> sorted = best;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2), sorted.end());
    const auto worst = std::max_element(best.begin(), best.end());
    const Stage& worstStage = all[static_cast<std::size_t>(worst - best.begin())];
    state.counters["median_us"] = sorted[sorted.size() / 2];
    state.counters["worst_us"] = *worst;
    state.counters["worst_stage"] = worstStage.level * 1000 + worstStage.stage;  // level * 1000 + stage
    state.counters["passes_per_stage"] = static_cast<double>(passes) / static_cast<double>(all.size());
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(all.size()));
}

void BM_TrayPacking_EveryStage(benchmark::State& state) {
    timeEveryStage(state, tunedPacking);
}

void BM_TrayPacking_SinglePassFloor(benchmark::State& state) {
    timeEveryStage(state, singlePass);
}

BENCHMARK(BM_TrayPacking_EveryStage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrayPacking_SinglePassFloor)->Unit(benchmark::kMillisecond);

}  // namespace
