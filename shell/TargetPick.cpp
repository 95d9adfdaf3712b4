#include "shell/TargetPick.h"

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/ObjectId.h"
#include "platform/core/Services.h"
#include "platform/nav/NavAgent.h"

namespace shell {

namespace {

// The last search's ids, kept so that the searches walking units make every frame reuse
// its room.
std::vector<pa::ObjectId> foundIds;

}  // namespace

void findTargets(pa::Services& services, std::string_view tag,
                 std::vector<pa::Ref<pa::GameObject>>& out) {
    services.findIdsWithTag(tag, foundIds);
    out.clear();
    out.reserve(foundIds.size());
    for (pa::ObjectId id : foundIds)
        out.push_back(pa::Ref<pa::GameObject>::ofId(id));
}

bool pickLastInRange(std::span<const pa::Ref<pa::GameObject>> targets, pa::Vec3 from,
                     float rangeSquared, pa::Ref<pa::GameObject>& closest) {
    // The last in range wins, so the walk goes from the back and stops at the first one in
    // range: the same choice without measuring every target (a picker's list holds every
    // apple lying).
    for (auto t = targets.rbegin(); t != targets.rend(); ++t) {
        pa::GameObject* candidate = t->get();
        if (!candidate) continue;
        const pa::Vec3 d = candidate->position() - from;
        if (pa::dot(d, d) < rangeSquared) {
            closest = candidate;
            break;
        }
    }
    return static_cast<bool>(closest);
}

bool walkToLastInRange(pa::NavAgent* agent, std::span<const pa::Ref<pa::GameObject>> targets,
                       pa::Vec3 from, float rangeSquared, pa::Ref<pa::GameObject>& closest) {
    if (!pickLastInRange(targets, from, rangeSquared, closest)) return false;
    if (agent) agent->setDestination(closest->position());
    return true;
}

}  // namespace shell
