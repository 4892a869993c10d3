// Turns the text of one stage file into its record; shared by the level catalogue and the content tools.
#pragma once

#include "src/levels/QelPuzzleLevelDetails.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class QelPuzzleLevelFileReader {
public:
    // The largest stage a file may hold. A shipped stage is a few hundred bytes and at most a dozen
    // cells a side; building a board of thousands of cells takes the phone minutes and gigabytes.
    static constexpr std::size_t kMaxTextBytes = 64 * 1024;
    static constexpr std::size_t kMaxGridSide = 32;

    // CELL_NONE for the empty text, else StringToNumber(text) taken as a code.
    // Throws std::runtime_error (message = text) when the text does not begin with an integer.
    static enumCellType getCellType(std::string_view text);

    // Converts a stage file's text: the root array's rows are taken from the last to the first, each
    // row's strings from the first to the last; rowCount is the number of rows, columnCount the length
    // of the first row. Rows of unequal length are not checked (later cells shift).
    // Never throws. Returns no record, after one log line, when:
    //   - the text is longer than kMaxTextBytes (the line names `source`; the text is not parsed);
    //   - the text is not JSON (the line is "Parse error in open file", also for an empty text);
    //   - the root is not an array of arrays of strings (the line names `source`);
    //   - it has more than kMaxGridSide rows or a row of more than kMaxGridSide cells (the line
    //     names `source`);
    //   - a cell text does not begin with an integer (the line names `source` and the text).
    // `source` is only used in those messages (the file path, or level and stage).
    static std::optional<QelPuzzleLevelDetails> convertLevelText(std::string_view text, const std::string& source);
};
