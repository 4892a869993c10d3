// contactsheet: one PNG with every generated image on a labelled grid, for looking the art over.
// Usage: contactsheet <asset root> <output.png> [--grey] [--hd] [--prefix P] [--columns N] [--cell PX]
#include "tools/contactsheet/ContactSheet.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int usage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s <asset root> <output.png> [--grey] [--hd] [--prefix P] [--columns N] [--cell PX]\n",
                 program);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        return usage(argv[0]);
    }
    contactsheet::Options options;
    options.assetRoot = argv[1];
    options.output = argv[2];
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--grey") {
            options.greyscale = true;
        } else if (arg == "--hd") {
            options.hd = true;
        } else if (arg == "--prefix" && hasValue) {
            options.prefix = argv[++i];
        } else if (arg == "--columns" && hasValue) {
            options.columns = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--cell" && hasValue) {
            options.cell = std::max(16, std::atoi(argv[++i]));
        } else {
            return usage(argv[0]);
        }
    }
    const int missing = contactsheet::ContactSheet::write(options);
    if (missing < 0) {
        return 1;  // the output could not be written, and the log said so
    }
    if (missing != 0) {
        std::fprintf(stderr, "contactsheet: %d images missing or unreadable\n", missing);
        return 1;
    }
    std::printf("contactsheet: wrote %s\n", options.output.c_str());
    return 0;
}
