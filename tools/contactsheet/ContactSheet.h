// One PNG showing every catalogued image on a labelled grid, each over the backdrop it is seen on.
#pragma once

#include <string>

namespace contactsheet {

struct Options {
    std::string assetRoot;
    std::string output;
    // Only images whose name starts with this (all for an empty prefix).
    std::string prefix;
    // Show luminance only: how the art looks to someone who cannot tell the hues apart.
    bool greyscale = false;
    // Read the HD images (drawn at the SD scale) instead of the SD ones.
    bool hd = false;
    int columns = 8;
    // Side of the square each image is fitted into, in sheet pixels.
    int cell = 160;
};

class ContactSheet {
public:
    // Writes the sheet; a missing or unreadable image shows as a red box with its name. Returns the
    // number of such images, or -1 when the sheet itself could not be written.
    static int write(const Options& options);
};

}  // namespace contactsheet
