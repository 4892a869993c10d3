// Stage-file conversion, read straight from RapidJSON's parse events.
#include "src/levels/QelPuzzleLevelFileReader.h"

#include "engine/base/Log.h"
#include "src/base/QelPuzzleNumberText.h"

#include <rapidjson/allocators.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/encodedstream.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

// Collects the codes of a root array of rows of strings in file order while the text is parsed.
// 1050 files are read at launch: taking the codes from the parse events instead of building a
// document and walking it makes the conversion cost about what parsing alone costs. Anything
// outside the layout only marks the file; parsing goes on, so a syntax error anywhere still wins.
class StageHandler : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, StageHandler> {
public:
    // Both are scratch the caller keeps between files: the codes in file order and where each row
    // starts among them.
    StageHandler(std::vector<enumCellType>& codes, std::vector<std::size_t>& starts) : cells(codes), rowStarts(starts) {
        cells.clear();
        rowStarts.clear();
    }

    std::vector<enumCellType>& cells;
    std::vector<std::size_t>& rowStarts;
    bool outsideLayout = false;
    // The first text that is no number in the lowest such row: the one a bottom-up walk meets first.
    std::string badText;
    std::size_t badRow = 0;
    bool hasBadText = false;

    bool Default() {
        outsideLayout = true;
        return true;
    }
    bool Key(const char*, rapidjson::SizeType, bool) { return Default(); }
    // An array inside a row stops the parse (the caller tells a syntax error further on from a
    // file that is merely outside the layout): the parser's recursion never goes deeper than this.
    bool StartArray() {
        if (depth_ > 1) {
            outsideLayout = true;
            tooDeep = true;
            return false;
        }
        if (depth_ == 1) {
            rowStarts.push_back(cells.size());
        }
        ++depth_;
        return true;
    }
    bool tooDeep = false;
    bool EndArray(rapidjson::SizeType) {
        --depth_;
        return true;
    }
    bool String(const char* text, rapidjson::SizeType length, bool) {
        if (depth_ != 2) {
            return Default();
        }
        try {
            cells.push_back(QelPuzzleLevelFileReader::getCellType(std::string_view(text, length)));
        } catch (const std::runtime_error& error) {
            const std::size_t row = rowStarts.size() - 1;
            if (!hasBadText || row > badRow) {
                badText = error.what();
                badRow = row;
                hasBadText = true;
            }
            cells.push_back(CELL_NONE);
        }
        return true;
    }

    std::size_t widestRow() const {
        std::size_t widest = 0;
        for (std::size_t row = 0; row < rowStarts.size(); ++row) {
            const std::size_t end = row + 1 < rowStarts.size() ? rowStarts[row + 1] : cells.size();
            widest = std::max(widest, end - rowStarts[row]);
        }
        return widest;
    }

private:
    int depth_ = 0;
};

// Whether the text is JSON at all, whatever it holds.
bool isWellFormed(std::string_view text) {
    rapidjson::BaseReaderHandler<> ignore;
    rapidjson::Reader reader;
    rapidjson::MemoryStream bytes(text.data(), text.size());
    rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> input(bytes);
    return !reader.Parse<rapidjson::kParseIterativeFlag>(input, ignore).IsError();
}

}  // namespace

enumCellType QelPuzzleLevelFileReader::getCellType(std::string_view text) {
    if (text.empty()) {
        return CELL_NONE;
    }
    return static_cast<enumCellType>(StringToNumber(text));
}

std::optional<QelPuzzleLevelDetails> QelPuzzleLevelFileReader::convertLevelText(std::string_view text,
                                                                               const std::string& source) {
    if (text.size() > kMaxTextBytes) {
        engine::Log::format("Stage file %s is %zu bytes, more than a stage file may hold (%zu)", source.c_str(),
                            text.size(), kMaxTextBytes);
        return std::nullopt;
    }
    // The codes in file order and the row offsets are only needed while one file is converted;
    // keeping their buffers (one per thread) leaves one allocation a file: the record's exact cells.
    thread_local std::vector<enumCellType> fileOrder;
    thread_local std::vector<std::size_t> rowStarts;
    StageHandler handler(fileOrder, rowStarts);
    // The parser's scratch stack comes from a buffer on the stack, so a stage file is parsed
    // without allocating (a larger file spills over to the heap as usual).
    alignas(8) char stackBuffer[1024];
    rapidjson::MemoryPoolAllocator<> stackAllocator(stackBuffer, sizeof stackBuffer);
    rapidjson::GenericReader<rapidjson::UTF8<>, rapidjson::UTF8<>, rapidjson::MemoryPoolAllocator<>> reader(
        &stackAllocator, sizeof stackBuffer / 2);
    rapidjson::MemoryStream bytes(text.data(), text.size());
    rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> input(bytes);
    const bool parsed = !reader.Parse(input, handler).IsError();
    // Stopped at an array nested in a row: the whole text is checked again, iteratively (nesting in
    // a broken file must not cost a call frame a level: deep "[[[[" overflowed the thread's stack),
    // so that a syntax error anywhere still reads as one.
    const bool syntaxError = handler.tooDeep ? !isWellFormed(text) : !parsed;
    if (syntaxError) {
        engine::Log::write("Parse error in open file");
        return std::nullopt;
    }
    if (handler.outsideLayout) {
        engine::Log::format("Stage file %s is not an array of rows of strings", source.c_str());
        return std::nullopt;
    }
    const std::size_t rows = handler.rowStarts.size();
    if (const std::size_t widest = handler.widestRow(); rows > kMaxGridSide || widest > kMaxGridSide) {
        engine::Log::format("Stage file %s has %zu rows and up to %zu cells a row, more than %zu x %zu",
                            source.c_str(), rows, widest, kMaxGridSide, kMaxGridSide);
        return std::nullopt;
    }
    if (handler.hasBadText) {
        engine::Log::format("Stage file %s: cell text \"%s\" is not a number", source.c_str(),
                            engine::Log::escaped(handler.badText).c_str());
        return std::nullopt;
    }

    const std::vector<enumCellType>& cells = handler.cells;
    const std::vector<std::size_t>& starts = handler.rowStarts;
    const auto rowEnd = [&](std::size_t row) { return row + 1 < starts.size() ? starts[row + 1] : cells.size(); };
    QelPuzzleLevelDetails details;
    details.rowCount = static_cast<float>(starts.size());
    details.columnCount = starts.empty() ? 0.0F : static_cast<float>(rowEnd(0) - starts[0]);
    // Bottom row first, each row left to right.
    details.cells.reserve(cells.size());
    for (std::size_t row = starts.size(); row-- > 0;) {
        details.cells.insert(details.cells.end(), cells.begin() + static_cast<std::ptrdiff_t>(starts[row]),
                             cells.begin() + static_cast<std::ptrdiff_t>(rowEnd(row)));
    }
    return details;
}
