// Fuzz target: stage-file text through the stage-file reader, which must refuse bad text without crashing.
#include "fuzz/FuzzQuietLog.h"
#include "src/puzzle/QelPuzzleLevelFileReader.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    quietFuzzLog();
    const std::string text(reinterpret_cast<const char*>(data), size);
    QelPuzzleLevelFileReader::convertLevelText(text, "fuzz");
    return 0;
}
