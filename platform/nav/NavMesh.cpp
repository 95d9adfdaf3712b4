#include "platform/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>

#include "platform/core/Error.h"

namespace pa {

namespace {
// Search nodes for the mesh's own point queries (the crowd has its own query object).
constexpr int kQueryNodes = 512;
}  // namespace

NavMesh::NavMesh(NavSettings settings, dtNavMesh* mesh, int polygonCount)
    : settings_(settings), mesh_(mesh), query_(dtAllocNavMeshQuery()), polygonCount_(polygonCount) {
    if (!query_ || dtStatusFailed(query_->init(mesh_, kQueryNodes))) {
        dtFreeNavMeshQuery(query_);
        dtFreeNavMesh(mesh_);
        throw EngineError("navigation: out of memory for the mesh queries");
    }
}

NavMesh::~NavMesh() {
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

bool NavMesh::snap(Vec3 point, Vec3& onMesh, NavPolyRef& polygon) const {
    const float centre[3] = {point.x, point.y, point.z};
    float nearest[3] = {0.0f, 0.0f, 0.0f};
    dtPolyRef ref = 0;
    dtQueryFilter filter;
    // Most points stand on the mesh or just above it: a small search box is cheap and
    // finds them; only the rest pay for the full snap distance.
    const float d = settings_.snapDistance;
    const float across = std::min(d, std::max(1.0f, 2.0f * settings_.agentRadius));
    const float up = std::min(d, settings_.agentHeight);
    const float nearBox[3] = {across, up, across};
    const float fullBox[3] = {d, d, d};
    for (const float* box : {nearBox, fullBox}) {
        if (dtStatusSucceed(query_->findNearestPoly(centre, box, &filter, &ref, nearest)) && ref) {
            onMesh = Vec3(nearest[0], nearest[1], nearest[2]);
            polygon = ref;
            return true;
        }
    }
    return false;
}

}  // namespace pa
