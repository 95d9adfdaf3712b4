/*
 * Gathers the tags found in loaded scenes into one set, then reports which entries of a tag table
 * that set lacks. The scenes go through a single engine fixture one after another, and both
 * objects and template trees feed the set. A separate check looks at the colliders of tagged
 * objects.
 */
#include "tests/support/SceneTags.h"

#include <gtest/gtest.h>

#include "platform/physics/PhysicsComponents.h"
#include "tests/support/EngineFixture.h"

namespace pa::test {

namespace {

void collect(const GameObject& o, std::set<std::string>& tags) {
    tags.insert(o.tag());
    for (const GameObject* child : o.children())
        collect(*child, tags);
}

}  // namespace

std::set<std::string> tagsInScenes(const std::function<void(ScriptRegistry&)>& registerScripts,
                                   const std::vector<std::string>& scenes) {
    std::set<std::string> tags;
    EngineFixture fx(registerScripts);
    for (const std::string& name : scenes) {
        fx.load(name);
        for (const GameObject* o : fx.scene().objects())
            tags.insert(o->tag());
        // The whole tree under a template's root is walked, so a tag held only by a nested child
        // still counts.
        for (const auto& [templateName, t] : fx.scene().templates())
            collect(t->root(), tags);
    }
    return tags;
}

std::vector<std::string> tagsMissingFromScenes(
    std::span<const std::string_view> table,
    const std::function<void(ScriptRegistry&)>& registerScripts,
    const std::vector<std::string>& scenes) {
    const std::set<std::string> carried = tagsInScenes(registerScripts, scenes);
    std::vector<std::string> missing;
    for (std::string_view tag : table)
        if (!carried.contains(std::string(tag))) missing.emplace_back(tag);
    return missing;
}

void expectTriggers(const Scene& scene, std::initializer_list<const char*> tags) {
    for (const char* tag : tags)
        for (const GameObject* o : scene.findAllWithTag(tag)) {
            const auto* c = o->get<Collider3D>();
            // A failure here returns before the null collider is read. A tag that matches no
            // object passes without a check.
            ASSERT_NE(c, nullptr) << o->path();
            EXPECT_TRUE(c->trigger) << o->path();
        }
}

}  // namespace pa::test
