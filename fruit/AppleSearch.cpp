#include "fruit/AppleSearch.h"

#include <cstdint>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace fruit {

namespace {

// What one frame of one scene has looked up so far.
struct Shared {
    const pa::Scene* scene = nullptr;
    std::uint64_t frame = 0;
    std::vector<pa::GameObject*> found;
    // Positions of `measured`, the last list asked about this frame.
    std::vector<pa::GameObject*> measured;
    std::vector<pa::Vec3> positions;
    bool hasPositions = false;
};
Shared shared;

bool sameFrame(const pa::Scene& scene) {
    return shared.scene == &scene && shared.frame == scene.clock().frame;
}

void restartFor(const pa::Scene& scene) {
    shared = Shared();
    shared.scene = &scene;
    shared.frame = scene.clock().frame;
}

}  // namespace

void findApples(pa::Scene& scene, std::vector<pa::GameObject*>& out) {
    const bool fresh = sameFrame(scene) && shared.found.size() == scene.countWithTag("good");
    if (!fresh) {
        if (!sameFrame(scene)) restartFor(scene);
        scene.findAllWithTag("good", shared.found);
    }
    out = shared.found;
}

const std::vector<pa::Vec3>& positionsOf(pa::Scene& scene,
                                         const std::vector<pa::GameObject*>& apples) {
    if (sameFrame(scene) && shared.hasPositions && shared.measured == apples)
        return shared.positions;
    if (!sameFrame(scene)) restartFor(scene);
    shared.measured = apples;
    shared.positions.clear();
    shared.positions.reserve(apples.size());
    for (const pa::GameObject* a : apples)
        shared.positions.push_back(a->position());
    shared.hasPositions = true;
    return shared.positions;
}

void forgetAppleSearches() {
    shared = Shared();
}

}  // namespace fruit
