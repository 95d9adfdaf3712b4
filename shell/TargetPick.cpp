#include "shell/TargetPick.h"

#include "platform/core/GameObject.h"

namespace shell {

bool pickLastInRange(std::span<const pa::Ref<pa::GameObject>> targets, pa::Vec3 from,
                     float rangeSquared, pa::Ref<pa::GameObject>& closest) {
    for (const pa::Ref<pa::GameObject>& target : targets) {
        pa::GameObject* candidate = target.get();
        if (!candidate) continue;
        const pa::Vec3 d = candidate->position() - from;
        if (glm::dot(d, d) < rangeSquared) closest = candidate;
    }
    return static_cast<bool>(closest);
}

}  // namespace shell
