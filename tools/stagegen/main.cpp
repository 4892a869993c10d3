// stagegen <output-dir>: writes every stage file, level_L-S.json, into output-dir.
#include "engine/base/Log.h"
#include "tools/stagecheck/QelPuzzleStageRules.h"
#include "tools/stagegen/QelPuzzleStageGenerator.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    // Wrong usage exits with 2, a failed run with 1, so a calling script can tell them apart.
    if (argc != 2) {
        std::fprintf(stderr, "usage: stagegen <output-dir>\n");
        return 2;
    }
    const std::filesystem::path output(argv[1]);
    engine::Log::setEchoToStderr(false);
    try {
        // An output directory that already exists is no error; a failure to create one throws and
        // ends in the catch below.
        std::filesystem::create_directories(output);
        int written = 0;
        for (int level = 1; level <= QelPuzzleStageRules::levelCount; ++level) {
            // All texts of a level are made before its first file is opened, so a level that
            // throws writes none of its own files, while those of earlier levels stay on disk.
            const std::vector<std::string> texts = QelPuzzleStageGenerator::generateLevel(level);
            for (std::size_t i = 0; i < texts.size(); ++i) {
                const std::string name = "level_" + std::to_string(level) + "-" + std::to_string(i + 1) + ".json";
                // Binary mode keeps each "\n" a single byte on every platform, so the same texts
                // give the same files.
                std::ofstream out(output / name, std::ios::binary | std::ios::trunc);
                out << texts[i];
                if (!out) {
                    std::fprintf(stderr, "stagegen: cannot write %s\n", (output / name).c_str());
                    return 1;
                }
                ++written;
            }
        }
        std::printf("stagegen: %d stage files written to %s\n", written, output.c_str());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "stagegen: %s\n", error.what());
        return 1;
    }
    return 0;
}
