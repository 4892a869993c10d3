// Decides when the desktop loop must paint and when it may sleep, so a still screen costs no CPU.
#pragma once

#include <functional>
#include <vector>

#include "engine/render/CommandList.h"

namespace engine {

class Director;

class FramePacer {
public:
    // Whether `commands` paint a different picture from the frame seen before (always true for the
    // first frame and after invalidate()); remembers them for the next call.
    bool frameChanged(const CommandList& commands);
    // The next frame counts as changed whatever it holds (window exposed, restored, resized).
    void invalidate() { haveLast_ = false; }

    // Extra sources of work the engine cannot see (say, HTTP requests in flight); true = busy.
    void addBusyCheck(std::function<bool()> check) { busyChecks_.push_back(std::move(check)); }

    // True when nothing can change the picture until input or a queued task arrives: the last frame
    // was unchanged, no action runs, no timer is scheduled and no busy check answers true.
    bool isIdle(const Director& director) const;

    // Whether two lists paint the same picture. Custom commands are never taken as equal.
    static bool samePicture(const CommandList& a, const CommandList& b);

private:
    CommandList last_;
    bool haveLast_ = false;
    bool lastChanged_ = true;
    std::vector<std::function<bool()>> busyChecks_;
};

}  // namespace engine
