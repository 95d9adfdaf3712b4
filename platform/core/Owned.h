// Sole ownership of one heap object: deleted with its owner, moved never copied. The
// engine's stand-in for std::unique_ptr in headers game code sees, which <memory> would
// make several times heavier to compile.
#pragma once

#include <utility>

namespace pa {

template <class T>
class Owned {
public:
    constexpr Owned() = default;
    // Takes `object`, which must come from new (or be null).
    explicit Owned(T* object) noexcept : object_(object) {}
    Owned(Owned&& other) noexcept : object_(other.release()) {}
    // From an owner of a derived type (any other type fails to compile here).
    template <class U>
    Owned(Owned<U>&& other) noexcept : object_(other.release()) {}
    Owned& operator=(Owned&& other) noexcept {
        reset(other.release());
        return *this;
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    ~Owned() { delete object_; }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }

    // Gives the object up to the caller, who deletes it; the owner is left empty.
    [[nodiscard]] T* release() noexcept {
        T* object = object_;
        object_ = nullptr;
        return object;
    }
    // Deletes the object held (after taking `object`, so that a reset to the object's own
    // member stays sound).
    void reset(T* object = nullptr) noexcept {
        T* old = object_;
        object_ = object;
        delete old;
    }

private:
    T* object_ = nullptr;
};

// A new T built from `args`, owned.
template <class T, class... Args>
Owned<T> makeOwned(Args&&... args) {
    return Owned<T>(new T(std::forward<Args>(args)...));
}

}  // namespace pa
