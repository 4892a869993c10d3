// Mock-ups of the game's screens put together from the generated images at the places and sizes
// the screens use, to judge the art in context (a look-over aid; the game lays itself out).
#pragma once

#include <string>

namespace contactsheet {

class ScreenMockup {
public:
    // Writes the screens side by side, three rows of four at half size; with screen set (1 to
    // count()), only that screen at full design size. Returns the number of images that could
    // not be read, or -1 when the output could not be written.
    static int write(const std::string& assetRoot, const std::string& output, bool greyscale, int screen = 0);

    static int count();
};

}  // namespace contactsheet
