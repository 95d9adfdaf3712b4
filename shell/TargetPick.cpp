#include "shell/TargetPick.h"

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/nav/NavAgent.h"

namespace shell {

bool pickLastInRange(std::span<const pa::Ref<pa::GameObject>> targets, pa::Vec3 from,
                     float rangeSquared, pa::Ref<pa::GameObject>& closest) {
    // The last in range wins, so the walk goes from the back and stops at the first one in
    // range: the same choice without measuring every target (a picker's list holds every
    // apple lying). Positions are read a batch at a time, back to front.
    pa::Vec3 positions[pa::kPositionBatch];
    bool exists[pa::kPositionBatch];
    std::size_t end = targets.size();
    while (end > 0) {
        const std::size_t begin = end > pa::kPositionBatch ? end - pa::kPositionBatch : 0;
        pa::readPositions(targets.data() + begin, end - begin, positions, exists);
        for (std::size_t i = end - begin; i-- > 0;) {
            if (!exists[i]) continue;
            const pa::Vec3 d = positions[i] - from;
            if (pa::dot(d, d) < rangeSquared) {
                closest = targets[begin + i];
                return static_cast<bool>(closest);
            }
        }
        end = begin;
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
