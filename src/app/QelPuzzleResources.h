// The two image folders, the design resolution, and which folder a device's frame gets.
#pragma once

#include <string>

#include "engine/base/Types.h"

// A design size and the folder whose images are drawn for it.
struct tagResource {
    engine::Size size;
    std::string directory;
};

inline const tagResource smallResource{{640.0f, 1024.0f}, "SD"};
inline const tagResource largeResource{{1600.0f, 2560.0f}, "HD"};
// Portrait; the small images are drawn for it.
inline const engine::Size designResolutionSize = smallResource.size;

struct QelPuzzleResourceChoice {
    std::string directory;
    float contentScaleFactor = 1.0f;
};

// By the frame height in pixels only: above 1.2 × the design height (1228.8) the large images at
// a content scale of 2.5, otherwise the small ones at 1. A frame exactly 1228.8 high gets the small.
QelPuzzleResourceChoice chooseResourceForFrameHeight(float frameHeight);
