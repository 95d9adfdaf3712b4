// A scene object: name, tag, shown/hidden state, a transform in a parent hierarchy,
// components and scripts. Objects are owned by their Scene (or, for a template's
// prototype, by the Template) and live until the scene unloads, so pointers to them
// stay valid for the whole life of a scene.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace pa {

class Scene;
class Script;

enum class Space { World, Self };

class GameObject {
public:
    GameObject(std::string name, std::uint32_t id);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // --- Identity ---------------------------------------------------------------
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    // Path from the root: "Canvas/LevelText".
    std::string path() const;
    const std::string& tag() const { return tag_; }
    // Retagging keeps the scene's tag index current ("Untagged" marks a taken pickup).
    void setTag(std::string tag);
    bool hasTag(std::string_view tag) const { return tag_ == tag; }
    // Creation order within the scene: scene-file order, then spawn order.
    std::uint32_t id() const { return id_; }
    Scene* scene() const { return scene_; }

    // --- Shown / hidden ---------------------------------------------------------
    bool activeSelf() const { return activeSelf_; }
    // Shown itself and every ancestor shown.
    bool active() const { return activeInHierarchy_; }
    void setActive(bool shown);
    void show() { setActive(true); }
    void hide() { setActive(false); }

    // --- Transform: local -------------------------------------------------------
    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p);
    void setLocalRotation(Quat r);
    void setLocalScale(Vec3 s);

    // --- Transform: world -------------------------------------------------------
    Vec3 position() const;
    Quat rotation() const;
    // Product of the scales up the hierarchy (exact when no parent is rotated).
    Vec3 lossyScale() const;
    void setPosition(Vec3 worldPosition);
    void setRotation(Quat worldRotation);
    Mat4 localToWorld() const;
    Vec3 transformPoint(Vec3 localPoint) const;
    Vec3 inverseTransformPoint(Vec3 worldPoint) const;
    Vec3 forward() const { return rotation() * kWorldForward; }
    Vec3 right() const { return rotation() * kWorldRight; }
    Vec3 up() const { return rotation() * kWorldUp; }

    // Moves by `delta`, along the object's own axes (Space::Self) or the world's.
    void translate(Vec3 delta, Space space = Space::Self);
    // Rotates about the world up axis through `point` by `degrees`, turning the object too.
    void rotateAround(Vec3 point, float degrees);
    // Faces along `direction` (world up as up); a zero vector gives the identity.
    void lookAlong(Vec3 direction);

    // --- Hierarchy --------------------------------------------------------------
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    GameObject* child(std::string_view name) const;
    // Re-parents (nullptr: to the root). keepWorld keeps the world position and rotation.
    void setParent(GameObject* parent, bool keepWorld = true);
    bool isDescendantOf(const GameObject& ancestor) const;

    // --- Components -------------------------------------------------------------
    template <class T>
    T* get() const {
        const int id = componentTypeId<T>();
        for (const auto& c : components_)
            if (c->typeId() == id) return static_cast<T*>(c.get());
        return nullptr;
    }
    template <class T, class... Args>
    T& add(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c), componentTypeId<T>());
        return ref;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // --- Scripts ----------------------------------------------------------------
    const std::vector<std::unique_ptr<Script>>& scripts() const { return scripts_; }
    // The script of registered class `typeName`, or nullptr.
    Script* script(std::string_view typeName) const;
    template <class T>
    T* script() const {
        for (const auto& s : scripts_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

private:
    friend class Scene;
    friend class Template;

    void attach(std::unique_ptr<Component> c, int typeId);
    void transformChanged();
    // Recomputes active-in-hierarchy below this object and tells the scene of changes.
    void refreshActive(bool parentActive);

    std::string name_;
    std::string tag_ = "Untagged";
    std::uint32_t id_;
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;

    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;

    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<Script>> scripts_;

    // Set by a module that must hear of moves (physics); see Scene::takeMoved.
    bool tracksMoves_ = false;
    bool moveQueued_ = false;
    // The scripts have had on wake.
    bool woken_ = false;

public:
    // Opt in to move reports (Scene::takeMoved) for this object. For engine modules.
    void setTracksMoves(bool on) { tracksMoves_ = on; }
    bool tracksMoves() const { return tracksMoves_; }
};

}  // namespace pa
