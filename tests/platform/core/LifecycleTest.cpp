/*
 * Drives a Scene by hand through its phases and checks which script hooks run, and in what order,
 * as objects are loaded, hidden, shown and spawned. Scripts append "name:hook" entries to one
 * shared log, and the tests compare it with the expected sequence. A test first builds objects and
 * templates, then calls finishLoading, and after that runs the start, frame and physics passes
 * itself, so it can hide or spawn something between any two of them. The last test covers what a
 * spawned copy's object references point to.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Error.h"
#include "platform/core/Scene.h"
#include "platform/core/ScriptRegistry.h"

namespace pa {
namespace {

// Outlives each test, so the fixture has to empty it before the next one starts.
std::vector<std::string> gLog;

// Logs every hook with its object's name; spawns a child template on demand.
class Recorder : public Script {
public:
    static void bind(ScriptBinder<Recorder>& b) {
        b.field("spawnOnStart", &Recorder::spawnOnStart);
        b.method("ping", &Recorder::ping);
    }
    void onWake() override { log("wake"); }
    void onStart() override {
        log("start");
        // The entry is logged before the spawn, so the copy's wake lands after "start" in the log.
        // The spawn also adds a script while runPendingStarts is still at work.
        if (spawnOnStart) Scene::of(object())->spawn(*spawnOnStart, Vec3(0.0f), identityRotation());
    }
    void onFrame() override { log("frame"); }
    void onPhysicsStep() override { log("physics"); }
    void ping() { log("ping"); }

    const Template* spawnOnStart = nullptr;

private:
    // A copy logs under the name of its template node, as in "Kid:wake".
    void log(const char* what) { gLog.push_back(object().name() + ":" + what); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        gLog.clear();
        // withRecorder dereferences what find returns, so the type has to be registered before a
        // test body runs.
        registry.add<Recorder>("Recorder");
    }
    GameObject& withRecorder(const std::string& name, GameObject* parent = nullptr) {
        GameObject& o = scene.createObject(name, parent);
        scene.addScript(o, *registry.find("Recorder"));
        return o;
    }
    ScriptRegistry registry;
    // Declared ahead of the scene, which is given its address: members are destroyed in reverse
    // order, so the clock outlives the scene.
    Clock clock;
    Scene scene{"test", nullptr, &clock};
};

TEST_F(LifecycleTest, WakesActiveObjectsAtLoadAndStartsBeforeFirstFrame) {
    withRecorder("A");
    withRecorder("B").setActive(false);
    scene.finishLoading();
    // B was switched off before loading ended, so it gets no wake, and the passes below leave it
    // out too.
    EXPECT_EQ(gLog, (std::vector<std::string>{"A:wake"}));
    scene.runPendingStarts();
    scene.runFrameHooks();
    scene.runPhysicsHooks();
    EXPECT_EQ(gLog, (std::vector<std::string>{"A:wake", "A:start", "A:frame", "A:physics"}));
}

TEST_F(LifecycleTest, HiddenAtLoadWakesAtFirstShowOnly) {
    GameObject& b = withRecorder("B");
    b.setActive(false);
    scene.finishLoading();
    b.show();
    b.hide();
    b.show();
    scene.runPendingStarts();
    // The second show adds no second wake, and showing twice before the start pass still gives one
    // start.
    EXPECT_EQ(gLog, (std::vector<std::string>{"B:wake", "B:start"}));
}

TEST_F(LifecycleTest, HiddenBeforeStartWaitsForNextShowing) {
    GameObject& a = withRecorder("A");
    scene.finishLoading();
    // A is awake by now but its start is still due. The pass must skip it while hidden without
    // forgetting it, and the frame hook must not run ahead of the start.
    a.hide();
    scene.runPendingStarts();
    scene.runFrameHooks();
    EXPECT_EQ(gLog, (std::vector<std::string>{"A:wake"}));
    a.show();
    scene.runPendingStarts();
    EXPECT_EQ(gLog.back(), "A:start");
}

TEST_F(LifecycleTest, ChildOfHiddenParentIsInactiveAndWakesWithIt) {
    // The parent carries no script, so an entry in the log can only come from the child.
    GameObject& parent = scene.createObject("P");
    withRecorder("C", &parent);
    parent.setActive(false);
    scene.finishLoading();
    EXPECT_TRUE(gLog.empty());
    parent.show();
    EXPECT_EQ(gLog, (std::vector<std::string>{"C:wake"}));
}

TEST_F(LifecycleTest, SpawnDuringStartWakesAtOnceAndStartsInSamePass) {
    Template& t = scene.createTemplate("kid");
    GameObject& proto = t.createNode("Kid", nullptr);
    scene.addScript(proto, *registry.find("Recorder"));
    GameObject& a = withRecorder("A");
    // Set on the scene object and not on the prototype, so the copy's own pointer stays null and
    // the chain ends after one spawn.
    static_cast<Recorder*>(a.scripts()[0].get())->spawnOnStart = &t;
    scene.finishLoading();
    scene.runPendingStarts();
    // "Kid:wake" comes from inside the spawn call; "Kid:start" shows that the running pass also
    // picks up scripts added during it.
    EXPECT_EQ(gLog, (std::vector<std::string>{"A:wake", "A:start", "Kid:wake", "Kid:start"}));
    // The prototype itself never runs.
    EXPECT_EQ(scene.findAllNamed("Kid").size(), 1u);
}

// Covers two kinds of runaway. Spawning on wake recurses, each spawn call nested in the one
// before, and meets a depth limit; spawning on start does not nest but keeps lengthening one start
// pass, and meets a limit on the number of objects.
TEST_F(LifecycleTest, TemplateThatSpawnsItselfStopsWithAnErrorAtTheObjectBound) {
    struct WakeSpawner : Script {
        // The chain goes on only if each copy carries the same template pointer, so the field is
        // bound by name.
        static void bind(ScriptBinder<WakeSpawner>& b) { b.field("self", &WakeSpawner::self); }
        void onWake() override {
            Scene::of(object())->spawn(*self, Vec3(0.0f), identityRotation());
        }
        const Template* self = nullptr;
    };
    registry.add<WakeSpawner>("WakeSpawner");
    Template& onWake = scene.createTemplate("onWake");
    static_cast<WakeSpawner&>(
        scene.addScript(onWake.createNode("W", nullptr), *registry.find("WakeSpawner")))
        .self = &onWake;
    Template& onStart = scene.createTemplate("onStart");
    static_cast<Recorder&>(
        scene.addScript(onStart.createNode("S", nullptr), *registry.find("Recorder")))
        .spawnOnStart = &onStart;
    scene.finishLoading();
    EXPECT_THROW(
        {
            try {
                scene.spawn(onWake, Vec3(0.0f), identityRotation());
            } catch (const EngineError& e) {
                // The message tells the two limits apart, since both throw EngineError. Rethrowing
                // lets the surrounding EXPECT_THROW check the type.
                EXPECT_NE(std::string(e.what()).find("nest deeper than"), std::string::npos);
                throw;
            }
        },
        EngineError);
    // Returns normally, because S spawns only on start; the growth begins in the pass below.
    scene.spawn(onStart, Vec3(0.0f), identityRotation());
    EXPECT_THROW(
        {
            try {
                scene.runPendingStarts();
            } catch (const EngineError& e) {
                EXPECT_NE(std::string(e.what()).find("would hold more than"), std::string::npos);
                throw;
            }
        },
        EngineError);
}

TEST_F(LifecycleTest, ScriptSpawnedDuringFramesGetsItsFirstFrameNextFrame) {
    Template& t = scene.createTemplate("kid");
    scene.addScript(t.createNode("Kid", nullptr), *registry.find("Recorder"));
    withRecorder("A");
    scene.finishLoading();
    scene.runPendingStarts();
    gLog.clear();
    // The copy wakes here but comes after the start pass, so the frame pass that follows has to
    // leave it out.
    scene.spawn(t, Vec3(0.0f), identityRotation());
    scene.runFrameHooks();
    EXPECT_EQ(gLog, (std::vector<std::string>{"Kid:wake", "A:frame"}));
    gLog.clear();
    scene.runPendingStarts();
    scene.runFrameHooks();
    EXPECT_EQ(gLog, (std::vector<std::string>{"Kid:start", "A:frame", "Kid:frame"}));
}

TEST_F(LifecycleTest, SpawnedCopyReferencesItsOwnPartsAndKeepsSceneReferences) {
    struct Holder : Script {
        static void bind(ScriptBinder<Holder>& b) { b.field("target", &Holder::target); }
        GameObject* target = nullptr;
    };
    registry.add<Holder>("Holder");
    GameObject& sceneObj = scene.createObject("Outside");
    Template& t = scene.createTemplate("pair");
    GameObject& root = t.createNode("Root", nullptr);
    GameObject& arm = t.createNode("Arm", &root);
    auto& toArm = static_cast<Holder&>(scene.addScript(root, *registry.find("Holder")));
    // Points inside the template, so in a copy it must lead to that copy's own arm; the target set
    // on the arm below lies outside and must stay as it is.
    toArm.target = &arm;
    auto& toOutside = static_cast<Holder&>(scene.addScript(arm, *registry.find("Holder")));
    toOutside.target = &sceneObj;
    scene.finishLoading();

    GameObject& copy = scene.spawn(t, {1, 2, 3}, identityRotation());
    auto* copyHolder = copy.script<Holder>();
    ASSERT_NE(copyHolder, nullptr);
    EXPECT_EQ(copyHolder->target, copy.children()[0]);
    EXPECT_EQ(copy.children()[0]->script<Holder>()->target, &sceneObj);
    EXPECT_EQ(copy.position(), Vec3(1, 2, 3));
}

}  // namespace
}  // namespace pa
