// Test support: the tags a game's scenes carry, to check the game's tag table against, and
// what the objects of given tags must have.
#pragma once

#include <functional>
#include <initializer_list>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Scene.h"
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

// Expects every object of `scene` tagged with one of `tags` to carry a trigger collider;
// stops with a fatal failure at the first one with no collider at all.
void expectTriggers(const Scene& scene, std::initializer_list<const char*> tags);

}  // namespace pa::test
