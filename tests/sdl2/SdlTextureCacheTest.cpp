// Renderer copies of engine textures: a window's renderer keeps the only copy of an image, and an
// image whose pixels went is decoded again when another renderer needs it.
#include "engine/backends/sdl2/SdlTextureCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/platform/FileUtils.h"
#include "engine/scene/TextureCache.h"
#include "tests/engine/EngineTestFixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class SdlTextureCacheTest : public fixtures::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir_ = fs::temp_directory_path() / ("qel_sdl_textures_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(image, nullptr, SDL_MapRGBA(image->format, 10, 200, 30, 255));
        IMG_SavePNG(image, (dir_ / "green.png").string().c_str());
        SDL_FreeSurface(image);
        FileUtils::getInstance().setAssetRoot(dir_.string());
        target_ = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = SDL_CreateSoftwareRenderer(target_);
    }
    void TearDown() override {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(target_);
        EngineTest::TearDown();
        fs::remove_all(dir_);
    }

    // A texture of the image file, decoded.
    static TexturePtr loaded() {
        TexturePtr texture = TextureCache::getInstance().addImage("green.png");
        TextureCache::getInstance().completeLoads();
        return texture;
    }

    fs::path dir_;
    SDL_Surface* target_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

TEST_F(SdlTextureCacheTest, AWindowsRendererKeepsTheOnlyCopyAndAnotherGetsThePixelsDecodedAgain) {
    const TexturePtr texture = loaded();
    ASSERT_TRUE(texture->isReady());
    SdlTextureCache window(renderer_, SdlTextureCache::EnginePixels::Release);
    window.beginFrame();
    EXPECT_NE(window.get(texture), nullptr);
    EXPECT_EQ(texture->getPixels(), nullptr) << "the engine's copy goes once the window has its own";
    EXPECT_TRUE(texture->isReady());
    EXPECT_EQ(window.bytes(), 8u * 4 * 4);

    // A canvas made afterwards has nothing to copy: it asks for the pixels again, draws nothing meanwhile.
    SdlTextureCache canvas(renderer_, SdlTextureCache::EnginePixels::Keep);
    canvas.beginFrame();
    EXPECT_EQ(canvas.get(texture), nullptr);
    EXPECT_TRUE(canvas.missedPixels());
    TextureCache::getInstance().completeLoads();
    ASSERT_NE(texture->getPixels(), nullptr);
    canvas.beginFrame();
    EXPECT_NE(canvas.get(texture), nullptr);
    EXPECT_FALSE(canvas.missedPixels());
    EXPECT_NE(texture->getPixels(), nullptr) << "a canvas leaves the engine's copy";
}

}  // namespace
}  // namespace engine
