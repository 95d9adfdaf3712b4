// Module-private. A dynamic tree of axis-aligned boxes that stays balanced however its
// leaves come and go: each insert descends by the least growth of surface area and every
// change rotates the nodes above it (AVL style), so the tree stays about log2(n) deep
// even when a whole grid of bodies comes to rest in one step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/GlmConvert.h"
#include "platform/core/Math.h"

namespace pa::physics_detail {

struct Aabb {
    Vec3 lo{0.0f};
    Vec3 hi{0.0f};

    bool operator==(const Aabb& o) const { return lo == o.lo && hi == o.hi; }

    bool overlaps(const Aabb& o) const {
        return lo.x <= o.hi.x && o.lo.x <= hi.x && lo.y <= o.hi.y && o.lo.y <= hi.y &&
               lo.z <= o.hi.z && o.lo.z <= hi.z;
    }
    bool contains(const Aabb& o) const {
        return lo.x <= o.lo.x && lo.y <= o.lo.y && lo.z <= o.lo.z && o.hi.x <= hi.x &&
               o.hi.y <= hi.y && o.hi.z <= hi.z;
    }
    // Half the surface area: what a box costs as a node to be tested against.
    float area() const {
        const Vec3 d = hi - lo;
        return d.x * d.y + d.y * d.z + d.z * d.x;
    }
    static Aabb merge(const Aabb& a, const Aabb& b) {
        return {pa::min(a.lo, b.lo), pa::max(a.hi, b.hi)};
    }
};

class AabbTree {
public:
    static constexpr int kNone = -1;

    // Returns the leaf's handle.
    int insert(const Aabb& box, void* data);
    void remove(int leaf);
    // Gives the leaf a new box.
    void move(int leaf, const Aabb& box);

    // Many leaves at once: a deferred insert gives a leaf that joins the tree, and a
    // deferred remove takes one out, at the next rebuild(), which builds the whole tree
    // afresh from its leaves in one sort along a Morton curve. Between the first deferred
    // change and the rebuild nothing else may use the tree. Leaves keep their handles.
    int insertDeferred(const Aabb& box, void* data);
    void removeDeferred(int leaf);
    void setBoxDeferred(int leaf, const Aabb& box) { node(leaf).box = box; }
    void rebuild();
    // Room for this many more leaves (and their nodes) without the node array growing.
    void reserve(int moreLeaves) {
        nodes_.reserve(nodes_.size() + 2 * static_cast<std::size_t>(moreLeaves));
    }
    // The same, with the room (and a rebuild's for that many) written once now.
    void reserveWritten(int moreLeaves);
    // After setBoxDeferred on many leaves: the boxes above them follow, in O(n), with the
    // tree's shape kept (good while the leaves move together, as a falling field does).
    void refit();

    // Trades leaves, nodes and room with `other`; leaf handles go with their leaves. Both
    // trees then have versions newer than either had, so that nothing kept against one
    // tree's version holds for the other.
    void swapWith(AabbTree& other);
    // Takes every leaf out, keeping the room.
    void clear();

    const Aabb& box(int leaf) const { return nodes_[static_cast<std::size_t>(leaf)].box; }
    int leafCount() const { return leaves_; }
    // Levels of nodes above the deepest leaf (0 for one leaf or none).
    int height() const { return root_ == kNone ? 0 : node(root_).height; }
    // Whether the tree holds together, for tests: every node's parent link, its height
    // (one more than its taller child's) and its box (holding both children's), and as
    // many leaves reached from the root as counted.
    bool wellFormed() const;
    // Changes with every change of the leaves or their boxes.
    std::uint64_t version() const { return version_; }

    // f(box, data) for every leaf, in no particular order: a walk from the root, as the
    // node array keeps the free nodes of a tree that was once larger. f may query other
    // trees, not this one.
    template <class F>
    void forEachLeaf(F&& f) const;
    // f(data) for every leaf whose box meets `box`.
    template <class F>
    void query(const Aabb& box, F&& f) const;
    // f(leafBox, data) for every leaf whose box meets `box`.
    template <class F>
    void queryLeaves(const Aabb& box, F&& f) const;
    // f(leafBox, data) for the leaves whose box meets `box` until f returns false.
    template <class F>
    void queryLeavesWhile(const Aabb& box, F&& f) const;
    // f(dataA, dataB) once for every two leaves of this tree whose boxes meet.
    template <class F>
    void selfPairs(F&& f) const;
    // The same, but stops after `most` pairs: returns false when it stopped early.
    template <class F>
    bool selfPairsWithin(std::size_t most, F&& f) const;
    // f(data of this tree, data of `other`) for every two leaves whose boxes meet.
    template <class F>
    void pairsWith(const AabbTree& other, F&& f) const;

private:
    struct Node {
        Aabb box;
        void* data = nullptr;
        int parent = kNone;
        int child1 = kNone;
        int child2 = kNone;
        // Leaves are 0; a free node is -1.
        int height = 0;
        bool leaf() const { return child1 == kNone; }
    };

    Node& node(int i) { return nodes_[static_cast<std::size_t>(i)]; }
    const Node& node(int i) const { return nodes_[static_cast<std::size_t>(i)]; }
    int allocate();
    void release(int i);
    void insertLeaf(int leaf);
    void removeLeaf(int leaf);
    // Refits boxes and heights from `i` up to the root, rotating where unbalanced.
    void fixUpwards(int i);
    int balance(int a);
    struct BuildLeaf {
        Vec3 centre;
        std::uint32_t code;
        int node;
    };
    // Builds a subtree over the leaves (in Morton order), halving them; returns its root.
    int build(const BuildLeaf* leaves, int count);
    void refitBelow(int i);
    // The stack of a walk of two subtrees, as a plain array over pairStack_'s room: the
    // walk of a field of thousands of leaves pushes and pops tens of thousands of pairs.
    class PairWalk {
    public:
        explicit PairWalk(std::vector<std::pair<int, int>>& room) : room_(room) {
            if (room_.size() < kStartRoom) room_.resize(kStartRoom);
            base_ = room_.data();
        }
        bool empty() const { return top_ == 0; }
        std::pair<int, int> pop() { return base_[--top_]; }
        // Room for the up to three pairs that one pop pushes.
        void makeRoom() {
            if (top_ + 3 <= room_.size()) return;
            room_.resize(room_.size() * 2);
            base_ = room_.data();
        }
        void push(int a, int b) { base_[top_++] = {a, b}; }

    private:
        static constexpr std::size_t kStartRoom = 64;
        std::vector<std::pair<int, int>>& room_;
        std::pair<int, int>* base_;
        std::size_t top_ = 0;
    };
    // One step down a walk of two subtrees (of this tree and `b`'s) whose boxes meet:
    // into the larger of the two, unless it is a leaf.
    static void descend(PairWalk& walk, int ia, const Node& a, int ib, const Node& b) {
        walk.makeRoom();
        if (b.leaf() || (!a.leaf() && a.box.area() >= b.box.area())) {
            walk.push(a.child1, ib);
            walk.push(a.child2, ib);
        } else {
            walk.push(ia, b.child1);
            walk.push(ia, b.child2);
        }
    }

    std::vector<Node> nodes_;
    int root_ = kNone;
    int free_ = kNone;
    int leaves_ = 0;
    std::uint64_t version_ = 0;
    std::vector<BuildLeaf> buildLeaves_;
    std::vector<BuildLeaf> buildSpare_;
    mutable std::vector<int> stack_;
    mutable std::vector<int> leafStack_;
    mutable std::vector<std::pair<int, int>> pairStack_;
};

template <class F>
void AabbTree::query(const Aabb& box, F&& f) const {
    queryLeaves(box, [&f](const Aabb&, void* data) { f(data); });
}

template <class F>
void AabbTree::queryLeaves(const Aabb& box, F&& f) const {
    queryLeavesWhile(box, [&f](const Aabb& leafBox, void* data) {
        f(leafBox, data);
        return true;
    });
}

template <class F>
void AabbTree::queryLeavesWhile(const Aabb& box, F&& f) const {
    if (root_ == kNone) return;
    stack_.clear();
    stack_.push_back(root_);
    while (!stack_.empty()) {
        const Node& n = node(stack_.back());
        stack_.pop_back();
        if (!n.box.overlaps(box)) continue;
        if (n.leaf()) {
            if (!f(n.box, n.data)) return;
        } else {
            stack_.push_back(n.child1);
            stack_.push_back(n.child2);
        }
    }
}

template <class F>
void AabbTree::forEachLeaf(F&& f) const {
    if (root_ == kNone) return;
    leafStack_.clear();
    leafStack_.push_back(root_);
    while (!leafStack_.empty()) {
        const Node& n = node(leafStack_.back());
        leafStack_.pop_back();
        if (n.leaf()) {
            f(n.box, n.data);
        } else {
            leafStack_.push_back(n.child1);
            leafStack_.push_back(n.child2);
        }
    }
}

template <class F>
void AabbTree::selfPairs(F&& f) const {
    selfPairsWithin(static_cast<std::size_t>(-1), f);
}

template <class F>
bool AabbTree::selfPairsWithin(std::size_t most, F&& f) const {
    if (root_ == kNone) return true;
    std::size_t found = 0;
    PairWalk walk(pairStack_);
    walk.push(root_, root_);
    while (!walk.empty()) {
        const auto [ia, ib] = walk.pop();
        const Node& a = node(ia);
        if (ia == ib) {
            // A subtree against itself: its two halves against themselves and each other.
            if (!a.leaf()) {
                walk.makeRoom();
                walk.push(a.child1, a.child1);
                walk.push(a.child2, a.child2);
                walk.push(a.child1, a.child2);
            }
            continue;
        }
        const Node& b = node(ib);
        if (!a.box.overlaps(b.box)) continue;
        if (a.leaf() && b.leaf()) {
            if (found++ == most) return false;
            f(a.data, b.data);
        } else {
            descend(walk, ia, a, ib, b);
        }
    }
    return true;
}

template <class F>
void AabbTree::pairsWith(const AabbTree& other, F&& f) const {
    if (root_ == kNone || other.root_ == kNone) return;
    PairWalk walk(pairStack_);
    walk.push(root_, other.root_);
    while (!walk.empty()) {
        const auto [ia, ib] = walk.pop();
        const Node& a = node(ia);
        const Node& b = other.node(ib);
        if (!a.box.overlaps(b.box)) continue;
        if (a.leaf() && b.leaf()) {
            f(a.data, b.data);
        } else {
            descend(walk, ia, a, ib, b);
        }
    }
}

}  // namespace pa::physics_detail
