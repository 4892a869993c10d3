// Loading the stage files into the catalogue and looking records up.
#include "src/puzzle/QelPuzzleLevelManager.h"

#include "engine/platform/FileUtils.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/progress/QelPuzzleMISCManager.h"
#include "src/puzzle/QelPuzzleLevelFileReader.h"
#include "src/puzzle/QelPuzzleNumberText.h"
#include "src/puzzle/QelPuzzleShippedLevelCounts.h"

// Loads the stage files of the selected set into a map from level to stage to optional record, and
// answers lookups from that map. parseLevelFile fills it through readJsonFile; the lookups only
// read it, so before the first load they give null or zero. A file that cannot be converted still
// gets its entry, with an empty record: it counts as a stage but is looked up as null. The one
// instance is built on the first call of create and shared by later callers.
QelPuzzleLevelManager* QelPuzzleLevelManager::create() {
    static QelPuzzleLevelManager instance;
    return &instance;
}

void QelPuzzleLevelManager::initParseFile() {
    parseLevelFile();
}

void QelPuzzleLevelManager::parseLevelFile() {
    engine::FileUtils::getInstance().addAssetPack(stagePackName);
    // The set is chosen here, once per load, so another selection takes effect with the next
    // parse. With set 2, level 3, stage 7 the path becomes "res/LevelFile/Set2/level_3-7.json".
    const std::string folder =
        "res/LevelFile/Set" + NumToString(QelPuzzleMISCManager::create()->getGameParamInt("stageSetSelection")) +
        "/level_";
    // This destroys the old records, so pointers handed out earlier by getStageDetails must not be
    // used after a reload.
    levels_.clear();
    std::string path;  // one buffer for all 1050 names
    for (int level = 1; level <= QelPuzzleShippedLevelCounts::kLevels; ++level) {
        std::map<int, std::optional<QelPuzzleLevelDetails>>& stages = levels_[level];
        const std::string levelPrefix = folder + NumToString(level) + "-";
        for (int stage = 1; stage <= QelPuzzleShippedLevelCounts::stagesIn(level); ++stage) {
            path.assign(levelPrefix).append(NumToString(stage)).append(".json");
            // Stages arrive in ascending order, so each insertion goes at the end.
            stages.emplace_hint(stages.end(), stage, readJsonFile(path));
        }
    }
}

std::optional<QelPuzzleLevelDetails> QelPuzzleLevelManager::readJsonFile(const std::string& path) {
    return QelPuzzleLevelFileReader::convertLevelText(engine::FileUtils::getInstance().getStringFromFile(path),
                                                      path);
}

enumCellType QelPuzzleLevelManager::getCellType(const std::string& text) {
    return QelPuzzleLevelFileReader::getCellType(text);
}

const QelPuzzleLevelDetails* QelPuzzleLevelManager::getStageDetails(int level, int stage) const {
    const auto levelEntry = levels_.find(level);
    if (levelEntry == levels_.end()) {
        return nullptr;
    }
    const auto stageEntry = levelEntry->second.find(stage);
    // A stage number that was not loaded and a stage whose file gave no record end alike, in null.
    if (stageEntry == levelEntry->second.end() || !stageEntry->second) {
        return nullptr;
    }
    // Points at the record inside levels_, not at a copy; the catalogue keeps ownership.
    return &*stageEntry->second;
}

const QelPuzzleLevelDetails* QelPuzzleLevelManager::getCurrentStageDetails() const {
    QelPuzzleGameManager* game = QelPuzzleGameManager::create();
    return getStageDetails(game->getCurrentLevel(), game->getCurrentStage());
}

int QelPuzzleLevelManager::getStageCount(int level) const {
    const auto levelEntry = levels_.find(level);
    return levelEntry == levels_.end() ? 0 : static_cast<int>(levelEntry->second.size());
}

int QelPuzzleLevelManager::getLevelCount() const {
    return static_cast<int>(levels_.size());
}
