// The grid of quiet still colliders on its own: its queries against brute force over the
// same leaves, as they are inserted, moved and removed, at every size it sorts into
// levels (and the wide list past the last one), on both sides of the origin.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/physics/detail/CellGrid.h"

namespace pa::physics_detail {
namespace {

float uniform(std::mt19937& random, float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(random);
}

// A leaf of `half` extents at `centre`, with the ball that holds it, numbered `id`.
CellGrid::Slot slotAt(Vec3 centre, Vec3 half, std::uint32_t id) {
    CellGrid::Slot s;
    s.box = {centre - half, centre + half};
    s.centre = centre;
    s.reach = pa::length(half);
    s.id = id;
    s.data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(id) + 1);
    s.ball = half.x == half.y && half.y == half.z;
    return s;
}

std::uint32_t idOf(void* data) {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(data) - 1);
}

// Sizes by the level they fall in: small balls, then leaves for the 4, 32 and 256 unit
// cells, then wider than any cell.
struct Sizes {
    const char* what;
    float smallest;
    float largest;
    float spread;
};
const Sizes kSizes[] = {
    {"balls of a heap", 0.05f, 0.25f, 1.2f},
    {"every level and the wide list", 0.05f, 400.0f, 300.0f},
    {"far from the origin", 0.1f, 6.0f, 20000.0f},
};

CellGrid::Slot randomSlot(std::mt19937& random, const Sizes& s, std::uint32_t id) {
    // Sizes spread evenly over the exponent, so that every level gets its share.
    const float size = s.smallest * std::pow(s.largest / s.smallest, uniform(random, 0, 1));
    const bool ball = uniform(random, 0, 1) < 0.5f;
    const Vec3 half =
        ball ? Vec3(size)
             : Vec3(size, uniform(random, 0.1f, 1.0f) * size, uniform(random, 0.2f, 1.0f) * size);
    const Vec3 centre{uniform(random, -s.spread, s.spread), uniform(random, -2, 2),
                      uniform(random, -s.spread, s.spread)};
    return slotAt(centre, half, id);
}

// A query's segment and reach, as a walker's shape gives them.
CellGrid::SegmentReach reachFrom(Vec3 from, Vec3 along, float radius) {
    CellGrid::SegmentReach r;
    r.from = from;
    r.along = along;
    const float length2 = pa::dot(along, along);
    r.inverseLength2 = length2 > 1e-20f ? 1.0f / length2 : 0.0f;
    r.radius = radius;
    return r;
}

TEST(CellGrid, QueriesFindExactlyTheLeavesBruteForceFinds) {
    for (const Sizes& sizes : kSizes) {
        SCOPED_TRACE(sizes.what);
        std::mt19937 random(5);
        CellGrid grid;
        std::map<std::uint32_t, CellGrid::Slot> leaves;
        std::map<std::uint32_t, int> handles;
        std::uint32_t next = 0;
        for (int round = 0; round < 4; ++round) {
            // Leaves come, some are moved (some across levels) and some go.
            for (int i = 0; i < 400; ++i) {
                const CellGrid::Slot s = randomSlot(random, sizes, next++);
                handles[s.id] = grid.insert(s);
                leaves[s.id] = s;
            }
            for (auto& [id, s] : leaves) {
                if (id % 5 != static_cast<std::uint32_t>(round)) continue;
                const CellGrid::Slot moved = randomSlot(random, sizes, id);
                grid.move(handles[id], moved);
                s.box = moved.box;
                s.centre = moved.centre;
                s.reach = moved.reach;
            }
            for (auto it = leaves.begin(); it != leaves.end();) {
                if (it->first % 3 == static_cast<std::uint32_t>(round % 3)) {
                    grid.remove(handles[it->first]);
                    it = leaves.erase(it);
                } else {
                    ++it;
                }
            }
            ASSERT_EQ(grid.leafCount(), static_cast<int>(leaves.size()));

            for (int q = 0; q < 150; ++q) {
                SCOPED_TRACE("round " + std::to_string(round) + ", query " + std::to_string(q));
                // Most queries where leaves are (the whole square now and then).
                Vec3 centre{uniform(random, -sizes.spread, sizes.spread), uniform(random, -2, 2),
                            uniform(random, -sizes.spread, sizes.spread)};
                if (q % 4 != 0 && !leaves.empty()) {
                    auto at = leaves.begin();
                    std::advance(at, std::uniform_int_distribution<std::size_t>(
                                         0, leaves.size() - 1)(random));
                    centre =
                        at->second.centre + Vec3(uniform(random, -1, 1), 0, uniform(random, -1, 1));
                }
                const float size = q % 10 == 0 ? sizes.spread : uniform(random, 0.1f, 3.0f);
                const Vec3 half(size, uniform(random, 0.2f, 2.0f), size);
                const Aabb box{centre - half, centre + half};

                std::set<std::uint32_t> found, expected;
                grid.query(box, [&](void* d) { EXPECT_TRUE(found.insert(idOf(d)).second); });
                for (const auto& [id, s] : leaves)
                    if (s.box.overlaps(box)) expected.insert(id);
                ASSERT_EQ(found, expected) << "by box";

                // A capsule's segment standing in the box, or a point.
                const Vec3 along = q % 2 ? Vec3(0, 2 * half.y, 0) : Vec3(0.0f);
                const CellGrid::SegmentReach near =
                    reachFrom(centre - 0.5f * along, along, pa::min(half.x, half.z));
                found.clear();
                expected.clear();
                grid.queryNear(box, near, [&](const CellGrid::Slot& s) {
                    EXPECT_TRUE(found.insert(s.id).second);
                    EXPECT_EQ(s.box, leaves[s.id].box) << "the slot as last placed";
                });
                for (const auto& [id, s] : leaves)
                    if (s.box.overlaps(box) &&
                        near.mayTouch(s.centre.x, s.centre.y, s.centre.z, s.reach))
                        expected.insert(id);
                ASSERT_EQ(found, expected) << "by box and ball";
            }
        }
    }
}

}  // namespace
}  // namespace pa::physics_detail
