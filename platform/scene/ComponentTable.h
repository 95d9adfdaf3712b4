// The table of component keys a scene file's objects may carry ("collider", "agent",
// "text", ...), each with the function that reads it. Every engine module registers its
// own keys; the scene loader only looks them up.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/core/AssetStore.h"
#include "platform/core/Reflection.h"
#include "platform/scene/DataNode.h"

namespace pa {

class GameObject;
class Scene;

class Template;

struct LoadContext {
    Scene& scene;
    // Problems that do not stop the load (a scene must still load without any).
    std::vector<std::string>& warnings;
    // Steps that need the whole object tree (references by name); run in order once every
    // object and template exists.
    std::vector<std::function<void()>>& deferred;
    // The template being read, or nullptr for the scene's own objects.
    const Template* inTemplate = nullptr;
    // The templates that script fields name ("template:NAME"), whose copies a script may
    // spawn; complete once every object is read, so deferred steps may ask. A template
    // missing from it is only placed with "from", and its prototype never runs.
    const std::unordered_set<const Template*>* spawnable = nullptr;
};

// Reads `node` (the value under the component's key) into `object`. Throws SceneError
// through DataNode::fail for bad data.
using ComponentReader =
    std::function<void(const DataNode& node, GameObject& object, LoadContext& ctx)>;

// Reads one asset's definition (the value under its name in a section of a scene's
// "assets": {"red": {...}, ...}) into `asset`, which the scene holds under that name (an
// asset the scene already has, such as the "default" material, is restyled).
template <class T>
using AssetReader = std::function<void(const DataNode& def, T& asset)>;
// Adds the asset `name` defined by `def` to the store and reads it.
using AssetAdder =
    std::function<void(const DataNode& def, const std::string& name, AssetStore& assets)>;

// The asset of type `typeId` that `name` (a string) names in `assets`. Fails at `name` with
// "unknown TYPENAME \"NAME\"".
const Asset& assetAt(const DataNode& name, const AssetStore& assets, int typeId,
                     std::string_view typeName);
template <class T>
const T& assetAt(const DataNode& name, const AssetStore& assets, std::string_view typeName) {
    return static_cast<const T&>(assetAt(name, assets, assetTypeId<T>(), typeName));
}

class ComponentTable {
public:
    void add(std::string key, ComponentReader reader);
    const ComponentReader* find(std::string_view key) const;

    // Lets script fields reference T (a UI text, a joystick); `typeName` names it in
    // errors ("UI text reference").
    template <class T>
    void addReferenceType(std::string typeName) {
        addReferenceType(componentTypeId<T>(), std::move(typeName));
    }
    void addReferenceType(int typeId, std::string typeName);
    // The registered name of component type id `typeId`, or nullptr when script fields
    // cannot reference it.
    const std::string* referenceTypeName(int typeId) const;

    // Lets scene files declare assets of type T under "assets"/`section`, read by
    // `reader`, and script fields hold them; `typeName` names the type in errors
    // ("material"). A `nullable` type's fields may be set to null.
    template <class T>
    void addAssets(std::string section, std::string typeName, AssetReader<T> reader,
                   bool nullable = false) {
        addAssets(
            assetTypeId<T>(), std::move(section), std::move(typeName),
            [reader = std::move(reader)](const DataNode& def, const std::string& name,
                                         AssetStore& assets) { reader(def, assets.add<T>(name)); },
            nullable);
    }
    void addAssets(int typeId, std::string section, std::string typeName, AssetAdder adder,
                   bool nullable);
    struct AssetEntry {
        int typeId;
        std::string section;
        std::string typeName;
        AssetAdder add;
        bool nullable;
    };
    // In registration order.
    const std::vector<AssetEntry>& assetSections() const { return assets_; }
    const AssetEntry* assetType(int typeId) const;

    // Runs on every new scene before its file is read (a module's default assets).
    void addScenePreparer(std::function<void(Scene&)> prepare);
    void prepare(Scene& scene) const;

    // What a field holds, for errors: the registered name of its component or asset
    // type, else the kind's name.
    std::string fieldTypeName(const FieldInfo& field) const;

private:
    std::map<std::string, ComponentReader, std::less<>> readers_;
    std::map<int, std::string> referenceTypeNames_;
    std::vector<AssetEntry> assets_;
    std::vector<std::function<void(Scene&)>> preparers_;
};

}  // namespace pa
