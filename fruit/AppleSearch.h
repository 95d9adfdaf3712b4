// The pickers' search over every apple lying in the farm, shared between the pickers that
// re-plan in the same frame (pickers hired back together all re-plan in one frame).
//
// Why: the scene's tag search and each apple's reference cost a cache miss per apple, and
// after an hour thousands of apples lie about; eight pickers paying that in one frame would
// stall it for milliseconds. Sharing changes no result: re-plans run in a frame's timers,
// where apples are neither moved nor hidden, only added (trees drop them), so within one
// frame an unchanged count means an unchanged list.
#pragma once

#include <vector>

#include "platform/core/RefList.h"

namespace pa {
class Services;
}  // namespace pa

namespace fruit {

// The active objects tagged "good", in the order the scene's search gives them.
// A picker that searches after another in the same frame shares that one's list.
void findApples(pa::Services& services, pa::RefList& out);

// Drops what is shared; called when a picker goes, so nothing outlives its scene.
void forgetAppleSearches();

}  // namespace fruit
