// Templates: stored object trees that scripts spawn copies of (Services::spawn).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"

namespace pa {

// A stored object tree that scripts spawn copies of. Its prototype objects never run.
class Template {
public:
    explicit Template(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    GameObject& root() const { return *nodes_.front(); }
    // Builds a node of the prototype tree (the first call makes the root).
    GameObject& createNode(std::string name, GameObject* parent);
    // A prototype node by unique name or by path from the root's children ("Arm/Hand").
    GameObject* find(std::string_view nameOrPath) const;

private:
    friend class Scene;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> nodes_;
};

}  // namespace pa
