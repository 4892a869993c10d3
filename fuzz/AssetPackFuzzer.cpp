// Fuzz target: bytes through the asset-pack reader, as they are and resealed so the index is reached.
#include "engine/platform/AssetPack.h"
#include "fuzz/FuzzQuietLog.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

constexpr std::size_t headerSize = 48;
constexpr std::size_t indexSizeAt = 16;
constexpr std::size_t dataSizeAt = 24;
constexpr std::size_t indexHashAt = 32;
constexpr std::size_t dataHashAt = 40;

std::uint64_t readU64(const std::string& bytes, std::size_t at) {
    std::uint64_t v = 0;
    for (std::size_t i = 8; i-- > 0;) {
        v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return v;
}

void writeU64(std::string& bytes, std::size_t at, std::uint64_t v) {
    for (std::size_t i = 0; i < 8; ++i) {
        bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
    }
}

// Random bytes almost never carry matching sizes and checksums, which would keep the fuzzer at the
// header checks: this fits the data size and both checksums to the bytes, leaving the index size
// (cut to what is there), the version, the count and the index to the fuzzer.
std::string resealed(std::string bytes) {
    const std::uint64_t body = bytes.size() - headerSize;
    const std::uint64_t indexSize = std::min(readU64(bytes, indexSizeAt), body);
    writeU64(bytes, indexSizeAt, indexSize);
    writeU64(bytes, dataSizeAt, body - indexSize);
    const std::string_view all(bytes);
    writeU64(bytes, indexHashAt, engine::AssetPack::contentHash(all.substr(headerSize, indexSize)));
    writeU64(bytes, dataHashAt, engine::AssetPack::contentHash(all.substr(headerSize + indexSize)));
    return bytes;
}

void readPack(std::string bytes) {
    const auto pack = engine::AssetPack::fromBytes(std::move(bytes), "fuzz");
    if (pack) {
        pack->find("res/a.txt");
        pack->find("");
        pack->holdsTopFolder("res");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    quietFuzzLog();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    readPack(bytes);
    if (bytes.size() >= headerSize) {
        readPack(resealed(bytes));
    }
    return 0;
}
