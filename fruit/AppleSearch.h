// The pickers' searches over every apple lying in the farm, shared between the pickers that
// re-plan in the same frame (pickers hired back together all re-plan in one frame).
//
// Why: the scene's tag search and each apple's position cost a cache miss per apple, and
// after an hour thousands of apples lie about; eight pickers paying that in one frame would
// stall it for milliseconds. Sharing changes no result: re-plans run in a frame's timers,
// where apples are neither moved nor hidden, only added (trees drop them), so within one
// frame an unchanged count means an unchanged list and unchanged positions.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace pa {
class Services;
}  // namespace pa

namespace fruit {

// The active objects tagged "good", in the order the scene's search gives them.
void findApples(pa::Services& services, std::vector<pa::Ref<pa::GameObject>>& out);

// The objects of `targets` that are still there, in list order (gone ones left out).
const std::vector<pa::GameObject*>& presentOf(pa::Services& services,
                                              const std::vector<pa::Ref<pa::GameObject>>& targets);

// World positions of `apples` as they stand now, index for index.
const std::vector<pa::Vec3>& positionsOf(pa::Services& services,
                                         const std::vector<pa::GameObject*>& apples);

// Drops what is shared; called when a picker goes, so nothing outlives its scene.
void forgetAppleSearches();

}  // namespace fruit
