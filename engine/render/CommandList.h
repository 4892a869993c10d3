// The draw commands one frame's visit produces, in painting order, for a backend to execute.
#pragma once

#include "engine/base/Types.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace engine {

// Every drawable command covers the rectangle (0, 0, size) of its node's space, placed in the world by
// `transform` (node space → world points, y up). `corners()` gives the four world vertices in the
// order bottom-left, bottom-right, top-right, top-left. Colours already include the cascaded opacity.

struct TexturedQuadCommand {
    TexturePtr texture;
    Rect sourceRect;  // in texture pixels, origin top-left of the image (y down), as image files store them
    Size size;
    AffineTransform transform;
    Color4B color;    // tint (multiplied with the texels) and opacity
    std::array<Vec2, 4> corners() const;
};

struct SolidQuadCommand {
    Size size;
    AffineTransform transform;
    Color4B color;
    std::array<Vec2, 4> corners() const;
};

struct GradientQuadCommand {
    Size size;
    AffineTransform transform;
    // One colour per corner, in the same order as corners().
    std::array<Color4B, 4> colors;
    std::array<Vec2, 4> corners() const;
};

struct TextShadow {
    Color4B color;
    Size offset;  // points, y up
    int blurRadius = 0;
};

struct TextCommand {
    std::shared_ptr<const TextLayout> layout;  // shared with the label: unchanged text is not re-measured
    AffineTransform transform;
    Color4B color;
    std::optional<TextShadow> shadow;  // shadow colour already includes the cascaded opacity
    std::array<Vec2, 4> corners() const;  // of the layout's content size
};

// Sets the clipping rectangle (world points) to exactly `rect` until the matching pop, which restores
// whatever was active before. Nodes that nest clips intersect with `CommandList::currentScissor()` first.
struct ScissorPushCommand {
    Rect rect;
};

struct ScissorPopCommand {};

// Drawing the engine does not know: the backend calls `draw` with its own context (for example its
// SDL_Renderer*) at this point of the painting order.
struct CustomCommand {
    AffineTransform transform;
    std::function<void(void* backendContext, const AffineTransform& transform)> draw;
};

using DrawCommand = std::variant<TexturedQuadCommand, SolidQuadCommand, GradientQuadCommand, TextCommand,
                                 ScissorPushCommand, ScissorPopCommand, CustomCommand>;

class CommandList {
public:
    void clear();

    void add(DrawCommand command);
    void pushScissor(const Rect& worldRect);
    // Pops the innermost scissor; a pop without a push is logged and ignored.
    void popScissor();
    // The clipping rectangle in force at the current point of recording, if any.
    std::optional<Rect> currentScissor() const;

    const std::vector<DrawCommand>& commands() const { return commands_; }
    std::size_t size() const { return commands_.size(); }
    bool empty() const { return commands_.empty(); }
    auto begin() const { return commands_.begin(); }
    auto end() const { return commands_.end(); }

    // Painting-order numbers for the nodes visited while recording (the event dispatcher asks the
    // front-most node first): each call returns the next number, starting at 1 after clear().
    int takeDrawOrder() { return ++drawOrderCounter_; }

private:
    std::vector<DrawCommand> commands_;
    std::vector<Rect> scissorStack_;
    int drawOrderCounter_ = 0;
};

// The four world vertices of (0, 0, size) under `transform`, bottom-left first, counter-clockwise.
std::array<Vec2, 4> quadCorners(const Size& size, const AffineTransform& transform);

}  // namespace engine
