// Geometry of the primitive meshes the renderer draws, built on the CPU once.
//
// Primitives are centred on the object's origin and scaled by the object's transform: a
// 1 x 1 x 1 box, a sphere of diameter 1, a cylinder of diameter 1 and height 1, a 1 x 1
// plane in x/z at y = 0 facing up, and a capsule of diameter 1 and height 2 (round ends
// of radius 0.5), the usual proportions of a character, which scenes are written for.
//
// Winding: seen from outside, each triangle runs clockwise on screen in the game's
// left-handed world (x right, y up, z forward), i.e. cross(b - a, c - a) is the outward
// normal. The renderer culls with glFrontFace(GL_CW) accordingly.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/RenderComponents.h"

namespace app {

struct MeshVertex {
    pa::Vec3 position;
    pa::Vec3 normal;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;
    std::size_t triangles() const { return indices.size() / 3; }
};

// Level of detail: far or small objects use the coarse version of the round meshes.
enum class MeshDetail { Fine, Coarse };
inline constexpr int kMeshDetailCount = 2;

// The geometry of `kind` at `detail` (box and plane are the same at both).
MeshData buildMesh(pa::MeshKind kind, MeshDetail detail);

// Radius of a sphere about the origin that holds the unscaled mesh (for culling).
float meshBoundRadius(pa::MeshKind kind);

}  // namespace app
