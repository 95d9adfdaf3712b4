// The pick the walking computer characters (pickers, rivals, minions) make from a search by tag:
// every target within range of where the walker stood becomes the choice, so the last one
// in range in search order wins, not the nearest.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace pa {
class GameObject;
class NavAgent;
class Services;
}  // namespace pa

namespace shell {

// Of `targets` still there, the last (in list order) whose squared distance from `from` is
// below `rangeSquared` (world units squared) becomes `closest`. With none in range
// `closest` keeps what it held (even an object since hidden). Returns whether `closest`
// refers to an object afterwards.
bool pickLastInRange(std::span<const pa::Ref<pa::GameObject>> targets, pa::Vec3 from,
                     float rangeSquared, pa::Ref<pa::GameObject>& closest);

// The shown objects tagged `tag`, in the scene's search order (replaces `out`'s contents).
// Found as ids, so a search over thousands touches none of the objects.
void findTargets(pa::Services& services, std::string_view tag,
                 std::vector<pa::Ref<pa::GameObject>>& out);

// pickLastInRange, then, when `closest` refers to an object (newly picked or kept), `agent`
// (if any) sets out for where it stands. Returns whether `closest` refers to an object.
bool walkToLastInRange(pa::NavAgent* agent, std::span<const pa::Ref<pa::GameObject>> targets,
                       pa::Vec3 from, float rangeSquared, pa::Ref<pa::GameObject>& closest);

}  // namespace shell
