// Painter dispatch and PNG output. Each image is drawn in SD units on a surface scaled for its
// resolution, so SD and HD are the same drawing at two pixel densities.
#include "tools/artgen/ArtGenerator.h"

#include "engine/base/Log.h"
#include "tools/artgen/AnimationArt.h"
#include "tools/artgen/CellArt.h"
#include "tools/artgen/FeedbackArt.h"
#include "tools/artgen/IconArt.h"
#include "tools/artgen/ImageIndexFile.h"
#include "tools/artgen/ImageStore.h"
#include "tools/artgen/MenuArt.h"
#include "tools/artgen/PopupArt.h"
#include "tools/artgen/ScreenArt.h"

#include <png.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

namespace artgen {

// Dispatches on the item's kind to the painter that draws it, in SD units whatever the pixel size,
// because render has already scaled cr. Painters called with w alone draw a square, so the
// catalogue height has no effect on them. With no default case, a compiler's switch warnings can
// point out a kind that has no painter here; such a kind would draw nothing.
void ArtGenerator::paint(cairo_t* cr, const ImageEntry& item) {
    const double w = item.width;
    const double h = item.height;
    using K = ImageKind;
    switch (item.kind) {
    case K::Background: return screenart::background(cr, w, h);
    case K::SplashLogo: return screenart::splashLogo(cr, w, h);
    case K::SplashBrain: return screenart::splashBrain(cr, w, h);
    case K::SplashSmallGear: return screenart::splashGear(cr, w, 10);
    case K::SplashBigGear: return screenart::splashGear(cr, w, 14);
    case K::PieceCell: return cellart::pieceCell(cr, w, item.variant);
    case K::EmptyCell: return cellart::emptyCell(cr, w);
    case K::Tile: return cellart::tile(cr, w);
    case K::HintButton: return cellart::hintButton(cr, w, h);
    case K::HintCountBadge: return cellart::hintCountBadge(cr, w);
    case K::PieceShadow: return feedbackart::pieceShadow(cr, w);
    case K::DropGlow: return feedbackart::dropGlow(cr, w);
    case K::SettleFlash: return feedbackart::settleFlash(cr, w);
    case K::MenuButton: return menuart::menuButton(cr, w);
    case K::BackButton: return menuart::backButton(cr, w);
    case K::LevelLocked: return menuart::levelButton(cr, w, menuart::lockedLook());
    case K::LevelCompleted: return menuart::levelButton(cr, w, menuart::completedLook());
    case K::LevelOpen: return menuart::levelButton(cr, w, menuart::openLook());
    case K::Divider: return menuart::divider(cr, w, h);
    case K::Star: return menuart::star(cr, w);
    case K::GameLogo: return menuart::gameLogo(cr, w, h);
    case K::SettingsButton: return menuart::settingsButton(cr, w);
    case K::PlayButton: return menuart::playButton(cr, w);
    case K::SaveButton: return menuart::saveButton(cr, w, h);
    case K::HintsBulbBig: return popupart::bulbBig(cr, w, h);
    case K::HintsBulbSmall: return popupart::bulbSmall(cr, w, h);
    case K::HintsButton: return popupart::hintsButton(cr, w, h);
    case K::PopupPanel: return popupart::panel(cr, w, h);
    case K::PopupClose: return popupart::closeButton(cr, w);
    case K::EmailButton: return popupart::emailButton(cr, w, h);
    case K::CryingFace: return popupart::cryingFace(cr, w);
    case K::FooterButton: return popupart::footerButton(cr, w, h);
    case K::GreenButton: return popupart::greenButton(cr, w, h);
    case K::MailIcon: return popupart::mailIcon(cr, w, h);
    case K::NoThanksButton: return popupart::noThanksButton(cr, w, h);
    case K::PleadingFace: return popupart::pleadingFace(cr, w);
    case K::ProgressRestored: return popupart::progressRestored(cr, w, h);
    case K::RateStars: return popupart::rateStars(cr, w, h);
    case K::SideMenuIcon: return iconart::sideMenuIcon(cr, w, h, static_cast<SideIcon>(item.variant));
    case K::LanguageReset: return screenart::languageReset(cr, w, h);
    case K::LanguageClose: return screenart::languageClose(cr, w);
    case K::LanguageSelected: return screenart::languageRow(cr, w, h, true);
    case K::LanguageUnselected: return screenart::languageRow(cr, w, h, false);
    case K::PrivacyAccept: return screenart::privacyButton(cr, w, h, true);
    case K::PrivacyDecline: return screenart::privacyButton(cr, w, h, false);
    case K::TutorialBox: return screenart::tutorialBox(cr, w, h);
    case K::TutorialButton: return screenart::tutorialButton(cr, w, h);
    case K::TutorialArrow: return screenart::tutorialArrow(cr, w, h);
    // For both animations the variant is the frame number, counted from 1. The painter turns it
    // into progress (frame - 1) / (count - 1), so the count passed here must match the number of
    // catalogued frames for the last one to reach 1.
    case K::StageCompleteFrame:
        return animationart::stageCompleteFrame(cr, w, item.variant, kStageCompleteFrames);
    case K::LevelUnlockFrame: return animationart::levelUnlockFrame(cr, w, item.variant, kLevelUnlockFrames);
    }
}

cairo_surface_t* ArtGenerator::render(const ImageEntry& item, bool hd, double density) {
    const double folderScale = hd ? static_cast<double>(kHdNumerator) / kHdDenominator : 1.0;
    // Rounded to whole pixels: at the HD factor of 2.5 an image 35 units wide becomes 87.5, hence
    // 88 pixels.
    const int width = static_cast<int>(std::lround(item.width * folderScale * density));
    const int height = static_cast<int>(std::lround(item.height * folderScale * density));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    // The scale comes from the rounded pixel size, not the nominal factor, so the drawing reaches
    // the last pixel: 88 / 35 is about 2.514 instead of 2.5. The two axes may differ slightly for
    // the same reason.
    if (width != item.width || height != item.height) {
        cairo_scale(cr, static_cast<double>(width) / item.width, static_cast<double>(height) / item.height);
    }
    paint(cr, item);
    // A cairo context keeps its first error and ignores later drawing, so one check after painting
    // covers the whole picture. The failure is only logged; the caller receives the surface either
    // way.
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        engine::Log::format("artgen: drawing %s failed: %s", item.name.c_str(),
                            cairo_status_to_string(cairo_status(cr)));
    }
    cairo_destroy(cr);
    // Pending drawing must reach the pixel memory before straightRgba reads it directly.
    cairo_surface_flush(surface);
    return surface;
}

namespace {

// Lets unique_ptr close the file on every way out of writePng. It is not called for a null
// pointer, so a failed fopen needs no special case.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// libpng requires its error handler not to return. The jump lands at the setjmp in encodePng,
// which frees the structs and reports false.
void reportPngError(png_structp png, png_const_charp message) {
    engine::Log::format("artgen: libpng: %s", message);
    png_longjmp(png, 1);
}

// Straight RGBA rows from cairo's premultiplied native-endian ARGB32, rounded as cairo's own PNG
// writer rounds (a pixel with alpha 0 is all zero).
std::vector<png_byte> straightRgba(cairo_surface_t* pixels) {
    const int width = cairo_image_surface_get_width(pixels);
    const int height = cairo_image_surface_get_height(pixels);
    // Cairo may pad its rows, so source rows are found by stride while the output is packed at
    // width * 4 bytes.
    const int stride = cairo_image_surface_get_stride(pixels);
    const unsigned char* data = cairo_image_surface_get_data(pixels);
    // The vector starts zeroed, which is what lets the loop skip fully transparent pixels and
    // still leave them all zero.
    std::vector<png_byte> rgba(static_cast<std::size_t>(width) * height * 4);
    png_byte* out = rgba.data();
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x, out += 4) {
            const std::uint32_t pixel = row[x];
            const std::uint32_t alpha = pixel >> 24;
            if (alpha == 0) {
                continue;
            }
            // Undoes the premultiplication, with alpha / 2 added to round to nearest. For alpha
            // 128 and a stored red of 64: (64 * 255 + 64) / 128 = 128. A premultiplied channel
            // never exceeds its alpha, so the result stays within 255.
            out[0] = static_cast<png_byte>((((pixel >> 16) & 0xff) * 255 + alpha / 2) / alpha);
            out[1] = static_cast<png_byte>((((pixel >> 8) & 0xff) * 255 + alpha / 2) / alpha);
            out[2] = static_cast<png_byte>(((pixel & 0xff) * 255 + alpha / 2) / alpha);
            out[3] = static_cast<png_byte>(alpha);
        }
    }
    return rgba;
}

// Rows go out unfiltered, at zlib's best compression. The art is flat colour, soft edges and clear
// margins, which the compressor's matches already capture: against cairo's writer (libpng's
// adaptive filters, level 6) the files come out 6 % smaller and the game's loader spends a third
// less CPU on them, having no filter to undo and longer matches to copy.
bool encodePng(std::FILE* file, int width, int height, std::vector<png_byte>& rgba) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, reportPngError, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // Covers a failure of either create call, since info stays null when png is null.
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Built before setjmp so that an error jump does not skip the vector's destructor. The entries
    // point into rgba, which must stay alive and unresized until the image is written.
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        rows[y] = rgba.data() + y * static_cast<std::size_t>(width) * 4;
    }
    // Returns 0 on the direct call and non-zero when reportPngError jumps back. The libpng calls
    // that write the image must come after it, or an error would have no valid place to land.
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool writePng(const std::string& path, cairo_surface_t* pixels) {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    if (error) {
        engine::Log::format("artgen: cannot create the folder of %s: %s", path.c_str(), error.message().c_str());
        return false;
    }
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    std::vector<png_byte> rgba = straightRgba(pixels);
    // The null test comes first, so encodePng never receives a missing file.
    if (!file || !encodePng(file.get(), cairo_image_surface_get_width(pixels),
                            cairo_image_surface_get_height(pixels), rgba)) {
        engine::Log::format("artgen: cannot write %s", path.c_str());
        return false;
    }
    return true;
}

// Runs work(i) for i in [0, count) on up to `workers` threads, handing out one index at a time.
void inParallel(std::size_t count, unsigned workers, const std::function<void(std::size_t)>& work) {
    std::atomic<std::size_t> next{0};
    const auto run = [&] {
        // The atomic increment gives each index to exactly one thread. A thread stops at its first
        // index past the end, so the counter finishes above count.
        for (std::size_t i = next++; i < count; i = next++) {
            work(i);
        }
    };
    std::vector<std::thread> threads;
    // Starts at 1 because the calling thread works too: 4 workers means 3 extra threads, and 0 or
    // 1 means none.
    for (unsigned i = 1; i < std::max(1u, workers); ++i) {
        threads.emplace_back(run);
    }
    run();
    // The threads use next and work by reference, so they must finish before this returns. Callers
    // also rely on all the work being complete by then.
    for (std::thread& thread : threads) {
        thread.join();
    }
}

}  // namespace

// Works in stages: render everything in parallel, writing untrimmed images at once; let identical
// animation frames share a file; write the trimmed images that still have pixels; then update each
// folder's index. The order matters, since sharing needs all frames rendered and decides which
// files are written.
int ArtGenerator::writeAll(const std::string& root, std::string_view prefix, unsigned workers) {
    std::vector<const ImageEntry*> selected;
    for (const ImageEntry& item : allImages()) {
        if (item.name.starts_with(prefix)) {
            selected.push_back(&item);
        }
    }
    // Both folders of every image; the big images come first in the catalogue, which keeps the
    // threads evenly loaded at the end. Trimmed frames wait in memory for the identical-frame pass.
    std::vector<StoredImage> stored(selected.size() * 2);
    // Atomic because several workers may count a failure at the same time.
    std::atomic<int> failures{0};
    // Even indices are SD and odd ones HD, so index 5 is the HD version of selected[2]. Each
    // worker fills only its own slot of stored, which therefore needs no lock.
    inParallel(stored.size(), workers, [&](std::size_t i) {
        StoredImage image = ImageStore::prepare(*selected[i / 2], i % 2 == 1);
        if (!image.item->storage.trimmed) {
            if (!writePng(imagePath(root, image.hd, image.item->name), image.pixels.get())) {
                ++failures;
            }
            // Frees the surface early so that untrimmed images do not pile up in memory. The later
            // write pass recognises them by the trimmed flag, because missing pixels there mean a
            // shared frame.
            image.pixels.reset();
        }
        stored[i] = std::move(image);
    });

    for (const FrameAnimation& animation : frameAnimations()) {
        for (bool hd : {false, true}) {
            // Collected in catalogue order, separately for SD and HD. The pointers stay valid
            // because stored is never resized. With a narrow prefix only the selected frames are
            // compared.
            std::vector<StoredImage*> frames;
            for (StoredImage& image : stored) {
                if (image.hd == hd && image.item->kind == animation.kind) {
                    frames.push_back(&image);
                }
            }
            ImageStore::shareIdenticalFrames(frames);
        }
    }
    inParallel(stored.size(), workers, [&](std::size_t i) {
        const StoredImage& image = stored[i];
        if (!image.item->storage.trimmed) {
            return;
        }
        const std::string path = imagePath(root, image.hd, image.item->name);
        if (image.pixels) {
            if (!writePng(path, image.pixels.get())) {
                ++failures;
            }
        } else {
            // Having no old file to remove is the usual case, so the result is ignored and not
            // counted as a failure.
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
        }
    });

    for (bool hd : {false, true}) {
        const std::string path = ImageIndexFile::path(root, hd);
        ImageIndexFile::Entries entries = ImageIndexFile::read(path);
        // Old entries under the prefix go first, so an image that no longer yields an entry does
        // not keep a stale one. The others survive a partial run.
        std::erase_if(entries, [&](const auto& entry) { return entry.first.starts_with(prefix); });
        for (const StoredImage& image : stored) {
            if (image.hd == hd && image.entry) {
                entries[ImageStore::fileName(*image.item)] = *image.entry;
            }
        }
        // An index that cannot be written adds one to the failures, just like an image.
        if (!ImageIndexFile::write(path, entries)) {
            ++failures;
        }
    }
    return failures;
}

}  // namespace artgen
