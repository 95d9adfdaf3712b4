#include "fruit/AppleSearch.h"
#include "fruit/FruitTags.h"

#include <algorithm>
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
    std::vector<pa::Ref<pa::GameObject>> foundRefs;
    // The objects still there of `asked`, the last target list asked about this frame.
    std::vector<pa::Ref<pa::GameObject>> asked;
    std::vector<pa::GameObject*> present;
    bool hasPresent = false;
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

void findApples(pa::Services& services, std::vector<pa::Ref<pa::GameObject>>& out) {
    const bool fresh =
        sameFrame(services) && shared.found.size() == services.countWithTag(fruit::tags::kApple);
    if (!fresh) {
        if (!sameFrame(services)) restartFor(services);
        services.findAllWithTag(fruit::tags::kApple, shared.found);
        shared.foundRefs.assign(shared.found.begin(), shared.found.end());
    }
    out = shared.foundRefs;
}

const std::vector<pa::GameObject*>& presentOf(pa::Services& services,
                                              const std::vector<pa::Ref<pa::GameObject>>& targets) {
    // Objects only go between frames (the reclaim), so within one frame an equal list of ids
    // has the same objects still there.
    auto sameIds = [&targets] {
        return std::equal(targets.begin(), targets.end(), shared.asked.begin(), shared.asked.end(),
                          [](const auto& x, const auto& y) { return x.id() == y.id(); });
    };
    if (sameFrame(services) && shared.hasPresent && sameIds()) return shared.present;
    if (!sameFrame(services)) restartFor(services);
    shared.asked = targets;
    shared.present.clear();
    shared.present.reserve(targets.size());
    for (const pa::Ref<pa::GameObject>& t : targets)
        if (pa::GameObject* a = t.get()) shared.present.push_back(a);
    shared.hasPresent = true;
    return shared.present;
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
