#include "platform/engine/Engine.h"

#include <algorithm>
#include <chrono>
#include <new>

#include "platform/analytics/Analytics.h"
#include "platform/audio/SoundBoard.h"
#include "platform/audio/SoundComponents.h"
#include "platform/audio/SoundCues.h"
#include "platform/core/Constants.h"
#include "platform/core/Error.h"
#include "platform/core/Scene.h"
#include "platform/core/ScriptRegistry.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Physics3D.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/UiComponents.h"

namespace pa {

// Keeps the per-frame lists of animators to advance, and fires particle bursts when
// their objects are shown, without visiting every object each frame.
class Engine::Trackers : public SceneListener {
public:
    Trackers(Scene& scene, const Clock& clock) : scene_(scene), clock_(clock) {
        scene_.addListener(this);
    }
    // Needs the scene alive, which is why trackers_ is reset before scene_ wherever both go.
    ~Trackers() override { scene_.removeListener(this); }

    void onObjectShown(GameObject& o) override {
        // Stamped in real time, which the time scale does not slow or stop.
        if (auto* p = o.get<ParticleEffect>()) p->burstTime = clock_.realTime;
        if (auto* a = o.get<Animator>()) animators_.push_back(a);
    }
    void onObjectHidden(GameObject& o) override {
        if (auto* a = o.get<Animator>())
            animators_.erase(std::remove(animators_.begin(), animators_.end(), a),
                             animators_.end());
    }
    void advance(float dt) {
        for (Animator* a : animators_)
            a->advance(dt);
    }

private:
    Scene& scene_;
    const Clock& clock_;
    std::vector<Animator*> animators_;
};

Engine::Engine(const ScriptRegistry& scripts, const EngineDef& def)
    : scripts_(scripts),
      dataDir_(def.dataDir),
      loader_(scripts, components_, def.scenesDir),
      random_(def.seed) {
    registerRenderComponents(components_);
    registerUiComponents(components_);
    registerPhysicsComponents(components_);
    registerNavComponents(components_);
    registerAudioComponents(components_);
    sounds_ = std::make_unique<SoundBoard>();
    save_ = SaveStore::open(def.dataDir, warnings_);
    analytics_ = std::make_unique<Analytics>(def.dataDir / "analytics.jsonl");
}

Engine::~Engine() {
    // Modules point into the scene: they go first.
    cues_.reset();
    nav_.reset();
    physics2d_.reset();
    physics3d_.reset();
    trackers_.reset();
    scene_.reset();
}

// Checks the name at once, so a bad one throws into the caller, with at most 80 characters of it
// quoted. A good name is only noted: frame() loads it at its end, and the last request of a frame
// wins.
void Engine::loadScene(std::string_view name) {
    if (!SceneLoader::validSceneName(name)) {
        throw EngineError("load of invalid scene name \"" + std::string(name).substr(0, 80) + "\"");
    }
    pendingLoad_ = std::string(name);
}

GameObject* Engine::findWithTag(std::string_view tag) const {
    return scene_ ? scene_->findWithTag(tag) : nullptr;
}

// Clears `out` first, so that without a scene the caller gets an empty list and not its old
// contents.
void Engine::findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    out.clear();
    if (scene_) scene_->findAllWithTag(tag, out);
}

void Engine::findRefsWithTag(std::string_view tag, std::vector<Ref<GameObject>>& out) const {
    out.clear();
    if (scene_) scene_->findRefsWithTag(tag, out);
}

KeyValueStore& Engine::save() {
    return *save_;
}

std::size_t Engine::countWithTag(std::string_view tag) const {
    return scene_ ? scene_->countWithTag(tag) : 0;
}

// Without a scene the answer is 0, a stamp no tag list change ever gets, since those count from 1.
std::uint64_t Engine::tagChanges(std::string_view tag) const {
    return scene_ ? scene_->tagChanges(tag) : 0;
}

// Precondition: a scene is running. The returned reference has no way to say that there is none.
GameObject& Engine::spawn(const Template& t, Vec3 position, Quat rotation, GameObject* parent) {
    return scene_->spawn(t, position, rotation, parent);
}

const std::string& Engine::sceneName() const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string kNone;
    return scene_ ? scene_->name() : kNone;
}

void Engine::setTimeScale(float scale) {
    // Written so that a negative scale and also NaN, which fails every comparison, become 0.
    clock_.timeScale = scale > 0.0f ? scale : 0.0f;
}

void Engine::levelStarted(std::string text) {
    analytics_->levelStarted(sceneName(), std::move(text));
}

void Engine::levelStarted() {
    // Passes no text at all, which stays distinct from a text that is empty.
    analytics_->levelStarted(sceneName(), std::nullopt);
}

void Engine::levelFinished(bool completed, float score) {
    analytics_->levelFinished(sceneName(), completed, score);
    if (cues_) cues_->levelFinished(completed);
}

void Engine::loadSceneNow(std::string_view name) {
    // A scene asked for before (a console line between frames) is superseded, so that it
    // does not replace this one as the next frame ends; one its wake hooks ask for stands.
    pendingLoad_.reset();
    try {
        // Up to its modules, nothing of the new scene is kept and the running one stays
        // (install); past that, the new one runs as far as its wake hooks got.
        install(loader_.load(name, this, &clock_));
    } catch (const std::bad_alloc&) {
        throw SceneError((loader_.scenesDir() / (std::string(name) + ".json")).string() +
                         ": not enough memory to load the scene");
    }
}

void Engine::install(LoadedScene loaded) {
    // The new scene's modules are built first: bad navigation data, or memory running
    // out (loadSceneNow), leaves the running scene as it was.
    Scene& scene = *loaded.scene;
    std::vector<std::string> warnings = std::move(loaded.warnings);
    auto trackers = std::make_unique<Trackers>(scene, clock_);
    auto physics3d = std::make_unique<Physics3D>(scene);
    auto physics2d = std::make_unique<Physics2D>(scene);
    std::optional<DataNode> navSection;
    if (loaded.document.contains("navigation"))
        navSection.emplace(loaded.document["navigation"], loaded.file, "navigation");
    auto nav = std::make_unique<NavWorld>(scene, navSection ? &*navSection : nullptr, warnings);
    // The old scene's modules point into it, and its timers go with it.
    cues_.reset();
    nav_.reset();
    physics2d_.reset();
    physics3d_.reset();
    trackers_.reset();
    scene_.reset();
    ui_.reset();
    accumulator_ = 0.0;
    warnings_ = std::move(warnings);
    scene_ = std::move(loaded.scene);
    ++scenesInstalled_;
    trackers_ = std::move(trackers);
    physics3d_ = std::move(physics3d);
    physics2d_ = std::move(physics2d);
    nav_ = std::move(nav);
    scene.finishLoading();
    // After the load, which plays nothing.
    cues_ = std::make_unique<SoundCues>(scene, *sounds_);
}

void Engine::frame(float realSeconds) {
    ++clock_.frame;
    float dt = std::max(0.0f, realSeconds) * clock_.timeScale;
    clock_.frameTime = std::min(dt, kMaxFrameTime);
    clock_.time += clock_.frameTime;
    clock_.realTime += std::min(std::max(0.0f, realSeconds), kMaxFrameTime);
    const auto frameStarted = std::chrono::steady_clock::now();
    // A frame stopped by an error counts as light.
    int physicsSteps = 0;
    try {
        if (scene_) physicsSteps = runFrame();
    } catch (const EngineError& e) {
        errors_.push_back(e.what());
    } catch (const std::bad_alloc&) {
        // The frame stops where it ran out; the scene stays as far as it got.
        errors_.push_back("scene " + scene_->name() + ", frame " + std::to_string(clock_.frame) +
                          ": out of memory");
    }
    keys_.endFrame();
    // Between frames no hook runs and no contact report is pending: a safe point to
    // free what game code can no longer reach, best on a frame that did little else.
    const auto wasBusy = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStarted)
                   .count() > kGrowAheadBusyFrameSeconds;
    };
    const bool reclaimDue = scene_ && reclaimWorthIt(*scene_);
    // Busy by the game's own clock, not the machine's: a replay reclaims on the frames the
    // session it replays did, so later spawns take the same slots (ids order contact pairs).
    const bool busy = reclaimDue && physicsSteps > 0;
    reclaimPostponed_ =
        busy && reclaimPostponed_ < kReclaimMaxPostponed ? reclaimPostponed_ + 1 : 0;
    if (reclaimDue && reclaimPostponed_ == 0) {
        scene_->reclaim();
        lastReclaimFrame_ = clock_.frame;
    } else if (scene_ && physics3d_ && clock_.frame % kGrowAheadEveryFrames == 0 && !wasBusy()) {
        // The same safe point, on a light frame that did not reclaim, grows one of the
        // tables that grow with the objects ahead of need (GrowAhead.h).
        if (!scene_->growAhead()) physics3d_->growAhead();
    }

    if (pendingLoad_) {
        std::string name = std::move(*pendingLoad_);
        pendingLoad_.reset();
        try {
            loadSceneNow(name);
        } catch (const EngineError& e) {
            errors_.push_back(e.what());
        }
    }
}

// Many hidden objects justify a reclaim at once. Fewer must wait until enough frames have passed,
// and then only count if the references seen last time are few for each object waiting.
bool Engine::reclaimWorthIt(const Scene& scene) const {
    const std::size_t waiting = scene.hiddenSinceReclaim();
    if (waiting == 0) return false;
    if (waiting >= kReclaimAfterHidden) return true;
    return clock_.frame - lastReclaimFrame_ >= kReclaimEveryFrames &&
           scene.referencesAtLastReclaim() <= waiting * kReclaimReferencesPerHidden;
}

int Engine::runFrame() {
    accumulator_ += clock_.frameTime;
    int steps = 0;
    // A hair of tolerance so that 60 frames of 1/60 s make 50 steps, not 49.
    while (accumulator_ >= kPhysicsStep - 1e-7 && clock_.timeScale > 0.0f) {
        if (steps == kMaxPhysicsStepsPerFrame) {
            accumulator_ = 0.0;
            break;
        }
        physicsStep();
        accumulator_ -= kPhysicsStep;
        ++steps;
    }

    runClicks();
    scene_->runPendingStarts();
    scene_->runFrameHooks();
    nav_->update(clock_.frameTime);
    trackers_->advance(clock_.frameTime);
    scene_->timers().fireDue(clock_.time + 1e-9);
    return steps;
}

void Engine::physicsStep() {
    clock_.inPhysicsStep = true;
    // Repeated for each step, because hooks of the step before may have spawned scripts.
    scene_->runPendingStarts();
    scene_->runPhysicsHooks();
    physics3d_->step(kPhysicsStep);
    physics2d_->step(kPhysicsStep);
    // Both worlds have finished stepping before any contact hook runs; 3D events go out first.
    dispatch(physics3d_->contacts());
    dispatch(physics2d_->contacts());
    clock_.inPhysicsStep = false;
}

void Engine::dispatch(const std::vector<ContactEvent>& events) {
    // The worlds' own arrays, read in place: hooks may spawn, show or hide objects, which
    // leaves a world's events alone until its next step.
    for (const ContactEvent& e : events) {
        // Each event is told twice, once to each object as `self`, `a` first.
        for (int side = 0; side < 2; ++side) {
            GameObject& self = side == 0 ? *e.a : *e.b;
            GameObject& other = side == 0 ? *e.b : *e.a;
            // An object hidden by an earlier hook of this step has left physics.
            if (!self.active() || !other.active()) break;
            if (cues_ && (e.kind == ContactKind::Begin || e.kind == ContactKind::CollisionBegin2D))
                cues_->contactBegan(self, other);
            // Activity is not checked again in here, so all started scripts of this side hear the
            // event even if one of them hides an object. The list is read afresh each time, as a
            // hook may change it.
            for (std::size_t i = 0; i < self.scripts().size(); ++i) {
                Script& s = *self.scripts()[i];
                // A script not yet started misses the event; it is not kept for later.
                if (!s.started()) continue;
                switch (e.kind) {
                    case ContactKind::Begin:
                        s.onContactBegin(other);
                        break;
                    case ContactKind::Stay:
                        s.onContactStay(other);
                        break;
                    case ContactKind::End:
                        s.onContactEnd(other);
                        break;
                    case ContactKind::Stay2D:
                        s.onContactStay2D(other);
                        break;
                    case ContactKind::CollisionBegin2D:
                        s.onCollisionBegin2D(other);
                        break;
                }
            }
        }
    }
}

void Engine::runClicks() {
    for (const ButtonCall& c : ui_.takeCalls()) {
        UiButton* b = c.button;
        // A release is heard even from a button hidden since its press: the press it ends
        // was real.
        if (c.release) {
            if (b->target && b->releaseMethod) b->releaseMethod->call(*b->target);
        } else if (b->object().active()) {
            // The click cue plays even for a button with no method to call.
            if (cues_) cues_->clicked(b->object());
            if (b->target && b->method) b->method->call(*b->target);
        }
    }
}

std::vector<std::string> Engine::takeErrors() {
    std::vector<std::string> out;
    // The swap leaves the engine's list empty, so each error is handed out once.
    out.swap(errors_);
    return out;
}

}  // namespace pa
