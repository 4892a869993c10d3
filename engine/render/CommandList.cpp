// Recording of draw commands and the clipping stack seen while recording.
#include "engine/render/CommandList.h"

#include "engine/base/Log.h"

namespace engine {

// Records a frame's drawing as one flat list of commands, while a separate stack tells the
// recording code which clip is in force now. pushScissor() and popScissor() change list and stack
// together; a scissor command passed to add() would reach only the list. clear() empties both and
// restarts the draw-order numbers.
std::array<Vec2, 4> quadCorners(const Size& size, const AffineTransform& transform) {
    return {transform.apply(Vec2(0.0f, 0.0f)), transform.apply(Vec2(size.width, 0.0f)),
            transform.apply(Vec2(size.width, size.height)), transform.apply(Vec2(0.0f, size.height))};
}

std::array<Vec2, 4> TexturedQuadCommand::corners() const { return quadCorners(size, transform); }
std::array<Vec2, 4> SolidQuadCommand::corners() const { return quadCorners(size, transform); }
std::array<Vec2, 4> GradientQuadCommand::corners() const { return quadCorners(size, transform); }

std::array<Vec2, 4> TextCommand::corners() const {
    // Without a layout the size is zero, so all four corners fall on the transformed origin.
    return quadCorners(layout ? layout->contentSize : Size::ZERO, transform);
}

void CommandList::clear() {
    commands_.clear();
    scissorStack_.clear();
    drawOrderCounter_ = 0;
}

void CommandList::add(DrawCommand command) { commands_.push_back(std::move(command)); }

void CommandList::pushScissor(const Rect& worldRect) {
    scissorStack_.push_back(worldRect);
    commands_.emplace_back(ScissorPushCommand{worldRect});
}

void CommandList::popScissor() {
    // Returning before the append also keeps an unmatched pop out of the recorded commands.
    if (scissorStack_.empty()) {
        Log::write("CommandList: scissor pop without a matching push; ignored");
        return;
    }
    scissorStack_.pop_back();
    commands_.emplace_back(ScissorPopCommand{});
}

std::optional<Rect> CommandList::currentScissor() const {
    if (scissorStack_.empty()) {
        return std::nullopt;
    }
    return scissorStack_.back();
}

}  // namespace engine
