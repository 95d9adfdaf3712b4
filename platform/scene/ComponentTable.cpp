/*
 * Holds what modules register for scene loading: component readers by key, names of referenceable
 * types, asset sections and scene preparers. Lookups by key or type id return nullptr for anything
 * unregistered and leave the complaint to the caller; assetAt instead fails at the node that holds
 * the bad name.
 */
#include "platform/scene/ComponentTable.h"

namespace pa {

const Asset& assetAt(const DataNode& name, const AssetStore& assets, int typeId,
                     std::string_view typeName) {
    const std::string text = name.asString();
    const Asset* a = assets.find(typeId, text);
    if (!a) name.fail("unknown " + std::string(typeName) + " \"" + text + "\"");
    return *a;
}

void ComponentTable::add(std::string key, ComponentReader reader) {
    // Adding a key again replaces its earlier reader.
    readers_[std::move(key)] = std::move(reader);
}

const ComponentReader* ComponentTable::find(std::string_view key) const {
    auto it = readers_.find(key);
    return it == readers_.end() ? nullptr : &it->second;
}

void ComponentTable::addReferenceType(int typeId, std::string typeName) {
    referenceTypeNames_[typeId] = std::move(typeName);
}

const std::string* ComponentTable::referenceTypeName(int typeId) const {
    auto it = referenceTypeNames_.find(typeId);
    return it == referenceTypeNames_.end() ? nullptr : &it->second;
}

void ComponentTable::addAssets(int typeId, std::string section, std::string typeName,
                               AssetAdder adder, bool nullable) {
    assets_.push_back(
        {typeId, std::move(section), std::move(typeName), std::move(adder), nullable});
}

// The first entry registered for a type id wins. The pointer leads into assets_, so a later
// addAssets can invalidate it.
const ComponentTable::AssetEntry* ComponentTable::assetType(int typeId) const {
    for (const AssetEntry& a : assets_)
        if (a.typeId == typeId) return &a;
    return nullptr;
}

void ComponentTable::addScenePreparer(std::function<void(Scene&)> prepare) {
    preparers_.push_back(std::move(prepare));
}

void ComponentTable::prepare(Scene& scene) const {
    for (const auto& p : preparers_)
        p(scene);
}

// A component or asset type that was never registered falls through to the kind's name, so there
// is text for an error either way.
std::string ComponentTable::fieldTypeName(const FieldInfo& field) const {
    if (field.kind == FieldKind::Component)
        if (const std::string* name = referenceTypeName(field.typeId)) return *name;
    if (field.kind == FieldKind::Asset)
        if (const AssetEntry* a = assetType(field.typeId)) return a->typeName;
    return fieldKindName(field.kind);
}

}  // namespace pa
