/*
 * Shows a count through a row's visibility.
 */
#include "shell/CountRow.h"

#include "platform/core/GameObject.h"

namespace shell {

bool showCount(std::span<const pa::Ref<pa::GameObject>> row, int count) {
    // Negative counts are refused first, as the cast would make them huge.
    if (count < 0 || static_cast<std::size_t>(count) > row.size()) return false;
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (i < static_cast<std::size_t>(count))
            pa::showIf(row[i]);
        else
            pa::hideIf(row[i]);
    }
    return true;
}

}  // namespace shell
