// A reference a script keeps to a scene object or to one of its components (a label, a
// joystick). Fields of this type are registered with the script's binder, so scene files,
// spawning and dumps can set and follow them. An empty reference reads as false.
#pragma once

#include <cstddef>

namespace pa {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target) {}
    Ref(T& target) : target_(&target) {}

    // The target, or nullptr for an empty reference.
    T* get() const { return target_; }
    T* operator->() const { return target_; }
    T& operator*() const { return *target_; }
    explicit operator bool() const { return target_ != nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.target_ == b.target_; }

private:
    T* target_ = nullptr;
};

// Null-safe showing and hiding of an optional reference.
template <class T>
void showIf(const Ref<T>& r) {
    if (r) r->show();
}
template <class T>
void hideIf(const Ref<T>& r) {
    if (r) r->hide();
}

}  // namespace pa
