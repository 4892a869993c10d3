// Intrusive reference counting shared by nodes, actions and other engine objects.
#pragma once

#include <cstdint>

namespace engine {

// An object starts with one reference owned by its creator. `create()` factories hand that reference
// to the autorelease pool, so a fresh object survives until the end of the frame unless something
// (a parent, the action manager, a RefPtr) retains it. Objects are used from the main thread only.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Deletes the object when the last reference goes. Releasing an object that has no reference
    // left is a bug: it is logged and ignored.
    void release();
    // Hands one reference to the autorelease pool, which releases it when it is next drained.
    Ref* autorelease();

    std::uint32_t getReferenceCount() const { return referenceCount_; }

protected:
    Ref() = default;

private:
    std::uint32_t referenceCount_ = 1;
};

}  // namespace engine
