// A loaded scene: its objects in creation order, the tag index, templates, assets,
// the script lifecycle lists and the scene's timers. Everything here goes when the
// scene unloads; spawned objects that game code can no longer reach go before (reclaim).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/AssetStore.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/core/TagList.h"
#include "platform/core/Template.h"
#include "platform/core/Timers.h"

namespace pa {

class Services;
class Script;
class ScriptType;

// The tag of objects that carry none, and of pickups marked as taken.
inline constexpr std::string_view kUntagged = "Untagged";

// Engine modules that mirror objects in a world of their own (physics, navigation)
// hear of objects entering and leaving the active scene through this interface.
class SceneListener {
public:
    virtual ~SceneListener() = default;
    // `object` became active in the hierarchy (at load, spawn or show).
    virtual void onObjectShown(GameObject& object) = 0;
    // `object` became inactive in the hierarchy (hidden itself or through a parent).
    virtual void onObjectHidden(GameObject& object) = 0;
    // `object` (hidden) is about to be destroyed by a reclaim: drop what refers to it.
    virtual void onObjectDestroyed(GameObject& object) { (void)object; }
};

class Scene {
public:
    Scene(std::string name, Services* services, Clock* clock);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    AssetStore& assets() { return assets_; }
    const AssetStore& assets() const { return assets_; }
    Clock& clock() const { return *clock_; }
    Services* services() const { return services_; }
    TimerQueue& timers() { return timers_; }

    // --- Building (the scene loader) ---------------------------------------------
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    Template& createTemplate(const std::string& name);
    // Adds a script of `type` to an object (scene or prototype) before it wakes.
    Script& addScript(GameObject& object, const ScriptType& type);
    // Ends loading: fills the tag index and wakes every active object's scripts in
    // creation order. Objects created before this are silent.
    void finishLoading();
    bool loading() const { return loading_; }

    // --- Queries -----------------------------------------------------------------
    // All objects in creation order, shown or hidden.
    const std::vector<GameObject*>& objects() const { return order_; }
    // By unique name or by "parent/child" path; nullptr when absent or ambiguous.
    GameObject* find(std::string_view nameOrPath) const;
    // Every object called `name`, in creation order.
    std::vector<GameObject*> findAllNamed(std::string_view name) const;
    const Template* findTemplate(std::string_view name) const;
    const std::map<std::string, std::unique_ptr<Template>, std::less<>>& templates() const {
        return templates_;
    }

    // First active object with `tag` in creation order, or nullptr.
    GameObject* findWithTag(std::string_view tag) const;
    // Active objects with `tag` in creation order; costs the number of matches (except
    // for "Untagged", the tag of taken pickups, which no index keeps: a full scan).
    void findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    // References to the objects findAllWithTag gives, in the same order, made from the
    // tag index's ids alone.
    void findRefsWithTag(std::string_view tag, std::vector<Ref<GameObject>>& out) const;
    std::size_t countWithTag(std::string_view tag) const;
    // A count that moves whenever an object gains or loses `tag` or, tagged, is shown or
    // hidden: equal counts mean the same objects found.
    std::uint64_t tagChanges(std::string_view tag) const;

    // --- Spawning ----------------------------------------------------------------
    // A copy of `t` at a world position and rotation, optionally under `parent`. Its
    // scripts wake at once and start before their first hook.
    GameObject& spawn(const Template& t, Vec3 position, Quat rotation,
                      GameObject* parent = nullptr);

    // --- Reclaim ------------------------------------------------------------------
    // Destroys every spawned tree that is hidden, stands at the root, and that game code
    // can no longer reach: no registered field or component reference of a kept object
    // and no pending timer refers to it or into it. Its objects' ids read as none from
    // then on; their slots and memory serve later spawns. Run between frames only (no
    // hook or contact report in progress). Returns the number of objects destroyed.
    std::size_t reclaim();
    // Grows one of the scene's tables that grow with its objects ahead of need (see
    // GrowAhead.h); returns whether it did. Between frames only.
    bool growAhead();
    // Spawned trees hidden since the last reclaim: what a reclaim could at most free.
    std::size_t hiddenSinceReclaim() const { return hiddenSinceReclaim_; }
    // Object references the last reclaim read (registered fields, components, timers): what
    // the next one will cost, about.
    std::size_t referencesAtLastReclaim() const { return referencesAtLastReclaim_; }

    // --- Lifecycle (the engine's frame loop) -------------------------------------
    // Runs on start for every active script that has not started, including scripts
    // that appear while this runs.
    void runPendingStarts();
    void runFrameHooks();
    void runPhysicsHooks();

    // --- Module plumbing ---------------------------------------------------------
    // The scene `o` belongs to (none for a template's prototype). Engine code only: a
    // script reaches the scene through its services.
    static Scene* of(const GameObject& o) { return o.scene_; }
    void addListener(SceneListener* listener);
    void removeListener(SceneListener* listener);
    // Opts `o` in to (or out of) move reports, for a module that must hear of moves.
    static void setTracksMoves(GameObject& o, bool on) { o.tracksMoves_ = on; }
    static bool tracksMoves(const GameObject& o) { return o.tracksMoves_; }
    // Objects tracking moves whose world transform changed since the last call.
    void takeMoved(std::vector<GameObject*>& out);

    // What a drawing of the scene must look at again: from the first call on, the scene
    // lists each object whose world transform, shown state or mesh material changed (or
    // that was spawned shown) once until the next call, and the ids of objects destroyed
    // since. Before the first call nothing is listed, so a scene nobody draws pays nothing.
    // `changed` objects are alive; a `gone` id may name an object that was never listed.
    void takeDrawChanges(std::vector<GameObject*>& changed, std::vector<ObjectId>& gone);
    // A mesh's material changed (MeshRenderer::setMaterial).
    void drawChanged(GameObject& o) {
        if (tracksDrawing_ && !o.drawQueued_) queueDraw(o);
    }
    // Tells one scene from another, even one loaded where the last one lived.
    std::uint64_t serial() const { return serial_; }

private:
    friend class GameObject;

    struct ById {
        bool operator()(const GameObject* a, const GameObject* b) const {
            return a->id() < b->id();
        }
    };

    void objectsActivated(std::span<GameObject* const> objects);
    // "Untagged" (and "") objects are many and never searched for in play.
    static bool indexed(std::string_view tag);
    // Fills `out` with pick(object, id) for each active object tagged `tag`, in creation
    // order; an indexed tag's ids are read without touching the objects.
    template <class T, class Pick>
    void collectWithTag(std::string_view tag, std::vector<T>& out, Pick pick) const;
    void objectDeactivated(GameObject& o);
    void objectRetagged(GameObject& o, const std::string& oldTag);
    void objectRenamed(GameObject& o, const std::string& oldName);
    // Queues a move report of `o` (tracksMoves, not yet queued).
    void objectMoved(GameObject& o);
    void queueDraw(GameObject& o);
    // Lists `o` for the next reclaim when it is a hidden spawned root (once).
    void noteHiddenRoot(GameObject& o);
    // Lists `o` as holding object references (a script's fields or a component).
    void noteReferrer(GameObject& o);
    void indexName(GameObject& o);
    void unindexName(GameObject& o, const std::string& name);
    void destroyTrees(const std::vector<GameObject*>& roots);
    void wake(GameObject& o);
    GameObject& cloneTree(const GameObject& proto, GameObject* parent,
                          std::unordered_map<const GameObject*, GameObject*>& map);
    void copyScripts(const GameObject& proto, GameObject& copy,
                     const std::unordered_map<const GameObject*, GameObject*>& map);

    std::string name_;
    Services* services_;
    Clock* clock_;
    AssetStore assets_;
    TimerQueue timers_;
    bool loading_ = true;
    std::uint32_t nextId_ = 0;
    // Spawns running inside the wake hooks of other spawns.
    int spawnNesting_ = 0;

    // Every object in creation order; the scene owns them.
    std::vector<GameObject*> order_;
    // Looked up by string_view without building a string.
    struct TagHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    // Objects by name (any order; GameObject::nameSlot_ is the place of each).
    std::unordered_map<std::string, std::vector<GameObject*>, TagHash, std::equal_to<>> byName_;
    std::unordered_map<std::string, TagList, TagHash, std::equal_to<>> tagIndex_;
    std::map<std::string, std::unique_ptr<Template>, std::less<>> templates_;

    std::vector<Script*> frameScripts_;
    std::vector<Script*> physicsScripts_;
    std::vector<Script*> pendingStart_;
    std::vector<SceneListener*> listeners_;
    std::vector<GameObject*> moved_;
    // Drawing's lists (takeDrawChanges), kept once someone draws.
    bool tracksDrawing_ = false;
    std::vector<GameObject*> drawChanged_;
    std::vector<ObjectId> drawGone_;
    std::uint64_t serial_;
    std::size_t hiddenSinceReclaim_ = 0;
    std::size_t referencesAtLastReclaim_ = 0;
    // What a reclaim looks at, kept as objects come and go so that a reclaim costs these
    // and the references they hold, not every object of the scene: the spawned roots that
    // were hidden (some may have been shown or re-parented since), and the objects whose
    // scripts or components may refer to objects.
    std::vector<GameObject*> hiddenRoots_;
    std::vector<GameObject*> referrers_;
};

}  // namespace pa
