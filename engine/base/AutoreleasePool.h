// The pool that holds freshly created objects until the end of the frame.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// The director drains the pool once at the end of every frame; objects that nothing retained by then
// are deleted. Main thread only.
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();

    // Takes over one reference of `object` (an object may be added several times, once per reference).
    void addObject(Ref* object);
    // Releases every held reference. Objects autoreleased while draining are kept for the next drain.
    void clear();

    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    AutoreleasePool() = default;

    std::vector<Ref*> objects_;
};

}  // namespace engine
