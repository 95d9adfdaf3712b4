// Trees grow from their template's scale to full size, then drop apples without end.
#include <string>

#include "platform/core/Scene.h"
#include "tests/fruit/FarmFixture.h"

namespace fruit::test {
namespace {

std::string orchard(float scale) {
    return R"({"scene": "orchard",
      "templates": {"apple": {"name": "Apple", "tag": "good", "mesh": "sphere"}},
      "objects": [{"name": "Tree", "position": [2, 0, 3], "scale": )" +
           std::to_string(scale) + R"(,
                   "scripts": {"fruitTree": {"apple": "template:apple"}}}]})";
}

TEST_F(FruitFarmTest, TreeGrowsInStepsThenDropsApplesAroundItself) {
    struct Case {
        float scale;
        // Last growth step, and the window of the first apple, in seconds after the start.
        float lastStep;
        float firstAppleMin, firstAppleMax;
    };
    // From 0.1: 65 steps of 0.01 every 0.3 s, the first 0.1 s in. From 0.75 on: none.
    const Case cases[] = {{0.1f, 0.1f + 64 * 0.3f, 19.6f + 1.0f, 19.6f + 2.75f},
                          {0.75f, -1.0f, 1.1f, 2.85f},
                          {0.9f, -1.0f, 1.1f, 2.85f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "template scale " << c.scale);
        fx.loadSceneText("orchard", orchard(c.scale));
        pa::GameObject& tree = *fx.scene().find("Tree");
        const float start = static_cast<float>(fx.engine().clock().time);
        auto elapsed = [&] { return static_cast<float>(fx.engine().clock().time) - start; };
        while (fx.scene().countWithTag("good") == 0 && elapsed() < 30.0f) {
            const float before = tree.localScale().x;
            fx.frames(1);
            if (tree.localScale().x != before) {
                EXPECT_NEAR(tree.localScale().x - before, 0.01f, 1e-5f);
                EXPECT_LE(elapsed(), c.lastStep + 0.05f);
            }
        }
        const float full = c.scale < 0.75f ? 0.75f : c.scale;
        EXPECT_NEAR(tree.localScale().x, full, 1e-4f);
        EXPECT_NEAR(tree.localScale().z, full, 1e-4f);
        EXPECT_GE(elapsed(), c.firstAppleMin - 0.05f);
        EXPECT_LE(elapsed(), c.firstAppleMax + 0.05f);

        fx.seconds(30.0f);
        std::vector<pa::GameObject*> apples = fx.scene().findAllWithTag("good");
        // One apple every 1 to 2.75 s.
        EXPECT_GE(apples.size(), 1u + 10u);
        EXPECT_LE(apples.size(), 1u + 30u);
        for (pa::GameObject* a : apples) {
            EXPECT_LE(std::abs(a->position().x - 2.0f), 1.2f);
            EXPECT_LE(std::abs(a->position().z - 3.0f), 1.2f);
            EXPECT_EQ(a->position().y, 3.0f);
        }
    }
}

}  // namespace
}  // namespace fruit::test
