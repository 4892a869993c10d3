// Loading the stage files into the catalogue and looking records up.
#include "src/progress/QelPuzzleLevelManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "src/base/QelPuzzleNumberText.h"
#include "src/levels/QelPuzzleLevelFileReader.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/progress/QelPuzzleMISCManager.h"
#include "src/progress/QelPuzzleShippedLevelCounts.h"

// Fills a table with one record per stage and answers lookups in it, through a single instance
// made on the first call. Loading runs from initParseFile through parseStages, which sizes the
// table from the given level and stage counts and then reads one file per stage into it. Lookups
// touch only that table, so loading has to come first. Levels and stages are numbered from 1 and
// stored one index lower. An entry without a usable record stays empty but still counts as a
// stage.
QelPuzzleLevelManager* QelPuzzleLevelManager::create() {
    static QelPuzzleLevelManager instance;
    return &instance;
}

void QelPuzzleLevelManager::initParseFile() {
    parseLevelFile();
}

void QelPuzzleLevelManager::parseLevelFile() {
    parseStages(QelPuzzleShippedLevelCounts{});
}

void QelPuzzleLevelManager::parseStages(const QelPuzzleLevelCounts& shape) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    // Added before the first file is looked for, so that both the probe and the reads below can
    // find packed files.
    files.addAssetPack(stagePackName);
    // With selection 2, stage 4 of level 3 is read from res/LevelFile/Set2/level_3-4.json.
    const std::string folder =
        "res/LevelFile/Set" + NumToString(QelPuzzleMISCManager::create()->getGameParamInt("stageSetSelection"));
    std::string path;  // one buffer for all 1050 names
    // Visits the stages in loading order until `visit` answers false; false when it did.
    const auto forEachStage = [&](const auto& visit) {
        for (int level = 1; level <= shape.getLevelCount(); ++level) {
            const std::string levelPrefix = folder + "/level_" + NumToString(level) + "-";
            for (int stage = 1; stage <= shape.getStageCount(level); ++stage) {
                // The visitors take the name from this shared buffer, so it is theirs only until
                // they return; the next stage overwrites it.
                path.assign(levelPrefix).append(NumToString(stage)).append(".json");
                if (!visit(level, stage)) {
                    return false;
                }
            }
        }
        return true;
    };
    // Normally stops at the first file. With none at all, one line says so instead of two a stage.
    const bool noStageFiles = forEachStage([&](int, int) { return !files.isFileExist(path); });
    if (noStageFiles) {
        engine::Log::format("No stage files: neither the pack %s nor loose files under %s; every stage is missing",
                            stagePackName, folder.c_str());
    }
    // Replaces the records of an earlier load, which invalidates pointers handed out by
    // getStageDetails. A negative count is raised to 0 first, as the cast to size_t would turn it
    // into a huge size.
    levels_.assign(static_cast<std::size_t>(std::max(shape.getLevelCount(), 0)), {});
    for (int level = 1; level <= shape.getLevelCount(); ++level) {
        levels_[static_cast<std::size_t>(level - 1)].resize(static_cast<std::size_t>(std::max(shape.getStageCount(level), 0)));
    }
    // The table already has its full shape, so the counts stay right while every lookup gives
    // null.
    if (noStageFiles) {
        return;
    }
    std::string storage;  // a loose file's text; packed ones are parsed where they lie
    forEachStage([&](int level, int stage) {
        // The indexing is unchecked and relies on the table having been sized from the same
        // `shape`.
        levels_[static_cast<std::size_t>(level - 1)][static_cast<std::size_t>(stage - 1)] = readStage(path, storage);
        return true;
    });
}

std::optional<QelPuzzleLevelDetails> QelPuzzleLevelManager::readJsonFile(const std::string& path) {
    std::string storage;
    return readStage(path, storage);
}

// The text may lie in `storage`, so the caller keeps that alive during the call; passing the same
// string again lets its memory be reused from file to file.
std::optional<QelPuzzleLevelDetails> QelPuzzleLevelManager::readStage(const std::string& path, std::string& storage) {
    const std::optional<std::string_view> text = engine::FileUtils::getInstance().readInPlace(path, storage);
    if (!text) {
        engine::Log::format("Stage file %s is missing", path.c_str());
        // What a missing file reads as, so that it also gets the parse error line.
        return QelPuzzleLevelFileReader::convertLevelText("", path);
    }
    return QelPuzzleLevelFileReader::convertLevelText(*text, path);
}

enumCellType QelPuzzleLevelManager::getCellType(const std::string& text) {
    return QelPuzzleLevelFileReader::getCellType(text);
}

const QelPuzzleLevelDetails* QelPuzzleLevelManager::getStageDetails(int level, int stage) const {
    // These tests guard the unchecked indexing below. Level or stage 0 is refused too, since it
    // would index before the start.
    if (level < 1 || level > getLevelCount() || stage < 1 || stage > getStageCount(level)) {
        return nullptr;
    }
    const std::optional<QelPuzzleLevelDetails>& entry =
        levels_[static_cast<std::size_t>(level - 1)][static_cast<std::size_t>(stage - 1)];
    // The pointer leads into the table and is not the caller's to delete. Null stands both for a
    // stage outside the table and for one whose file gave no record.
    return entry ? &*entry : nullptr;
}

// The level and stage are asked for on each call, so a pointer kept from earlier does not follow
// the player to the next stage.
const QelPuzzleLevelDetails* QelPuzzleLevelManager::getCurrentStageDetails() const {
    QelPuzzleGameManager* game = QelPuzzleGameManager::create();
    return getStageDetails(game->getCurrentLevel(), game->getCurrentStage());
}

int QelPuzzleLevelManager::getStageCount(int level) const {
    // The range test also keeps level 0 from becoming index -1.
    return level < 1 || level > getLevelCount() ? 0 : static_cast<int>(levels_[static_cast<std::size_t>(level - 1)].size());
}

int QelPuzzleLevelManager::getLevelCount() const {
    return static_cast<int>(levels_.size());
}
