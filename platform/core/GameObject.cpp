/*
 * Keeps one object's state consistent as it changes and passes the changes to the Scene that holds
 * it. Transform setters write local values and mark the whole subtree stale; world values are
 * rebuilt on a later read, ancestors first. World-space setters convert into the parent's frame
 * and then use the local ones. Showing, hiding and re-parenting meet in refreshActive, which
 * settles the cached flags before the scene hears of them. With no scene set, the same paths run
 * without the notices.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <memory>

#include "platform/core/GlmConvert.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/Script.h"
#include "platform/core/ScriptRegistry.h"

namespace pa {

GameObject::GameObject(std::string name, std::uint32_t id)
    : name_(std::move(name)), id_(id), handle_(detail::ObjectSlots::acquire(this)) {}

// Gives the slot back, so a reference still holding this handle can be told apart from one to a
// live object.
GameObject::~GameObject() {
    detail::ObjectSlots::release(handle_);
}

void GameObject::setName(std::string name) {
    if (name == name_) return;
    std::string old = std::move(name_);
    name_ = std::move(name);
    // Called with the new name already in place; the old one goes along because the object can no
    // longer supply it.
    if (scene_) scene_->objectRenamed(*this, old);
}

std::string GameObject::path() const {
    if (!parent_) return name_;
    return parent_->path() + "/" + name_;
}

void GameObject::setTag(std::string tag) {
    if (tag == tag_) return;
    std::string old = std::move(tag_);
    tag_ = std::move(tag);
    if (scene_) scene_->objectRetagged(*this, old);
}

// Under a hidden parent this only records the object's own wish: the combined flag stays false,
// and showing the parent later applies it. A root counts as having a shown parent.
void GameObject::setActive(bool shown) {
    if (activeSelf_ == shown) return;
    activeSelf_ = shown;
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::refreshActive(bool parentActive) {
    // Most hides and shows are of a single pickup: skip the tree walk for a leaf.
    if (children_.empty()) {
        bool now = activeSelf_ && parentActive;
        if (now == activeInHierarchy_) return;
        activeInHierarchy_ = now;
        if (!scene_) return;
        if (now) {
            GameObject* self = this;
            scene_->objectsActivated({&self, 1});
        } else {
            scene_->objectDeactivated(*this);
        }
        return;
    }
    // Collect first: the scene runs no game code until every flag below is current.
    std::vector<GameObject*> changed;
    // An explicit stack in step with parentFlags: entry i of one belongs to entry i of the other,
    // so both are pushed and popped together.
    std::vector<GameObject*> stack{this};
    std::vector<bool> parentFlags{parentActive};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        bool pa = parentFlags.back();
        stack.pop_back();
        parentFlags.pop_back();
        bool now = o->activeSelf_ && pa;
        if (now != o->activeInHierarchy_) {
            o->activeInHierarchy_ = now;
            changed.push_back(o);
        } else {
            // Nothing below an unchanged object changes either.
            continue;
        }
        // Pushed in reverse so that the first child is popped first; `changed` then lists parents
        // before their children, and siblings in order.
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) {
            stack.push_back(*it);
            parentFlags.push_back(now);
        }
    }
    if (!scene_ || changed.empty()) return;
    // The first entry speaks for all: below a newly hidden object flags can only turn false, and
    // below a newly shown one only true, since they were all false before.
    if (changed.front()->activeInHierarchy_) {
        scene_->objectsActivated(changed);
    } else {
        for (GameObject* o : changed)
            scene_->objectDeactivated(*o);
    }
}

void GameObject::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    transformChanged();
}

void GameObject::setLocalRotation(Quat r) {
    localRotation_ = r;
    transformChanged();
}

void GameObject::setLocalScale(Vec3 s) {
    localScale_ = s;
    transformChanged();
}

void GameObject::transformChanged() {
    // Marks this subtree's world transforms stale and queues its move reports; no
    // allocation (a plain walk, as deep as the hierarchy).
    struct Walk {
        static void mark(GameObject& o, Scene* scene) {
            // The walk goes on below an object that is already stale, because its descendants
            // still need their move and draw notices. moveQueued_ keeps a waiting object from
            // being reported twice.
            o.worldDirty_ = true;
            if (scene && o.tracksMoves_ && !o.moveQueued_) scene->objectMoved(o);
            if (scene) scene->drawChanged(o);
            for (GameObject* c : o.children_)
                mark(*c, scene);
        }
    };
    // While the scene is loading, null is passed, so the walk only sets the stale flags.
    Walk::mark(*this, scene_ && !scene_->loading() ? scene_ : nullptr);
}

void GameObject::updateWorld() const {
    // Scale applies first, then rotation, then translation. A child at local x 1 under an
    // unrotated parent at x 10 with scale 2 lands at 10 + 2 * 1 = 12.
    const Mat4 local = fromGlm(glm::translate(glm::mat4(1.0f), toGlm(localPosition_)) *
                               glm::mat4_cast(toGlm(localRotation_)) *
                               glm::scale(glm::mat4(1.0f), toGlm(localScale_)));
    if (parent_) {
        // world() refreshes a stale parent before its values are used, so this object does not
        // become current under a stale ancestor.
        const World& p = parent_->world();
        world_.matrix = p.matrix * local;
        world_.rotation = p.rotation * localRotation_;
        world_.scale = p.scale * localScale_;
    } else {
        world_.matrix = local;
        world_.rotation = localRotation_;
        world_.scale = localScale_;
    }
    worldDirty_ = false;
}

Vec3 GameObject::transformPoint(Vec3 localPoint) const {
    return Vec3(localToWorld() * Vec4(localPoint, 1.0f));
}

Vec3 GameObject::inverseTransformPoint(Vec3 worldPoint) const {
    return Vec3(inverse(localToWorld()) * Vec4(worldPoint, 1.0f));
}

void GameObject::setPosition(Vec3 worldPosition) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(worldPosition) : worldPosition);
}

void GameObject::setRotation(Quat worldRotation) {
    setLocalRotation(parent_ ? inverse(parent_->rotation()) * worldRotation : worldRotation);
}

// In Self space the delta is turned by the world rotation but not scaled: a step of 2 covers 2
// world units even on an object scaled by 3.
void GameObject::translate(Vec3 delta, Space space) {
    setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

// The offset from the point is turned and added back, so at 180 degrees an object 2 units to one
// side ends 2 units to the other, at the same height. Normalizing keeps rounding from building up
// in the rotation over repeated calls.
void GameObject::rotateAround(Vec3 point, float degrees) {
    Quat q = rotationAboutUp(degrees);
    Vec3 p = position();
    setPosition(point + q * (p - point));
    setRotation(normalize(q * rotation()));
}

void GameObject::lookAlong(Vec3 direction) {
    setRotation(lookRotation(direction));
}

GameObject* GameObject::child(std::string_view name) const {
    for (GameObject* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

// The search starts at the parent, so an object is not its own descendant; setParent tests that
// case separately.
bool GameObject::isDescendantOf(const GameObject& ancestor) const {
    for (const GameObject* p = parent_; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

void GameObject::setParent(GameObject* parent, bool keepWorld) {
    if (parent == parent_) return;
    // A cycle would lose the subtree; refuse it quietly like any step with nothing to do.
    if (parent == this || (parent && parent->isDescendantOf(*this))) return;
    // World values must be read before parent_ changes, as they are worked out through the old
    // parent.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        // Written straight to the fields, so the subtree is walked once, by transformChanged
        // below, rather than once per value.
        localPosition_ = parent_ ? parent_->inverseTransformPoint(worldPos) : worldPos;
        localRotation_ = parent_ ? inverse(parent_->rotation()) * worldRot : worldRot;
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.0f);
        // A world scale of 6 under a parent scale of 2 becomes 3; under a parent scale of 0 it
        // stays 6 instead of dividing by zero.
        auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
        localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y),
                       safeDiv(worldScale.z, ps.z)};
    }
    transformChanged();
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    // Moving between parents of different visibility can show or hide the subtree although
    // activeSelf_ stays the same.
    if ((activeSelf_ && parentActive) != activeInHierarchy_) refreshActive(parentActive);
    // A hidden spawned object taken out to the root is a reclaim candidate from now on.
    if (!parent_ && spawned_ && !activeInHierarchy_ && scene_) scene_->noteHiddenRoot(*this);
}

void GameObject::noteRefersToObjects() {
    componentsReferToObjects_ = true;
    if (scene_) scene_->noteReferrer(*this);
}

// Keeps the order and bits that component() indexes by. With types 3 and 9 held, looking up 9
// counts one lower bit and so reads index 1. That count works only with one component per type and
// ids below 64, so anything else sets mixedTypes_ and lookups scan.
void GameObject::attach(std::unique_ptr<Component> c, int typeId) {
    c->owner_ = this;
    c->typeId_ = typeId;
    const bool small = typeId >= 0 && typeId < 64;
    if (!small || (componentTypes_ & (std::uint64_t{1} << typeId))) mixedTypes_ = true;
    if (small) componentTypes_ |= std::uint64_t{1} << typeId;
    // After any of the same type, so the first added stays the one found.
    auto at = std::upper_bound(components_.begin(), components_.end(), typeId,
                               [](int id, const auto& held) { return id < held->typeId(); });
    components_.insert(at, std::move(c));
}

// The slower path of component(), for ids outside 0 to 63 or mixed types. The first match is the
// earliest added, thanks to the insertion order in attach.
Component* GameObject::findComponent(int typeId) const {
    for (const auto& c : components_)
        if (c->typeId() == typeId) return c.get();
    return nullptr;
}

Script* GameObject::script(std::string_view typeName) const {
    for (const auto& s : scripts_)
        if (s->type().name() == typeName) return s.get();
    return nullptr;
}

// Handles at most kPositionBatch entries; results past that are left unwritten, so a caller with
// more must split them. A reference whose object is gone gives exists false and a zero position.
void readPositions(const Ref<GameObject>* refs, std::size_t count, Vec3* positions, bool* exists) {
    count = std::min(count, kPositionBatch);
    // Three passes, so that each waits on a batch of reads in flight rather than on one:
    // the ids' slots, then the objects' transforms, then the positions.
    for (std::size_t i = 0; i < count; ++i) {
        const ObjectId id = refs[i].id();
        // An id may hold an index outside the slot table, so it is checked before the slot's
        // address is formed.
        if (id.index < detail::ObjectSlots::size())
            __builtin_prefetch(detail::ObjectSlots::slot(id.index));
    }
    GameObject* objects[kPositionBatch];
    for (std::size_t i = 0; i < count; ++i) {
        objects[i] = detail::resolve(refs[i].id());
        if (objects[i]) {
            __builtin_prefetch(&objects[i]->world_.matrix[3]);
            __builtin_prefetch(&objects[i]->worldDirty_);
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        exists[i] = objects[i] != nullptr;
        // position() may still rebuild a stale world transform here, climbing through the parents;
        // for a root it just reads the local position.
        positions[i] = objects[i] ? objects[i]->position() : Vec3(0.0f);
    }
}

}  // namespace pa
