// Fuzz target: the VALUE word of a script's `pref` line through its JSON-literal reading.
#include "fuzz/FuzzQuietLog.h"
#include "src/scripting/QelPuzzleScriptCommands.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    quietFuzzLog();
    const std::string word(reinterpret_cast<const char*>(data), size);
    QelPuzzleScriptCommands::parsePrefValue(word);
    return 0;
}
