#include "shell/TargetPick.h"

#include "platform/core/GameObject.h"

namespace shell {

bool pickLastInRange(std::span<const pa::Ref<pa::GameObject>> targets, pa::Vec3 from,
                     float rangeSquared, pa::Ref<pa::GameObject>& closest) {
    // The last in range wins, so the walk goes from the back and stops at the first one in
    // range: the same choice without measuring every target (a picker's list holds every
    // apple lying).
    for (auto t = targets.rbegin(); t != targets.rend(); ++t) {
        pa::GameObject* candidate = t->get();
        if (!candidate) continue;
        const pa::Vec3 d = candidate->position() - from;
        if (glm::dot(d, d) < rangeSquared) {
            closest = candidate;
            break;
        }
    }
    return static_cast<bool>(closest);
}

}  // namespace shell
