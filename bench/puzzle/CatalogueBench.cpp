// Loading the 1,050-stage catalogue, from loose files and from the stage pack, against the floor of
// RapidJSON parsing the same texts already in memory; and synthetic packs of 10,000 and 100,000
// stages (the shipped texts over and over, 1,000 stages a level) against the same floor over theirs.
#include "engine/base/Log.h"
#include "engine/platform/AssetPack.h"
#include "engine/platform/FileUtils.h"
#include "src/levels/QelPuzzleLevelFileReader.h"
#include "src/progress/QelPuzzleLevelManager.h"
#include "src/progress/QelPuzzleShippedLevelCounts.h"

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string stageFolder = "res/LevelFile/Set1";

struct StageText {
    std::string name;  // below the asset root
    std::string text;
};

// Three asset roots made once in a scratch folder, each read with the game's search path "SD":
//   loose   the stage files only (no pack: every file is opened on its own)
//   desktop the stage files and their pack (the pack is checked against them when mounted)
//   phone   the pack only, as in the app's package
struct Roots {
    std::vector<StageText> stages;
    fs::path scratch;
    fs::path loose, desktop, phone;

    Roots() {
        engine::Log::setEchoToStderr(false);
        std::string pattern = (fs::temp_directory_path() / "qel-catalogue-XXXXXX").string();
        scratch = mkdtemp(pattern.data()) ? fs::path(pattern) : fs::temp_directory_path() / "qel-catalogue";
        loose = scratch / "loose";
        desktop = scratch / "desktop";
        phone = scratch / "phone";
        for (const fs::path& root : {loose, desktop, phone}) {
            fs::create_directories(root / "res/LevelFile");
        }
        fs::copy(fs::path(QEL_ASSETS_DIR) / stageFolder, loose / stageFolder, fs::copy_options::recursive);
        fs::copy(fs::path(QEL_ASSETS_DIR) / stageFolder, desktop / stageFolder, fs::copy_options::recursive);

        std::vector<engine::AssetPack::Source> sources;
        for (const fs::directory_entry& file : fs::directory_iterator(desktop / stageFolder)) {
            std::ifstream in(file.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            struct stat info {};
            ::stat(file.path().c_str(), &info);
            const std::string name = stageFolder + "/" + file.path().filename().string();
            sources.push_back({name, text.str(), info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec});
            stages.push_back({name, text.str()});
        }
        // In the order tools/assetpack packs them, as in the shipped pack.
        std::sort(sources.begin(), sources.end(),
                  [](const auto& a, const auto& b) { return engine::AssetPack::packsBefore(a.name, b.name); });
        std::string error;
        const std::string pack = engine::AssetPack::serialize(sources, error);
        for (const fs::path& root : {desktop, phone}) {
            std::ofstream(root / QelPuzzleLevelManager::stagePackName, std::ios::binary) << pack;
        }
    }
    ~Roots() { fs::remove_all(scratch); }
};

const Roots& roots() {
    static const Roots instance;
    return instance;
}

// A stage set of `stages` stages in levels of kStagesALevel (the last one shorter).
class SyntheticShape final : public QelPuzzleLevelCounts {
public:
    static constexpr int kStagesALevel = 1000;
    explicit SyntheticShape(int stages) : stages_(stages) {}
    int getLevelCount() const override { return (stages_ + kStagesALevel - 1) / kStagesALevel; }
    int getStageCount(int level) const override {
        return level < 1 || level > getLevelCount() ? 0 : std::min(kStagesALevel, stages_ - (level - 1) * kStagesALevel);
    }

private:
    int stages_;
};

// An asset root holding only a pack of a synthetic stage set, and the texts in it.
struct SyntheticRoot {
    std::vector<StageText> stages;
    fs::path root;

    explicit SyntheticRoot(int count) : root(roots().scratch / ("synthetic-" + std::to_string(count))) {
        fs::create_directories(root / "res/LevelFile");
        const SyntheticShape shape(count);
        const std::vector<StageText>& shipped = roots().stages;
        std::vector<engine::AssetPack::Source> sources;
        for (int level = 1; level <= shape.getLevelCount(); ++level) {
            for (int stage = 1; stage <= shape.getStageCount(level); ++stage) {
                const std::string name =
                    stageFolder + "/level_" + std::to_string(level) + "-" + std::to_string(stage) + ".json";
                const std::string& text = shipped[stages.size() % shipped.size()].text;
                sources.push_back({name, text, 0});
                stages.push_back({name, text});
            }
        }
        std::string error;
        std::ofstream(root / QelPuzzleLevelManager::stagePackName, std::ios::binary)
            << engine::AssetPack::serialize(sources, error);
    }
};

const SyntheticRoot& syntheticRoot(int count) {
    static std::map<int, std::unique_ptr<SyntheticRoot>> made;
    std::unique_ptr<SyntheticRoot>& root = made[count];
    if (!root) {
        root = std::make_unique<SyntheticRoot>(count);
    }
    return *root;
}

void useRoot(const fs::path& root) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.reset();
    files.setAssetRoot(root.string());
    files.setSearchPaths({"SD"});
}

// The floor: every text parsed into a RapidJSON document with the default flags, nothing else.
void parseAllInMemory(const std::vector<StageText>& stages) {
    for (const StageText& stage : stages) {
        rapidjson::Document document;
        document.Parse(stage.text.c_str(), stage.text.size());
        benchmark::DoNotOptimize(document.HasParseError());
    }
}

void BM_Floor_RapidJsonParseInMemory(benchmark::State& state) {
    const std::vector<StageText>& stages = roots().stages;
    for (auto _ : state) {
        parseAllInMemory(stages);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(stages.size()));
}

// The catalogue's conversion alone (parse, walk, cell codes) over the same texts: what the files
// cost on top of it is the rest of the load.
void BM_ConvertTextsInMemory(benchmark::State& state) {
    const std::vector<StageText>& stages = roots().stages;
    for (auto _ : state) {
        for (const StageText& stage : stages) {
            benchmark::DoNotOptimize(QelPuzzleLevelFileReader::convertLevelText(stage.text, stage.name));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(stages.size()));
}

// One whole load as the game does it at launch, the pack mounted (and checked) inside; true when
// the last stage has its record. The root is set up before and the catalogue torn down after the
// timed span: neither is part of a launch.
bool loadOnce(const fs::path& root, const QelPuzzleLevelCounts& shape, double& loadMs);

// The calling thread's CPU time: the machine is shared, and a busy neighbour stretches wall time.
double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Each iteration loads the catalogue and then runs the floor over the same texts, timed apart by
// the thread's CPU time: the counters compare the two under the same machine load ("floor_ms",
// "load_ms" and "x_floor").
void loadCatalogue(benchmark::State& state, const fs::path& root, const std::vector<StageText>& texts = roots().stages,
                   const QelPuzzleLevelCounts& shape = QelPuzzleShippedLevelCounts{}) {
    double load = 0.0;
    double floor = 0.0;
    for (auto _ : state) {
        if (!loadOnce(root, shape, load)) {
            state.SkipWithError("the catalogue did not load");
            break;
        }
        const double start = threadCpuMs();
        parseAllInMemory(texts);
        floor += threadCpuMs() - start;
    }
    engine::FileUtils::getInstance().reset();
    if (state.iterations() > 0) {
        const auto perIteration = static_cast<double>(state.iterations());
        state.counters["load_ms"] = load / perIteration;
        state.counters["floor_ms"] = floor / perIteration;
        state.counters["x_floor"] = load / floor;
    }
}

bool loadOnce(const fs::path& root, const QelPuzzleLevelCounts& shape, double& loadMs) {
    useRoot(root);
    auto catalogue = std::make_unique<QelPuzzleLevelManager>();
    const double start = threadCpuMs();
    catalogue->parseStages(shape);
    loadMs += threadCpuMs() - start;
    const int lastLevel = shape.getLevelCount();
    return catalogue->getStageDetails(lastLevel, shape.getStageCount(lastLevel)) != nullptr;
}

void BM_Catalogue_LooseFiles(benchmark::State& state) {
    loadCatalogue(state, roots().loose);
}

void BM_Catalogue_PackBesideLooseFiles(benchmark::State& state) {
    loadCatalogue(state, roots().desktop);
}

void BM_Catalogue_PackOnly(benchmark::State& state) {
    loadCatalogue(state, roots().phone);
}

// The argument is the number of stages.
void BM_Catalogue_SyntheticPack(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    const SyntheticRoot& synthetic = syntheticRoot(count);
    loadCatalogue(state, synthetic.root, synthetic.stages, SyntheticShape(count));
}

BENCHMARK(BM_Floor_RapidJsonParseInMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertTextsInMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Catalogue_LooseFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Catalogue_PackBesideLooseFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Catalogue_PackOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Catalogue_SyntheticPack)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
