// soundgen OUTPUT_DIR: writes every sound effect of the game into OUTPUT_DIR (created if needed).
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "tools/soundgen/SoundEffects.h"

// Exits with 2 for a wrong command line, 1 when the directory or at least one file could not be
// written, and 0 otherwise, so a build step can rely on the status.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen OUTPUT_DIR\n");
        return 2;
    }
    const std::filesystem::path directory(argv[1]);
    std::error_code error;
    // This overload reports through the error code instead of throwing, and a directory that
    // already exists is not an error.
    std::filesystem::create_directories(directory, error);
    if (error) {
        std::fprintf(stderr, "soundgen: cannot create %s: %s\n", directory.c_str(), error.message().c_str());
        return 1;
    }
    int failures = 0;
    for (const soundgen::SoundEffect& effect : soundgen::soundEffects()) {
        const soundgen::PcmSound sound = effect.render();
        const std::filesystem::path path = directory / soundgen::soundFileName(effect);
        if (sound.writeWavFile(path.string())) {
            std::printf("soundgen: %s (%.3f s)\n", path.c_str(), sound.seconds());
        } else {
            std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
            // A failed file is only counted, so the remaining effects are still written.
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
