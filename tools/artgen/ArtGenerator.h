// Renders catalogued images and writes them as PNG files, SD and HD.
#pragma once

#include "tools/artgen/ImageCatalog.h"

#include <cairo.h>

#include <string>
#include <string_view>

namespace artgen {

class ArtGenerator {
public:
    // Draws the item's image on cr, whose user space must be the image's SD pixels (0 .. width, 0 .. height).
    static void paint(cairo_t* cr, const ImageEntry& item);

    // A new ARGB surface of the image at SD size, or at HD size (2.5 times) when hd is set, times
    // `density` (rounded to whole pixels). The caller destroys it.
    static cairo_surface_t* render(const ImageEntry& item, bool hd, double density = 1.0);

    // Writes "<root>/SD/<name>.png" and "<root>/HD/<name>.png" for every catalogued image whose name
    // starts with prefix (all of them for an empty prefix), as its storage says (ImageStore), on up
    // to workers threads, and the image index of each folder (ImageIndexFile; entries of images
    // outside the prefix are kept). A frame that shares an earlier frame's file has none of its own:
    // one left by an earlier run is removed. Returns the number of files that could not be
    // written; each failure is logged with its path.
    static int writeAll(const std::string& root, std::string_view prefix, unsigned workers);
};

}  // namespace artgen
