// A script field's kind as game tests name it: the plain kinds, and the generic component
// and asset kinds told apart by the type they hold.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Reflection.h"
#include "platform/core/ScriptRegistry.h"
#include "platform/render/RenderAssets.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiComponents.h"

namespace pa::test {

enum class BoundKind {
    Bool,
    Int,
    Float,
    String,
    Vec3,
    Object,
    Template,
    Text,
    Joystick,
    Sprite,
    Animation,
    Other
};

inline BoundKind boundKind(const FieldInfo& f) {
    switch (f.kind) {
        case FieldKind::Bool:
            return BoundKind::Bool;
        case FieldKind::Int:
            return BoundKind::Int;
        case FieldKind::Float:
            return BoundKind::Float;
        case FieldKind::String:
            return BoundKind::String;
        case FieldKind::Vec3:
            return BoundKind::Vec3;
        case FieldKind::Object:
            return BoundKind::Object;
        case FieldKind::Template:
            return BoundKind::Template;
        case FieldKind::Component:
            if (f.typeId == componentTypeId<UiText>()) return BoundKind::Text;
            if (f.typeId == componentTypeId<Joystick>()) return BoundKind::Joystick;
            return BoundKind::Other;
        case FieldKind::Asset:
            if (f.typeId == assetTypeId<Sprite>()) return BoundKind::Sprite;
            if (f.typeId == assetTypeId<AnimController>()) return BoundKind::Animation;
            return BoundKind::Other;
        case FieldKind::ObjectList:
            return BoundKind::Other;
    }
    return BoundKind::Other;
}

using BoundFields = std::vector<std::pair<std::string, BoundKind>>;

// The fields `type` binds, by name and kind, in the order it binds them.
inline BoundFields boundFields(const ScriptType& type) {
    BoundFields bound;
    for (const FieldInfo& f : type.fields())
        bound.emplace_back(f.name, boundKind(f));
    return bound;
}

// Fails the test for each of `methods` the script type `name` in `registry` does not bind.
inline void expectMethods(const ScriptRegistry& registry, const char* name,
                          std::initializer_list<const char*> methods) {
    for (const char* method : methods)
        EXPECT_NE(registry.find(name)->method(method), nullptr) << name << "." << method;
}

}  // namespace pa::test
