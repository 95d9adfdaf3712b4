/*
 * Joins a formatted count to its noun, singular for exactly 1 alone.
 */
#include "shell/ResultText.h"

#include "platform/core/Format.h"

namespace shell {

std::string countOf(int n, std::string_view one, std::string_view many) {
    return pa::formatNumber(n) + " " + std::string(n == 1 ? one : many);
}

}  // namespace shell
