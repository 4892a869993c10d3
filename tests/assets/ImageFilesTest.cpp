// The generated images on disk as the game reads them: every catalogued image is in SD and HD, as a
// file of its own or as stored pixels the folder's image index places; the stored files decode
// with the loader the game uses; the whole pictures are their catalogue size in SD and exactly 5/2
// of that in HD and keep their transparency; and trimmed frames put back in place are the pictures
// the art generator paints.
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <cairo.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/artgen/ArtGenerator.h"
#include "tools/artgen/ImageCatalog.h"
#include "tools/artgen/ImageFiles.h"
#include "tools/artgen/ImageIndexFile.h"

namespace {

struct Decoded {
    int width = 0;
    int height = 0;
    bool hasAlpha = false;
};

std::optional<Decoded> decode(const std::string& path) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (surface == nullptr) {
        return std::nullopt;
    }
    Decoded decoded{surface->w, surface->h, surface->format->Amask != 0};
    SDL_FreeSurface(surface);
    return decoded;
}

// Where an image's pixels are in one folder: its stored file, the part of it and the whole size.
struct Placed {
    std::string path;
    std::optional<engine::ImageIndex::Entry> entry;
};

class ImageFiles : public ::testing::Test {
protected:
    Placed placed(const artgen::ImageEntry& item, bool hd) const {
        const artgen::ImageIndexFile::Entries& index = hd ? hdIndex_ : sdIndex_;
        const auto found = index.find(item.name + ".png");
        if (found == index.end()) {
            return {artgen::imagePath(QEL_ASSETS_DIR, hd, item.name), std::nullopt};
        }
        return {artgen::imageFolder(QEL_ASSETS_DIR, hd) + found->second.texture, found->second};
    }

    static artgen::ImageIndexFile::Entries index(bool hd) {
        return artgen::ImageIndexFile::read(artgen::ImageIndexFile::path(QEL_ASSETS_DIR, hd));
    }

    artgen::ImageIndexFile::Entries sdIndex_ = index(false);
    artgen::ImageIndexFile::Entries hdIndex_ = index(true);
};

TEST_F(ImageFiles, EveryCataloguedImageIsInBothFolders) {
    std::vector<std::string> missing;
    for (const artgen::ImageEntry& item : artgen::allImages()) {
        for (bool hd : {false, true}) {
            const std::string path = placed(item, hd).path;
            if (!std::filesystem::is_regular_file(path)) {
                missing.push_back(item.name + " (" + path + ")");
            }
        }
    }
    std::string list;
    for (const std::string& path : missing) {
        list += "\n  " + path;
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " images missing (run scripts/make-assets.sh):" << list;
}

TEST_F(ImageFiles, EveryImageDecodesAtItsSizeWithHdFiveHalvesOfSd) {
    for (const artgen::ImageEntry& item : artgen::allImages()) {
        int whole[2][2] = {};
        for (bool hd : {false, true}) {
            const Placed where = placed(item, hd);
            const std::optional<Decoded> file = decode(where.path);
            if (!file) {
                ADD_FAILURE() << item.name << ": " << where.path << " does not decode: " << IMG_GetError();
                continue;
            }
            if (where.entry) {
                // The stored part lies inside its file.
                const engine::Rect& frame = where.entry->frame;
                EXPECT_LE(frame.getMaxX(), static_cast<float>(file->width)) << item.name;
                EXPECT_LE(frame.getMaxY(), static_cast<float>(file->height)) << item.name;
            }
            whole[hd][0] = where.entry ? static_cast<int>(where.entry->sourceSize.width) : file->width;
            whole[hd][1] = where.entry ? static_cast<int>(where.entry->sourceSize.height) : file->height;
            // The background covers the screen and is stored opaque; everything else lies over something.
            if (item.kind != artgen::ImageKind::Background) {
                EXPECT_TRUE(file->hasAlpha) << item.name << " has no alpha channel";
            }
        }
        EXPECT_EQ(whole[0][0], item.width) << item.name;
        EXPECT_EQ(whole[0][1], item.height) << item.name;
        EXPECT_EQ(whole[1][0] * artgen::kHdDenominator, item.width * artgen::kHdNumerator) << item.name;
        EXPECT_EQ(whole[1][1] * artgen::kHdDenominator, item.height * artgen::kHdNumerator) << item.name;
    }
}

// A picture as it comes back from a PNG file: cairo keeps premultiplied pixels, PNG straight ones,
// so semi-transparent pixels are compared after the same round trip.
std::vector<unsigned char> throughPng(cairo_surface_t* surface) {
    std::vector<unsigned char> png;
    cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* data, unsigned int length) {
            auto* out = static_cast<std::vector<unsigned char>*>(closure);
            out->insert(out->end(), data, data + length);
            return CAIRO_STATUS_SUCCESS;
        },
        &png);
    struct Reader {
        const std::vector<unsigned char>* bytes;
        std::size_t at = 0;
    } reader{&png};
    cairo_surface_t* back = cairo_image_surface_create_from_png_stream(
        [](void* closure, unsigned char* data, unsigned int length) {
            auto* r = static_cast<Reader*>(closure);
            if (r->at + length > r->bytes->size()) {
                return CAIRO_STATUS_READ_ERROR;
            }
            std::memcpy(data, r->bytes->data() + r->at, length);
            r->at += length;
            return CAIRO_STATUS_SUCCESS;
        },
        &reader);
    std::vector<unsigned char> pixels;
    const int height = cairo_image_surface_get_height(back);
    const int rowBytes = cairo_image_surface_get_width(back) * 4;
    const int stride = cairo_image_surface_get_stride(back);
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = cairo_image_surface_get_data(back) + static_cast<std::ptrdiff_t>(y) * stride;
        pixels.insert(pixels.end(), row, row + rowBytes);
    }
    cairo_surface_destroy(back);
    return pixels;
}

TEST_F(ImageFiles, TrimmedFramesPutBackInPlaceAreThePicturesTheGeneratorPaints) {
    for (bool hd : {false, true}) {
        const artgen::ImageFiles files(QEL_ASSETS_DIR, hd);
        for (const artgen::ImageEntry& item : artgen::allImages()) {
            // Frames stored at a lower density are another picture by design.
            if (!item.storage.trimmed || (hd && item.storage.hdDensity != 1.0)) {
                continue;
            }
            SCOPED_TRACE(item.name + (hd ? " HD" : " SD"));
            cairo_surface_t* painted = artgen::ArtGenerator::render(item, hd);
            cairo_surface_t* stored = files.loadPicture(item.name);
            ASSERT_NE(stored, nullptr);
            EXPECT_TRUE(throughPng(stored) == throughPng(painted));
            cairo_surface_destroy(stored);
            cairo_surface_destroy(painted);
        }
    }
}

}  // namespace
