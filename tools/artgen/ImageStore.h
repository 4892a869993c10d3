// How a rendered picture goes to an asset folder: at its stored density, trimmed, sharing an
// identical frame's file, and the image-index entry that gives the game the whole picture back.
#pragma once

#include "engine/scene/ImageIndex.h"
#include "tools/artgen/ImageCatalog.h"

#include <cairo.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace artgen {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// One image of one folder.
struct StoredImage {
    const ImageEntry* item = nullptr;
    bool hd = false;
    // The pixels of its file; null when it shares another frame's file.
    Surface pixels{nullptr, &cairo_surface_destroy};
    // Where its pixels go in the whole picture; none when the file is the whole picture.
    std::optional<engine::ImageIndex::Entry> entry;
};

class ImageStore {
public:
    // The index's name of an image ("UI/BG.png"): the file name the game asks for.
    static std::string fileName(const ImageEntry& item);

    // Draws the picture at its stored density and cuts it to its drawn area when it is trimmed.
    static StoredImage prepare(const ImageEntry& item, bool hd);

    // `frames` are one animation's in one folder, in order. A frame whose stored pixels and place
    // equal an earlier frame's loses its pixels and has its entry point at that frame's file.
    static void shareIdenticalFrames(const std::vector<StoredImage*>& frames);

    static constexpr int kTrimMargin = 1;
};

}  // namespace artgen
