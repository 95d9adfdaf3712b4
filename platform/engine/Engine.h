// The engine: owns the running scene and every service scripts use, and runs the frame.
//
// One frame, in this order:
//   1. input (applied by the caller before frame())
//   2. the physics steps due, each: pending on-starts, physics hooks, the 3D and 2D
//      physics steps, then their contact reports to both objects' scripts
//   3. button clicks queued since the last frame (each plays its click cue first)
//   4. pending on-starts
//   5. every-frame hooks, then navigation agents and animators advance
//   6. timers due, in due-time order (ties in request order)
//   7. a requested scene load takes effect
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "platform/core/Services.h"
#include "platform/input/Keys.h"
#include "platform/scene/ComponentTable.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/UiInput.h"

namespace pa {

class Analytics;
class SoundBoard;
class SoundCues;
class NavWorld;
class Physics2D;
class Physics3D;
class SaveStore;
class Scene;
class ScriptRegistry;
struct ContactEvent;

// Creation parameters; every member has a working default except the folders.
struct EngineDef {
    std::filesystem::path scenesDir;
    // Folder of save.db and analytics.jsonl (created if missing).
    std::filesystem::path dataDir;
    std::uint64_t seed = 1;
};

class Engine final : public Services {
public:
    Engine(const ScriptRegistry& scripts, const EngineDef& def);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- What scripts use (Services) ---------------------------------------------
    double time() const override { return clock_.time; }
    std::uint64_t frame() const override { return clock_.frame; }
    // The name is checked at once; a scene that fails to build leaves the running one in
    // place and is reported through takeErrors().
    void loadScene(std::string_view name) override;
    // The running scene's name ("" before the first load).
    const std::string& sceneName() const override;
    float timeScale() const override { return clock_.timeScale; }
    void setTimeScale(float scale) override;
    GameObject* findWithTag(std::string_view tag) const override;
    void findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const override;
    void findRefsWithTag(std::string_view tag, std::vector<Ref<GameObject>>& out) const override;
    std::size_t countWithTag(std::string_view tag) const override;
    std::uint64_t tagChanges(std::string_view tag) const override;
    GameObject& spawn(const Template& t, Vec3 position, Quat rotation,
                      GameObject* parent = nullptr) override;
    KeyValueStore& save() override;
    // The publisher's two level events, stamped with the running scene.
    void levelStarted(std::string text) override;
    void levelStarted() override;
    void levelFinished(bool completed, float score) override;
    Random& random() override { return random_; }
    const Keys& keys() const override { return keys_; }

    // --- Running -----------------------------------------------------------------
    // Replaces the running scene now (start-up, the menu, tests), dropping a scene asked for
    // by loadScene() before. Throws SceneError.
    void loadSceneNow(std::string_view name);
    // Advances one frame of `realSeconds` real time (scaled and capped here).
    void frame(float realSeconds);
    bool hasScene() const { return scene_ != nullptr; }
    // Scenes installed since the engine started (loads, nexts, restarts): a new number
    // means the running scene is a new one.
    std::uint64_t scenesInstalled() const { return scenesInstalled_; }
    Scene& scene() { return *scene_; }
    const Scene& scene() const { return *scene_; }
    const Clock& clock() const { return clock_; }
    // Errors raised while running (a scene that failed to load, a bad timer name).
    // The frame they hit stops; the caller decides whether to go on.
    std::vector<std::string> takeErrors();
    // Warnings of the last load (a scene is expected to have none).
    const std::vector<std::string>& loadWarnings() const { return warnings_; }

    Keys& keyState() { return keys_; }
    // The save store itself (listing, clearing): for the console and tests.
    SaveStore& saveStore() { return *save_; }
    UiInput& ui() { return ui_; }
    Analytics& analytics() { return *analytics_; }
    const SceneLoader& loader() const { return loader_; }
    const ComponentTable& components() const { return components_; }
    const ScriptRegistry& scripts() const { return scripts_; }
    // The folder of the save store and the analytics log.
    const std::filesystem::path& dataDir() const { return dataDir_; }
    // What the scene's cues played; the player attaches its mixer here.
    SoundBoard& sounds() { return *sounds_; }
    const SoundBoard& sounds() const { return *sounds_; }
    Physics3D* physics3d() { return physics3d_.get(); }
    NavWorld* nav() { return nav_.get(); }

private:
    class Trackers;

    void install(LoadedScene loaded);
    // One frame of the running scene; returns the physics steps it took.
    int runFrame();
    void physicsStep();
    void dispatch(const std::vector<ContactEvent>& events);
    void runClicks();
    // A reclaim pass is due: enough hidden trees wait for what the pass will read.
    bool reclaimWorthIt(const Scene& scene) const;

    const ScriptRegistry& scripts_;
    std::filesystem::path dataDir_;
    ComponentTable components_;
    SceneLoader loader_;
    Clock clock_;
    Random random_;
    Keys keys_;
    UiInput ui_;
    std::unique_ptr<SaveStore> save_;
    std::unique_ptr<Analytics> analytics_;
    std::unique_ptr<SoundBoard> sounds_;

    std::unique_ptr<Scene> scene_;
    std::uint64_t scenesInstalled_ = 0;
    std::unique_ptr<Physics3D> physics3d_;
    std::unique_ptr<Physics2D> physics2d_;
    std::unique_ptr<NavWorld> nav_;
    std::unique_ptr<Trackers> trackers_;
    std::unique_ptr<SoundCues> cues_;
    std::optional<std::string> pendingLoad_;
    double accumulator_ = 0.0;
    std::uint64_t lastReclaimFrame_ = 0;
    // Frames in a row that left a due reclaim to the next (kReclaimMaxPostponed).
    unsigned reclaimPostponed_ = 0;
    std::vector<std::string> errors_;
    std::vector<std::string> warnings_;
};

}  // namespace pa
