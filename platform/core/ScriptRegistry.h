// Script types by class name: each with its registered fields and methods (Reflection.h),
// the hooks it overrides and a factory. The game's registration files fill one registry;
// the engine, scene files and the console look types up in it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Reflection.h"

namespace pa {

enum ScriptHook : unsigned {
    kHookFrame = 1u << 0,
    kHookPhysics = 1u << 1,
    // Any of the 3D contact hooks: physics keeps contact pairs only for objects that hear.
    kHookContact3D = 1u << 2,
    // onContactStay: physics reports a pair's stays only when a side hears them.
    kHookContactStay3D = 1u << 3,
    // onContactEnd: likewise for a pair's end.
    kHookContactEnd3D = 1u << 4,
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
    // True when a field may refer to objects (what a reclaim must look at).
    bool refersToObjects() const { return refersToObjects_; }
    std::unique_ptr<Script> create() const { return factory_(); }

private:
    friend class ScriptRegistry;
    friend void detail::addField(ScriptType& type, FieldInfo&& field);
    friend void detail::addMethod(ScriptType& type, MethodInfo&& method);
    std::string name_;
    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
    std::unique_ptr<Script> (*factory_)() = nullptr;
    unsigned hooks_ = 0;
    bool refersToObjects_ = false;
};

// Every script type of the game, by class name.
class ScriptRegistry {
public:
    // Registers class T under `name`. A name registered twice is an EngineError: two
    // classes would otherwise answer to one scene-file name.
    template <class T>
    void add(std::string name) {
        refuseTaken(name);
        auto type = std::make_unique<ScriptType>();
        type->name_ = name;
        type->factory_ = []() -> std::unique_ptr<Script> { return std::make_unique<T>(); };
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
        if constexpr (!std::is_same_v<decltype(&T::onContactStay),
                                      decltype(&Script::onContactStay)>)
            type->hooks_ |= kHookContactStay3D;
        if constexpr (!std::is_same_v<decltype(&T::onContactEnd), decltype(&Script::onContactEnd)>)
            type->hooks_ |= kHookContactEnd3D;
        ScriptBinder<T> binder(*type);
        T::bind(binder);
        insert(std::move(type));
    }

    const ScriptType* find(std::string_view name) const;

    ScriptRegistry() = default;
    ScriptRegistry(const ScriptRegistry&) = delete;
    ScriptRegistry& operator=(const ScriptRegistry&) = delete;

private:
    // Throws the EngineError for a name already registered.
    void refuseTaken(const std::string& name) const;
    void insert(std::unique_ptr<ScriptType> type);
    std::map<std::string, std::unique_ptr<ScriptType>, std::less<>> types_;
};

}  // namespace pa
