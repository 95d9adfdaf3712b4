/*
 * Formats the count once and gives the 3D text and the UI label the same string, skipping an unset
 * 3D text.
 */
#include "hourglass/Countdown.h"

#include "platform/core/Format.h"
#include "platform/ui/UiComponents.h"

namespace hourglass {

void showCount(int count, const pa::Ref<pa::WorldText>& timeText,
               const pa::Ref<pa::UiText>& canvasText) {
    const std::string text = pa::formatNumber(count);
    if (timeText) timeText->text = text;
    pa::setText(canvasText, text);
}

}  // namespace hourglass
