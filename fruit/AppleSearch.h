// The pickers' search over every apple lying in the farm, shared between the pickers that
// re-plan while the apples lying stay the same.
//
// Why: the search writes a reference for each apple, and after a day a hundred thousand
// apples lie about; eight pickers re-planning every second would each pay for it. Sharing
// changes no result: the scene's count of changes to the tag's objects says when the same
// search would find the same apples in the same order.
#pragma once

#include <vector>

#include "platform/core/RefList.h"

namespace pa {
class Services;
}  // namespace pa

namespace fruit {

// The active objects tagged "good", in the order the scene's search gives them. A picker
// that searches while nothing has changed since the last search shares that one's list.
void findApples(pa::Services& services, pa::RefList& out);

// Drops what is shared; called when a picker goes, so nothing outlives its scene.
void forgetAppleSearches();

}  // namespace fruit
