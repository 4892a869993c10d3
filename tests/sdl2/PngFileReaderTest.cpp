// The game's own PNG path: every kind of PNG comes out as SDL2_image's RGBA would, and a damaged or
// oversized file is a reason, not pixels. (Grey with a transparent value is left out: SDL2_image
// gives it colours it does not have, so it is no reference there.)
#include "engine/backends/sdlmedia/PngFileReader.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/backends/sdlmedia/SdlSurfacePixels.h"
#include "tests/support/QelPuzzleTestCaseName.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// An odd width leaves the last byte of a packed row partly used: 7 pixels take 14 bits at depth 2
// and 28 bits at depth 4, so the reader has to handle padding at the row's end.
constexpr png_uint_32 kWidth = 7;
constexpr png_uint_32 kHeight = 5;

struct PngKind {
    const char* name;
    int colourType;
    int bitDepth;
    int interlace;
    bool transparentKey;  // a tRNS chunk: one grey or colour value, or the palette's alphas
};

class PngFileReaderTest : public ::testing::TestWithParam<PngKind> {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time from writing to, or
        // removing, each other's pictures.
        dir_ = fs::temp_directory_path() / ("qel_png_reader_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A picture of distinct values in every channel, written with libpng in the kind asked for.
    static void writePicture(const std::string& path, const PngKind& kind, png_uint_32 width = kWidth) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        // A failed ASSERT returns from this helper only, not from the calling test, which then
        // goes on without a file and fails at its own checks.
        ASSERT_NE(file, nullptr);
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        png_init_io(png, file);
        // The header comes first: the channel count and row size asked for below are derived from
        // it, as is the meaning of the palette and transparency chunks.
        png_set_IHDR(png, info, width, kHeight, kind.bitDepth, kind.colourType, kind.interlace,
                     PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
        std::vector<png_color> palette;
        std::vector<png_byte> paletteAlpha;
        if (kind.colourType == PNG_COLOR_TYPE_PALETTE) {
            // Sixteen entries are all that a 4-bit index can address. Entry 1 is (16, 246, 5) with
            // alpha 17, and entry 15 is (240, 120, 75) with alpha 255, so the alphas run from
            // clear to opaque.
            for (int i = 0; i < 16; ++i) {
                palette.push_back({static_cast<png_byte>(i * 16), static_cast<png_byte>(255 - i * 9),
                                   static_cast<png_byte>(i * 5)});
                paletteAlpha.push_back(static_cast<png_byte>(i * 17));
            }
            png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
        }
        if (kind.transparentKey) {
            png_color_16 key{};
            key.gray = key.red = 3;
            key.green = key.blue = 0;
            // The chunk has two forms: a palette picture passes one alpha for each entry and no
            // key, any other kind passes a single key colour and no alphas.
            png_set_tRNS(png, info, paletteAlpha.empty() ? nullptr : paletteAlpha.data(),
                         static_cast<int>(paletteAlpha.size()), paletteAlpha.empty() ? &key : nullptr);
        }
        const int channels = png_get_channels(png, info);
        const std::size_t sampleBytes = kind.bitDepth == 16 ? 2 : 1;
        const std::size_t rowBytes = png_get_rowbytes(png, info);
        std::vector<png_byte> pixels(rowBytes * kHeight);
        for (std::size_t y = 0; y < kHeight; ++y) {
            for (std::size_t x = 0; x < width; ++x) {
                for (int c = 0; c < channels; ++c) {
                    // Stays within 0 to 15, so it is a valid index into the palette. For the pixel
                    // at x = 1, y = 0 the channels get 5, 11, 1 and 7, so swapped channels or
                    // shifted pixels show up in the comparison.
                    const unsigned value = static_cast<unsigned>((x * 37 + y * 11 + static_cast<unsigned>(c) * 70) % 16);
                    png_byte* at = pixels.data() + y * rowBytes;
                    if (kind.bitDepth < 8) {  // palette indices or grey levels, packed high bits first
                        const std::size_t bit = x * static_cast<std::size_t>(kind.bitDepth);
                        // At depth 2, pixel 5 starts at bit 10: byte 1, shifted left by 8 - 2 - 2
                        // = 4. Only the low bits of the value are kept, and since the samples are
                        // merged with OR the buffer has to start at zero.
                        at[bit / 8] |= static_cast<png_byte>((value & ((1u << kind.bitDepth) - 1))
                                                             << (8 - kind.bitDepth - bit % 8));
                    } else {
                        at += (x * channels + static_cast<std::size_t>(c)) * sampleBytes;
                        // PNG stores 16-bit samples with the high byte first, so this is the high
                        // byte at depth 16 and the whole sample at depth 8. The low byte below is
                        // non-zero for most values, so the reduction to 8 bits is tested as well.
                        at[0] = static_cast<png_byte>(value * 16 + 3);
                        if (sampleBytes == 2) {
                            at[1] = static_cast<png_byte>(value * 7);
                        }
                    }
                }
            }
        }
        std::vector<png_bytep> rows;
        for (std::size_t y = 0; y < kHeight; ++y) {
            // These point into the pixel buffer, which must not be resized before the picture has
            // been written.
            rows.push_back(pixels.data() + y * rowBytes);
        }
        png_set_rows(png, info, rows.data());
        png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
        png_destroy_write_struct(&png, &info);
        // Closing flushes the buffered bytes; only then can the readers open a complete file.
        std::fclose(file);
    }

    fs::path dir_;
};

// The same file goes through both decoders and the pixel bytes must match exactly. The picture is
// asserted before use because an empty optional must not be dereferenced.
TEST_P(PngFileReaderTest, DecodesAsSdlImageDoes) {
    const std::string path = (dir_ / "picture.png").string();
    writePicture(path, GetParam());
    ASSERT_TRUE(PngFileReader::isPng(path));
    std::string error;
    const std::optional<Image> read = PngFileReader::read(path, error);
    ASSERT_TRUE(read.has_value()) << error;
    const std::optional<Image> reference = SdlSurfacePixels::takeImage(IMG_Load(path.c_str()), error);
    ASSERT_TRUE(reference.has_value()) << error;
    EXPECT_EQ(read->getWidth(), static_cast<int>(kWidth));
    EXPECT_EQ(read->getHeight(), static_cast<int>(kHeight));
    EXPECT_EQ(read->getPixels(), reference->getPixels());
}

// The kinds cover what has to be turned into 8-bit RGBA in different ways: 16-bit samples,
// interlaced rows, missing alpha, grey, packed levels and palette indices.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PngFileReaderTest,
    ::testing::Values(PngKind{"Rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_NONE, false},
                      PngKind{"Rgba16", PNG_COLOR_TYPE_RGB_ALPHA, 16, PNG_INTERLACE_NONE, false},
                      PngKind{"RgbaInterlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_ADAM7, false},
                      PngKind{"Rgb", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE, false},
                      PngKind{"RgbWithKey", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE, true},
                      PngKind{"Grey", PNG_COLOR_TYPE_GRAY, 8, PNG_INTERLACE_NONE, false},
                      PngKind{"Grey2", PNG_COLOR_TYPE_GRAY, 2, PNG_INTERLACE_NONE, false},
                      PngKind{"GreyAlpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, PNG_INTERLACE_NONE, false},
                      PngKind{"Palette4WithAlphas", PNG_COLOR_TYPE_PALETTE, 4, PNG_INTERLACE_NONE, true}),
    QelPuzzleTestCaseName());

// Borrows the temporary directory and writePicture() from the parameterised fixture. Its test is a
// TEST_F and gets no parameter, so GetParam() must not be called in it.
class PngFileReaderRefusalTest : public PngFileReaderTest {};

TEST_F(PngFileReaderRefusalTest, DamagedOversizedAndOtherFilesGiveAReason) {
    const PngKind rgba{"Rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_NONE, false};
    const std::string whole = (dir_ / "whole.png").string();
    writePicture(whole, rgba);
    const std::string truncated = (dir_ / "truncated.png").string();
    fs::copy_file(whole, truncated);
    // Half the file keeps the PNG signature but loses picture data, so it is recognised as a PNG
    // and still cannot be read.
    fs::resize_file(truncated, fs::file_size(whole) / 2);
    const std::string wide = (dir_ / "wide.png").string();
    // A well-formed file of 16385 by 5 pixels, refused for its width and not for any damage.
    writePicture(wide, rgba, 16385);
    const std::string text = (dir_ / "text.png").string();
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // it is read.
    std::ofstream(text) << "not a picture";

    for (const std::string& path : {truncated, wide, text, (dir_ / "missing.png").string()}) {
        // A new string for each path, so a reason left from the previous file cannot pass for this
        // one's.
        std::string error;
        EXPECT_FALSE(PngFileReader::read(path, error).has_value()) << path;
        EXPECT_FALSE(error.empty()) << path;
    }
    // isPng() tells the kind of file, not whether it can be decoded: the truncated picture still
    // counts. A missing file is simply not a PNG.
    EXPECT_TRUE(PngFileReader::isPng(truncated));
    EXPECT_FALSE(PngFileReader::isPng(text));
    EXPECT_FALSE(PngFileReader::isPng((dir_ / "missing.png").string()));
}

}  // namespace
}  // namespace engine
