// What the player's and the rivals' hourglasses share: a step off the count, which never
// takes it below 0, and the count shown on the hourglass's 3D text and on its UI label.
#pragma once

#include "platform/core/Ref.h"

namespace pa {
class UiText;
class WorldText;
}  // namespace pa

namespace hourglass {

inline void stepDown(int& count) {
    if (count >= 1) --count;
}

void showCount(int count, const pa::Ref<pa::WorldText>& timeText,
               const pa::Ref<pa::UiText>& canvasText);

}  // namespace hourglass
