#include "fruit/AppleSearch.h"
#include "fruit/FruitTags.h"

#include <cstdint>

#include "platform/core/GameObject.h"
#include "platform/core/Services.h"

namespace fruit {

namespace {

// The last search of one scene's services and the count of changes it saw. A copy of the
// list, not the picker's own field, so that nothing done to that field reaches the next
// picker. A picker that goes drops it (forgetAppleSearches).
struct Shared {
    const pa::Services* services = nullptr;
    std::uint64_t changes = 0;
    pa::RefList found;
};
Shared shared;

}  // namespace

void findApples(pa::Services& services, pa::RefList& out) {
    const std::uint64_t changes = services.tagChanges(fruit::tags::kApple);
    if (shared.services == &services && shared.changes == changes) {
        out = shared.found;
        return;
    }
    // Searched straight into the picker's own list.
    services.findRefsWithTag(fruit::tags::kApple, out.refill());
    shared = {&services, changes, out};
}

void forgetAppleSearches() {
    shared = Shared();
}

}  // namespace fruit
