#include "fruit/AppleSearch.h"
#include "fruit/FruitTags.h"

#include <cstdint>

#include "platform/core/GameObject.h"
#include "platform/core/Services.h"

namespace fruit {

namespace {

// What one frame of one scene has looked up so far.
struct Shared {
    const pa::Services* services = nullptr;
    std::uint64_t frame = 0;
    std::vector<pa::GameObject*> found;
    // Positions of `measured`, the last list asked about this frame.
    std::vector<pa::GameObject*> measured;
    std::vector<pa::Vec3> positions;
    bool hasPositions = false;
};
Shared shared;

bool sameFrame(const pa::Services& services) {
    return shared.services == &services && shared.frame == services.frame();
}

void restartFor(const pa::Services& services) {
    shared = Shared();
    shared.services = &services;
    shared.frame = services.frame();
}

}  // namespace

void findApples(pa::Services& services, std::vector<pa::GameObject*>& out) {
    const bool fresh =
        sameFrame(services) && shared.found.size() == services.countWithTag(fruit::tags::kApple);
    if (!fresh) {
        if (!sameFrame(services)) restartFor(services);
        services.findAllWithTag(fruit::tags::kApple, shared.found);
    }
    out = shared.found;
}

const std::vector<pa::Vec3>& positionsOf(pa::Services& services,
                                         const std::vector<pa::GameObject*>& apples) {
    if (sameFrame(services) && shared.hasPositions && shared.measured == apples)
        return shared.positions;
    if (!sameFrame(services)) restartFor(services);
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
