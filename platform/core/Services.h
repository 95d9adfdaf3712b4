// What a script may ask of the engine beyond its own object: time, scenes, the save store,
// the two level events, random numbers, keys, and the objects of the running scene by tag.
// Scripts reach it through Script::services(); the engine is the one implementation.
// Everything here runs on the game thread, between hooks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/ObjectId.h"

namespace pa {

class GameObject;
class KeyValueStore;
class Keys;
class Random;
class Template;
template <class T>
class Ref;

class Services {
public:
    virtual ~Services() = default;

    // --- Time ----------------------------------------------------------------------
    // Scaled seconds since the running scene loaded.
    virtual double time() const = 0;
    // Frames run since the engine started (never repeats across scene loads).
    virtual std::uint64_t frame() const = 0;
    virtual float timeScale() const = 0;
    // 0 freezes physics, timers and frame time; every-frame hooks still run. [Limit: >= 0]
    virtual void setTimeScale(float scale) = 0;

    // --- Scenes --------------------------------------------------------------------
    // Asks for a scene by name; it replaces the running one when this frame ends. A scene
    // that fails to load leaves the running one in place (the error is reported, not thrown).
    virtual void loadScene(std::string_view name) = 0;
    // The running scene's name.
    virtual const std::string& sceneName() const = 0;

    // --- Objects of the running scene ------------------------------------------------
    // First shown object with `tag` in creation order, or nullptr.
    virtual GameObject* findWithTag(std::string_view tag) const = 0;
    // Shown objects with `tag` in creation order (replaces `out`'s contents); costs the
    // number of matches.
    virtual void findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const = 0;
    // The same objects as references, found without touching the objects themselves (so a
    // search over many thousands costs no cache miss per object).
    virtual void findRefsWithTag(std::string_view tag, std::vector<Ref<GameObject>>& out) const = 0;
    virtual std::size_t countWithTag(std::string_view tag) const = 0;
    // A count that moves whenever the objects found with `tag` change (see Scene), so a
    // search may be kept while it holds.
    virtual std::uint64_t tagChanges(std::string_view tag) const = 0;
    // A copy of `t` at a world position and rotation, optionally under `parent`. Its
    // scripts wake at once and start before their first hook.
    virtual GameObject& spawn(const Template& t, Vec3 position, Quat rotation,
                              GameObject* parent = nullptr) = 0;

    // --- Progress, events, chance, keys ----------------------------------------------
    virtual KeyValueStore& save() = 0;
    // The publisher's level-started event with the level number as text, or with no text.
    virtual void levelStarted(std::string text) = 0;
    virtual void levelStarted() = 0;
    virtual void levelFinished(bool completed, float score) = 0;
    // Integers uniform in [min, max), floats uniform in [min, max].
    virtual Random& random() = 0;
    // Keys held now and keys that went down this frame (platform/input/Keys.h).
    virtual const Keys& keys() const = 0;
};

}  // namespace pa
