// Finding the drawn area of a picture.
#include "tools/artgen/ImageTrim.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace artgen {

// Scans every pixel once and widens a bounding box around those with non-zero alpha, starting from
// an inverted box so that the first drawn pixel sets all four edges and an untouched maxX of -1
// means nothing was drawn.
PixelRect ImageTrim::drawnArea(const unsigned char* argb, int width, int height, int stride, int margin) {
    int minX = width;
    int minY = height;
    int maxX = -1;
    int maxY = -1;
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = argb + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            std::uint32_t pixel = 0;
            std::memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof pixel);
            if ((pixel >> 24) != 0) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    if (maxX < 0) {
        return {0, 0, width, height};
    }
    // Edges are inclusive, hence the + 1 in the sizes. Drawn columns 0 to 4 of 10 with margin 1
    // give 0 to 5, a width of 6.
    minX = std::max(0, minX - margin);
    minY = std::max(0, minY - margin);
    maxX = std::min(width - 1, maxX + margin);
    maxY = std::min(height - 1, maxY + margin);
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

}  // namespace artgen
