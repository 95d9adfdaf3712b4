#include "platform/core/Reflection.h"

namespace pa {

const char* fieldKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Bool:
            return "bool";
        case FieldKind::Int:
            return "int";
        case FieldKind::Float:
            return "float";
        case FieldKind::String:
            return "string";
        case FieldKind::Vec3:
            return "vector";
        case FieldKind::Object:
            return "object reference";
        case FieldKind::Template:
            return "template reference";
        case FieldKind::Text:
            return "UI text reference";
        case FieldKind::Image:
            return "UI image reference";
        case FieldKind::WorldText:
            return "3D text reference";
        case FieldKind::Joystick:
            return "joystick reference";
        case FieldKind::Material:
            return "material";
        case FieldKind::Sprite:
            return "sprite";
        case FieldKind::Animation:
            return "animation controller";
    }
    return "?";
}

const FieldInfo* ScriptType::field(std::string_view name) const {
    for (const FieldInfo& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

const MethodInfo* ScriptType::method(std::string_view name) const {
    for (const MethodInfo& m : methods_)
        if (m.name == name) return &m;
    return nullptr;
}

const MethodInfo* ScriptType::method(const MethodKey& key) const {
    for (const MethodInfo& m : methods_)
        if (m.key == key) return &m;
    return nullptr;
}

const ScriptType* ScriptRegistry::find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second.get();
}

}  // namespace pa
