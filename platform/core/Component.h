// Components: data attached to a scene object (a collider, an agent, a UI label, ...).
// Each engine module defines its own component types; an object holds any number of
// them and finds one by type. Components are copied when a template is spawned.
#pragma once

#include <memory>

#include "platform/core/ObjectId.h"

namespace pa {

class GameObject;

int nextComponentTypeId();

// Process-wide id of a component type, assigned on first use.
template <class T>
int componentTypeId() {
    static const int id = nextComponentTypeId();
    return id;
}

class Component {
public:
    virtual ~Component() = default;

    // A copy for a spawned object. Module-private handles (a physics body, an agent
    // index) must not be copied: the module attaches the copy afresh.
    virtual std::unique_ptr<Component> clone() const = 0;

    GameObject& object() const { return *owner_; }
    bool attached() const { return owner_ != nullptr; }
    int typeId() const { return typeId_; }

    // Objects this component lets game code reach (a button's target script), so that
    // the engine keeps them while the component lives. `visit` is called once for each.
    virtual void visitReferences(ObjectVisitor visit, void* context) const {
        (void)visit;
        (void)context;
    }

    // True when the component acts on its object's contacts (a sound cue for a tag), so
    // that physics reports them although no script of the object listens.
    virtual bool hearsContacts() const { return false; }

private:
    friend class GameObject;
    GameObject* owner_ = nullptr;
    int typeId_ = -1;
};

// Base for concrete components: gives the copy used by spawning.
template <class T>
class ComponentOf : public Component {
public:
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
};

}  // namespace pa
