// A retaining handle for engine objects kept outside the scene tree.
#pragma once

#include "engine/base/Ref.h"

#include <utility>

namespace engine {

// Holds one reference for as long as it points at the object: a node stored in a member survives
// being removed from its parent. Null is allowed everywhere.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : object_(object) { retainObject(); }  // NOLINT: implicit on purpose, like a raw pointer
    RefPtr(const RefPtr& other) : object_(other.object_) { retainObject(); }
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ~RefPtr() { releaseObject(); }

    RefPtr& operator=(const RefPtr& other) {
        reset(other.object_);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            releaseObject();
            object_ = std::exchange(other.object_, nullptr);
        }
        return *this;
    }
    RefPtr& operator=(T* object) {
        reset(object);
        return *this;
    }

    // Retains the new object before releasing the old one, so resetting to the same object is safe.
    void reset(T* object = nullptr) {
        if (object != nullptr) {
            object->retain();
        }
        releaseObject();
        object_ = object;
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    bool operator==(const RefPtr& other) const { return object_ == other.object_; }
    bool operator==(const T* other) const { return object_ == other; }

private:
    void retainObject() {
        if (object_ != nullptr) {
            object_->retain();
        }
    }
    void releaseObject() {
        if (object_ != nullptr) {
            object_->release();
        }
    }

    T* object_ = nullptr;
};

}  // namespace engine
