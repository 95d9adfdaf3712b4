// A scene object: name, tag, shown/hidden state, a transform in a parent hierarchy,
// components and scripts. Objects are owned by their Scene (or, for a template's
// prototype, by the Template). Scene-file objects live until the scene unloads; a
// spawned one may be reclaimed once it is hidden and nothing game code holds reaches it
// (Scene::reclaim), so scripts keep objects in Ref fields (Ref.h), never as pointers.
#pragma once

#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/ObjectId.h"

namespace pa {

template <class T>
class Ref;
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
    // Renaming keeps the scene's name index current.
    void setName(std::string name);
    // Path from the root: "Canvas/LevelText".
    std::string path() const;
    const std::string& tag() const { return tag_; }
    // Retagging keeps the scene's tag index current ("Untagged" marks a taken pickup).
    void setTag(std::string tag);
    bool hasTag(std::string_view tag) const { return tag_ == tag; }
    // Creation order within the scene: scene-file order, then spawn order.
    std::uint32_t id() const { return id_; }
    // The generation-checked id references hold (Ref.h); none once the object has gone.
    ObjectId handle() const { return handle_; }
    // Made by a spawn (a template's copy) rather than read from the scene file.
    bool spawned() const { return spawned_; }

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
    // World values are cached and recomputed only after this object or an ancestor moved.
    // An object without a parent is where its local values say, to the bit: reading them
    // leaves its matrix to be built when something asks for it (the renderer, once a frame).
    Vec3 position() const { return parent_ ? Vec3(world().matrix[3]) : localPosition_; }
    Quat rotation() const { return parent_ ? world().rotation : localRotation_; }
    // Product of the scales up the hierarchy (exact when no parent is rotated).
    Vec3 lossyScale() const { return parent_ ? world().scale : localScale_; }
    void setPosition(Vec3 worldPosition);
    void setRotation(Quat worldRotation);
    Mat4 localToWorld() const { return world().matrix; }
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
    // Constant time: components are kept in type-id order beside a bit per type held.
    template <class T>
    T* get() const {
        return static_cast<T*>(component(componentTypeId<T>()));
    }
    // The first component of type id `typeId`, or nullptr.
    Component* component(int typeId) const {
        if (typeId >= 0 && typeId < 64 && !mixedTypes_) {
            const std::uint64_t bit = std::uint64_t{1} << typeId;
            if (!(componentTypes_ & bit)) return nullptr;
            return components_[static_cast<std::size_t>(std::popcount(componentTypes_ & (bit - 1)))]
                .get();
        }
        return findComponent(typeId);
    }
    template <class T, class... Args>
    T& add(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        // Only components that override visitReferences need a look in a reclaim.
        if constexpr (!std::is_same_v<decltype(&T::visitReferences),
                                      decltype(&Component::visitReferences)>)
            noteRefersToObjects();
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
    friend void readPositions(const Ref<GameObject>* refs, std::size_t count, Vec3* positions,
                              bool* exists);
    friend class Template;

    // Cached world transform of the object.
    struct World {
        Mat4 matrix{1.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vec3 scale{1.0f};
    };
    const World& world() const {
        if (worldDirty_) updateWorld();
        return world_;
    }
    void updateWorld() const;
    Component* findComponent(int typeId) const;
    void attach(std::unique_ptr<Component> c, int typeId);
    // A component that refers to objects came: the scene lists this object for reclaims.
    void noteRefersToObjects();
    void transformChanged();
    // Recomputes active-in-hierarchy below this object and tells the scene of changes.
    void refreshActive(bool parentActive);

    std::string name_;
    std::string tag_ = "Untagged";
    std::uint32_t id_;
    ObjectId handle_;
    Scene* scene_ = nullptr;
    bool spawned_ = false;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;

    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;

    mutable World world_;
    // Set when this object or an ancestor moved since world_ was computed. A dirty
    // object's descendants are all dirty too.
    mutable bool worldDirty_ = true;

    // In type-id order; componentTypes_ has a bit for each type id below 64 held.
    std::vector<std::unique_ptr<Component>> components_;
    std::uint64_t componentTypes_ = 0;
    // Two components of one type, or a type id of 64 or more: lookups scan.
    bool mixedTypes_ = false;
    // A component here lets game code reach objects (Component::visitReferences).
    bool componentsReferToObjects_ = false;
    std::vector<std::unique_ptr<Script>> scripts_;
    // Index in the scene's list of objects of this name.
    std::uint32_t nameSlot_ = 0;

    // Set by a module that must hear of moves (physics): Scene::setTracksMoves.
    bool tracksMoves_ = false;
    bool moveQueued_ = false;
    // Listed in the scene's drawing changes (Scene::takeDrawChanges).
    bool drawQueued_ = false;
    // The scripts have had on wake.
    bool woken_ = false;
    // Scene::reclaim's bookkeeping: 0 kept, 1 may go, 2 reached (kept).
    std::uint8_t reclaimMark_ = 0;
    // In the scene's list of hidden spawned roots, and of objects that refer to objects.
    bool listedHiddenRoot_ = false;
    bool listedReferrer_ = false;
};

}  // namespace pa
