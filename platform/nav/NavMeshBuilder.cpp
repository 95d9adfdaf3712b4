// Recast build of the single-tile navigation mesh from the unit boxes of the section.
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Error.h"
#include "platform/core/GlmConvert.h"
#include "platform/nav/NavMesh.h"
#include "platform/scene/DataNode.h"

namespace pa {

namespace {

// Bounds on the voxel grid: the column array costs 8 bytes per cell, and Recast keeps
// span heights in 13 bits.
constexpr long long kMaxGridCells = 1LL << 22;
constexpr float kMaxGridLayers = static_cast<float>(RC_SPAN_MAX_HEIGHT) - 16.0f;

// Every polygon is walkable ground; Detour's default filter needs a non-zero flag.
constexpr unsigned short kWalkFlag = 1;

struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RcPtr = std::unique_ptr<T, RecastFree>;

std::array<Vec3, 8> boxCorners(const Mat4& m) {
    std::array<Vec3, 8> c;
    for (int i = 0; i < 8; ++i) {
        Vec4 local((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f, 1.0f);
        c[static_cast<std::size_t>(i)] = Vec3(m * local);
    }
    return c;
}

// Triangle soup of boxes, each triangle wound so that its normal points out of its box
// (Recast reads walkability from the normal), whatever the sign of the object's scale.
struct TriangleSoup {
    std::vector<float> verts;
    std::vector<int> tris;

    // `withUnderside` false leaves out the bottom face: a walkable slab's underside only
    // matters as the ceiling of a surface beneath it, and on a big ground it costs as much
    // to voxelise as the top.
    void addBox(const Mat4& m, bool withUnderside = true) {
        static const int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
        // kFaces[2] is the face at local y = -0.5.
        constexpr int kUnderside = 2;
        std::array<Vec3, 8> c = boxCorners(m);
        Vec3 centre(m * Vec4(0.0f, 0.0f, 0.0f, 1.0f));
        int base = static_cast<int>(verts.size() / 3);
        for (const Vec3& v : c)
            verts.insert(verts.end(), {v.x, v.y, v.z});
        for (int i = 0; i < 6; ++i) {
            if (i == kUnderside && !withUnderside) continue;
            const int* f = kFaces[i];
            addTriangle(c, centre, base, f[0], f[1], f[2]);
            addTriangle(c, centre, base, f[0], f[2], f[3]);
        }
    }

    void addTriangle(const std::array<Vec3, 8>& c, Vec3 centre, int base, int a, int b, int d) {
        Vec3 n = pa::cross(c[b] - c[a], c[d] - c[a]);
        Vec3 mid = (c[a] + c[b] + c[d]) / 3.0f;
        if (pa::dot(n, mid - centre) < 0.0f) std::swap(b, d);
        tris.insert(tris.end(), {base + a, base + b, base + d});
    }

    int triangleCount() const { return static_cast<int>(tris.size() / 3); }
    int vertexCount() const { return static_cast<int>(verts.size() / 3); }
};

// Convex hull of the box's footprint on the ground plane (x, z), counter-clockwise.
std::vector<Vec3> footprint(const std::array<Vec3, 8>& corners) {
    std::vector<Vec3> p(corners.begin(), corners.end());
    std::sort(p.begin(), p.end(),
              [](Vec3 a, Vec3 b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
    auto cross = [](Vec3 o, Vec3 a, Vec3 b) {
        return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x);
    };
    std::vector<Vec3> hull(2 * p.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p[i]) <= 0.0f)
            --k;
        hull[k++] = p[i];
    }
    for (std::size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], p[i - 1]) <= 0.0f)
            --k;
        hull[k++] = p[i - 1];
    }
    hull.resize(k > 1 ? k - 1 : k);
    return hull;
}

struct Bounds {
    Vec3 lo, hi;
};

Bounds boundsOf(const Mat4& m) {
    std::array<Vec3, 8> c = boxCorners(m);
    Bounds b{c[0], c[0]};
    for (const Vec3& v : c) {
        b.lo = pa::min(b.lo, v);
        b.hi = pa::max(b.hi, v);
    }
    return b;
}

// A surface needs its underside only when another surface lies below it.
bool roofsAnother(std::size_t i, const std::vector<Bounds>& all) {
    const Bounds& a = all[i];
    for (std::size_t j = 0; j < all.size(); ++j) {
        const Bounds& b = all[j];
        if (j != i && b.hi.y < a.lo.y + 1e-4f && b.lo.x < a.hi.x && a.lo.x < b.hi.x &&
            b.lo.z < a.hi.z && a.lo.z < b.hi.z)
            return true;
    }
    return false;
}

[[noreturn]] void recastFailed(const char* step) {
    throw EngineError(std::string("navigation: building the mesh failed at ") + step +
                      " (out of memory?)");
}

}  // namespace

std::unique_ptr<NavMesh> NavMesh::build(const NavBuildInput& input, const DataNode& section) {
    const NavSettings& s = input.settings;
    TriangleSoup surfaces, obstacles;
    std::vector<Bounds> surfaceBounds;
    for (const Mat4& m : input.surfaces)
        surfaceBounds.push_back(boundsOf(m));
    for (std::size_t i = 0; i < input.surfaces.size(); ++i)
        surfaces.addBox(input.surfaces[i], roofsAnother(i, surfaceBounds));
    for (const Mat4& m : input.obstacles)
        obstacles.addBox(m);

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = s.cellSize * 6.0f;
    cfg.detailSampleMaxError = s.cellHeight;

    // The grid spans the surfaces across and everything up and down, with a cell to spare
    // so that the outer edges of the surfaces are edges of the mesh, not of the grid.
    rcCalcBounds(surfaces.verts.data(), surfaces.vertexCount(), cfg.bmin, cfg.bmax);
    if (obstacles.vertexCount() > 0) {
        float omin[3], omax[3];
        rcCalcBounds(obstacles.verts.data(), obstacles.vertexCount(), omin, omax);
        cfg.bmin[1] = std::min(cfg.bmin[1], omin[1]);
        cfg.bmax[1] = std::max(cfg.bmax[1], omax[1]);
    }
    for (int axis : {0, 2}) {
        cfg.bmin[axis] -= s.cellSize;
        cfg.bmax[axis] += s.cellSize;
    }
    cfg.bmax[1] += s.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    if (static_cast<long long>(cfg.width) * cfg.height > kMaxGridCells)
        section.fail("the surfaces need a grid of " + std::to_string(cfg.width) + " x " +
                     std::to_string(cfg.height) + " cells at this cellSize (at most " +
                     std::to_string(kMaxGridCells) + "); raise cellSize");
    if ((cfg.bmax[1] - cfg.bmin[1]) / cfg.ch > kMaxGridLayers)
        section.fail("the surfaces and obstacles span too much height for this cellHeight");

    rcContext ctx(false);
    RcPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch))
        recastFailed("the heightfield");

    // Surfaces first: where an obstacle's spans merge with a surface's, the obstacle's
    // unwalkable top must win.
    std::vector<unsigned char> areas(static_cast<std::size_t>(surfaces.triangleCount()), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, surfaces.verts.data(),
                            surfaces.vertexCount(), surfaces.tris.data(), surfaces.triangleCount(),
                            areas.data());
    if (!rcRasterizeTriangles(&ctx, surfaces.verts.data(), surfaces.vertexCount(),
                              surfaces.tris.data(), areas.data(), surfaces.triangleCount(), *solid,
                              cfg.walkableClimb))
        recastFailed("rasterising the surfaces");
    if (obstacles.triangleCount() > 0) {
        std::vector<unsigned char> none(static_cast<std::size_t>(obstacles.triangleCount()),
                                        RC_NULL_AREA);
        if (!rcRasterizeTriangles(&ctx, obstacles.verts.data(), obstacles.vertexCount(),
                                  obstacles.tris.data(), none.data(), obstacles.triangleCount(),
                                  *solid, cfg.walkableClimb))
            recastFailed("rasterising the obstacles");
    }
    // No ledge filter: the erosion below already keeps agentRadius from every drop, as a
    // drop higher than maxClimb leaves the spans on either side unconnected.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RcPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        recastFailed("the compact heightfield");
    solid.reset();

    // Cut each obstacle's whole footprint, so that a low obstacle an agent could step onto
    // still blocks it; before erosion, so that agents keep their radius from obstacles too.
    for (const Mat4& m : input.obstacles) {
        std::array<Vec3, 8> corners = boxCorners(m);
        std::vector<Vec3> hull = footprint(corners);
        if (hull.size() < 3) continue;
        float lo = corners[0].y, hi = corners[0].y;
        for (const Vec3& c : corners) {
            lo = std::min(lo, c.y);
            hi = std::max(hi, c.y);
        }
        std::vector<float> verts;
        for (const Vec3& v : hull)
            verts.insert(verts.end(), {v.x, v.y, v.z});
        rcMarkConvexPolyArea(&ctx, verts.data(), static_cast<int>(hull.size()), lo - s.maxClimb,
                             hi + s.cellHeight, RC_NULL_AREA, *chf);
    }
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) recastFailed("eroding");
    // Monotone partitioning: on fields of boxes it gives about the polygons of the
    // watershed partition at a fifth of the cost.
    if (!rcBuildRegionsMonotone(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        recastFailed("the regions");

    RcPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        recastFailed("the contours");
    RcPtr<rcPolyMesh> poly(rcAllocPolyMesh());
    if (!poly || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly))
        recastFailed("the polygons");
    if (poly->npolys == 0)
        section.fail(
            "the surfaces leave no walkable area (too small for agentRadius, too steep "
            "for maxSlope, or covered by obstacles)");
    RcPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *poly, *chf, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *detail))
        recastFailed("the detail mesh");
    if (poly->nverts >= 0xffff)
        section.fail("the mesh has too many vertices for one tile; raise cellSize");

    for (int i = 0; i < poly->npolys; ++i)
        poly->flags[i] = kWalkFlag;
    dtNavMeshCreateParams params{};
    params.verts = poly->verts;
    params.vertCount = poly->nverts;
    params.polys = poly->polys;
    params.polyAreas = poly->areas;
    params.polyFlags = poly->flags;
    params.polyCount = poly->npolys;
    params.nvp = poly->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.maxClimb;
    rcVcopy(params.bmin, poly->bmin);
    rcVcopy(params.bmax, poly->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize))
        section.fail("the mesh does not fit one navigation tile; raise cellSize");
    dtNavMesh* mesh = dtAllocNavMesh();
    if (!mesh) {
        dtFree(data);
        recastFailed("the Detour mesh");
    }
    if (dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        dtFreeNavMesh(mesh);
        recastFailed("the Detour mesh");
    }
    return std::unique_ptr<NavMesh>(new NavMesh(s, mesh, poly->npolys));
}

}  // namespace pa
