// Writes real PNG files of given sizes into a per-test asset folder (per process too: ctest runs the
// tests of one program in parallel processes).
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace engine::fixtures {

class TestImages {
public:
    explicit TestImages(const std::string& tag)
        : root_(std::filesystem::temp_directory_path() / ("qel-engine-images-" + tag + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
    }
    ~TestImages() { std::filesystem::remove_all(root_); }
    TestImages(const TestImages&) = delete;
    TestImages& operator=(const TestImages&) = delete;

    std::string root() const { return root_.string(); }

    void write(const std::string& relative, int width, int height) const {
        const std::filesystem::path path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 40, 40, 255));
        EXPECT_EQ(IMG_SavePNG(surface, path.string().c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(surface);
    }

private:
    std::filesystem::path root_;
};

}  // namespace engine::fixtures
