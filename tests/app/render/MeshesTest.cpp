/*
 * Builds primitive meshes and checks their geometry as plain data, without drawing. The first test
 * takes each listed shape at both details, gathers a bounding box from its vertices and compares
 * every triangle's winding with its normals. The second compares triangle counts between the
 * details of the round shapes.
 */
#include <gtest/gtest.h>

#include "app/render/Meshes.h"
#include "platform/core/GlmConvert.h"

namespace app {
namespace {

// Every primitive, at both levels of detail: triangles face outwards (the renderer culls
// by winding), the mesh has the documented size, and culling's bound holds it.
TEST(Meshes, FaceOutwardsAndHaveTheirDocumentedSize) {
    struct Case {
        pa::MeshKind kind;
        pa::Vec3 extent;  // half size per axis
    };
    // The capsule's half height of 1 makes it 2 units tall; the plane is flat, so its lowest and
    // highest y must both be 0.
    const Case cases[] = {{pa::MeshKind::Box, {0.5f, 0.5f, 0.5f}},
                          {pa::MeshKind::Sphere, {0.5f, 0.5f, 0.5f}},
                          {pa::MeshKind::Cylinder, {0.5f, 0.5f, 0.5f}},
                          {pa::MeshKind::Capsule, {0.5f, 1.0f, 0.5f}},
                          {pa::MeshKind::Plane, {0.5f, 0.0f, 0.5f}}};
    for (const Case& c : cases) {
        for (MeshDetail detail : {MeshDetail::Fine, MeshDetail::Coarse}) {
            SCOPED_TRACE(std::string(pa::meshKindName(c.kind)) +
                         (detail == MeshDetail::Fine ? " fine" : " coarse"));
            MeshData m = buildMesh(c.kind, detail);
            // An empty mesh would pass the winding check below, having no triangle to count as
            // inward.
            ASSERT_GT(m.triangles(), 0u);
            // Starts inside out, so the first vertex replaces both corners.
            pa::Vec3 lo(1e9f);
            pa::Vec3 hi(-1e9f);
            for (const MeshVertex& v : m.vertices) {
                lo = pa::min(lo, v.position);
                hi = pa::max(hi, v.position);
                // The bound is a radius about the mesh's origin. A box corner at (0.5, 0.5, 0.5)
                // lies about 0.866 away, so the half size alone would not hold it.
                EXPECT_LE(pa::length(v.position), meshBoundRadius(c.kind) + 1e-4f);
                EXPECT_NEAR(pa::length(v.normal), 1.0f, 1e-4f);
            }
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_NEAR(hi[axis], c.extent[axis], 1e-4f) << "axis " << axis;
                EXPECT_NEAR(lo[axis], -c.extent[axis], 1e-4f) << "axis " << axis;
            }
            int inward = 0;
            for (std::size_t i = 0; i < m.indices.size(); i += 3) {
                const MeshVertex& a = m.vertices[m.indices[i]];
                const MeshVertex& b = m.vertices[m.indices[i + 1]];
                const MeshVertex& d = m.vertices[m.indices[i + 2]];
                pa::Vec3 face = pa::cross(b.position - a.position, d.position - a.position);
                // The cross product points to the side set by the index order, and the summed
                // normals give the outward side. A zero product, as from a triangle with no area,
                // counts as inward too.
                if (pa::dot(face, a.normal + b.normal + d.normal) <= 0.0f) ++inward;
            }
            EXPECT_EQ(inward, 0);
        }
    }
}

// The coarse versions exist to be cheaper.
TEST(Meshes, CoarseRoundMeshesHaveFewerTriangles) {
    for (pa::MeshKind k : {pa::MeshKind::Sphere, pa::MeshKind::Cylinder, pa::MeshKind::Capsule}) {
        EXPECT_LT(buildMesh(k, MeshDetail::Coarse).triangles(),
                  buildMesh(k, MeshDetail::Fine).triangles())
            << pa::meshKindName(k);
    }
}

}  // namespace
}  // namespace app
