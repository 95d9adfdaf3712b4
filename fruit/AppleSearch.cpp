#include "fruit/AppleSearch.h"
#include "fruit/FruitTags.h"

#include <cstdint>

#include "platform/core/GameObject.h"
#include "platform/core/Services.h"

namespace fruit {

namespace {

// What one frame of one scene has looked up so far: the list of the picker that searched
// first, which later ones copy. A picker that goes drops it (forgetAppleSearches).
struct Shared {
    const pa::Services* services = nullptr;
    std::uint64_t frame = 0;
    const pa::RefList* found = nullptr;
};
Shared shared;

bool sameFrame(const pa::Services& services) {
    return shared.services == &services && shared.frame == services.frame();
}

}  // namespace

void findApples(pa::Services& services, pa::RefList& out) {
    if (sameFrame(services) && shared.found && shared.found != &out &&
        shared.found->size() == services.countWithTag(fruit::tags::kApple)) {
        out = *shared.found;
        return;
    }
    // Searched straight into the picker's own list.
    services.findRefsWithTag(fruit::tags::kApple, out.refill());
    shared = {&services, services.frame(), &out};
}

void forgetAppleSearches() {
    shared = Shared();
}

}  // namespace fruit
