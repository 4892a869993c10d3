// Stored density, trimming and shared frames of the generated images.
#include "tools/artgen/ImageStore.h"

#include "tools/artgen/ArtGenerator.h"
#include "tools/artgen/ImageTrim.h"

#include <cstring>

namespace artgen {

namespace {

// Prepares rendered pictures for storage and removes repeated animation frames. prepare renders
// one image, cuts it if it is trimmed and records where the stored pixels belong.
// shareIdenticalFrames then runs over the prepared frames of an animation, since it compares their
// pixels and entries and drops the pixels of repeats. StoredImage keeps a pointer to the catalogue
// entry, which therefore has to outlive it.
Surface cut(cairo_surface_t* picture, const PixelRect& area) {
    Surface part(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, area.width, area.height), &cairo_surface_destroy);
    cairo_t* cr = cairo_create(part.get());
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, picture, -area.x, -area.y);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(part.get());
    return part;
}

bool samePixels(cairo_surface_t* a, cairo_surface_t* b) {
    const int width = cairo_image_surface_get_width(a);
    const int height = cairo_image_surface_get_height(a);
    if (width != cairo_image_surface_get_width(b) || height != cairo_image_surface_get_height(b)) {
        return false;
    }
    const int strideA = cairo_image_surface_get_stride(a);
    const int strideB = cairo_image_surface_get_stride(b);
    const unsigned char* rowA = cairo_image_surface_get_data(a);
    const unsigned char* rowB = cairo_image_surface_get_data(b);
    for (int y = 0; y < height; ++y, rowA += strideA, rowB += strideB) {
        // Compares only the 4 bytes of each pixel in the row; any padding up to the stride is left
        // out, as its content says nothing about the picture.
        if (std::memcmp(rowA, rowB, static_cast<std::size_t>(width) * 4) != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string ImageStore::fileName(const ImageEntry& item) { return item.name + ".png"; }

StoredImage ImageStore::prepare(const ImageEntry& item, bool hd) {
    const double density = hd ? item.storage.hdDensity : 1.0;
    StoredImage stored;
    stored.item = &item;
    stored.hd = hd;
    stored.pixels = Surface(ArtGenerator::render(item, hd, density), &cairo_surface_destroy);
    // A full-density, untrimmed image gets no entry, which marks its file as the whole picture.
    if (density == 1.0 && !item.storage.trimmed) {
        return stored;
    }
    // Taken before the cut, because the scale to the whole picture depends on the full rendered
    // size. With 560 rendered columns for a 700 pixel picture, a cut starting at column 56 is
    // placed at 56 x 700 / 560 = 70.
    const int width = cairo_image_surface_get_width(stored.pixels.get());
    const int height = cairo_image_surface_get_height(stored.pixels.get());
    PixelRect area{0, 0, width, height};
    if (item.storage.trimmed) {
        area = ImageTrim::drawnArea(cairo_image_surface_get_data(stored.pixels.get()), width, height,
                                    cairo_image_surface_get_stride(stored.pixels.get()), kTrimMargin);
        stored.pixels = cut(stored.pixels.get(), area);
    }
    // From stored pixels to the whole picture's: exact for the densities used (x × 700 / 560).
    const int wholeWidth = hd ? hdPixels(item.width) : item.width;
    const int wholeHeight = hd ? hdPixels(item.height) : item.height;
    const auto alongX = [&](int v) { return static_cast<float>(static_cast<double>(v) * wholeWidth / width); };
    const auto alongY = [&](int v) { return static_cast<float>(static_cast<double>(v) * wholeHeight / height); };
    stored.entry = engine::ImageIndex::Entry{
        fileName(item),
        engine::Rect(0.0f, 0.0f, static_cast<float>(area.width), static_cast<float>(area.height)),
        engine::Size(static_cast<float>(wholeWidth), static_cast<float>(wholeHeight)),
        engine::Rect(alongX(area.x), alongY(area.y), alongX(area.width), alongY(area.height))};
    return stored;
}

void ImageStore::shareIdenticalFrames(const std::vector<StoredImage*>& frames) {
    for (std::size_t i = 1; i < frames.size(); ++i) {
        StoredImage& frame = *frames[i];
        for (std::size_t j = 0; j < i; ++j) {
            const StoredImage& earlier = *frames[j];
            // An earlier frame without pixels is itself a repeat, and the frame it points at is
            // also in the list. Skipping it keeps references one step long: if frames 1, 2 and 3
            // are equal, both 2 and 3 name the file of 1. Place is compared first, so pixels are
            // read only when it matches.
            if (earlier.pixels && frame.entry && earlier.entry &&
                frame.entry->sourceColorRect == earlier.entry->sourceColorRect &&
                samePixels(frame.pixels.get(), earlier.pixels.get())) {
                frame.entry->texture = earlier.entry->texture;
                frame.entry->frame = earlier.entry->frame;
                frame.pixels.reset();
                break;
            }
        }
    }
}

}  // namespace artgen
