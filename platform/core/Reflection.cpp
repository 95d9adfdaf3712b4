/*
 * Stores the fields and methods that binders register for a script type, and finds them again by
 * name or by member pointer key. A read goes from FieldInfo::get through the accessor the binder
 * chose, which writes its result with putValue; a write unpacks its value with valueIn. The
 * registry owns the finished types by name, and insert overwrites, so refuseTaken has to come
 * before it.
 */
#include "platform/core/ScriptRegistry.h"

#include <map>
#include <memory>

#include "platform/core/Error.h"
#include "platform/core/FieldValue.h"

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
        case FieldKind::Component:
            return "component reference";
        case FieldKind::Asset:
            return "asset";
        case FieldKind::ObjectList:
            return "list of object references";
    }
    return "?";
}

FieldValue FieldInfo::get(const Script& s) const {
    FieldValue v;
    get_(s, *this, v);
    return v;
}

namespace detail {

template <class P>
void putValue(FieldValue& out, P value) {
    out = std::move(value);
}

template <class P>
const P* valueIn(const FieldValue& value) {
    // A held null reference still gives a non-null result here, so setters can tell "set to none"
    // from "wrong kind".
    return std::get_if<P>(&value);
}

// The types the field kinds travel as (FieldValue's alternatives).
#define PA_FIELD_TRAVELS_AS(P)                 \
    template void putValue<P>(FieldValue&, P); \
    template P const* valueIn<P>(const FieldValue&);
// The two template bodies are visible only in this file, so a travelling type missing from this
// list fails at link time. Component and asset pointers travel as their base types, which keeps
// the list closed.
PA_FIELD_TRAVELS_AS(bool)
PA_FIELD_TRAVELS_AS(int)
PA_FIELD_TRAVELS_AS(float)
PA_FIELD_TRAVELS_AS(std::string)
PA_FIELD_TRAVELS_AS(Vec3)
PA_FIELD_TRAVELS_AS(GameObject*)
PA_FIELD_TRAVELS_AS(const Template*)
PA_FIELD_TRAVELS_AS(Component*)
PA_FIELD_TRAVELS_AS(const Asset*)
PA_FIELD_TRAVELS_AS(std::vector<GameObject*>)
#undef PA_FIELD_TRAVELS_AS

void addField(ScriptType& type, FieldInfo&& field) {
    // Scene::addScript reads this flag to list an object for reclaim, so fields must be bound
    // before scripts are added.
    if (field.objects_) type.refersToObjects_ = true;
    type.fields_.push_back(std::move(field));
}

void addMethod(ScriptType& type, MethodInfo&& method) {
    type.methods_.push_back(std::move(method));
}

}  // namespace detail

const FieldInfo* ScriptType::field(std::string_view name) const {
    // Scans in registration order, so the first of two equal names answers.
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

void ScriptRegistry::refuseTaken(const std::string& name) const {
    if (find(name)) throw EngineError("script \"" + name + "\" is registered twice");
}

void ScriptRegistry::insert(std::unique_ptr<ScriptType> type) {
    std::string name = type->name();
    types_[std::move(name)] = std::move(type);
}

const ScriptType* ScriptRegistry::find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second.get();
}

}  // namespace pa
