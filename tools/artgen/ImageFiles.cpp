// Whole pictures from stored files and index entries.
#include "tools/artgen/ImageFiles.h"

#include "tools/artgen/ImageCatalog.h"

#include <cmath>
#include <utility>

namespace artgen {

// Rebuilds whole pictures from the pixels stored in an asset folder. The constructor reads the
// folder's index once, and loadPicture looks each name up there: without an entry the file itself
// is the picture, with one the stored part is drawn into an empty picture of the source size.
// index_ is initialised from root_ and hd_, so it must stay declared after both.
ImageFiles::ImageFiles(std::string assetRoot, bool hd)
    : root_(std::move(assetRoot)), hd_(hd), index_(ImageIndexFile::read(ImageIndexFile::path(root_, hd))) {}

cairo_surface_t* ImageFiles::loadPicture(const std::string& name) const {
    const auto indexed = index_.find(name + ".png");
    const std::string file = indexed == index_.end() ? name + ".png" : indexed->second.texture;
    const std::string path = imageFolder(root_, hd_) + file;
    cairo_surface_t* stored = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(stored) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(stored);
        return nullptr;
    }
    if (indexed == index_.end()) {
        return stored;
    }
    const engine::ImageIndex::Entry& entry = indexed->second;
    cairo_surface_t* picture =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::lround(entry.sourceSize.width)),
                                   static_cast<int>(std::lround(entry.sourceSize.height)));
    cairo_t* cr = cairo_create(picture);
    const engine::Rect& placed = entry.sourceColorRect;
    // The clip is set before the transform because the placed rectangle is in picture pixels.
    cairo_rectangle(cr, placed.origin.x, placed.origin.y, placed.size.width, placed.size.height);
    cairo_clip(cr);
    cairo_translate(cr, placed.origin.x, placed.origin.y);
    // 560 stored columns placed over 700 scale by 1.25. The frame origin below is in stored
    // pixels, so it is applied after the scale.
    cairo_scale(cr, placed.size.width / entry.frame.size.width, placed.size.height / entry.frame.size.height);
    cairo_set_source_surface(cr, stored, -entry.frame.origin.x, -entry.frame.origin.y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(stored);
    cairo_surface_flush(picture);
    return picture;
}

}  // namespace artgen
