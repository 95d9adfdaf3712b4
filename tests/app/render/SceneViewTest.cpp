#include <gtest/gtest.h>

#include "app/render/SceneView.h"
#include "platform/core/GlmConvert.h"
#include "platform/core/Scene.h"
#include "platform/render/RenderComponents.h"
#include "tests/support/EngineFixture.h"

namespace app {
namespace {

const pa::Vec2 kScreen{540.0f, 960.0f};

std::size_t count(const SceneView& v, pa::MeshKind kind, MeshDetail detail) {
    return v.opaque[bucketOf(kind, detail)].size();
}

class SceneViewTest : public ::testing::Test {
protected:
    void load(const std::string& objects, const std::string& assets = "{}") {
        f.loadSceneText("view", R"({"scene": "view", "assets": )" + assets + R"(, "objects": [
            {"name": "Camera", "position": [0, 0, 0], "camera": {"fov": 60, "far": 1000}},)" +
                                    objects + "]}");
    }
    SceneView collect() {
        SceneView v;
        collectSceneView(f.scene(), kScreen, v);
        return v;
    }
    pa::test::EngineFixture f;
};

// Objects behind, beside or beyond the camera are left out; the rest keep their place.
TEST_F(SceneViewTest, CullsWhatTheCameraCannotSee) {
    load(R"({"name": "Ahead", "position": [1, 2, 10], "mesh": "box"},
            {"name": "Behind", "position": [0, 0, -10], "mesh": "box"},
            {"name": "Aside", "position": [100, 0, 10], "mesh": "box"},
            {"name": "TooFar", "position": [0, 0, 2000], "mesh": "box"},
            {"name": "Hidden", "active": false, "position": [0, 0, 10], "mesh": "box"},
            {"name": "BigAside", "position": [12, 0, 10], "scale": 10, "mesh": "box"})");
    SceneView v = collect();
    ASSERT_EQ(count(v, pa::MeshKind::Box, MeshDetail::Fine), 2u);
    const MeshInstance& ahead = v.opaque[bucketOf(pa::MeshKind::Box, MeshDetail::Fine)][0];
    EXPECT_EQ(pa::Vec3(ahead.row0.w, ahead.row1.w, ahead.row2.w), pa::Vec3(1, 2, 10));
    EXPECT_EQ(v.culled, 3u);
}

// Many small far spheres (apples on a field) draw coarse; near ones fine.
TEST_F(SceneViewTest, SmallFarRoundMeshesUseCoarseGeometry) {
    load(R"({"name": "Near", "position": [0, 0, 3], "mesh": "sphere"},
            {"name": "Far", "position": [0, 0, 60], "scale": 0.35, "mesh": "sphere"},
            {"name": "FarBox", "position": [0, 0, 60], "scale": 0.35, "mesh": "box"})");
    SceneView v = collect();
    EXPECT_EQ(count(v, pa::MeshKind::Sphere, MeshDetail::Fine), 1u);
    EXPECT_EQ(count(v, pa::MeshKind::Sphere, MeshDetail::Coarse), 1u);
    // Boxes are as cheap as they come: always one kind.
    EXPECT_EQ(count(v, pa::MeshKind::Box, MeshDetail::Fine), 1u);
}

// See-through materials draw after the opaque ones, far to near.
TEST_F(SceneViewTest, SeeThroughInstancesSortFarToNear) {
    load(R"({"name": "Near", "position": [0, 0, 5], "mesh": {"shape": "box", "material": "glass"}},
            {"name": "Far", "position": [0, 0, 20], "mesh": {"shape": "box", "material": "glass"}},
            {"name": "Solid", "position": [0, 0, 10], "mesh": "box"})",
         R"({"materials": {"glass": {"color": [1, 1, 1, 0.5]}}})");
    SceneView v = collect();
    const auto& glass = v.transparent[bucketOf(pa::MeshKind::Box, MeshDetail::Fine)];
    ASSERT_EQ(glass.size(), 2u);
    EXPECT_EQ(glass[0].row2.w, 20.0f);
    EXPECT_EQ(glass[1].row2.w, 5.0f);
    EXPECT_EQ(count(v, pa::MeshKind::Box, MeshDetail::Fine), 1u);
}

// UI objects come in creation order whatever their parents, hidden ones left out; a
// 3D label straight ahead lands in the middle of the screen at its perspective size.
TEST_F(SceneViewTest, UiInCreationOrderAndLabelsOnScreen) {
    load(R"({"name": "Price", "position": [0, 0, 10], "text3d": {"text": "$5", "size": 1}},
            {"name": "Canvas", "canvas": {}, "children": [
                {"name": "Panel", "children": [{"name": "Inner", "text": {"text": "a"}}]},
                {"name": "Gone", "active": false, "text": {"text": "b"}},
                {"name": "Top", "text": {"text": "c"}}]})");
    f.scene().find("Top")->setParent(f.scene().find("Panel"));
    SceneView v = collect();
    std::vector<std::string> names;
    for (const pa::GameObject* o : v.uiObjects)
        names.push_back(o->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Canvas", "Panel", "Inner", "Top"}));
    ASSERT_EQ(v.labels.size(), 1u);
    EXPECT_NEAR(v.labels[0].screen.x, 270.0f, 0.01f);
    EXPECT_NEAR(v.labels[0].screen.y, 480.0f, 0.01f);
    // 960 points over 2 tan(30 degrees) at a depth of 10.
    EXPECT_NEAR(v.labels[0].pixelHeight, 960.0f / (2.0f * std::tan(glm::radians(30.0f))) / 10.0f,
                0.01f);
}

// A burst shows its particles from the moment its object is shown until its duration
// has passed in game time.
TEST_F(SceneViewTest, ParticleBurstLastsItsDuration) {
    load(R"({"name": "Pop", "position": [0, 0, 10], "particles": {"count": 12, "duration": 0.5}})");
    auto particles = [&] { return collect().particles.size(); };
    f.frames(6);
    EXPECT_EQ(particles(), 12u);
    f.frames(30);
    EXPECT_EQ(particles(), 0u);
    f.scene().find("Pop")->hide();
    f.scene().find("Pop")->show();
    f.frames(1);
    EXPECT_EQ(particles(), 12u);
    // A burst shown as the game freezes (a win effect) still plays out.
    f.frames(30);
    f.engine().setTimeScale(0.0f);
    f.scene().find("Pop")->hide();
    f.scene().find("Pop")->show();
    f.frames(6);
    EXPECT_EQ(particles(), 12u);
    f.frames(30);
    EXPECT_EQ(particles(), 0u);
}

// An animated character's pose moves its children with it.
TEST_F(SceneViewTest, PoseMovesTheWholeCharacter) {
    load(R"({"name": "Dancer", "position": [0, 0, 10], "animator": {"controller": "dance"},
             "children": [{"name": "Body", "mesh": "capsule"}]})",
         R"({"animations": {"dance": {"pose": "dance"}}})");
    f.frames(10);
    SceneView v = collect();
    ASSERT_EQ(count(v, pa::MeshKind::Capsule, MeshDetail::Fine), 1u);
    const MeshInstance& body = v.opaque[bucketOf(pa::MeshKind::Capsule, MeshDetail::Fine)][0];
    // Hopping: above its rest height; turning: its x axis no longer the world's.
    EXPECT_GT(body.row1.w, 0.01f);
    EXPECT_LT(body.row0.x, 0.999f);
}

}  // namespace
}  // namespace app
