// The lines the end panels show: the result the rules computed, in the game's words
// ("7 layers", "Size 12"). The panels themselves are scene data (the shared HUD).
#pragma once

#include <string>
#include <string_view>

namespace shell {

// A count and its noun: "1 layer", "0 layers", "7 layers", "-1 layers".
std::string countOf(int n, std::string_view one, std::string_view many);

}  // namespace shell
