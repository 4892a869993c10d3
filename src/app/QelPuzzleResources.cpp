// The image folder choice.
#include "src/app/QelPuzzleResources.h"

#include <algorithm>

// Tests the height alone, then takes the smaller of the height and width ratios as the scale; here
// 2560 / 1024 and 1600 / 640 both give 2.5.
QelPuzzleResourceChoice chooseResourceForFrameHeight(float frameHeight) {
    const double threshold = static_cast<double>(designResolutionSize.height) * 1.2;
    if (threshold < static_cast<double>(frameHeight)) {
        const float scale = std::min(largeResource.size.height / designResolutionSize.height,
                                     largeResource.size.width / designResolutionSize.width);
        return {largeResource.directory, scale};
    }
    return {smallResource.directory, 1.0f};
}
