// Fuzz target: XML bytes through the property-list reader that text tables are read with.
#include "engine/platform/PropertyList.h"
#include "fuzz/FuzzQuietLog.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    quietFuzzLog();
    engine::PropertyList::parseDictionary(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    return 0;
}
