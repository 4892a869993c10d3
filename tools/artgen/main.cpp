// artgen: draws every image of the game into <asset root>/SD and <asset root>/HD.
// Usage: artgen <asset root> [name prefix]   (the prefix limits the run, e.g. "Gameplay/")
#include "engine/base/Log.h"
#include "tools/artgen/ArtGenerator.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s <asset root> [name prefix]\n", argv[0]);
        return 2;
    }
    const std::string root = argv[1];
    const std::string prefix = argc == 3 ? argv[2] : "";
    const unsigned workers = std::max(1u, std::thread::hardware_concurrency());
    const int failures = artgen::ArtGenerator::writeAll(root, prefix, workers);
    if (failures > 0) {
        engine::Log::format("artgen: %d images could not be written", failures);
        return 1;
    }
    return 0;
}
