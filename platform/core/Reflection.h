// Script fields and methods registered by name, one table beside each class:
//
//   void burgerPlayer::bind(ScriptBinder<burgerPlayer>& b) {
//       b.field("began", &burgerPlayer::began);
//       b.method("begin", &burgerPlayer::begin);
//   }
//
// Scene files, timers, buttons, dumps and the console reach scripts only through these
// names; an unknown name is an error where it is used. Registered fields are also how the
// engine knows which objects game code can still reach (Scene::reclaim).
//
// Field kinds are the plain values, references to objects and templates, a list of object
// references, and two generic kinds keyed by type: a reference to a component (any type
// derived from Component, found on the named object by its type id) and an asset (any
// type derived from Asset, found in the scene's assets by type id and name).
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Script.h"

namespace pa {

class FieldValue;
class GameObject;
class RefList;
class ScriptType;
class Template;

enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Vec3,
    Object,
    Template,
    // A reference to a component of the type FieldInfo::typeId names.
    Component,
    // An asset of the type FieldInfo::typeId names.
    Asset,
    // A list of object references.
    ObjectList,
};

// "bool", "object reference", ...; the component and asset kinds read as the generic
// "component reference" and "asset" (the scene's component table names each type).
const char* fieldKindName(FieldKind kind);

// The bytes of a data member pointer, kept so that plain function pointers can reach the
// member without a closure.
using MemberKey = std::array<unsigned char, 2 * sizeof(void*)>;

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Bool;
    // Component and asset kinds: componentTypeId / assetTypeId of the type held.
    int typeId = -1;

    // The field's value in `s` (FieldValue.h has the whole type).
    FieldValue get(const Script& s) const;
    // Returns false when the value does not fit (a component of another type).
    bool set(Script& s, const FieldValue& value) const { return set_(s, *this, value); }
    // Calls `visit` for each object the field refers to now (reference kinds only).
    void visitObjects(const Script& s, ObjectVisitor visit, void* context) const {
        if (objects_) objects_(s, *this, visit, context);
    }
    // For a list that shares its storage with copies (RefList), that storage: the same for
    // every field holding a copy, so a reader may visit it once. Otherwise nullptr.
    const void* sharedStorage(const Script& s) const {
        return storage_ ? storage_(s, *this) : nullptr;
    }

    // How the binder reaches the member.
    void (*get_)(const Script&, const FieldInfo&, FieldValue& out) = nullptr;
    bool (*set_)(Script&, const FieldInfo&, const FieldValue&) = nullptr;
    void (*objects_)(const Script&, const FieldInfo&, ObjectVisitor, void*) = nullptr;
    const void* (*storage_)(const Script&, const FieldInfo&) = nullptr;
    MemberKey member{};
    // Place in a numbered row (fieldRow).
    std::size_t index = 0;
};

struct MethodInfo {
    std::string name;
    // The member pointer it was registered from, for timers named in code.
    MethodKey key{};
    void (*thunk)(Script&, const MethodKey&) = nullptr;

    void call(Script& s) const { thunk(s, key); }
};

namespace detail {

void addField(ScriptType& type, FieldInfo&& field);
void addMethod(ScriptType& type, MethodInfo&& method);

// A value of travelling type P into and out of a FieldValue, for the binder's accessors:
// defined beside FieldValue (Reflection.cpp) for the types the field kinds travel as.
// `valueIn` gives nullptr when the value holds another type.
template <class P>
void putValue(FieldValue& out, P value);
template <class P>
const P* valueIn(const FieldValue& value);

template <class M>
inline constexpr bool kAlwaysFalse = false;

template <class M>
struct IsRefList : std::false_type {};
template <>
struct IsRefList<std::vector<Ref<GameObject>>> : std::true_type {};
template <>
struct IsRefList<RefList> : std::true_type {};

// How a member travels: a Ref<X> as its X*, a list of references as plain pointers.
template <class M>
struct Travel {
    using type = M;
};
template <class X>
struct Travel<Ref<X>> {
    using type = X*;
};
template <>
struct Travel<std::vector<Ref<GameObject>>> {
    using type = std::vector<GameObject*>;
};
template <>
struct Travel<RefList> {
    using type = std::vector<GameObject*>;
};
template <class M>
using TravelT = typename Travel<M>::type;

// Pointers to a component or asset type; templates and objects are their own kinds (and a
// template may be incomplete where a script binds its fields).
template <class P>
using Pointee = std::remove_cv_t<std::remove_pointer_t<P>>;
template <class P>
constexpr bool kOwnKindPointer =
    std::is_same_v<Pointee<P>, Template> || std::is_same_v<Pointee<P>, GameObject>;
template <class P>
constexpr bool kComponentPointer =
    std::conjunction_v<std::is_pointer<P>, std::bool_constant<!kOwnKindPointer<P>>,
                       std::negation<std::is_const<std::remove_pointer_t<P>>>,
                       std::is_base_of<Component, Pointee<P>>>;
template <class P>
constexpr bool kAssetPointer =
    std::conjunction_v<std::is_pointer<P>, std::bool_constant<!kOwnKindPointer<P>>,
                       std::is_const<std::remove_pointer_t<P>>, std::is_base_of<Asset, Pointee<P>>>;

// The field kind of a member's travelling type; any other type is a compile error at
// the binding.
template <class P>
constexpr FieldKind fieldKindOf() {
    if constexpr (std::is_same_v<P, bool>)
        return FieldKind::Bool;
    else if constexpr (std::is_same_v<P, int>)
        return FieldKind::Int;
    else if constexpr (std::is_same_v<P, float>)
        return FieldKind::Float;
    else if constexpr (std::is_same_v<P, std::string>)
        return FieldKind::String;
    else if constexpr (std::is_same_v<P, Vec3>)
        return FieldKind::Vec3;
    else if constexpr (std::is_same_v<P, GameObject*>)
        return FieldKind::Object;
    else if constexpr (std::is_same_v<P, const Template*>)
        return FieldKind::Template;
    else if constexpr (std::is_same_v<P, std::vector<GameObject*>>)
        return FieldKind::ObjectList;
    else if constexpr (kComponentPointer<P>)
        return FieldKind::Component;
    else if constexpr (kAssetPointer<P>)
        return FieldKind::Asset;
    else
        static_assert(kAlwaysFalse<P>, "no field kind for this member type");
}

// The member a FieldInfo names in script `s` of class T: `M T::*`, or element `index`
// of `M (T::*)[N]` when N > 0.
template <class T, class M, std::size_t N>
M& memberOf(Script& s, const FieldInfo& f) {
    if constexpr (N == 0) {
        M T::*p;
        std::memcpy(&p, f.member.data(), sizeof(p));
        return static_cast<T&>(s).*p;
    } else {
        M(T::*p)[N];
        std::memcpy(&p, f.member.data(), sizeof(p));
        return (static_cast<T&>(s).*p)[f.index];
    }
}

template <class T, class M, std::size_t N>
void getField(const Script& s, const FieldInfo& f, FieldValue& out) {
    using P = TravelT<M>;
    const M& stored = memberOf<T, M, N>(const_cast<Script&>(s), f);
    if constexpr (IsRefList<M>::value) {
        std::vector<GameObject*> list;
        list.reserve(stored.size());
        for (const Ref<GameObject>& r : stored)
            list.push_back(r.get());
        putValue(out, std::move(list));
    } else {
        P v;
        if constexpr (std::is_same_v<P, M>)
            v = stored;
        else
            v = stored.get();
        if constexpr (kComponentPointer<P>)
            putValue(out, static_cast<Component*>(v));
        else if constexpr (kAssetPointer<P>)
            putValue(out, static_cast<const Asset*>(v));
        else
            putValue(out, v);
    }
}

template <class T, class M, std::size_t N>
bool setField(Script& s, const FieldInfo& f, const FieldValue& value) {
    using P = TravelT<M>;
    M& target = memberOf<T, M, N>(s, f);
    if constexpr (IsRefList<M>::value) {
        const auto* list = valueIn<std::vector<GameObject*>>(value);
        if (!list) return false;
        target.assign(list->begin(), list->end());
        return true;
    } else if constexpr (kComponentPointer<P>) {
        const auto* c = valueIn<Component*>(value);
        if (!c) return false;
        using X = std::remove_pointer_t<P>;
        if (*c && (*c)->typeId() != componentTypeId<X>()) return false;
        target = static_cast<P>(*c);
        return true;
    } else if constexpr (kAssetPointer<P>) {
        const auto* a = valueIn<const Asset*>(value);
        if (!a) return false;
        using X = std::remove_cv_t<std::remove_pointer_t<P>>;
        if (*a && (*a)->typeId() != assetTypeId<X>()) return false;
        target = static_cast<P>(*a);
        return true;
    } else {
        const auto* v = valueIn<P>(value);
        if (!v) return false;
        target = *v;
        return true;
    }
}

template <class T, class M, std::size_t N>
const void* sharedStorageOf(const Script& s, const FieldInfo& f) {
    return memberOf<T, M, N>(const_cast<Script&>(s), f).storage();
}

template <class T, class M, std::size_t N>
void visitField(const Script& s, const FieldInfo& f, ObjectVisitor visit, void* context) {
    const M& stored = memberOf<T, M, N>(const_cast<Script&>(s), f);
    // By id, without resolving: a reclaim filters the ids before it touches any object.
    if constexpr (IsRefList<M>::value) {
        constexpr std::size_t kRun = 256;
        ObjectId run[kRun];
        std::size_t n = 0;
        for (const Ref<GameObject>& r : stored) {
            run[n++] = r.id();
            if (n == kRun) {
                visit(context, run, n);
                n = 0;
            }
        }
        if (n > 0) visit(context, run, n);
    } else {
        ObjectId id;
        if constexpr (std::is_pointer_v<M>)
            id = Ref<std::remove_pointer_t<M>>(stored).id();
        else
            id = stored.id();
        if (!id.isNone()) visit(context, &id, 1);
    }
}

}  // namespace detail

template <class T>
class ScriptBinder {
public:
    explicit ScriptBinder(ScriptType& type) : type_(type) {}

    template <class M>
    void field(std::string name, M T::*member) {
        add<M, 0>(std::move(name), &member, sizeof(member), 0);
    }

    // Names of a numbered row: the prefix and a number counting from `first`
    // (`r4` ... `r13`); with `firstBare`, the first is the prefix alone and the numbers
    // go on from first + 1 (`cake`, `cake2` ... `cake10`).
    struct RowNames {
        int first = 1;
        bool firstBare = false;
    };

    // A numbered row of fields (`egg1` ... `egg10`) kept as an array in code.
    template <class M, std::size_t N>
    void fieldRow(const std::string& prefix, M (T::*member)[N], RowNames names = {}) {
        for (std::size_t i = 0; i < N; ++i) {
            std::string name = (i == 0 && names.firstBare)
                                   ? prefix
                                   : prefix + std::to_string(names.first + static_cast<int>(i));
            add<M, N>(std::move(name), &member, sizeof(member), i);
        }
    }

    void method(std::string name, void (T::*fn)()) {
        MethodInfo m;
        m.name = std::move(name);
        m.key = methodKey(fn);
        m.thunk = [](Script& s, const MethodKey& key) {
            void (T::*p)();
            std::memcpy(&p, key.data(), sizeof(p));
            (static_cast<T&>(s).*p)();
        };
        detail::addMethod(type_, std::move(m));
    }

private:
    template <class M, std::size_t N>
    void add(std::string name, const void* member, std::size_t size, std::size_t index) {
        using P = detail::TravelT<M>;
        static_assert(2 * sizeof(void*) >= sizeof(M T::*), "member pointer wider than a key");
        FieldInfo info;
        info.name = std::move(name);
        info.kind = detail::fieldKindOf<P>();
        if constexpr (detail::kComponentPointer<P>)
            info.typeId = componentTypeId<std::remove_pointer_t<P>>();
        else if constexpr (detail::kAssetPointer<P>)
            info.typeId = assetTypeId<std::remove_cv_t<std::remove_pointer_t<P>>>();
        std::memcpy(info.member.data(), member, size);
        info.index = index;
        info.get_ = &detail::getField<T, M, N>;
        info.set_ = &detail::setField<T, M, N>;
        if constexpr (std::is_same_v<P, GameObject*> || detail::kComponentPointer<P> ||
                      detail::IsRefList<M>::value)
            info.objects_ = &detail::visitField<T, M, N>;
        if constexpr (std::is_same_v<M, RefList>) info.storage_ = &detail::sharedStorageOf<T, M, N>;
        detail::addField(type_, std::move(info));
    }

    ScriptType& type_;
};

}  // namespace pa
