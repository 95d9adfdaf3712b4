/*
 * Hands the scene's notices, the steps and the queries on to the World2D it owns; contacts returns
 * that world's event list by reference, so no copy is made.
 */
#include "platform/physics/Physics2D.h"

#include "platform/physics/detail/World2D.h"

namespace pa {

Physics2D::Physics2D(Scene& scene)
    : scene_(scene), world_(std::make_unique<physics_detail::World2D>(scene)) {
    // Comes after world_ is built, since the notices go straight to it.
    scene_.addListener(this);
}

Physics2D::~Physics2D() {
    scene_.removeListener(this);
}

void Physics2D::step(float dt) {
    world_->step(dt);
}

const std::vector<ContactEvent>& Physics2D::contacts() const {
    return world_->events();
}

void Physics2D::onObjectShown(GameObject& object) {
    world_->show(object);
}

void Physics2D::onObjectHidden(GameObject& object) {
    world_->hide(object);
}

void Physics2D::onObjectDestroyed(GameObject& object) {
    world_->forget(object);
}

std::size_t Physics2D::colliderCount() const {
    return world_->colliderCount();
}

}  // namespace pa
