#include "burger/StackPiece.h"


namespace burger {

void StackPiece::onStart() {
    if (shift_ != 0.0f) object().translate({0.0f, -shift_, 0.0f}, pa::Space::World);
    parentO = services().findWithTag("objects parent");
    // Keeps the world position, so the layer stays on the slot it was spawned at.
    if (parentO) object().setParent(parentO.get());
}

}  // namespace burger
