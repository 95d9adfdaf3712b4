// Test support: the tags a game's scenes carry, to check the game's tag table against.
#pragma once

#include <functional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ScriptRegistry.h"

namespace pa::test {

// Every tag carried by an object or a template node of the shipped scenes `scenes`
// (loaded with the scripts `registerScripts` adds).
std::set<std::string> tagsInScenes(const std::function<void(ScriptRegistry&)>& registerScripts,
                                   const std::vector<std::string>& scenes);

// The tags of `table` that no object or template of `scenes` carries; empty when every tag
// the game's code uses can be met in play.
std::vector<std::string> tagsMissingFromScenes(
    std::span<const std::string_view> table,
    const std::function<void(ScriptRegistry&)>& registerScripts,
    const std::vector<std::string>& scenes);

}  // namespace pa::test
