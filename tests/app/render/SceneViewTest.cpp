#include <gtest/gtest.h>

#include "app/render/SceneView.h"
#include "platform/core/GlmConvert.h"
#include "platform/core/Scene.h"
#include "platform/render/RenderComponents.h"
#include "tests/support/EngineFixture.h"

namespace app {
namespace {

const pa::Vec2 kScreen{540.0f, 960.0f};

// Sprites at rest are in the sprite layer.
std::size_t count(const SceneView& v, pa::MeshKind kind, MeshDetail detail) {
    const bool sprite = kind == pa::MeshKind::Sphere && detail == MeshDetail::Coarse;
    return v.opaque[bucketOf(kind, detail)].size() + (sprite ? v.layer.sprites.size() : 0);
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

namespace app {
namespace {

// The slot of the instance at world position `at` in `bucket` (or the sprite layer), or -1.
int slotAt(const std::vector<MeshInstance>& b, pa::Vec3 at) {
    for (std::size_t i = 0; i < b.size(); ++i)
        if (b[i].emissive >= 0.0f && pa::Vec3(b[i].row0.w, b[i].row1.w, b[i].row2.w) == at)
            return static_cast<int>(i);
    return -1;
}
int slotAt(const SceneView& v, std::size_t bucket, pa::Vec3 at) {
    return slotAt(v.opaque[bucket], at);
}

// A view gathered frame after frame sends the GPU only what changed: nothing for objects
// at rest, the one slot of a moved or restyled object, and a moved object keeps its slot.
TEST_F(SceneViewTest, OnlyChangedInstancesAreSentAgain) {
    load(R"({"name": "A", "position": [-2, 0, 10], "mesh": "box"},
            {"name": "B", "position": [0, 0, 11], "mesh": "box"},
            {"name": "C", "position": [2, 0, 12], "mesh": {"shape": "box", "material": "red"}},
            {"name": "Ball", "position": [0, 2, 12], "mesh": "sphere"})",
         R"({"materials": {"red": {"color": [1, 0, 0]}, "blue": {"color": [0, 0, 1]}}})");
    const std::size_t boxes = bucketOf(pa::MeshKind::Box, MeshDetail::Fine);
    SceneView v;
    auto runs = [&](std::size_t bucket) {
        return slotRunsToUpload(v.opaqueChanges[bucket], v.opaque[bucket].size());
    };
    auto nothingSent = [&] {
        for (std::size_t b = 0; b < kBucketCount; ++b)
            if (!runs(b).empty()) return false;
        return true;
    };
    collectSceneView(f.scene(), kScreen, v);
    EXPECT_EQ(runs(boxes), (std::vector<SlotRun>{{0, 3}})) << "a new view is sent whole";
    f.frames(3);
    collectSceneView(f.scene(), kScreen, v);
    EXPECT_TRUE(nothingSent()) << "resting objects are not sent again";

    const int slotB = slotAt(v, boxes, {0, 0, 11});
    f.scene().find("B")->setPosition({0, 1, 11});
    f.frames(1);
    collectSceneView(f.scene(), kScreen, v);
    EXPECT_EQ(slotAt(v, boxes, {0, 1, 11}), slotB) << "moved in place";
    EXPECT_EQ(runs(boxes), (std::vector<SlotRun>{{static_cast<std::uint32_t>(slotB), 1}}));
    EXPECT_TRUE(runs(bucketOf(pa::MeshKind::Sphere, MeshDetail::Fine)).empty());

    const int slotC = slotAt(v, boxes, {2, 0, 12});
    f.scene().find("C")->get<pa::MeshRenderer>()->setMaterial(
        f.scene().assets().find<pa::Material>("blue"));
    collectSceneView(f.scene(), kScreen, v);
    EXPECT_EQ(runs(boxes), (std::vector<SlotRun>{{static_cast<std::uint32_t>(slotC), 1}}));
    EXPECT_EQ(v.opaque[boxes][static_cast<std::size_t>(slotC)].color, pa::Vec4(0, 0, 1, 1));

    f.scene().find("A")->hide();
    collectSceneView(f.scene(), kScreen, v);
    EXPECT_EQ(v.instanceCount(), 3u);
    EXPECT_EQ(slotAt(v, boxes, {-2, 0, 10}), -1);
    EXPECT_EQ(slotAt(v, boxes, {2, 0, 12}), slotC) << "the others keep their slots";
    collectSceneView(f.scene(), kScreen, v);
    EXPECT_TRUE(nothingSent());
}

// The view is placed again whenever the camera moves, but a copy of it takes only the slots
// whose instances differ: a camera that moves without turning keeps every depth's order.
TEST_F(SceneViewTest, MovedCameraSendsOnlyReorderedSlots) {
    load(R"({"name": "A", "position": [-2, 0, 10], "mesh": "box"},
            {"name": "B", "position": [0, 0, 11], "mesh": "box"},
            {"name": "C", "position": [2, 0, 12], "mesh": "box"})");
    const std::size_t boxes = bucketOf(pa::MeshKind::Box, MeshDetail::Fine);
    SceneView v;
    collectSceneView(f.scene(), kScreen, v);
    pa::GameObject& camera = *f.scene().find("Camera");
    camera.setPosition({0.5f, 0.2f, 1.0f});
    collectSceneView(f.scene(), kScreen, v);
    EXPECT_TRUE(slotRunsToUpload(v.opaqueChanges[boxes], v.opaque[boxes].size()).empty());
    EXPECT_EQ(slotAt(v, boxes, {-2, 0, 10}), 0);
    // Turned round behind them: near to far is the other way now.
    camera.setPosition({0.0f, 0.0f, 20.0f});
    camera.setRotation(pa::rotationFromEuler({0.0f, 180.0f, 0.0f}));
    collectSceneView(f.scene(), kScreen, v);
    EXPECT_EQ(slotRunsToUpload(v.opaqueChanges[boxes], v.opaque[boxes].size()),
              (std::vector<SlotRun>{{0, 1}, {2, 1}}));
    EXPECT_EQ(slotAt(v, boxes, {2, 0, 12}), 0);
}

// Round sprites wholly behind nearer ones are left out, and show again when what hid
// them goes.
TEST_F(SceneViewTest, SpritesBehindNearerOnesAreLeftOutUntilUncovered) {
    load(R"({"name": "Front", "position": [0, 0, 60], "scale": 0.5, "mesh": "sphere"},
            {"name": "Back", "position": [0, 0, 61], "scale": 0.3, "mesh": "sphere"},
            {"name": "Aside", "position": [3, 0, 61], "scale": 0.3, "mesh": "sphere"})");
    SceneView v;
    collectSceneView(f.scene(), kScreen, v);
    EXPECT_EQ(v.instanceCount(), 2u);
    EXPECT_EQ(v.hidden, 1u);
    EXPECT_EQ(slotAt(v.layer.sprites, {0, 0, 61}), -1);
    EXPECT_NE(slotAt(v.layer.sprites, {0, 0, 60}), -1) << "at rest: in the sprite layer";
    f.scene().find("Front")->hide();
    f.frames(1);
    collectSceneView(f.scene(), kScreen, v);
    const int back = slotAt(v.layer.sprites, {0, 0, 61});
    ASSERT_NE(back, -1) << "uncovered";
    EXPECT_EQ(v.hidden, 0u);
    EXPECT_FALSE(v.layer.cleared.empty()) << "where the front one was is drawn again";
    EXPECT_EQ(v.layer.draw, (std::vector<std::uint32_t>{static_cast<std::uint32_t>(back)}));
    // Back in front, it is drawn and the one behind is hidden again, as a cover built
    // afresh has it; the picture keeps the back one's pixels under the front one's.
    f.scene().find("Front")->show();
    f.frames(1);
    collectSceneView(f.scene(), kScreen, v);
    collectSceneView(f.scene(), kScreen, v);
    EXPECT_EQ(v.instanceCount(), 2u);
    EXPECT_EQ(v.hidden, 1u);
    EXPECT_EQ(slotAt(v.layer.sprites, {0, 0, 61}), -1);
    EXPECT_TRUE(v.layer.cleared.empty()) << "nothing of the picture is drawn again";
    EXPECT_EQ(collect().instanceCount(), 2u);
}

}  // namespace
}  // namespace app
