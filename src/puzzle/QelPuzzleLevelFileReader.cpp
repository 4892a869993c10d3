// Stage-file conversion over a RapidJSON document.
#include "src/puzzle/QelPuzzleLevelFileReader.h"

#include "engine/base/Log.h"
#include "src/puzzle/QelPuzzleNumberText.h"

#include <rapidjson/document.h>

#include <stdexcept>

namespace {

// RapidJSON asserts (or worse, with asserts off) when an array is read as one, so the layout is
// proven before the walk.
bool isArrayOfStringRows(const rapidjson::Value& root) {
    if (!root.IsArray()) {
        return false;
    }
    // Rows may differ in length and still pass, and an empty outer array passes too, since there
    // is no row left to refuse.
    for (const rapidjson::Value& row : root.GetArray()) {
        if (!row.IsArray()) {
            return false;
        }
        for (const rapidjson::Value& entry : row.GetArray()) {
            if (!entry.IsString()) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

// Empty text means CELL_NONE and never reaches StringToNumber, which would throw on it. For other
// unreadable text the exception goes on to convertLevelText, which catches it.
enumCellType QelPuzzleLevelFileReader::getCellType(const std::string& text) {
    if (text.empty()) {
        return CELL_NONE;
    }
    return static_cast<enumCellType>(StringToNumber(text));
}

std::optional<QelPuzzleLevelDetails> QelPuzzleLevelFileReader::convertLevelText(
    const std::string& text, const std::string& source) {
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    if (document.HasParseError()) {
        engine::Log::write("Parse error in open file");
        return std::nullopt;
    }
    if (!isArrayOfStringRows(document)) {
        engine::Log::format("Stage file %s is not an array of rows of strings", source.c_str());
        return std::nullopt;
    }

    const auto rows = document.GetArray();
    QelPuzzleLevelDetails details;
    details.rowCount = static_cast<float>(rows.Size());
    // The width comes from the file's first row alone. An empty array has no rows[0] to index, so
    // it gives 0 by 0 and no cells.
    details.columnCount = rows.Empty() ? 0.0F : static_cast<float>(rows[0].Size());
    // Rows are stored last to first, each still left to right: [["1","2"],["3",""]] becomes 3,
    // CELL_NONE, 1, 2. The index is unsigned, so it is tested before it is decremented; with two
    // rows the body sees 1, then 0.
    for (rapidjson::SizeType r = rows.Size(); r-- > 0;) {
        for (const rapidjson::Value& entry : rows[r].GetArray()) {
            const std::string cellText(entry.GetString(), entry.GetStringLength());
            try {
                details.cells.push_back(getCellType(cellText));
            } catch (const std::runtime_error& error) {
                engine::Log::format("Stage file %s: cell text \"%s\" is not a number", source.c_str(),
                                    error.what());
                // One unreadable cell rejects the whole stage, so a caller never gets a partly
                // filled cell list.
                return std::nullopt;
            }
        }
    }
    return details;
}
