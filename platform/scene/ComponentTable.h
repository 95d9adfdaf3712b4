// The table of component keys a scene file's objects may carry ("collider", "agent",
// "text", ...), each with the function that reads it. Every engine module registers its
// own keys; the scene loader only looks them up.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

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
};

// Reads `node` (the value under the component's key) into `object`. Throws SceneError
// through DataNode::fail for bad data.
using ComponentReader =
    std::function<void(const DataNode& node, GameObject& object, LoadContext& ctx)>;

// Resolves a scene reference to one of an object's components, for fields of a
// component kind (UI text, image, 3D text, joystick): nullptr when the object lacks it.
using ComponentResolver = std::function<Component*(GameObject& object)>;

class ComponentTable {
public:
    void add(std::string key, ComponentReader reader);
    const ComponentReader* find(std::string_view key) const;
    void addResolver(FieldKind kind, ComponentResolver resolver);
    const ComponentResolver* resolver(FieldKind kind) const;

private:
    std::map<std::string, ComponentReader, std::less<>> readers_;
    std::map<FieldKind, ComponentResolver> resolvers_;
};

}  // namespace pa
