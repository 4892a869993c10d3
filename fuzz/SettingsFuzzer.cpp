// Fuzz target: settings-file text through the settings parser, which skips what it cannot read.
#include "fuzz/FuzzQuietLog.h"
#include "src/services/QelPuzzleSettings.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    quietFuzzLog();
    const std::string text(reinterpret_cast<const char*>(data), size);
    QelPuzzleSettings::parse(text, "fuzz");
    return 0;
}
