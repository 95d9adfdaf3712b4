#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "app/PlayerSession.h"
#include "app/render/GlRenderer.h"
#include "tests/app/support/OffscreenWindow.h"
#include "tests/support/EngineFixture.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace app {
namespace {

// Sky blue background, a red box in the middle, a white label near the top.
const char* const kScene = R"({
  "scene": "picture",
  "assets": {"materials": {"red": {"color": [0.9, 0.1, 0.1]}}},
  "objects": [
    {"name": "Camera", "position": [0, 0, -5], "camera": {"fov": 60, "background": [0.2, 0.4, 0.8]}},
    {"name": "Sun", "rotation": [50, -30, 0], "light": {}},
    {"name": "Box", "rotation": [20, 30, 0], "mesh": {"shape": "box", "material": "red"}},
    {"name": "Canvas", "canvas": {}, "children": [
      {"name": "Label", "position": [540, 1700, 0], "rect": {"size": [1000, 200]},
       "text": {"text": "HELLO", "size": 160, "color": [1, 1, 1]}}]}
  ]
})";

bool isBackground(const std::uint8_t* p) {
    return std::abs(p[0] - 51) <= 2 && std::abs(p[1] - 102) <= 2 && std::abs(p[2] - 204) <= 2;
}

// The screenshot path end to end: render offscreen, write the PNG, read it back.
TEST(OffscreenRender, PictureShowsTheSceneAndItsLabel) {
    PA_REQUIRE_GL(window);
    pa::test::EngineFixture f;
    PlayerSession session(f.engine(), *window);
    f.loadSceneText("picture", kScene);
    const auto file = std::filesystem::temp_directory_path() / "pocket-arcade-render-test.png";
    writePng(file.string(), session.capture());

    int w = 0, h = 0, channels = 0;
    std::uint8_t* png = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    std::filesystem::remove(file);
    ASSERT_NE(png, nullptr);
    Image img{w, h, std::vector<std::uint8_t>(png, png + static_cast<std::size_t>(w) * h * 4)};
    stbi_image_free(png);
    ASSERT_EQ(w, 540);
    ASSERT_EQ(h, 960);

    EXPECT_TRUE(isBackground(img.at(5, 900))) << "corner shows the camera's background";
    // The box faces the camera (so winding and culling agree) and is lit red.
    const std::uint8_t* centre = img.at(270, 480);
    EXPECT_GT(centre[0], 100);
    EXPECT_LT(centre[1], 80);
    // The label's box on screen: canvas (40..1040, 1600..1800) at half scale, y flipped.
    int label = 0;
    for (int y = 60; y < 160; ++y)
        for (int x = 20; x < 520; ++x)
            if (img.at(x, y)[0] > 200 && img.at(x, y)[1] > 200 && img.at(x, y)[2] > 200) ++label;
    EXPECT_GT(label, 500) << "white label pixels";
}

// Two rows of far "+" labels 5 and 6 points tall on black, each a little off the pixel
// grid: every one keeps its upright stroke, so it is about as tall on screen as it is wide
// (a "+" that lost it reads "-", a short wide bar, or vanishes).
const char* const kFarPlusScene = R"({
  "scene": "far",
  "objects": [
    {"name": "Camera", "camera": {"fov": 60, "background": [0, 0, 0]}},
    {"name": "Small{i}", "position": [-2.0, 0.5, 20], "text3d": {"text": "+", "size": 0.115},
     "repeat": {"count": 6, "offset": [0.813, 0.011, 0]}},
    {"name": "Larger{i}", "position": [-2.0, -0.5, 20], "text3d": {"text": "+", "size": 0.145},
     "repeat": {"count": 6, "offset": [0.813, 0.011, 0]}}
  ]
})";

TEST(OffscreenRender, FarSmallLabelsKeepTheirThinStrokes) {
    PA_REQUIRE_GL(window);
    pa::test::EngineFixture f;
    PlayerSession session(f.engine(), *window);
    f.loadSceneText("far", kFarPlusScene);
    const Image img = session.capture();
    // 831 points per unit at unit depth, the labels 20 units away.
    const float perUnit = 831.4f / 20.0f;
    for (float rowY : {0.5f, -0.5f})
        for (int i = 0; i < 6; ++i) {
            const int cx = 270 + static_cast<int>((-2.0f + 0.813f * i) * perUnit);
            const int cy = 480 - static_cast<int>(rowY * perUnit);
            int top = img.height, bottom = -1, left = img.width, right = -1;
            for (int y = cy - 10; y <= cy + 10; ++y)
                for (int x = cx - 12; x <= cx + 12; ++x)
                    if (img.at(x, y)[0] > 90) {
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
            SCOPED_TRACE(testing::Message() << "label " << i << " of the row at " << rowY);
            ASSERT_GE(bottom, top) << "nothing drawn";
            EXPECT_GE(bottom - top + 1, (right - left + 1) * 2 / 3);
        }
}

// The shaders keep to OpenGL ES 3.0: they build and draw on an ES context too.
TEST(OffscreenRender, ShadersBuildOnOpenGlEs) {
    PA_REQUIRE_GL(window, true);
    SceneView view;
    view.camera.found = true;
    view.camera.viewProjection = glm::mat4(1.0f);
    view.opaque[bucketOf(pa::MeshKind::Box, MeshDetail::Fine)].push_back(
        {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0.5f}, {0, 1, 0, 1}, 1.0f});
    GlRenderer gl;
    gl.draw(view, window->pixelWidth(), window->pixelHeight());
    EXPECT_EQ(gl.drawCalls(), 1);
    Image img = readFramebuffer(window->pixelWidth(), window->pixelHeight());
    const std::uint8_t* centre = img.at(img.width / 2, img.height / 2);
    EXPECT_EQ(centre[1], 255);
    EXPECT_EQ(centre[0], 0);
}

}  // namespace
}  // namespace app
