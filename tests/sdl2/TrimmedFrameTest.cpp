// Trimmed frames packed in an atlas page, drawn through the image index, against the same frames
// drawn from whole files of their own: the software renderer paints the same pixels.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/backends/sdl2/SoftwareCanvas.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/ImageIndex.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/EngineTestFixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kFrameW = 40;
constexpr int kFrameH = 30;

// A frame that draws in part of its picture only, with soft (semi-transparent) edges.
using Picture = std::function<Color4B(int, int)>;

Color4B disc(int x, int y) {
    // The added 0.5 measures from the pixel's middle to the disc's centre at (17, 12).
    const double d = std::hypot(x + 0.5 - 17.0, y + 0.5 - 12.0);
    // Alpha rises by 80 for each pixel inside the radius of 9: at distance 8 it is 80, and from
    // about 5.8 inwards it is clamped to 255.
    const auto alpha = static_cast<std::uint8_t>(std::clamp((9.0 - d) * 80.0, 0.0, 255.0));
    // Green is 8 * x. The disc draws only in columns 8 to 25, so it reaches 200 at most and fits a
    // byte.
    return alpha == 0 ? Color4B::TRANSPARENT : Color4B(230, static_cast<std::uint8_t>(8 * x), 60, alpha);
}

// Hard edges but a uniform alpha of 200, so the backdrop shows through. The largest channel value
// is 10 * 25 = 250, which still fits a byte.
Color4B band(int x, int y) {
    const bool inside = x >= 12 && x < 36 && y >= 10 && y < 26;
    return inside ? Color4B(static_cast<std::uint8_t>(10 * y), 200, static_cast<std::uint8_t>(6 * x), 200)
                  : Color4B::TRANSPARENT;
}

class TrimmedFrameTest : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir_ = fs::temp_directory_path() / ("qel_trimmed_" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "whole" / "Anim");
        fs::create_directories(dir_ / "atlas" / "Anim");
        FileUtils::getInstance().setAssetRoot(dir_.string());
    }
    void TearDown() override {
        EngineTest::TearDown();
        fs::remove_all(dir_);
    }

    // The rectangle `picture` draws in, with a pixel of transparent margin.
    static SDL_Rect drawnArea(const Picture& picture) {
        // The bounds start inside out, so the first drawn pixel sets all four. A picture must draw
        // something and leave at least one blank pixel on every side, or the margin would fall
        // outside the frame.
        int x0 = kFrameW, y0 = kFrameH, x1 = -1, y1 = -1;
        for (int y = 0; y < kFrameH; ++y) {
            for (int x = 0; x < kFrameW; ++x) {
                if (picture(x, y).a != 0) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
            }
        }
        // Last minus first plus one is the drawn width, and the margins add two. The disc covers x
        // 8..25 and y 3..20, which gives {7, 2, 20, 20}; the band gives {11, 9, 26, 18}. The
        // margin lets sampling at the rim meet transparent pixels, as it does in the whole
        // picture.
        return {x0 - 1, y0 - 1, x1 - x0 + 3, y1 - y0 + 3};
    }

    // Asks `texel` for the colour of each pixel, so the same function writes a whole frame or a
    // composed page.
    void writePng(const fs::path& path, int w, int h, const std::function<Color4B(int, int)>& texel) const {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < h; ++y) {
            auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
            for (int x = 0; x < w; ++x) {
                const Color4B c = texel(x, y);
                std::copy_n(std::array<std::uint8_t, 4>{c.r, c.g, c.b, c.a}.begin(), 4, row + x * 4);
            }
        }
        EXPECT_EQ(IMG_SavePNG(surface, path.string().c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(surface);
    }

    // "whole/Anim/f1.png" and "f2.png" as they are; "atlas/Anim/page.png" with both trimmed side by
    // side a pixel apart, and the index that places them.
    void writeFrames() const {
        const Picture pictures[] = {disc, band};
        const char* const names[] = {"f1.png", "f2.png"};
        std::vector<SDL_Rect> areas;
        int pageW = 0;
        int pageH = 0;
        for (int i = 0; i < 2; ++i) {
            writePng(dir_ / "whole" / "Anim" / names[i], kFrameW, kFrameH, pictures[i]);
            areas.push_back(drawnArea(pictures[i]));
            // One spare column after each area keeps neighbours apart: 20 + 1 + 26 + 1 = 48 pixels
            // wide, with the height of the taller area, 20.
            pageW += areas.back().w + 1;
            pageH = std::max(pageH, areas.back().h);
        }
        const int secondX = areas[0].w + 1;
        writePng(dir_ / "atlas" / "Anim" / "page.png", pageW, pageH, [&](int x, int y) {
            const int i = x < secondX ? 0 : 1;
            // Turns a page pixel back into a pixel of the original frame: page x 21 is the first
            // column of the second area, so fx is 21 - 21 + 11 = 11.
            const int fx = x - (i == 0 ? 0 : secondX) + areas[i].x;
            const int fy = y + areas[i].y;
            // False in the spare columns and below the shorter area. Page x 20 gives fx 27, one
            // past the disc's area, so it stays transparent instead of repeating the picture.
            const bool inArea = fx < areas[i].x + areas[i].w && fy < areas[i].y + areas[i].h;
            return inArea ? pictures[i](fx, fy) : Color4B::TRANSPARENT;
        });
        std::ofstream index(dir_ / "atlas" / ImageIndex::kFileName);
        index << "<plist version=\"1.0\"><dict><key>images</key><dict>";
        for (int i = 0; i < 2; ++i) {
            const SDL_Rect& a = areas[i];
            const int pageX = i == 0 ? 0 : secondX;
            // The entry ties three rectangles together. For the disc, the page holds
            // {{0,0},{20,20}}, the untrimmed size is {40,30}, and the trimmed part sat at
            // {{7,2},{20,20}}. The last two let the sprite keep the size and position of the whole
            // frame.
            index << "<key>Anim/f" << i + 1 << ".png</key><dict><key>texture</key><string>Anim/page.png</string>"
                  << "<key>frame</key><string>{{" << pageX << ",0},{" << a.w << "," << a.h << "}}</string>"
                  << "<key>sourceSize</key><string>{" << kFrameW << "," << kFrameH << "}</string>"
                  << "<key>sourceColorRect</key><string>{{" << a.x << "," << a.y << "},{" << a.w << "," << a.h
                  << "}}</string></dict>";
        }
        index << "</dict></dict></plist>";
    }

    // The two frames over a grey backdrop, their images found in `folder`, painted at `scale` pixels
    // a point.
    std::vector<Color4B> paint(const std::string& folder, int scale) const {
        Director* director = Director::getInstance();
        director->reset();
        // Both folders offer the same image names, so the search path has to be set before the
        // sprites are created.
        FileUtils::getInstance().setSearchPaths({folder});
        Scene* scene = Scene::create();
        director->runWithScene(scene);
        scene->addChild(LayerColor::create(Color4B(90, 100, 110, 255), 120, 80));
        for (int i = 0; i < 2; ++i) {
            Sprite* frame = Sprite::create("Anim/f" + std::to_string(i + 1) + ".png");
            // The frames are 40 wide and stand 60 apart, so they do not overlap and each blends
            // with the backdrop alone.
            frame->setPosition(30.0f + 60.0f * static_cast<float>(i), 40.0f);
            scene->addChild(frame);
        }
        // Fills the command list that the canvas replays below.
        director->drawFrame(0.016f);
        const int w = 120 * scale;
        const int h = 80 * scale;
        SoftwareCanvas canvas(w, h);
        const auto s = static_cast<float>(scale);
        // World y runs up and canvas y runs down, so y is negated and moved by the canvas height:
        // at scale 2, world (30, 40) lands on pixel (60, 160 - 80 = 80).
        canvas.render(director->getCommandList(), AffineTransform{s, 0, 0, -s, 0, static_cast<float>(h)});
        // Collected row by row, so the same index means the same pixel in two paintings of equal
        // scale.
        std::vector<Color4B> pixels;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                pixels.push_back(canvas.pixel(x, y));
            }
        }
        return pixels;
    }

    fs::path dir_;
};

TEST_F(TrimmedFrameTest, TrimmedAtlasFramesDrawPixelIdenticalToTheWholeFrames) {
    writeFrames();
    // At scales 2 and 3 a texel covers several pixels, which also puts the sampling between texels
    // and along the trimmed edges to the test.
    for (const int scale : {1, 2, 3}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        const std::vector<Color4B> whole = paint("whole", scale);
        const std::vector<Color4B> atlas = paint("atlas", scale);
        // Fatal, because the loop below indexes both lists by the size of the first.
        ASSERT_EQ(whole.size(), atlas.size());
        int differing = 0;
        for (std::size_t i = 0; i < whole.size(); ++i) {
            // Differences are counted and checked once; a check for each pixel could print up to
            // 360 * 240 = 86,400 failures at scale 3.
            differing += whole[i] == atlas[i] ? 0 : 1;
        }
        EXPECT_EQ(differing, 0);
        // The frames did draw: the backdrop is not all there is.
        EXPECT_NE(std::count(whole.begin(), whole.end(), Color4B(90, 100, 110, 255)),
                  static_cast<std::ptrdiff_t>(whole.size()));
    }
}

}  // namespace
}  // namespace engine
