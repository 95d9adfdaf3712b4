#include "fruit/AppleSearch.h"
#include "fruit/FruitTags.h"

#include <cstdint>

#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "shell/TargetPick.h"

namespace fruit {

namespace {

// What one frame of one scene has looked up so far.
struct Shared {
    const pa::Services* services = nullptr;
    std::uint64_t frame = 0;
    std::vector<pa::Ref<pa::GameObject>> found;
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
        shell::findTargets(services, fruit::tags::kApple, shared.found);
    }
    out = shared.found;
}

void forgetAppleSearches() {
    shared = Shared();
}

}  // namespace fruit
