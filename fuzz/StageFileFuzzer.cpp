// Fuzz target: stage-file text through the stage-file reader and, when it gives a record, the board and
// tray the game builds from it, so that a stage that is slow or huge to build is found as well.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "fuzz/FuzzQuietLog.h"
#include "src/levels/QelPuzzleLevelFileReader.h"
#include "src/puzzle/QelPuzzleGameplayLayer.h"
#include "src/services/QelPuzzlePreferenceStore.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

// A gameplay layer that builds the fuzzed record in place of the catalogue's stage.
class FuzzGameplayLayer : public QelPuzzleGameplayLayer {
public:
    static FuzzGameplayLayer* create(QelPuzzleLevelDetails record) {
        auto* layer = new FuzzGameplayLayer(std::move(record));
        layer->autorelease();
        layer->initLayer();
        return layer;
    }
    const QelPuzzleLevelDetails* getCurrentLevelFile() override { return &record_; }

private:
    explicit FuzzGameplayLayer(QelPuzzleLevelDetails record) : record_(std::move(record)) {}
    QelPuzzleLevelDetails record_;
};

// The shipped images on a tall phone's frame; the game's stored values in a scratch folder.
void setUpGameOnce() {
    static const bool ready = [] {
        quietFuzzLog();
        engine::Director* director = engine::Director::getInstance();
        director->setFrameSize(engine::Size(1080.0f, 2340.0f));
        director->setDesignResolutionSize(640.0f, 1024.0f, engine::ResolutionPolicy::NoBorder);
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setAssetRoot(QEL_ASSETS_DIR);
        files.setSearchPaths({"SD"});
        std::string folder = (std::filesystem::temp_directory_path() / "qel-stage-fuzz-XXXXXX").string();
        if (mkdtemp(folder.data()) != nullptr) {
            QelPuzzlePreferenceStore::open(folder + "/" + QelPuzzlePreferenceStore::kFileName);
        }
        return true;
    }();
    static_cast<void>(ready);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    setUpGameOnce();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::optional<QelPuzzleLevelDetails> record = QelPuzzleLevelFileReader::convertLevelText(text, "fuzz");
    if (record) {
        const engine::RefPtr<FuzzGameplayLayer> layer = FuzzGameplayLayer::create(std::move(*record));
        layer->initGameplay();
    }
    engine::AutoreleasePool::getInstance().clear();
    return 0;
}
