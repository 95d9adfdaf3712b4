// The pick the walking computer characters (pickers, rivals, minions) make from a search by tag
// (Services::findRefsWithTag):
// every target within range of where the walker stood becomes the choice, so the last one
// in range in search order wins, not the nearest.
#pragma once

#include <span>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace pa {
class GameObject;
class NavAgent;
}  // namespace pa

namespace shell {

// Of `targets` still there, the last (in list order) whose squared distance from `from` is
// below `rangeSquared` (world units squared) becomes `closest`. With none in range
// `closest` keeps what it held (even an object since hidden). Returns whether `closest`
// refers to an object afterwards.
bool pickLastInRange(std::span<const pa::Ref<pa::GameObject>> targets, pa::Vec3 from,
                     float rangeSquared, pa::Ref<pa::GameObject>& closest);

// pickLastInRange, then, when `closest` refers to an object (newly picked or kept), `agent`
// (if any) sets out for where it stands. Returns whether `closest` refers to an object.
bool walkToLastInRange(pa::NavAgent* agent, std::span<const pa::Ref<pa::GameObject>> targets,
                       pa::Vec3 from, float rangeSquared, pa::Ref<pa::GameObject>& closest);

}  // namespace shell
