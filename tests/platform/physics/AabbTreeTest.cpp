// The box tree on its own: its shape after inserts, removes, moves, refits and rebuilds,
// and its queries and pair walks against brute force over the same boxes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "platform/physics/detail/AabbTree.h"

namespace pa::physics_detail {
namespace {

// Leaves carry their number as their data.
void* dataOf(int i) {
    // One is added so that leaf 0 does not become a null pointer. The pointer is only a number in
    // disguise: nothing here reads through it, and numberOf takes the one off again.
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(i) + 1);
}
int numberOf(void* data) {
    return static_cast<int>(reinterpret_cast<std::uintptr_t>(data) - 1);
}

// `half` holds half extents, so centre 1 with half 0.5 spans 0.5 to 1.5 on that axis.
Aabb boxAt(Vec3 centre, Vec3 half) {
    return {centre - half, centre + half};
}

// Where the leaves of a test lie.
struct Layout {
    const char* what;
    // May draw from `random`, so a leaf's box can depend on how many draws came before it as well
    // as on `i`.
    std::function<Aabb(int i, std::mt19937& random)> box;
};

float uniform(std::mt19937& random, float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(random);
}

// A cube whose half extent lies between 0.05 and `size`. The order in which the centre and the
// size are drawn is up to the compiler, so tests must compare against the boxes they stored, not
// fixed coordinates.
Aabb scattered(std::mt19937& random, float spread, float size) {
    return boxAt({uniform(random, -spread, spread), uniform(random, -spread, spread),
                  uniform(random, -spread, spread)},
                 Vec3(uniform(random, 0.05f, size)));
}

const Layout kLayouts[] = {
    // In order along a line: a tree that only pairs each leaf with the last would be a list.
    {"a line, in order",
     [](int i, std::mt19937&) {
         // Each box is 0.8 wide and they start 1 apart, so neighbours leave a gap of 0.2 and no
         // two overlap until a test moves some.
         return boxAt({i * 1.0f, 0, 0}, Vec3(0.4f));
     }},
    {"scattered", [](int, std::mt19937& r) { return scattered(r, 50.0f, 2.0f); }},
    {"one box many times over", [](int, std::mt19937&) { return boxAt(Vec3(1.0f), Vec3(0.5f)); }},
    {"a flat field with a few wide zones",
     [](int i, std::mt19937& r) {
         // Half extents again: a zone is 80 x 2 x 10 and overlaps many of the small boxes, whose
         // heights run from 0 to 0.5.
         if (i % 50 == 0) return boxAt({uniform(r, -30, 30), 1, uniform(r, -30, 30)}, {40, 1, 5});
         // Rows of 40 by integer division: leaf 85 stands at x = 5, z = 2.
         return boxAt({static_cast<float>(i % 40), 0.25f, static_cast<float>(i / 40)}, Vec3(0.25f));
     }},
};

// The most levels a balanced tree over `leaves` leaves may have: a little over log2.
int mostHeight(int leaves) {
    // For 1000 leaves, 2 * 9.97 is cut to 19 and the limit is 21; for 500 it is 19. The floor of 2
    // leaves keeps the logarithm from falling below 1 for an empty or single-leaf tree.
    return static_cast<int>(2.0f * std::log2(static_cast<float>(std::max(leaves, 2)))) + 2;
}

TEST(AabbTree, StaysWellFormedAndBalancedThroughEveryKindOfChange) {
    constexpr int kLeaves = 1000;
    for (const Layout& layout : kLayouts) {
        SCOPED_TRACE(layout.what);
        // Seeded anew for each layout, so one layout's boxes do not depend on those run before it.
        std::mt19937 random(7);
        AabbTree tree;
        std::vector<int> handles;
        for (int i = 0; i < kLeaves; ++i)
            handles.push_back(tree.insert(layout.box(i, random), dataOf(i)));
        // Fatal, unlike the height check, since the later steps build on a sound tree.
        ASSERT_TRUE(tree.wellFormed()) << "after inserts";
        EXPECT_LE(tree.height(), mostHeight(tree.leafCount())) << "after inserts";

        // Every other leaf out, then a quarter of the rest moved far off.
        for (int i = 0; i < kLeaves; i += 2)
            tree.remove(handles[static_cast<std::size_t>(i)]);
        ASSERT_TRUE(tree.wellFormed()) << "after removes";
        EXPECT_EQ(tree.leafCount(), kLeaves / 2);
        EXPECT_LE(tree.height(), mostHeight(tree.leafCount())) << "after removes";
        // Steps of 8 from 1 touch only odd leaves, which are still in the tree: 125 of the 500.
        for (int i = 1; i < kLeaves; i += 8)
            tree.move(handles[static_cast<std::size_t>(i)], scattered(random, 500.0f, 3.0f));
        ASSERT_TRUE(tree.wellFormed()) << "after moves";
        EXPECT_LE(tree.height(), mostHeight(tree.leafCount())) << "after moves";

        // Many changes at once: leaves in and out, then the tree built afresh.
        for (int i = 3; i < kLeaves; i += 4)
            tree.removeDeferred(handles[static_cast<std::size_t>(i)]);
        // The even leaves return under new handles, which replace the ones given up by the removes
        // above.
        for (int i = 0; i < kLeaves; i += 2)
            handles[static_cast<std::size_t>(i)] =
                tree.insertDeferred(layout.box(i, random), dataOf(i));
        // The tree's shape is not checked between the deferred calls and this one.
        tree.rebuild();
        ASSERT_TRUE(tree.wellFormed()) << "after a rebuild";
        // The 500 even leaves are back and 250 odd ones remain, 750 in all.
        EXPECT_EQ(tree.leafCount(), kLeaves - kLeaves / 4);
        EXPECT_LE(tree.height(), mostHeight(tree.leafCount())) << "after a rebuild";

        // Every leaf shifted in place and the boxes above refitted: the shape stays.
        const int height = tree.height();
        for (int i = 0; i < kLeaves; ++i) {
            // These leaves were taken out before the rebuild, so their handles must not be used.
            if (i % 4 == 3) continue;
            const int h = handles[static_cast<std::size_t>(i)];
            const Aabb b = tree.box(h);
            // The corners shift by different amounts: each box drops 3, slides 0.5 along z and
            // grows 0.1 along x, so the boxes above must change size as well as place.
            tree.setBoxDeferred(h, {b.lo + Vec3(0, -3, 0.5f), b.hi + Vec3(0.1f, -3, 0.5f)});
        }
        tree.refit();
        ASSERT_TRUE(tree.wellFormed()) << "after a refit";
        EXPECT_EQ(tree.height(), height);
    }
}

// Every leaf's box, by its number, as the tree was told of them.
using Boxes = std::map<int, Aabb>;
using Pairs = std::set<std::pair<int, int>>;

// selfPairs may name a pair's leaves either way round; smaller first matches the order of the
// brute force walk.
std::pair<int, int> ordered(int a, int b) {
    return a < b ? std::pair{a, b} : std::pair{b, a};
}

TEST(AabbTree, QueriesAndPairWalksFindExactlyWhatBruteForceFinds) {
    for (const Layout& layout : kLayouts) {
        SCOPED_TRACE(layout.what);
        std::mt19937 random(11);
        AabbTree tree;
        AabbTree other;
        Boxes boxes;
        Boxes others;
        std::map<int, int> handles;
        for (int i = 0; i < 600; ++i) {
            const Aabb b = layout.box(i, random);
            handles[i] = tree.insert(b, dataOf(i));
            boxes[i] = b;
        }
        for (int i = 0; i < 200; ++i) {
            const Aabb b = scattered(random, 30.0f, 3.0f);
            // Numbers 0 to 199 are used in both trees, so a number alone does not tell which tree
            // a leaf is from.
            other.insert(b, dataOf(i));
            others[i] = b;
        }
        // Some leaves gone, some moved, some changed together and refitted.
        for (int i = 0; i < 600; i += 5) {
            tree.remove(handles[i]);
            boxes.erase(i);
        }
        for (int i = 1; i < 600; i += 7) {
            // Leaf 15, for one, was removed above and its handle is spent.
            if (!boxes.count(i)) continue;
            boxes[i] = scattered(random, 40.0f, 1.0f);
            tree.move(handles[i], boxes[i]);
        }

        for (int q = 0; q < 200; ++q) {
            // Every tenth query may reach 30 each way, to take in many leaves at once.
            const Aabb query = scattered(random, 45.0f, q % 10 == 0 ? 30.0f : 3.0f);
            std::set<int> found, expected;
            // A set would hide a leaf reported twice; the failed insert shows it.
            tree.query(query, [&](void* d) { EXPECT_TRUE(found.insert(numberOf(d)).second); });
            for (const auto& [i, b] : boxes)
                if (b.overlaps(query)) expected.insert(i);
            ASSERT_EQ(found, expected) << "query " << q;
        }

        Pairs self, selfExpected;
        tree.selfPairs([&](void* a, void* b) {
            EXPECT_TRUE(self.insert(ordered(numberOf(a), numberOf(b))).second) << "once each";
        });
        // Starting `y` after `x` leaves out self-pairs and counts each pair once.
        for (auto x = boxes.begin(); x != boxes.end(); ++x)
            for (auto y = std::next(x); y != boxes.end(); ++y)
                if (x->second.overlaps(y->second)) selfExpected.insert({x->first, y->first});
        EXPECT_EQ(self, selfExpected);

        Pairs across, acrossExpected;
        // Not put in order: the first number belongs to `tree` and the second to `other`, so {3,
        // 7} and {7, 3} are different pairs.
        tree.pairsWith(other, [&](void* a, void* b) {
            EXPECT_TRUE(across.insert({numberOf(a), numberOf(b)}).second) << "once each";
        });
        for (const auto& [i, b] : boxes)
            for (const auto& [j, c] : others)
                if (b.overlaps(c)) acrossExpected.insert({i, j});
        EXPECT_EQ(across, acrossExpected);

        std::set<int> leaves;
        tree.forEachLeaf([&](const Aabb& b, void* d) {
            EXPECT_TRUE(leaves.insert(numberOf(d)).second);
            // Exact equality: the tree must hand back the box it was given, moved leaves included.
            EXPECT_EQ(b, boxes[numberOf(d)]);
        });
        EXPECT_EQ(leaves.size(), boxes.size());
    }
}

TEST(AabbTree, SwappedTreesTradeLeavesAndBothLookChanged) {
    AabbTree a;
    AabbTree b;
    const int leaf = a.insert(boxAt(Vec3(0.0f), Vec3(1.0f)), dataOf(1));
    b.insert(boxAt(Vec3(5.0f), Vec3(1.0f)), dataOf(2));
    b.insert(boxAt(Vec3(9.0f), Vec3(1.0f)), dataOf(3));
    // The larger of the two, so that merely trading version numbers would fail one of the checks
    // below.
    const std::uint64_t before = std::max(a.version(), b.version());
    a.swapWith(b);
    EXPECT_EQ(a.leafCount(), 2);
    EXPECT_EQ(b.leafCount(), 1);
    // `leaf` was issued by `a` but is now looked up in `b`.
    EXPECT_EQ(b.box(leaf), boxAt(Vec3(0.0f), Vec3(1.0f))) << "handles go with their leaves";
    EXPECT_GT(a.version(), before);
    EXPECT_GT(b.version(), before);
    EXPECT_TRUE(a.wellFormed());
    EXPECT_TRUE(b.wellFormed());
    b.clear();
    EXPECT_EQ(b.leafCount(), 0);
    EXPECT_TRUE(b.wellFormed());
    int seen = 0;
    // Spans -100 to 100, well over where the cleared leaf lay, so a leftover would be seen.
    b.query(boxAt(Vec3(0.0f), Vec3(100.0f)), [&](void*) { ++seen; });
    EXPECT_EQ(seen, 0);
}

}  // namespace
}  // namespace pa::physics_detail
