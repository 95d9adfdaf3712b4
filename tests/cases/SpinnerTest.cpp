// The coin spinner and the showcase turntable: each turns its object about the world up
// axis through its target, at its own rate, by the frame time.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "cases/CasesScripts.h"
#include "platform/core/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace cases::test {
namespace {

// Each spinner starts 2 units along +x from its own target, which stands off the origin.
const char* kScene = R"({
  "scene": "spintest",
  "objects": [
    {"name": "CoinTarget", "position": [3, 0, 1]},
    {"name": "Coin", "position": [5, 0, 1], "scripts": {"coinRotate": {"target": "CoinTarget"}}},
    {"name": "StageTarget", "position": [-4, 0, 2]},
    {"name": "Stage", "position": [-2, 0, 2], "scripts": {"skinShower": {"target": "StageTarget"}}}
  ]
})";

TEST(Spinners, TurnAboutTheirTargetAtTheirOwnRate) {
    pa::test::EngineFixture fx([](pa::ScriptRegistry& r) { cases::registerCasesScripts(r); });
    fx.loadSceneText("spintest", kScene);
    const struct {
        const char* object;
        const char* target;
        float degreesPerSecond;
    } spinners[] = {{"Coin", "CoinTarget", 100.0f}, {"Stage", "StageTarget", 50.0f}};

    // Half a second at 60 frames a second.
    fx.frames(30);
    for (const auto& c : spinners) {
        SCOPED_TRACE(c.object);
        const pa::Vec3 centre = fx.scene().find(c.target)->position();
        const pa::Vec3 offset = fx.scene().find(c.object)->position() - centre;
        const float turned = std::atan2(-offset.z, offset.x) * 180.0f / 3.14159265f;
        EXPECT_NEAR(std::abs(turned), c.degreesPerSecond * 0.5f, 0.01f);
        EXPECT_NEAR(std::hypot(offset.x, offset.z), 2.0f, 1e-4f);
        EXPECT_NEAR(offset.y, 0.0f, 1e-5f);
    }
}

}  // namespace
}  // namespace cases::test
