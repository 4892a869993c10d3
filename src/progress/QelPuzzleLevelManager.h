// The level catalogue: every stage record, read once at launch and addressed by level and stage.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "src/levels/QelPuzzleLevelDetails.h"
#include "src/progress/QelPuzzleLevelCounts.h"

// Holds, per level, the record of each stage file or no record (a file that is missing or cannot
// be read). Records live as long as the catalogue and never move, so callers keep plain pointers.
// Lookups never add entries. Main thread only.
class QelPuzzleLevelManager : public QelPuzzleLevelCounts {
public:
    // The process-wide catalogue, made empty on first use; it loads nothing by itself.
    static QelPuzzleLevelManager* create();

    // An independent, empty catalogue (tools, tests and benchmarks load their own).
    QelPuzzleLevelManager() = default;

    // Loads every stage through parseLevelFile(). Meant to run once; running it again reads the
    // files again and replaces the records, which invalidates pointers handed out before.
    void initParseFile();

    // Levels 1..12, stages 1..50 (levels 1, 2 and 12) or 1..100, both ascending: the file
    // "res/LevelFile/Set" + N + "/level_" + L + "-" + S + ".json" (N = the game parameter
    // "stageSetSelection") is read into entry (L, S), which exists even when it holds no record.
    // The stage pack (stagePackName) is mounted first when present, so the files come from one read.
    // With neither the pack nor any loose stage file, one log line says so and no file is read.
    void parseLevelFile();
    // The same over the levels and stages `shape` names (parseLevelFile: the shipped ones); a
    // benchmark loads a synthetic stage set of any size with it.
    void parseStages(const QelPuzzleLevelCounts& shape);

    // The record of one stage file read through the engine's file utility; no record, after a
    // log line, when the file is empty, is not JSON ("Parse error in open file"), is too large, is
    // not rows of strings, or has a cell text that is not a number (the line names the file). A
    // missing file logs "Stage file PATH is missing" before its parse error line.
    std::optional<QelPuzzleLevelDetails> readJsonFile(const std::string& path);

    // CELL_NONE for "", else StringToNumber(text). Throws std::runtime_error (message = text) when
    // the text does not begin with a number.
    enumCellType getCellType(const std::string& text);

    // The record of (level, stage); null for no record or no such entry.
    const QelPuzzleLevelDetails* getStageDetails(int level, int stage) const;
    // The same for the game manager's current level and stage.
    const QelPuzzleLevelDetails* getCurrentStageDetails() const;

    // Stage entries of the level (50 or 100 once loaded); 0 for a level not in the catalogue.
    int getStageCount(int level) const override;
    // Levels in the catalogue: 12 once loaded, 0 before.
    int getLevelCount() const override;

    // The pack of the stage files made at set-up, an asset name below the asset root.
    static constexpr const char* stagePackName = "res/LevelFile.pack";

private:
    // readJsonFile with the file read through `storage` (kept between files): one lookup a stage,
    // and a packed file parsed where it lies.
    static std::optional<QelPuzzleLevelDetails> readStage(const std::string& path, std::string& storage);

    // levels_[L - 1][S - 1] is entry (L, S): levels and stages run from 1 without gaps. Each level's
    // entries are sized once, before any is filled, so no per-entry allocation and no moves.
    std::vector<std::vector<std::optional<QelPuzzleLevelDetails>>> levels_;
};
