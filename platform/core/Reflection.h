// Script types, fields and methods registered by name, one table beside each class:
//
//   void burgerPlayer::bind(ScriptBinder<burgerPlayer>& b) {
//       b.field("began", &burgerPlayer::began);
//       b.method("begin", &burgerPlayer::begin);
//   }
//
// Scene files, timers, buttons, dumps and the console reach scripts only through these
// names; an unknown name is an error where it is used.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Error.h"
#include "platform/core/Math.h"
#include "platform/core/Script.h"
#include "platform/core/Template.h"

namespace pa {

class GameObject;
class Template;
class UiText;
class UiImage;
class WorldText;
class Joystick;

enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Vec3,
    Object,
    Template,
    Text,       // UiText*
    Image,      // UiImage*
    WorldText,  // WorldText* (3D text in the world)
    Joystick,   // Joystick*
    Material,
    Sprite,
    Animation,  // AnimController*
};

const char* fieldKindName(FieldKind kind);

// One field value. Component references (Text, Image, WorldText, Joystick) travel as
// Component*; the field's setter checks the concrete type.
using FieldValue = std::variant<bool, int, float, std::string, Vec3, GameObject*, const Template*,
                                Component*, const Material*, const Sprite*, const AnimController*>;

struct FieldInfo {
    std::string name;
    FieldKind kind;
    std::function<FieldValue(const Script&)> get;
    // Returns false when the value does not fit (a component of the wrong type).
    std::function<bool(Script&, const FieldValue&)> set;
};

struct MethodInfo {
    std::string name;
    // The member pointer it was registered from, for timers named in code.
    MethodKey key{};
    std::function<void(Script&)> call;
};

enum ScriptHook : unsigned {
    kHookFrame = 1u << 0,
    kHookPhysics = 1u << 1,
    // Any of the 3D contact hooks: physics keeps contact pairs only for objects that hear.
    kHookContact3D = 1u << 2,
};

class ScriptType {
public:
    const std::string& name() const { return name_; }
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const std::vector<MethodInfo>& methods() const { return methods_; }
    const FieldInfo* field(std::string_view name) const;
    const MethodInfo* method(std::string_view name) const;
    const MethodInfo* method(const MethodKey& key) const;
    unsigned hooks() const { return hooks_; }
    std::unique_ptr<Script> create() const { return factory_(); }

private:
    template <class T>
    friend class ScriptBinder;
    friend class ScriptRegistry;
    std::string name_;
    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
    std::function<std::unique_ptr<Script>()> factory_;
    unsigned hooks_ = 0;
};

namespace detail {

template <class M>
inline constexpr bool kAlwaysFalse = false;

// A field kept as Ref<X> is stored and reflected as an X*.
template <class M>
struct Unref {
    using type = M;
};
template <class X>
struct Unref<Ref<X>> {
    using type = X*;
};
template <class M>
using UnrefT = typename Unref<M>::type;

// The field kind of a member type; any other type is a compile error at the binding.
template <class M>
constexpr FieldKind fieldKindOf() {
    if constexpr (std::is_same_v<M, bool>)
        return FieldKind::Bool;
    else if constexpr (std::is_same_v<M, int>)
        return FieldKind::Int;
    else if constexpr (std::is_same_v<M, float>)
        return FieldKind::Float;
    else if constexpr (std::is_same_v<M, std::string>)
        return FieldKind::String;
    else if constexpr (std::is_same_v<M, Vec3>)
        return FieldKind::Vec3;
    else if constexpr (std::is_same_v<M, GameObject*>)
        return FieldKind::Object;
    else if constexpr (std::is_same_v<M, const Template*>)
        return FieldKind::Template;
    else if constexpr (std::is_same_v<M, UiText*>)
        return FieldKind::Text;
    else if constexpr (std::is_same_v<M, UiImage*>)
        return FieldKind::Image;
    else if constexpr (std::is_same_v<M, WorldText*>)
        return FieldKind::WorldText;
    else if constexpr (std::is_same_v<M, Joystick*>)
        return FieldKind::Joystick;
    else if constexpr (std::is_same_v<M, const Material*>)
        return FieldKind::Material;
    else if constexpr (std::is_same_v<M, const Sprite*>)
        return FieldKind::Sprite;
    else if constexpr (std::is_same_v<M, const AnimController*>)
        return FieldKind::Animation;
    else
        static_assert(kAlwaysFalse<M>, "no field kind for this member type");
}

template <class M>
constexpr bool kIsComponentRef =
    std::is_pointer_v<M>&& std::is_base_of_v<Component, std::remove_pointer_t<M>>;

}  // namespace detail

template <class T>
class ScriptBinder {
public:
    explicit ScriptBinder(ScriptType& type) : type_(type) {}

    template <class M>
    void field(std::string name, M T::*member) {
        add<M>(
            std::move(name), [member](auto& s) -> auto& { return s.*member; });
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
            add<M>(
                std::move(name), [ member, i ](auto& s) -> auto& { return (s.*member)[i]; });
        }
    }

    void method(std::string name, void (T::*fn)()) {
        type_.methods_.push_back(
            {std::move(name), methodKey(fn), [fn](Script& s) { (static_cast<T&>(s).*fn)(); }});
    }

private:
    // `slot(script)` gives the field's storage in a T, const or not.
    template <class M, class Slot>
    void add(std::string name, Slot slot) {
        // P is how the value travels: a Ref<X> as its X*.
        using P = detail::UnrefT<M>;
        FieldInfo info;
        info.name = std::move(name);
        info.kind = detail::fieldKindOf<P>();
        info.get = [slot](const Script& s) -> FieldValue {
            const M& stored = slot(static_cast<const T&>(s));
            P v;
            if constexpr (std::is_same_v<P, M>)
                v = stored;
            else
                v = stored.get();
            if constexpr (detail::kIsComponentRef<P>)
                return static_cast<Component*>(v);
            else
                return v;
        };
        info.set = [slot](Script& s, const FieldValue& value) -> bool {
            M& target = slot(static_cast<T&>(s));
            if constexpr (detail::kIsComponentRef<P>) {
                const auto* c = std::get_if<Component*>(&value);
                if (!c) return false;
                auto* typed = *c ? dynamic_cast<P>(*c) : nullptr;
                if (*c && !typed) return false;
                target = typed;
                return true;
            } else {
                const auto* v = std::get_if<P>(&value);
                if (!v) return false;
                target = *v;
                return true;
            }
        };
        type_.fields_.push_back(std::move(info));
    }

    ScriptType& type_;
};

// Every script type of the game, by class name.
class ScriptRegistry {
public:
    // Registers class T under `name`. A name registered twice is an EngineError: two
    // classes would otherwise answer to one scene-file name.
    template <class T>
    void add(std::string name) {
        if (find(name)) throw EngineError("script \"" + name + "\" is registered twice");
        auto type = std::make_unique<ScriptType>();
        type->name_ = name;
        type->factory_ = [] { return std::make_unique<T>(); };
        // A hook counts as used when the class (or a base between it and Script) overrides it.
        if constexpr (!std::is_same_v<decltype(&T::onFrame), decltype(&Script::onFrame)>)
            type->hooks_ |= kHookFrame;
        if constexpr (!std::is_same_v<decltype(&T::onPhysicsStep),
                                      decltype(&Script::onPhysicsStep)>)
            type->hooks_ |= kHookPhysics;
        if constexpr (!std::is_same_v<decltype(&T::onContactBegin),
                                      decltype(&Script::onContactBegin)> ||
                      !std::is_same_v<decltype(&T::onContactStay),
                                      decltype(&Script::onContactStay)> ||
                      !std::is_same_v<decltype(&T::onContactEnd), decltype(&Script::onContactEnd)>)
            type->hooks_ |= kHookContact3D;
        ScriptBinder<T> binder(*type);
        T::bind(binder);
        types_[name] = std::move(type);
    }

    const ScriptType* find(std::string_view name) const;
    const std::map<std::string, std::unique_ptr<ScriptType>, std::less<>>& types() const {
        return types_;
    }

private:
    std::map<std::string, std::unique_ptr<ScriptType>, std::less<>> types_;
};

}  // namespace pa
