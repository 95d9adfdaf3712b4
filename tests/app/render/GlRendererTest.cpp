#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <random>
#include <string>

#include "app/GameIndex.h"
#include "app/Screenshot.h"
#include "app/render/GlRenderer.h"
#include "app/render/SceneView.h"
#include "platform/core/Scene.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiInput.h"
#include "tests/app/support/OffscreenWindow.h"
#include "tests/support/EngineFixture.h"

namespace app {
namespace {

// A heap of small far apples, as under a tree after hours: the sprites hide each other.
const char* const kHeap = R"({
  "scene": "heap",
  "assets": {"materials": {"apple": {"color": [0.88, 0.12, 0.1]}, "grass": {"color": [0.4, 0.7, 0.3]}}},
  "templates": {"apple": {"name": "Apple", "scale": 0.35, "mesh": {"shape": "sphere", "material": "apple"}}},
  "objects": [
    {"name": "Camera", "position": [0, 23.5, -22], "rotation": [54, 0, 0], "camera": {"fov": 60}},
    {"name": "Sun", "rotation": [55, -35, 0], "light": {}},
    {"name": "Ground", "position": [0, -0.5, 0], "scale": [30, 1, 30], "mesh": {"shape": "box", "material": "grass"}}
  ]
})";

struct Stretch {
    const char* scene;
    // Before the load.
    std::function<void(pa::KeyValueStore&)> save;
    // Played without drawing, then played and drawn frame by frame.
    int quietFrames;
    int drawnFrames;
};

void PrintTo(const Stretch& s, std::ostream* os) {
    *os << s.scene;
}

class GlRendererTest : public ::testing::TestWithParam<Stretch> {};

Image drawn(GlRenderer& gl, SceneView& view, const pa::Scene& scene, const GlWindow& w) {
    collectSceneView(scene, w.points(), view,
                     {static_cast<float>(w.pixelWidth()), static_cast<float>(w.pixelHeight())});
    gl.draw(view, w.pixelWidth(), w.pixelHeight());
    return readFramebuffer(w.pixelWidth(), w.pixelHeight());
}

// What a view carried on from frame to frame draws, sending the GPU only what changed, is
// the picture of the same moment drawn afresh, pixel for pixel.
TEST_P(GlRendererTest, CarriedOnViewDrawsWhatAFreshOneDoes) {
    PA_REQUIRE_GL(window);
    const Stretch& s = GetParam();
    pa::test::EngineFixture f(app::registerAllScripts);
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> spread(-1.2f, 1.2f);
    const pa::Template* apple = nullptr;
    auto spawnApple = [&] {
        f.scene().spawn(*apple, {spread(rng), 0.18f, spread(rng) + 2.0f}, pa::identityRotation());
    };
    if (std::string(s.scene) == "heap") {
        f.loadSceneText("heap", kHeap);
        apple = f.scene().findTemplate("apple");
        for (int i = 0; i < 3000; ++i)
            spawnApple();
    } else {
        if (s.save) s.save(f.engine().save());
        f.load(s.scene);
        f.frames(1);
        if (pa::UiButton* b = pa::findButton(f.scene(), "begin")) f.engine().ui().queueClick(*b);
    }
    f.frames(s.quietFrames);
    GlRenderer gl;
    SceneView view;
    for (int i = 0; i < s.drawnFrames; ++i) {
        if (apple) {
            // Apples picked (some of them drawn), fallen and rolled.
            auto& objects = f.scene().objects();
            for (int k = 0; k < 8; ++k)
                objects[objects.size() - 1 - static_cast<std::size_t>(rng() % 2000)]->hide();
            objects[objects.size() - 1 - static_cast<std::size_t>(rng() % 2000)]->setPosition(
                {spread(rng), 0.18f, spread(rng) + 2.0f});
            spawnApple();
        }
        f.frames(1);
        (void)drawn(gl, view, f.scene(), *window);
    }
    // The last frame's moved and new apples come to rest in this one.
    (void)drawn(gl, view, f.scene(), *window);
    const Image carried = drawn(gl, view, f.scene(), *window);
    if (apple) {
        EXPECT_GT(view.hidden, 500u) << "the heap's lower layers are left out";
        EXPECT_EQ(gl.instancesUploaded(), 0u) << "nothing changed since the last frame";
    }
    GlRenderer freshGl;
    SceneView fresh;
    const Image afresh = drawn(freshGl, fresh, f.scene(), *window);
    ASSERT_EQ(carried.pixels.size(), afresh.pixels.size());
    std::size_t differ = 0;
    for (std::size_t i = 0; i < carried.pixels.size(); i += 4)
        differ += carried.pixels[i] != afresh.pixels[i] ||
                  carried.pixels[i + 1] != afresh.pixels[i + 1] ||
                  carried.pixels[i + 2] != afresh.pixels[i + 2];
    EXPECT_EQ(differ, 0u) << "pixels that differ";
}

INSTANTIATE_TEST_SUITE_P(Scenes, GlRendererTest,
                         ::testing::Values(Stretch{"heap", nullptr, 30, 40},
                                           // The runner's camera drives along.
                                           Stretch{"burger1", nullptr, 30, 60},
                                           // Hundreds of boxes, one call over their copies;
                                           // the motor turning changes one slot a frame.
                                           Stretch{"fabric0", nullptr, 30, 60},
                                           // Minions walking and fighting: posed characters.
                                           Stretch{"minion", nullptr, 600, 40},
                                           Stretch{"fruit",
                                                   [](pa::KeyValueStore& s) {
                                                       s.setInt("tree", 5);
                                                       s.setInt("employee", 8);
                                                   },
                                                   3600, 40}),
                         [](const ::testing::TestParamInfo<Stretch>& i) {
                             return std::string(i.param.scene);
                         });

}  // namespace
}  // namespace app
