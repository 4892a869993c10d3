// artcheck <asset root> [--sd]: measures the shipped piece colours, prints the tables and exits 1
// when a colour does not carry (too little contrast, too close to another, a hint that does not show).
#include "tools/artcheck/PaletteCheck.h"

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "--sd") != 0)) {
        std::fprintf(stderr, "usage: %s <asset root> [--sd]\n", argv[0]);
        return 2;
    }
    std::string problem;
    const std::optional<artcheck::PaletteMeasure> measure = artcheck::measurePalette(argv[1], argc == 2, problem);
    if (!measure) {
        std::fprintf(stderr, "artcheck: %s\n", problem.c_str());
        return 2;
    }
    std::fputs(artcheck::paletteReport(*measure, 10).c_str(), stdout);
    const std::vector<std::string> faults = artcheck::paletteFaults(*measure);
    for (const std::string& fault : faults) {
        std::printf("FAIL %s\n", fault.c_str());
    }
    return faults.empty() ? 0 : 1;
}
