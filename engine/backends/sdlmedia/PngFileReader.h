// PNG files decoded with libpng straight into the engine's RGBA layout: the game's images take
// the shortest path from file to pixels, which is most of what showing a screen costs the loader.
#pragma once

#include "engine/render/Image.h"

#include <optional>
#include <string>

namespace engine {

class PngFileReader {
public:
    // Whether the file starts with the PNG signature (false when it cannot be read).
    static bool isPng(const std::string& path);
    // Any PNG (palette, grey, 16-bit, interlaced, with or without alpha) as 8-bit RGBA with straight
    // alpha; nullopt with the reason in `error` when the file is damaged or larger than 16384 pixels
    // on a side. The zlib checksum over the decompressed rows is not worked out (each chunk's CRC
    // still is): it costs as much as a fifth of the decoding and guards what the CRCs already do.
    // Safe on several threads.
    static std::optional<Image> read(const std::string& path, std::string& error);
};

}  // namespace engine
