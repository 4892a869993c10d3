// The generated images on disk: every catalogued image is in SD and HD, decodes with the loader the
// game uses, is its catalogue size in SD and exactly 5/2 of that in HD, and keeps its transparency.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/artgen/ImageCatalog.h"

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

TEST(ImageFiles, EveryCataloguedImageIsInBothFolders) {
    std::vector<std::string> missing;
    for (const artgen::ImageEntry& item : artgen::allImages()) {
        for (bool hd : {false, true}) {
            const std::string path = artgen::imagePath(QEL_ASSETS_DIR, hd, item.name);
            if (!std::filesystem::is_regular_file(path)) {
                missing.push_back(path);
            }
        }
    }
    std::string list;
    for (const std::string& path : missing) {
        list += "\n  " + path;
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " images missing (run scripts/make-assets.sh):" << list;
}

TEST(ImageFiles, EveryImageDecodesAtItsSizeWithHdFiveHalvesOfSd) {
    for (const artgen::ImageEntry& item : artgen::allImages()) {
        const std::optional<Decoded> sd = decode(artgen::imagePath(QEL_ASSETS_DIR, false, item.name));
        const std::optional<Decoded> hd = decode(artgen::imagePath(QEL_ASSETS_DIR, true, item.name));
        if (!sd || !hd) {
            ADD_FAILURE() << item.name << ": " << (sd ? "HD" : "SD") << " image does not decode: " << IMG_GetError();
            continue;
        }
        EXPECT_EQ(sd->width, item.width) << item.name;
        EXPECT_EQ(sd->height, item.height) << item.name;
        EXPECT_EQ(hd->width * artgen::kHdDenominator, sd->width * artgen::kHdNumerator) << item.name;
        EXPECT_EQ(hd->height * artgen::kHdDenominator, sd->height * artgen::kHdNumerator) << item.name;
        // The background covers the screen and is stored opaque; everything else lies over something.
        if (item.kind != artgen::ImageKind::Background) {
            EXPECT_TRUE(sd->hasAlpha && hd->hasAlpha) << item.name << " has no alpha channel";
        }
    }
}

}  // namespace
