// Reference counting with hand-off to the autorelease pool.
#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

namespace engine {

// Counts start at 1 and release() deletes the object at 0. autorelease() leaves the count
// unchanged and only queues a later release().
Ref::~Ref() = default;

void Ref::retain() { ++referenceCount_; }

void Ref::release() {
    if (referenceCount_ == 0) {
        Log::write("Ref::release on an object without references; ignored");
        return;
    }
    if (--referenceCount_ == 0) {
        // Needs an object made with new; no member may be touched afterwards.
        delete this;
    }
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

}  // namespace engine
