// Loading the 1,050-stage catalogue, from loose files and from the stage pack, against the floor of
// RapidJSON parsing the same texts already in memory.
#include "engine/base/Log.h"
#include "engine/platform/AssetPack.h"
#include "engine/platform/FileUtils.h"
#include "src/levels/QelPuzzleLevelFileReader.h"
#include "src/progress/QelPuzzleLevelManager.h"

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// One whole load as the game does it at launch, the pack mounted (and checked) inside.
bool loadOnce(const fs::path& root) {
    useRoot(root);
    QelPuzzleLevelManager catalogue;
    catalogue.initParseFile();
    benchmark::DoNotOptimize(catalogue);
    return catalogue.getStageDetails(12, 50) != nullptr;
}

// Each iteration loads the catalogue and then runs the floor, timed apart: the counters compare the
// two under the same machine load ("floor_ms", "load_ms" and their ratio "x_floor").
void loadCatalogue(benchmark::State& state, const fs::path& root) {
    using Clock = std::chrono::steady_clock;
    Clock::duration load{}, floor{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        if (!loadOnce(root)) {
            state.SkipWithError("the catalogue did not load");
            break;
        }
        const Clock::time_point loaded = Clock::now();
        parseAllInMemory(roots().stages);
        floor += Clock::now() - loaded;
        load += loaded - start;
    }
    engine::FileUtils::getInstance().reset();
    const auto ms = [&](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count() / static_cast<double>(state.iterations());
    };
    if (state.iterations() > 0) {
        state.counters["load_ms"] = ms(load);
        state.counters["floor_ms"] = ms(floor);
        state.counters["x_floor"] = ms(load) / ms(floor);
    }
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

BENCHMARK(BM_Floor_RapidJsonParseInMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertTextsInMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Catalogue_LooseFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Catalogue_PackBesideLooseFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Catalogue_PackOnly)->Unit(benchmark::kMillisecond);

}  // namespace
