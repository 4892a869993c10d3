// The screenshot entry point shared by the window and the headless runner's screenshot command.
#include "engine/backends/sdl2/Screenshot.h"

#include <cmath>

#include "engine/backends/sdl2/SdlCommandRenderer.h"
#include "engine/backends/sdl2/SoftwareCanvas.h"
#include "engine/scene/Director.h"

namespace engine {

// Builds the world-to-pixel transform by sending the origin and two unit points through the
// director, then uses it to paint commands onto an off-screen canvas saved as PNG. The differences
// from the origin give the axes, which holds as long as the director's mapping is affine.
AffineTransform worldToOutput(const Director& director, const Size& outputPixels) {
    const Vec2 origin = director.worldToFramePixel(Vec2(0, 0));
    const Vec2 unitX = director.worldToFramePixel(Vec2(1, 0)) - origin;
    const Vec2 unitY = director.worldToFramePixel(Vec2(0, 1)) - origin;
    const Size frame = director.getFrameSize();
    // A 640-wide frame on a 320-wide output gives 0.5; an empty frame leaves the scale at 1.
    const float sx = frame.width > 0 ? outputPixels.width / frame.width : 1.0f;
    const float sy = frame.height > 0 ? outputPixels.height / frame.height : 1.0f;
    return {unitX.x * sx, unitX.y * sy, unitY.x * sx, unitY.y * sy, origin.x * sx, origin.y * sy};
}

bool saveScreenshot(const CommandList& commands, Size frame, const std::string& path) {
    SoftwareCanvas canvas(static_cast<int>(std::lround(frame.width)), static_cast<int>(std::lround(frame.height)));
    if (!canvas.isValid()) {
        return false;
    }
    // Taken from the canvas, so the mapping fits its rounded whole-pixel size.
    const Size output(static_cast<float>(canvas.getWidth()), static_cast<float>(canvas.getHeight()));
    canvas.render(commands, worldToOutput(*Director::getInstance(), output));
    return canvas.savePNG(path);
}

}  // namespace engine
