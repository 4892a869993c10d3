// Screenshots of the director's frame, from code and from the headless script runner.
#include "engine/backends/sdl2/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "engine/driver/ScreenshotCommand.h"
#include "engine/driver/ScriptRunner.h"
#include "engine/driver/TestDriver.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "tests/engine/EngineTestFixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A 320 × 512 frame over a 640 × 1024 design (two points a pixel) with a red 100 × 100 square at
// world (100, 100), that is frame pixels x 50..100, y 412..462.
class ScreenshotTest : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The frame is half the design on both axes (320 / 640 and 512 / 1024), so NoBorder crops
        // nothing and every expected pixel is a world coordinate halved.
        driver_ = std::make_unique<TestDriver>(HeadlessBackend::Options{Size(320, 512), 1.0 / 60.0});
        director()->setDesignResolutionSize(640, 1024, ResolutionPolicy::NoBorder);
        LayerColor* square = LayerColor::create(Color4B(230, 20, 20, 255), 100, 100);
        square->setPosition(100, 100);
        scene()->addChild(square);
        // The process id keeps test processes that run side by side out of each other's directory.
        dir_ = fs::temp_directory_path() / ("qel_shot_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        EngineTest::TearDown();
        fs::remove_all(dir_);
    }

    // The pixel of a PNG file, or transparent when unreadable.
    static Color4B pixelOf(const std::string& path, int x, int y, Size* size = nullptr) {
        // On a failed load the function returns before it touches `size`.
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (loaded == nullptr) {
            return Color4B::TRANSPARENT;
        }
        // RGBA32 means the bytes lie as red, green, blue, alpha on any host, so the four bytes at
        // p can be read directly whatever format the PNG loaded as.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        // Rows are `pitch` bytes apart, which may be more than w * 4. The coordinates are not
        // checked, so callers must ask for a pixel inside the picture.
        const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
        // Copied out here because p points into `rgba`, which is freed before the return.
        const Color4B color{p[0], p[1], p[2], p[3]};
        if (size != nullptr) {
            *size = Size(static_cast<float>(rgba->w), static_cast<float>(rgba->h));
        }
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(loaded);
        return color;
    }

    std::unique_ptr<TestDriver> driver_;
    fs::path dir_;
};

TEST_F(ScreenshotTest, PictureMapsTheWorldAsTheDirectorMapsItOntoTheFrame) {
    // One frame has to be drawn first: the command list it leaves in the director is what gets
    // saved.
    driver_->advanceFrames(1);
    const std::string path = (dir_ / "frame.png").string();
    ASSERT_TRUE(saveScreenshot(Director::getInstance()->getCommandList(), Size(320, 512), path));
    Size size;
    // The square's centre is world (150, 150): x is 150 / 2 = 75, and y, counted from the top, is
    // 512 - 75 = 437.
    EXPECT_EQ(pixelOf(path, 75, 437, &size), Color4B(230, 20, 20, 255));
    EXPECT_EQ(size, Size(320, 512));
    // Two pixels left of the square's edge at x 50; the next check is two pixels above its top at
    // y 412. Both find opaque black, so a shifted or flipped square fails.
    EXPECT_EQ(pixelOf(path, 48, 437), Color4B(0, 0, 0, 255));
    EXPECT_EQ(pixelOf(path, 75, 410), Color4B(0, 0, 0, 255));

    // Twice the frame: the same picture at twice the pixels.
    ASSERT_TRUE(saveScreenshot(Director::getInstance()->getCommandList(), Size(640, 1024), path));
    // Now one point is one pixel: the centre is at x 150, y 1024 - 150 = 874, and x 96 lies just
    // left of the edge at 100.
    EXPECT_EQ(pixelOf(path, 150, 874), Color4B(230, 20, 20, 255));
    EXPECT_EQ(pixelOf(path, 96, 874), Color4B(0, 0, 0, 255));
}

TEST_F(ScreenshotTest, ScriptCommandPhotographsTheLastFrame) {
    const std::string path = (dir_ / "scripted.png").string();
    struct Case {
        std::string script;
        int status;
    };
    // The first script draws a frame and saves it. The others must end as script errors: one names
    // no file, the other a directory that was never created.
    const Case cases[] = {
        {"frames 1\nscreenshot " + path + "\n", ScriptRunner::kExitOk},
        {"screenshot\n", ScriptRunner::kExitScriptError},
        {"screenshot " + (dir_ / "no-such-dir" / "x.png").string() + "\n", ScriptRunner::kExitScriptError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        std::ostringstream out;
        std::ostringstream err;
        // Each case gets its own runner, so the command is registered anew each time; the driver
        // is shared by all of them.
        ScriptRunner runner(*driver_, out, err);
        registerScreenshotCommand(runner);
        std::istringstream script(c.script);
        EXPECT_EQ(runner.run(script), c.status) << err.str();
    }
    // Checked after all the cases, so the failing scripts must also have left the first picture in
    // place.
    EXPECT_EQ(pixelOf(path, 75, 437), Color4B(230, 20, 20, 255));
}

}  // namespace
}  // namespace engine
