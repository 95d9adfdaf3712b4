// The scene's navigation mesh (a single Detour tile) and the queries on it. Internal to
// the nav module; Detour types stay behind forward declarations.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Math.h"
#include "platform/nav/NavSection.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace pa {

class DataNode;

// A polygon of the mesh, as Detour's reference widened to 64 bits.
using NavPolyRef = std::uint64_t;

class NavMesh {
public:
    // Voxelises the boxes with Recast and builds the Detour mesh. Throws SceneError through
    // `section` for data that gives no usable mesh (too large a grid, no walkable area).
    static std::unique_ptr<NavMesh> build(const NavBuildInput& input, const DataNode& section);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    const NavSettings& settings() const { return settings_; }
    int polygonCount() const { return polygonCount_; }
    dtNavMesh& detour() const { return *mesh_; }
    // For corridor edits between crowd steps; one thread only.
    dtNavMeshQuery& query() const { return *query_; }

    // The mesh point nearest `point` within the snap distance on every axis, with its
    // polygon; false when there is none (the point is off the mesh).
    bool snap(Vec3 point, Vec3& onMesh, NavPolyRef& polygon) const;

private:
    NavMesh(NavSettings settings, dtNavMesh* mesh, int polygonCount);

    NavSettings settings_;
    dtNavMesh* mesh_;
    dtNavMeshQuery* query_;
    int polygonCount_;
};

}  // namespace pa
