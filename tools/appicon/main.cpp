// appicon: draws the game's application icon as <folder>/<size>x<size>/apps/<name>.png for each
// size, the layout of an icon theme such as hicolor.
// Usage: appicon <folder> <name> <size>...
#include "tools/artgen/AppIconArt.h"

#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

// Turns each size on the command line into one square PNG, painted on a cairo surface and saved in
// that size's own folder. main checks and draws the sizes one at a time in the order given, so
// icons finished before a bad size or a failure stay on disk. The exit code is 2 for wrong
// arguments, 1 when an icon could not be made and 0 when all were written.
bool writeIcon(const std::filesystem::path& folder, const std::string& name, int size) {
    const std::string sizeFolder = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path path = folder / sizeFolder / "apps" / (name + ".png");
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) {
        std::fprintf(stderr, "appicon: cannot create %s: %s\n", path.parent_path().c_str(), error.message().c_str());
        return false;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    const bool drawn = artgen::appiconart::paint(cr, size);
    // Read before the context is destroyed. A surface that could not be created shows up here too,
    // since cairo hands its error on to the context.
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (drawn && status == CAIRO_STATUS_SUCCESS) {
        status = cairo_surface_write_to_png(surface, path.c_str());
    }
    cairo_surface_destroy(surface);
    // Tested before the status, because paint can return false while cairo itself reports success.
    if (!drawn) {
        std::fprintf(stderr, "appicon: a cell image the icon is made of is not in the image catalogue\n");
        return false;
    }
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "appicon: cannot write %s: %s\n", path.c_str(), cairo_status_to_string(status));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <folder> <name> <size>...\n", argv[0]);
        return 2;
    }
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        // atoi gives 0 for text without a leading number, so "abc" is turned down here as well.
        if (size < 1 || size > 4096) {
            std::fprintf(stderr, "appicon: a size is a number of pixels from 1 to 4096, not \"%s\"\n", argv[i]);
            return 2;
        }
        if (!writeIcon(argv[1], argv[2], size)) {
            return 1;
        }
    }
    return 0;
}
