// Photographs a frame's command list into a PNG without any display.
#pragma once

#include <string>

#include "engine/base/Types.h"
#include "engine/render/CommandList.h"

namespace engine {

class Director;

// World points to output pixels for a director whose frame is shown at `outputPixels` (the frame
// stretched onto it when the two differ): the mapping the window and the screenshots share.
AffineTransform worldToOutput(const Director& director, const Size& outputPixels);

// Paints `commands` at `frame` pixels with the software renderer and the window's drawing code,
// mapping the world as the director maps it onto its frame (stretched when `frame` differs from
// the director's frame size). Returns false (logged) when the picture cannot be made or written.
bool saveScreenshot(const CommandList& commands, Size frame, const std::string& path);

}  // namespace engine
