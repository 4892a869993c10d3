// Frame comparison and the idle test of the desktop loop.
#include "engine/backends/sdl2/FramePacer.h"

#include <algorithm>
#include <type_traits>
#include <variant>

#include "engine/actions/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace engine {
namespace {

// Compares each frame's draw commands with the last remembered ones to tell whether the picture
// changed, and uses that result when judging whether the loop may rest. Comparison goes command by
// command, in order, and by exact values. frameChanged has to run before isIdle for a frame,
// because isIdle reads the result it stored.
bool sameShadow(const std::optional<TextShadow>& a, const std::optional<TextShadow>& b) {
    if (a.has_value() != b.has_value()) {
        return false;
    }
    // Presence is equal by now, so an empty a means both are empty and neither is dereferenced.
    return !a || (a->color == b->color && a->offset == b->offset && a->blurRadius == b->blurRadius);
}

bool sameCommand(const DrawCommand& a, const DrawCommand& b) {
    // Equal indices mean both hold the same alternative, so the std::get below cannot throw.
    if (a.index() != b.index()) {
        return false;
    }
    return std::visit(
        [&b](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            const T& y = std::get<T>(b);
            if constexpr (std::is_same_v<T, TexturedQuadCommand>) {
                return x.texture == y.texture && x.sourceRect == y.sourceRect && x.size == y.size &&
                       x.transform == y.transform && x.color == y.color;
            } else if constexpr (std::is_same_v<T, SolidQuadCommand>) {
                return x.size == y.size && x.transform == y.transform && x.color == y.color;
            } else if constexpr (std::is_same_v<T, GradientQuadCommand>) {
                return x.size == y.size && x.transform == y.transform && x.colors == y.colors;
            } else if constexpr (std::is_same_v<T, TextCommand>) {
                // Labels keep their layout object while their text stays the same.
                return x.layout == y.layout && x.transform == y.transform && x.color == y.color &&
                       sameShadow(x.shadow, y.shadow);
            } else if constexpr (std::is_same_v<T, ScissorPushCommand>) {
                return x.rect == y.rect;
            } else if constexpr (std::is_same_v<T, ScissorPopCommand>) {
                return true;
            } else {
                // Command types without a branch above count as different, so a frame containing
                // one is repainted each time.
                return false;
            }
        },
        a);
}

}  // namespace

bool FramePacer::samePicture(const CommandList& a, const CommandList& b) {
    // The form with both end iterators also compares lengths, so a list that is merely the
    // beginning of the other is not equal.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), sameCommand);
}

bool FramePacer::frameChanged(const CommandList& commands) {
    lastChanged_ = !haveLast_ || !samePicture(commands, last_);
    // An equal list needs no copy, since last_ already describes the same picture.
    if (lastChanged_) {
        last_ = commands;
        haveLast_ = true;
    }
    return lastChanged_;
}

bool FramePacer::isIdle(const Director& director) const {
    // lastChanged_ starts out true, so the loop is not idle before a first frame has been
    // compared.
    if (lastChanged_ || director.getActionManager()->getNumberOfRunningActions() > 0 ||
        director.getScheduler()->getTimerCount() > 0) {
        return false;
    }
    // Reached only when the engine itself is quiet; the first check that answers true ends the
    // search, and having no checks counts as idle.
    return std::none_of(busyChecks_.begin(), busyChecks_.end(), [](const auto& check) { return check(); });
}

}  // namespace engine
