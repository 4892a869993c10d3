// Building each of the 1,050 stages on a 1080 × 2340 frame (the images and content scale a 20:9
// phone gets): the whole stage build against the floor of making the same nodes bare; counting
// every stage's tilings as stagecheck does, against the same count of stage builds, to show that
// the solver costs less than building each board once; and dropping every piece onto its own cells
// as a finger's release does, against the floor of the board's own verdict and booking of the same
// cells (what the drop costs beyond turning the piece into grid positions).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/RecordingAudioEngine.h"
#include "engine/platform/Services.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "src/levels/QelPuzzleBoard.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/progress/QelPuzzleLevelManager.h"
#include "src/puzzle/QelPuzzleAnswerLayer.h"
#include "src/puzzle/QelPuzzleGameplayLayer.h"
#include "src/puzzle/QelPuzzleGameplayMenu.h"
#include "src/puzzle/QelPuzzleOptionLayer.h"
#include "src/puzzle/QelPuzzlePieceShuffle.h"
#include "src/scene/QelPuzzleScene.h"
#include "src/services/QelPuzzlePreferenceStore.h"
#include "tools/stagecheck/QelPuzzleTilingSolver.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct StageId {
    int level;
    int stage;
};

// The display set-up the application makes for this frame, the catalogue, and a puzzle screen to
// build the stages on (its hint button decides each tray's hole, as in play).
struct World {
    std::vector<StageId> stages;
    engine::RefPtr<QelPuzzleGameplayMenu> menu;

    World() {
        engine::Log::setEchoToStderr(false);
        engine::Director* director = engine::Director::getInstance();
        director->setFrameSize({1080.0f, 2340.0f});
        director->setDesignResolutionSize(640.0f, 1024.0f, engine::ResolutionPolicy::NoBorder);
        director->setContentScaleFactor(2.5f);
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setAssetRoot(QEL_ASSETS_DIR);
        files.setSearchPaths({"HD"});
        const fs::path data = fs::temp_directory_path() / "qel-stage-build-bench";
        fs::create_directories(data);
        files.setWritablePath(data.string());
        engine::Services::setAudioEngine(std::make_unique<engine::RecordingAudioEngine>());
        QelPuzzlePreferenceStore::open((data / "preferences.sqlite").string());
        QelPuzzleGameManager::create()->setPlayMusic(false);
        QelPuzzlePieceShuffle::setSeedOverride(1);

        QelPuzzleLevelManager* catalogue = QelPuzzleLevelManager::create();
        catalogue->initParseFile();
        for (int level = 1; level <= catalogue->getLevelCount(); ++level) {
            for (int stage = 1; stage <= catalogue->getStageCount(level); ++stage) {
                stages.push_back({level, stage});
            }
        }
        menu = QelPuzzleGameplayMenu::create();
        menu->addUI();
    }
};

World& world() {
    static World instance;
    return instance;
}

void selectStage(const StageId& id) {
    QelPuzzleGameManager* game = QelPuzzleGameManager::create();
    game->setCurrentLevel(id.level);
    game->setCurrentStage(id.stage);
}

// The cells a stage has and the pieces' cells: what the floor makes as bare sprites.
int spritesOf(const StageId& id) {
    const QelPuzzleLevelDetails* record = QelPuzzleLevelManager::create()->getStageDetails(id.level, id.stage);
    if (record == nullptr) {
        return 0;
    }
    int count = 0;
    for (enumCellType code : record->cells) {
        count += code == CELL_NONE ? 0 : (code == CELL_EMPTY ? 2 : 3);
    }
    return count;
}

double micros(Clock::duration elapsed) {
    return std::chrono::duration<double, std::micro>(elapsed).count();
}

// The medians of the benchmarks run so far, by name: a figure is shown against its floor's, which is
// registered to run before it.
std::map<std::string, double>& medians() {
    static std::map<std::string, double> known;
    return known;
}

// Kept under `name`; `floor` names the benchmark this one is compared with (this median over the
// floor's: x_floor).
void report(benchmark::State& state, std::vector<double> perStage, const std::string& name,
            const std::string& floor = "") {
    std::sort(perStage.begin(), perStage.end());
    const double median = perStage[perStage.size() / 2];
    medians()[name] = median;
    state.counters["median_us"] = median;
    state.counters["worst_us"] = perStage.back();
    state.counters["stages"] = static_cast<double>(perStage.size());
    if (const auto known = medians().find(floor); known != medians().end() && known->second > 0.0) {
        state.counters["x_floor"] = median / known->second;
    }
}

// What the director does at the start of every frame: the decodes asked for are attached and their
// table entries go, so that the texture cache's pending decodes do not pile up over the stages.
void drainImageLoads() {
    engine::TextureCache::getInstance().completeLoads();
}

// One iteration builds every stage; each stage's build is timed on its own.
void BM_BuildEveryStage(benchmark::State& state) {
    World& w = world();
    std::vector<double> perStage(w.stages.size());
    StageId slowest{};
    for (auto _ : state) {
        double worst = 0.0;
        for (std::size_t i = 0; i < w.stages.size(); ++i) {
            selectStage(w.stages[i]);
            const Clock::time_point start = Clock::now();
            QelPuzzleGameplayLayer* layer = QelPuzzleGameplayLayer::create();
            w.menu->addChild(layer, QelPuzzleGameplayMenu::kGameplayLayerZ);
            layer->initGameplay();
            const double took = micros(Clock::now() - start);
            perStage[i] = took;
            if (took > worst) {
                worst = took;
                slowest = w.stages[i];
            }
            benchmark::DoNotOptimize(layer->getAnswerLayer());
            w.menu->removeChild(layer);
            engine::AutoreleasePool::getInstance().clear();
            drainImageLoads();
        }
    }
    report(state, perStage, "BM_BuildEveryStage", "BM_Floor_BareSpritesPerStage");
    state.counters["worst_level"] = slowest.level;
    state.counters["worst_stage"] = slowest.stage;
}

// The floor: the same number of sprites a stage's cells and piece cells need, made and dropped.
void BM_Floor_BareSpritesPerStage(benchmark::State& state) {
    World& w = world();
    std::vector<int> counts;
    for (const StageId& id : w.stages) {
        counts.push_back(spritesOf(id));
    }
    std::vector<double> perStage(w.stages.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < w.stages.size(); ++i) {
            const Clock::time_point start = Clock::now();
            engine::Node* holder = engine::Node::create();
            for (int n = 0; n < counts[i]; ++n) {
                holder->addChild(engine::Sprite::create("Gameplay/Tile.png"));
            }
            perStage[i] = micros(Clock::now() - start);
            benchmark::DoNotOptimize(holder);
            engine::AutoreleasePool::getInstance().clear();
            drainImageLoads();
        }
    }
    report(state, perStage, "BM_Floor_BareSpritesPerStage");
}

// The tilings of every stage, counted as stagecheck counts them (to the end, or 100 tilings).
void BM_SolveEveryStage(benchmark::State& state) {
    World& w = world();
    QelPuzzleLevelManager* catalogue = QelPuzzleLevelManager::create();
    std::vector<double> perStage(w.stages.size());
    long long steps = 0;
    for (auto _ : state) {
        steps = 0;
        for (std::size_t i = 0; i < w.stages.size(); ++i) {
            const QelPuzzleLevelDetails* record = catalogue->getStageDetails(w.stages[i].level, w.stages[i].stage);
            const Clock::time_point start = Clock::now();
            const QelPuzzleTilingReport tiling =
                record != nullptr ? QelPuzzleTilingSolver::solve(QelPuzzleTilingSolver::problemOf(*record))
                                  : QelPuzzleTilingReport{};
            perStage[i] = micros(Clock::now() - start);
            steps += tiling.steps;
            benchmark::DoNotOptimize(tiling.tilings);
        }
    }
    // The solver against building every stage once.
    report(state, perStage, "BM_SolveEveryStage", "BM_BuildEveryStage");
    state.counters["steps"] = static_cast<double>(steps);
}

// Every piece of every stage with more than one piece (a lone piece would finish its stage), each
// dropped alone a few points off its own cells and taken back; only the drop is timed.
void BM_DropEveryPiece(benchmark::State& state) {
    World& w = world();
    std::vector<double> perDrop;
    for (auto _ : state) {
        perDrop.clear();
        for (const StageId& id : w.stages) {
            selectStage(id);
            QelPuzzleGameplayLayer* layer = QelPuzzleGameplayLayer::create();
            w.menu->addChild(layer, QelPuzzleGameplayMenu::kGameplayLayerZ);
            layer->initGameplay();
            QelPuzzleAnswerLayer* board = layer->getAnswerLayer();
            const std::vector<QelPuzzleOptionLayer*> pieces =
                board != nullptr ? board->getOptionalLayers() : std::vector<QelPuzzleOptionLayer*>();
            for (QelPuzzleOptionLayer* piece : pieces.size() > 1 ? pieces : std::vector<QelPuzzleOptionLayer*>()) {
                piece->setScale(1.0f);
                const engine::Vec2 first = piece->convertToWorldSpace(piece->getChildren().front()->getPosition());
                const engine::Vec2 home =
                    board->getBaseCellLayer()->convertToWorldSpace(piece->getCellPositions().front());
                piece->setPosition(piece->getPosition() + (home + engine::Vec2(3.0f, -2.0f) - first));
                const Clock::time_point start = Clock::now();
                const bool kept = board->checkForPlacement(piece);
                perDrop.push_back(micros(Clock::now() - start));
                benchmark::DoNotOptimize(kept);
                piece->resetPosition();
            }
            w.menu->removeChild(layer);
            engine::AutoreleasePool::getInstance().clear();
            drainImageLoads();
        }
    }
    report(state, perDrop, "BM_DropEveryPiece", "BM_Floor_BoardPlaceEveryPiece");
    state.counters["stages"] = static_cast<double>(w.stages.size());
    state.counters["drops"] = static_cast<double>(perDrop.size());
}

// The floor: the board's verdict and booking of each piece's own cells, and its vacating, on a bare
// board of the same stages.
void BM_Floor_BoardPlaceEveryPiece(benchmark::State& state) {
    World& w = world();
    QelPuzzleLevelManager* catalogue = QelPuzzleLevelManager::create();
    std::vector<double> perDrop;
    for (auto _ : state) {
        perDrop.clear();
        for (const StageId& id : w.stages) {
            const QelPuzzleLevelDetails* record = catalogue->getStageDetails(id.level, id.stage);
            if (record == nullptr) {
                continue;
            }
            QelPuzzleBoard board(*record);
            std::vector<enumCellType> colours = board.getAllHintCellType();
            std::erase(colours, CELL_EMPTY);
            for (enumCellType colour : colours.size() > 1 ? colours : std::vector<enumCellType>()) {
                std::vector<QelPuzzleBoard::GridPoint> own;
                for (const QelPuzzleBoard::Cell& cell : board.cells()) {
                    if (cell.answer == colour) {
                        own.push_back(cell.at);
                    }
                }
                const Clock::time_point start = Clock::now();
                const QelPuzzleBoard::Placement placement = board.place(colour, own, QelPuzzleBoard::Rule::AnyFit);
                perDrop.push_back(micros(Clock::now() - start));
                benchmark::DoNotOptimize(placement.accepted);
                board.vacate(colour);
            }
        }
    }
    report(state, perDrop, "BM_Floor_BoardPlaceEveryPiece");
    state.counters["stages"] = static_cast<double>(w.stages.size());
    state.counters["drops"] = static_cast<double>(perDrop.size());
}

// Each floor runs before what is shown against it.
BENCHMARK(BM_Floor_BareSpritesPerStage)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BuildEveryStage)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SolveEveryStage)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Floor_BoardPlaceEveryPiece)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DropEveryPiece)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
