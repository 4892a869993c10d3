// Properties of the drawn art itself: the same pixels on every run, animations that really move and
// join the still images they start and end on, piece cells that differ without their hue, and button
// faces, where the game writes its words, that lie on the buttons' solid parts.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "src/ui/QelPuzzleButtonFaces.h"
#include "tools/artgen/ArtGenerator.h"
#include "tools/artgen/ImageCatalog.h"

namespace {

using artgen::ImageEntry;

// The SD pixels of an image, premultiplied ARGB, row by row.
std::vector<std::uint32_t> pixels(const ImageEntry& item) {
    cairo_surface_t* surface = artgen::ArtGenerator::render(item, false);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<std::uint32_t> result;
    result.reserve(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        result.insert(result.end(), row, row + width);
    }
    cairo_surface_destroy(surface);
    return result;
}

std::vector<std::uint32_t> pixels(const std::string& name) {
    const ImageEntry* item = artgen::findImage(name);
    if (item == nullptr) {
        ADD_FAILURE() << name << " is not catalogued";
        return {};
    }
    return pixels(*item);
}

TEST(ImageArt, EveryKindOfImageDrawsTheSamePixelsTwiceAndIsNotBlank) {
    std::map<artgen::ImageKind, const ImageEntry*> onePerKind;
    for (const ImageEntry& item : artgen::allImages()) {
        onePerKind.emplace(item.kind, &item);
    }
    for (const auto& [kind, item] : onePerKind) {
        const std::vector<std::uint32_t> first = pixels(*item);
        EXPECT_EQ(first, pixels(*item)) << item->name << " differs between two runs";
        const auto opaque = std::count_if(first.begin(), first.end(), [](std::uint32_t p) { return (p >> 24) > 0; });
        EXPECT_GT(opaque, static_cast<long>(first.size() / 20)) << item->name << " is almost empty";
    }
}

TEST(ImageArt, UnlockAnimationStartsOnTheLockedButtonAndEndsOnTheGoldenOne) {
    EXPECT_EQ(pixels("Animation/LevelUnlock/Level_Unlock_Ani_1"), pixels("LevelMenu/Red"));
    EXPECT_EQ(pixels("Animation/LevelUnlock/Level_Unlock_Ani_65"), pixels("LevelMenu/Golden"));
}

TEST(ImageArt, AnimationFramesMoveUntilAShortHoldAtTheEnd) {
    for (const artgen::FrameAnimation& animation : artgen::frameAnimations()) {
        SCOPED_TRACE(animation.label);
        std::vector<std::vector<std::uint32_t>> frames;
        for (int frame = 1; frame <= animation.frames; ++frame) {
            frames.push_back(pixels(std::string(animation.prefix) + std::to_string(frame)));
        }
        std::size_t held = frames.size() - 1;
        while (held > 0 && frames[held - 1] == frames.back()) {
            --held;
        }
        // Frames [held, end) are the final picture; at most a tenth of the animation may rest on it.
        EXPECT_LE(frames.size() - held, frames.size() / 10) << "the animation stands still too long";
        for (std::size_t i = 1; i < held; ++i) {
            EXPECT_NE(frames[i], frames[i - 1]) << "frame " << i + 1 << " repeats the frame before it";
        }
    }
}

// Luminance of the middle half of a cell, with its mean taken away: what is left is the mark's
// shape, which a player who cannot tell the hues apart still sees.
std::vector<double> markShape(const ImageEntry& item) {
    const std::vector<std::uint32_t> all = pixels(item);
    std::vector<double> shape;
    for (int y = item.height / 4; y < item.height * 3 / 4; ++y) {
        for (int x = item.width / 4; x < item.width * 3 / 4; ++x) {
            const std::uint32_t p = all[static_cast<std::size_t>(y) * item.width + x];
            shape.push_back(0.2126 * ((p >> 16) & 0xFF) + 0.7152 * ((p >> 8) & 0xFF) + 0.0722 * (p & 0xFF));
        }
    }
    double mean = 0;
    for (double v : shape) {
        mean += v;
    }
    mean /= static_cast<double>(shape.size());
    for (double& v : shape) {
        v -= mean;
    }
    return shape;
}

TEST(ImageArt, PieceCellsDifferInTheirMarkNotOnlyInHue) {
    std::vector<std::pair<std::string, std::vector<double>>> shapes;
    for (const ImageEntry& item : artgen::allImages()) {
        if (item.kind == artgen::ImageKind::PieceCell) {
            shapes.emplace_back(item.name, markShape(item));
        }
    }
    ASSERT_EQ(shapes.size(), 14u);
    for (std::size_t a = 0; a < shapes.size(); ++a) {
        for (std::size_t b = a + 1; b < shapes.size(); ++b) {
            double difference = 0;
            for (std::size_t i = 0; i < shapes[a].second.size(); ++i) {
                difference += std::abs(shapes[a].second[i] - shapes[b].second[i]);
            }
            difference /= static_cast<double>(shapes[a].second.size());
            // In grey levels per pixel: distinct marks differ by 8 or more, one mark given to two colours of
            // like tone by less than 1.
            EXPECT_GT(difference, 4.0) << shapes[a].first << " and " << shapes[b].first << " look alike in grey ("
                                       << difference << ")";
        }
    }
}

// The game keeps a button's label to its image's face (QelPuzzleButtonFaces): every face, outline
// and inside, lies on the image's solid part, off its soft shadow, glow and transparent corners.
TEST(ImageArt, EveryButtonFaceLiesOnTheSolidPartOfItsImage) {
    constexpr std::uint32_t kSolidAlpha = 230;
    constexpr int kSteps = 24;
    const std::vector<std::string> names = QelPuzzleButtonFaces::imagesWithFaces();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        const ImageEntry* item = artgen::findImage(name);
        ASSERT_NE(item, nullptr) << name << " is not catalogued";
        const std::vector<std::uint32_t> image = pixels(*item);
        const auto width = static_cast<float>(item->width);
        const auto height = static_cast<float>(item->height);
        const QelPuzzleLabelFit::Face face = QelPuzzleButtonFaces::faceOf(name, engine::Size(width, height))
                                                 .placedOver(engine::Rect(0.0f, 0.0f, width, height));
        std::vector<engine::Vec2> points;
        const engine::Rect& bounds = face.bounds;
        for (int i = 0; i <= kSteps; ++i) {
            for (int j = 0; j <= kSteps; ++j) {
                points.emplace_back(bounds.getMinX() + bounds.size.width * static_cast<float>(i) / kSteps,
                                    bounds.getMinY() + bounds.size.height * static_cast<float>(j) / kSteps);
            }
            // The ellipse's own outline, which the grid touches at four points only.
            const double angle = 2.0 * 3.14159265358979 * i / kSteps;
            points.emplace_back(bounds.getMidX() + 0.499f * bounds.size.width * static_cast<float>(std::cos(angle)),
                                bounds.getMidY() + 0.499f * bounds.size.height * static_cast<float>(std::sin(angle)));
        }
        int on = 0;
        int off = 0;
        for (const engine::Vec2& point : points) {
            if (!face.contains(point)) {
                continue;
            }
            ++on;
            // The face's origin is the image's lower left corner; the pixel rows run from the top.
            const int x = std::clamp(static_cast<int>(point.x), 0, item->width - 1);
            const int y = std::clamp(static_cast<int>(height - point.y), 0, item->height - 1);
            off += (image[static_cast<std::size_t>(y) * item->width + x] >> 24) < kSolidAlpha ? 1 : 0;
        }
        EXPECT_GT(on, 0) << name << ": no point of its face was looked at";
        EXPECT_EQ(off, 0) << name << ": points of its face off the solid part";
    }
}

}  // namespace
