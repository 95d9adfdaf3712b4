#include "burger/StackPiece.h"
#include "burger/BurgerTags.h"

namespace burger {

void StackPiece::onStart() {
    if (shift_ != 0.0f) object().translate({0.0f, -shift_, 0.0f}, pa::Space::World);
    stackHolder = services().findWithTag(burger::tags::kStackHolder);
    // Keeps the world position, so the layer stays on the slot it was spawned at.
    if (stackHolder) object().setParent(stackHolder.get());
}

}  // namespace burger
