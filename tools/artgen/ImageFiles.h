// Reads the images of an asset folder as the game sees them: whole pictures at their full size,
// put back together from their stored pixels through the folder's image index.
#pragma once

#include "tools/artgen/ImageIndexFile.h"

#include <cairo.h>

#include <string>

namespace artgen {

class ImageFiles {
public:
    // The folder "<assetRoot>/HD" or "<assetRoot>/SD"; its index is read once, here.
    ImageFiles(std::string assetRoot, bool hd);

    // The whole picture of an image name as the catalogue lists it (no ".png"), at the folder's
    // pixels; null when its file cannot be read. The caller destroys it.
    cairo_surface_t* loadPicture(const std::string& name) const;

private:
    std::string root_;
    bool hd_;
    ImageIndexFile::Entries index_;
};

}  // namespace artgen
