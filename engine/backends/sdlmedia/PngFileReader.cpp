// libpng's sequential reader, its errors turned into a returned reason.
#include "engine/backends/sdlmedia/PngFileReader.h"

#include <png.h>

#include <array>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

namespace engine {

namespace {

// Turns a PNG file into RGBA pixels of four bytes each. read opens the file and owns the libpng
// structs, while decodeInto makes the decoding calls, the two sharing one Reading. A libpng error
// goes through reportError, which stores the message there and jumps back into decodeInto, so read
// sees an ordinary false, frees the structs and passes the reason on.
constexpr png_uint_32 kLargestSide = 16384;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// What a read leaves behind; it lives in the caller of decodeInto(), so a longjmp out of libpng
// finds it as it was last written.
struct Reading {
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::string error;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    std::vector<png_bytep> rows;
};

void reportError(png_structp png, png_const_charp message) {
    // The text is copied before the jump because libpng may have built it in a stack buffer that
    // the jump abandons. libpng requires that this handler never return.
    static_cast<Reading*>(png_get_error_ptr(png))->error = message;
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp /*png*/, png_const_charp /*message*/) {}

// The decode itself; false with reading.error set when libpng gave up. Holds no object with a
// destructor of its own, so nothing is skipped when libpng jumps back here.
bool decodeInto(Reading& reading) {
    // setjmp gives 0 when first called and 1 when reportError jumps back here, so it must run
    // before any of the libpng calls below can fail.
    if (setjmp(png_jmpbuf(reading.png)) != 0) {
        return false;
    }
    png_structp png = reading.png;
    png_infop info = reading.info;
    png_init_io(png, reading.file);
    png_set_user_limits(png, kLargestSide, kLargestSide);
#ifdef PNG_IGNORE_ADLER32
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    png_read_info(png, info);
    const int colour = png_get_color_type(png, info);
    png_set_expand(png);
    png_set_strip_16(png);
    if ((colour & PNG_COLOR_MASK_COLOR) == 0) {
        png_set_gray_to_rgb(png);
    }
    // png_set_expand already makes alpha out of a tRNS chunk, so opaque alpha is added only where
    // the file has neither that nor an alpha channel: an RGB pixel 10, 20, 30 becomes 10, 20, 30,
    // 255.
    if ((colour & PNG_COLOR_MASK_ALPHA) == 0 && png_get_valid(png, info, PNG_INFO_tRNS) == 0) {
        png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    }
    png_read_update_info(png, info);
    reading.width = static_cast<int>(png_get_image_width(png, info));
    reading.height = static_cast<int>(png_get_image_height(png, info));
    const std::size_t rowBytes = static_cast<std::size_t>(reading.width) * 4;
    if (png_get_rowbytes(png, info) != rowBytes) {
        reading.error = "unexpected row layout after conversion to RGBA";
        return false;
    }
    reading.pixels.resize(rowBytes * static_cast<std::size_t>(reading.height));
    reading.rows.resize(static_cast<std::size_t>(reading.height));
    for (std::size_t y = 0; y < reading.rows.size(); ++y) {
        // For a picture 3 wide and 2 high rowBytes is 12, so the rows start at bytes 0 and 12 of
        // the 24. Resizing pixels after this could leave the pointers dangling.
        reading.rows[y] = reading.pixels.data() + y * rowBytes;
    }
    png_read_image(png, reading.rows.data());
    png_read_end(png, nullptr);
    return true;
}

}  // namespace

bool PngFileReader::isPng(const std::string& path) {
    const File file(std::fopen(path.c_str(), "rb"));
    std::array<png_byte, 8> signature{};
    return file && std::fread(signature.data(), 1, signature.size(), file.get()) == signature.size() &&
           png_sig_cmp(signature.data(), 0, signature.size()) == 0;
}

std::optional<Image> PngFileReader::read(const std::string& path, std::string& error) {
    const File file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        error = "cannot open the file";
        return std::nullopt;
    }
    Reading reading;
    reading.file = file.get();
    reading.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reading, reportError, ignoreWarning);
    reading.info = reading.png != nullptr ? png_create_info_struct(reading.png) : nullptr;
    if (reading.info == nullptr) {
        // Reached with png null or with only info null; libpng's destroy call accepts both.
        png_destroy_read_struct(&reading.png, nullptr, nullptr);
        error = "out of memory";
        return std::nullopt;
    }
    const bool decoded = decodeInto(reading);
    png_destroy_read_struct(&reading.png, &reading.info, nullptr);
    if (!decoded) {
        error = reading.error;
        return std::nullopt;
    }
    Image image(reading.width, reading.height, std::move(reading.pixels));
    if (image.empty()) {
        error = "the picture has no pixels";
        return std::nullopt;
    }
    return image;
}

}  // namespace engine
