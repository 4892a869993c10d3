// Contact sheet layout: a grid of cells, each an image fitted into a square over its backdrop, its
// file name, folder and size underneath.
#include "tools/contactsheet/ContactSheet.h"

#include "tools/contactsheet/Greyscale.h"

#include "engine/base/Log.h"
#include "tools/artgen/ImageCatalog.h"
#include "tools/artgen/ImageFiles.h"
#include "tools/artgen/Palette.h"

#include <cairo.h>

#include <algorithm>
#include <string>
#include <vector>

namespace contactsheet {
namespace {

using artgen::Backdrop;
using artgen::Colour;

// kGap is both the outer margin and the space between cells. kLabelHeight has to hold the two text
// lines that drawCell puts 13 and 26 below the box.
constexpr int kGap = 12;
constexpr int kLabelHeight = 30;

Colour backdropColour(Backdrop backdrop) {
    // Without a default branch the compiler can warn when a new backdrop is not handled; the grey
    // after the switch covers a value outside the enumeration.
    switch (backdrop) {
    case Backdrop::GameBackground: return artgen::palette::kWine.darker(0.2);
    case Backdrop::BrandRed: return artgen::palette::kBrandRed;
    case Backdrop::PopupPanel: return artgen::palette::kCream;
    case Backdrop::WhiteScreen: return artgen::palette::kWhite;
    }
    return artgen::palette::kGrey;
}

// Centred text, shrunk when it would be wider than maxWidth.
void label(cairo_t* cr, const std::string& text, double cx, double baseline, double size, double maxWidth,
           const Colour& colour) {
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    if (extents.width > maxWidth) {
        // Text width grows about in step with the font size, so one correction is enough: 200 wide
        // at size 11 with room for 160 becomes size 8.8. The extents are measured again because
        // the centring below uses them.
        cairo_set_font_size(cr, size * maxWidth / extents.width);
        cairo_text_extents(cr, text.c_str(), &extents);
    }
    colour.set(cr);
    // x_bearing is the distance from the pen position to the first ink; taking it off centres the
    // visible text rather than its origin.
    cairo_move_to(cr, cx - extents.width / 2 - extents.x_bearing, baseline);
    cairo_show_text(cr, text.c_str());
}

// Draws one catalogued image into the cell whose top left is (x, y); false when it is missing.
bool drawCell(cairo_t* cr, const artgen::ImageEntry& item, const Options& options, const artgen::ImageFiles& files,
              double x, double y) {
    const double box = options.cell;
    // The backdrop goes down first so that it shows through the transparent parts of the image.
    backdropColour(item.backdrop).set(cr);
    cairo_rectangle(cr, x, y, box, box);
    cairo_fill(cr);

    cairo_surface_t* image = files.loadPicture(item.name);
    const bool ok = image != nullptr;
    if (ok) {
        // Catalogue sizes are SD sizes, while an HD file has more pixels for the same picture.
        // Dividing by this ratio makes both draw equally large.
        const double pixelsPerPoint =
            options.hd ? static_cast<double>(artgen::kHdNumerator) / artgen::kHdDenominator : 1.0;
        // Fits the image into the box but enlarges it at most twice. In a box of 160, a 100 x 50
        // image gets min(2, 1.6, 3.2) = 1.6 and is drawn 160 x 80, moved down by 40; a 20 x 20
        // icon stops at 40 x 40.
        const double scale = std::min({2.0, box / item.width, box / item.height});
        const double w = item.width * scale;
        const double h = item.height * scale;
        cairo_save(cr);
        cairo_translate(cr, x + (box - w) / 2, y + (box - h) / 2);
        cairo_scale(cr, scale / pixelsPerPoint, scale / pixelsPerPoint);
        cairo_set_source_surface(cr, image, 0, 0);
        // The filter belongs to the source pattern, so it has to be set after the source, which
        // creates a new pattern.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(image);
    } else {
        const std::string path = artgen::imagePath(options.assetRoot, options.hd, item.name);
        engine::Log::format("contactsheet: cannot read %s", path.c_str());
        artgen::palette::kBrandRed.set(cr);
        cairo_set_line_width(cr, 4);
        // A stroke lies half on each side of its path; the inset of 2 keeps the line of width 4
        // inside the box.
        cairo_rectangle(cr, x + 2, y + 2, box - 4, box - 4);
        cairo_stroke(cr);
        label(cr, "MISSING", x + box / 2, y + box / 2, 16, box, artgen::palette::kBrandRed);
    }

    // Splits at the last slash: "Animation/LevelUnlock/A" gives file "A" and folder
    // "Animation/LevelUnlock". A name without a slash has an empty folder.
    const std::size_t slash = item.name.rfind('/');
    const std::string file = slash == std::string::npos ? item.name : item.name.substr(slash + 1);
    const std::string folder = slash == std::string::npos ? "" : item.name.substr(0, slash);
    const Colour ink = artgen::palette::kInk;
    label(cr, file, x + box / 2, y + box + 13, 11, box, ink);
    label(cr, folder + "  " + std::to_string(item.width) + "x" + std::to_string(item.height), x + box / 2,
          y + box + 26, 9, box, ink.lighter(0.35));
    return ok;
}

}  // namespace

int ContactSheet::write(const Options& options) {
    // Holds pointers into the catalogue, which must therefore outlive the drawing loop.
    std::vector<const artgen::ImageEntry*> selected;
    for (const artgen::ImageEntry& item : artgen::allImages()) {
        if (item.name.starts_with(options.prefix)) {
            selected.push_back(&item);
        }
    }
    // At least one column avoids a division by zero, and at least one row gives an empty selection
    // a sheet too. Rows round up: 17 images in 8 columns need (17 + 7) / 8 = 3.
    const int columns = std::max(1, options.columns);
    const int rows = std::max(1, static_cast<int>((selected.size() + columns - 1) / columns));
    const int pitchX = options.cell + kGap;
    const int pitchY = options.cell + kLabelHeight + kGap;
    cairo_surface_t* sheet =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, columns * pitchX + kGap, rows * pitchY + kGap);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.93, 0.92, 0.9);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);

    const artgen::ImageFiles files(options.assetRoot, options.hd);
    int missing = 0;
    for (std::size_t i = 0; i < selected.size(); ++i) {
        // Cells fill row by row. With 8 columns and a cell of 160, the pitches are 172 and 202, so
        // index 9 lands in column 1 of row 1, at (184, 214).
        const double x = kGap + static_cast<double>(i % columns) * pitchX;
        const double y = kGap + static_cast<double>(i / columns) * pitchY;
        if (!drawCell(cr, *selected[i], options, files, x, y)) {
            ++missing;
        }
    }
    cairo_destroy(cr);
    // Runs on the finished pixels, so backdrops and labels turn grey along with the images.
    if (options.greyscale) {
        toGreyscale(sheet);
    }
    // Cairo hands on a surface's earlier error here, so a sheet that could not be created is
    // reported as well. The -1 then replaces the count of missing images.
    const cairo_status_t status = cairo_surface_write_to_png(sheet, options.output.c_str());
    cairo_surface_destroy(sheet);
    if (status != CAIRO_STATUS_SUCCESS) {
        engine::Log::format("contactsheet: cannot write %s: %s", options.output.c_str(),
                            cairo_status_to_string(status));
        return -1;
    }
    return missing;
}

}  // namespace contactsheet
