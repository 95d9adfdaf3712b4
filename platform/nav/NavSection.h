// Reading a scene's "navigation" section into what the mesh builder needs: the build
// settings and the world transforms of the boxes that make up the walkable surfaces and
// the obstacles. Internal to the nav module.
#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace pa {

class DataNode;
class Scene;

struct NavSettings {
    // Horizontal voxel size, world units. [Limit: 0.01 .. 10]
    float cellSize = 0.2f;
    // Vertical voxel size, world units. [Limit: 0.01 .. 10]
    float cellHeight = 0.1f;
    // Kept clear along edges and around obstacles, world units. [Limit: >= 0]
    float agentRadius = 0.4f;
    // Clearance an agent needs overhead, world units. [Limit: > 0]
    float agentHeight = 2.0f;
    // Highest step an agent walks up, world units. [Limit: >= 0]
    float maxClimb = 0.4f;
    // Steepest walkable slope, degrees. [Limit: 0 .. 89]
    float maxSlope = 45.0f;
    // How far a point may lie from the mesh (along any axis) and still be moved onto it,
    // world units. [Limit: > 0]
    float snapDistance = 5.0f;
};

struct NavBuildInput {
    NavSettings settings;
    // Each one is the unit box (-0.5 .. 0.5 on every axis) under this transform.
    std::vector<Mat4> surfaces;
    std::vector<Mat4> obstacles;
};

// Reads and checks `section`; every problem is a SceneError naming the field.
NavBuildInput readNavigationSection(const DataNode& section, const Scene& scene);

}  // namespace pa
