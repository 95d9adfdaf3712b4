// A small walkable field for the navigation tests: a 20 x 20 ground (its top at y = 0.5)
// in a scene built by hand, and helpers to step the world.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/GlmConvert.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavWorld.h"
#include "platform/scene/DataNode.h"

namespace pa::test {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kGroundTop = 0.5f;

class NavField : public ::testing::Test {
protected:
    NavField() {
        GameObject& ground = scene.createObject("Ground");
        ground.setLocalScale({20.0f, 1.0f, 20.0f});
    }

    // A box obstacle named `name`, standing on the ground.
    GameObject& addObstacle(const std::string& name, Vec3 centre, Vec3 size) {
        GameObject& o = scene.createObject(name);
        o.setLocalPosition(centre);
        o.setLocalScale(size);
        section["obstacles"].push_back(name);
        return o;
    }

    NavAgent& addAgent(const std::string& name, Vec3 position) {
        GameObject& o = scene.createObject(name);
        o.setLocalPosition(position);
        return o.add<NavAgent>();
    }

    void build(bool withSection = true) {
        scene.finishLoading();
        DataNode node(section, file, "navigation");
        nav = std::make_unique<NavWorld>(scene, withSection ? &node : nullptr, warnings);
    }

    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i)
            nav->update(kFrame);
    }

    // Steps frames until `done` holds; false when `seconds` pass first.
    bool runUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            nav->update(kFrame);
            if (done()) return true;
        }
        return false;
    }

    static float flatDistance(Vec3 a, Vec3 b) {
        return pa::distance(Vec2(a.x, a.z), Vec2(b.x, b.z));
    }

    Clock clock;
    Scene scene{"t", nullptr, &clock};
    std::vector<std::string> warnings;
    std::string file = "t.json";
    nlohmann::json section = {{"surfaces", {"Ground"}}, {"obstacles", nlohmann::json::array()}};
    std::unique_ptr<NavWorld> nav;
};

}  // namespace pa::test
