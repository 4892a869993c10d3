// Draws the demo's images with cairo, so the demo needs no asset files.
#pragma once

#include <string>

namespace enginedemo {

class DemoArt {
public:
    // Writes "tile.png" (96 × 96) and "ring.png" (128 × 128) into `directory` (created if needed).
    // Returns false, after logging, when a file cannot be written.
    static bool writeImages(const std::string& directory);
};

}  // namespace enginedemo
