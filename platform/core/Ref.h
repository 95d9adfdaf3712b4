// A reference a script keeps to a scene object or to one of its components (a label, a
// joystick). Fields of this type are registered with the script's binder, so scene files,
// spawning and dumps can set and follow them, and the engine knows what game code can
// still reach.
//
// A Ref is a generation-checked id (ObjectId.h), never a pointer: once its object is gone
// (its scene unloaded, or reclaimed by the engine) it reads as none, so it cannot dangle.
// A component reference names its object and the component's type. An empty reference
// reads as false; two references are equal when they read the same target.
#pragma once

#include <cassert>
#include <cstddef>
#include <type_traits>

#include "platform/core/GameObject.h"
#include "platform/core/ObjectId.h"

namespace pa {

template <class T>
class Ref {
    using Plain = std::remove_const_t<T>;
    static constexpr bool kObject = std::is_same_v<Plain, GameObject>;

public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) id_ = idOf(*target);
    }
    Ref(T& target) : id_(idOf(target)) {}

    // The target, or nullptr for an empty reference or one whose object has gone.
    T* get() const {
        GameObject* o = detail::resolve(id_);
        if constexpr (kObject)
            return o;
        else
            return o ? o->template get<Plain>() : nullptr;
    }
    // The target, which must be there: test the reference (or use get()) first. Debug
    // builds stop at an empty or gone one.
    T* operator->() const {
        T* target = get();
        assert(target && "dereferencing an empty or gone Ref");
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

    // The id of the target's object (none for an empty reference).
    ObjectId id() const { return id_; }
    // A reference to the object `id` names (reads as none once that object has gone).
    static Ref ofId(ObjectId id) requires kObject {
        Ref r;
        r.id_ = id;
        return r;
    }

private:
    static ObjectId idOf(T& target) {
        if constexpr (kObject)
            return target.handle();
        else
            return target.attached() ? target.object().handle() : ObjectId{};
    }

    ObjectId id_;
};

// The world positions of up to kPositionBatch objects named by `refs`, for a walk over a
// long list (a script's list of every pickup lying): `exists[i]` says whether refs[i]
// names an object still there, and `positions[i]` is its position then. The same values
// as refs[i]->position() one by one, but the ids' slots and the objects are asked of
// memory all at once rather than one miss after another.
inline constexpr std::size_t kPositionBatch = 64;
void readPositions(const Ref<GameObject>* refs, std::size_t count, Vec3* positions, bool* exists);

// Null-safe showing and hiding of an optional reference.
template <class T>
void showIf(const Ref<T>& r) {
    if (T* t = r.get()) t->show();
}
template <class T>
void hideIf(const Ref<T>& r) {
    if (T* t = r.get()) t->hide();
}

}  // namespace pa
