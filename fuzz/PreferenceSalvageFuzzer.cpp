// Fuzz target: bytes read as a damaged preference database, as its write-ahead log, and as both halves.
#include "engine/services/PreferenceSalvage.h"
#include "fuzz/FuzzQuietLog.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    quietFuzzLog();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    engine::PreferenceSalvage::readRows(bytes, {});
    engine::PreferenceSalvage::readRows({}, bytes);
    engine::PreferenceSalvage::readRows(bytes.substr(0, size / 2), bytes.substr(size / 2));
    return 0;
}
