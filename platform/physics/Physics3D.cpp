/*
 * Passes the scene's notices, the steps and most queries straight on to the World3D it owns. Only
 * isResting and velocity decide something here, from the entry that world finds for the object.
 */
#include "platform/physics/Physics3D.h"

#include "platform/physics/detail/World3D.h"

namespace pa {

Physics3D::Physics3D(Scene& scene)
    : scene_(scene), world_(std::make_unique<physics_detail::World3D>(scene)) {
    scene_.addListener(this);
}

Physics3D::~Physics3D() {
    // Runs before world_ is destroyed, so no notice can reach a world that is gone.
    scene_.removeListener(this);
}

void Physics3D::step(float dt) {
    world_->step(dt);
}

const std::vector<ContactEvent>& Physics3D::contacts() const {
    return world_->events();
}

void Physics3D::onObjectShown(GameObject& object) {
    world_->show(object);
}

void Physics3D::onObjectHidden(GameObject& object) {
    world_->hide(object);
}

void Physics3D::onObjectDestroyed(GameObject& object) {
    world_->forget(object);
}

std::size_t Physics3D::colliderCount() const {
    return world_->colliderCount();
}

std::size_t Physics3D::moverCount() const {
    return world_->moverCount();
}

bool Physics3D::growAhead() {
    return world_->growAhead();
}

Physics3DCounts Physics3D::counts() const {
    return world_->counts();
}

bool Physics3D::isResting(const GameObject& object) const {
    const physics_detail::Entry3D* e = world_->find(object);
    // No entry, or one that is out of the world, answers false whatever its resting flag holds.
    return e && e->inWorld && e->resting;
}

Vec3 Physics3D::velocity(const GameObject& object) const {
    const physics_detail::Entry3D* e = world_->find(object);
    // Tested in this order so that a null entry is never read; a kinematic body gives zero even
    // while it moves.
    return e && e->inWorld && e->motion == physics_detail::Motion::Dynamic ? e->velocity
                                                                           : Vec3(0.0f);
}

}  // namespace pa
