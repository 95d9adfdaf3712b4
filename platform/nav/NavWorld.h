// The navigation of one scene: its navigation mesh and the crowd of agents walking on it.
//
// The mesh comes from the scene file's top-level "navigation" section:
//   "navigation": {
//     "surfaces":  ["Ground", "Bridge"],    // required: objects whose top faces are walkable
//     "obstacles": ["FenceLeft", "Rock1"],  // optional: objects cut out of the walkable area
//     "cellSize": 0.2,      // horizontal voxel size, units        [0.01, 10]
//     "cellHeight": 0.1,    // vertical voxel size, units          [0.01, 10]
//     "agentRadius": 0.4,   // clearance from edges and obstacles  [0, 100]
//     "agentHeight": 2,     // headroom agents need                [0.01, 100]
//     "maxClimb": 0.4,      // highest step walked up              [0, 100]
//     "maxSlope": 45,       // steepest walkable slope, degrees    [0, 89]
//     "snapDistance": 5     // how far (on each axis) a destination or an agent may be
//   }                       //   from the mesh and still be moved onto it  [0.01, 1000]
// Objects are named by unique name or parent/child path. Every object counts as the unit
// box (-0.5 .. 0.5 on each axis) under its world transform at load, shown or hidden: the
// engine's primitives are unit-sized and scaled by their transform. Only faces no steeper
// than maxSlope are walkable; obstacles block their whole footprint, at the height they
// stand, widened by agentRadius.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace pa {

class DataNode;

namespace detail {
class NavWorldImpl;
}

class NavWorld : public SceneListener {
public:
    // Builds the mesh from `navigationSection` (nullptr: the scene has no section, so no
    // mesh; agents then stay put and one warning is appended). Registers with `scene` and
    // adopts the agents of objects already shown. Bad section data throws SceneError naming
    // the field. Problems that do not stop the game (an agent or a destination off the mesh,
    // no mesh) append to `warnings`, which must outlive this world. Destroy the world
    // before the scene.
    NavWorld(Scene& scene, const DataNode* navigationSection, std::vector<std::string>& warnings);
    ~NavWorld() override;
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    // One frame: places agents that joined or were moved by scripts (the teleported ones
    // walk on from their new spot), applies changed speeds, steps the crowd by `dt` and
    // moves the agents' objects (position only; rotation is left to the scripts). dt is the
    // scaled frame time in seconds; 0 moves nothing. [Limit: dt >= 0]
    void update(float dt);

    bool hasMesh() const;
    // The point of the mesh nearest `point` within the snap distance; false when there is
    // none (or no mesh).
    bool nearestOnMesh(Vec3 point, Vec3& onMesh) const;

    void onObjectShown(GameObject& object) override;
    void onObjectHidden(GameObject& object) override;
    void onObjectDestroyed(GameObject& object) override;

private:
    Scene& scene_;
    std::unique_ptr<detail::NavWorldImpl> impl_;
};

}  // namespace pa
