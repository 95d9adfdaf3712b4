/*
 * Keeps boxes in a binary tree whose nodes live in one array and link by index; a leaf carries a
 * box and its data, an inner node the merged box of its two children. Insert, move and remove
 * relink the tree at once and rebalance on the way up to the root. The deferred calls touch only
 * the array and the leaf count, so rebuild must run before the tree is used again. Freed slots
 * form a list and are reused first.
 */
#include "platform/physics/detail/AabbTree.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <utility>

#include "platform/physics/detail/RadixSort.h"
#include "platform/physics/detail/WrittenCapacity.h"

namespace pa::physics_detail {

// Growing the array may move every node, so callers must take their Node references after this
// call and carry only indices across it.
int AabbTree::allocate() {
    if (free_ == kNone) {
        nodes_.emplace_back();
        return static_cast<int>(nodes_.size() - 1);
    }
    const int i = free_;
    free_ = node(i).parent;
    node(i) = Node{};
    return i;
}

// A free slot keeps the index of the next free one in its parent field. Height -1 marks it, so
// that rebuild does not take it for a leaf.
void AabbTree::release(int i) {
    node(i).parent = free_;
    node(i).height = -1;
    free_ = i;
}

// The returned index is the leaf's handle. It stays the same through move and rebuild, until the
// leaf is removed or the tree cleared.
int AabbTree::insert(const Aabb& box, void* data) {
    const int leaf = allocate();
    node(leaf).box = box;
    node(leaf).data = data;
    insertLeaf(leaf);
    ++leaves_;
    ++version_;
    return leaf;
}

void AabbTree::remove(int leaf) {
    removeLeaf(leaf);
    release(leaf);
    --leaves_;
    ++version_;
}

// Never grows the array: the inner node that removeLeaf frees is the one insertLeaf takes again,
// and a lone leaf needs none.
void AabbTree::move(int leaf, const Aabb& box) {
    ++version_;
    removeLeaf(leaf);
    node(leaf).box = box;
    insertLeaf(leaf);
}

// The leaf has no link from the tree yet, so a walk from the root misses it until rebuild, which
// also raises the version.
int AabbTree::insertDeferred(const Aabb& box, void* data) {
    const int leaf = allocate();
    node(leaf).box = box;
    node(leaf).data = data;
    ++leaves_;
    return leaf;
}

void AabbTree::reserveWritten(int moreLeaves) {
    const auto more = static_cast<std::size_t>(moreLeaves);
    // Each new leaf brings at most one inner node with it, so 3 more leaves need at most 6 more
    // slots.
    physics_detail::reserveWritten(nodes_, nodes_.size() + 2 * more);
    physics_detail::reserveWritten(buildLeaves_, static_cast<std::size_t>(leaves_) + more);
    physics_detail::reserveWritten(buildSpare_, static_cast<std::size_t>(leaves_) + more);
}

void AabbTree::swapWith(AabbTree& other) {
    // One above both, so whoever remembers either tree's version sees a change: 7 and 12 both
    // become 13. Taken before the swap, which exchanges the versions as well.
    const std::uint64_t newer = std::max(version_, other.version_) + 1;
    std::swap(*this, other);
    version_ = newer;
    other.version_ = newer;
}

void AabbTree::clear() {
    nodes_.clear();
    root_ = kNone;
    free_ = kNone;
    leaves_ = 0;
    ++version_;
}

// The inner node above still links to the freed slot until rebuild throws the inner nodes away.
void AabbTree::removeDeferred(int leaf) {
    release(leaf);
    --leaves_;
}

namespace {

// Spreads the low 10 bits of v three apart, for a Morton code.
std::uint32_t spreadBits(std::uint32_t v) {
    // Each step moves the upper half of every group of bits further up and masks off the copies.
    // For example 3 (bits 0 and 1) becomes 9 (bits 0 and 3).
    v = (v | (v << 16)) & 0x030000FFu;
    v = (v | (v << 8)) & 0x0300F00Fu;
    v = (v | (v << 4)) & 0x030C30C3u;
    v = (v | (v << 2)) & 0x09249249u;
    return v;
}

// A leaf's place along one axis, 0 to 1023; an infinite or NaN centre goes to an end.
std::uint32_t mortonCell(double q) {
    if (!(q > 0.0)) return 0;
    return q < 1023.0 ? static_cast<std::uint32_t>(q) : 1023u;
}

}  // namespace

void AabbTree::rebuild() {
    ++version_;
    // Leaves are found in the node array, not by a walk: the links above them are stale.
    buildLeaves_.clear();
    Vec3 lo(std::numeric_limits<float>::max());
    Vec3 hi(std::numeric_limits<float>::lowest());
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const Node& n = nodes_[i];
        // Passes over free slots (height -1) and inner nodes (height 1 or more).
        if (n.height != 0 || !n.leaf()) continue;
        const Vec3 centre = (n.box.lo + n.box.hi) * 0.5f;
        lo = pa::min(lo, centre);
        hi = pa::max(hi, centre);
        buildLeaves_.push_back({centre, 0, static_cast<int>(i)});
    }
    // Sorted along a Morton curve through their centres, the leaves are split in halves:
    // nearby leaves end up under the same nodes, in one sort and one pass.
    // In doubles: boxes spanning more than the float range (or lying at its ends) would
    // make an infinite extent, and its quotient NaN.
    double scale[3];
    // The floor of 1e-6 avoids a division by zero when all centres agree on an axis; they then all
    // get cell 0. With centres from 0 to 10 the scale is 102.3, and a centre at 5 falls in cell
    // 511.
    for (int a = 0; a < 3; ++a)
        scale[a] = 1023.0 / std::max(double(hi[a]) - double(lo[a]), 1e-6);
    auto cell = [&](const Vec3& centre, int a) {
        return mortonCell((double(centre[a]) - double(lo[a])) * scale[a]);
    };
    for (BuildLeaf& l : buildLeaves_) {
        l.code = (spreadBits(cell(l.centre, 0)) << 2) | (spreadBits(cell(l.centre, 1)) << 1) |
                 spreadBits(cell(l.centre, 2));
    }
    // The codes use 30 bits, 10 for each axis.
    radixSort(buildLeaves_, buildSpare_, 30, [](const BuildLeaf& l) { return l.code; });
    // The free list is made anew, since the loop also releases slots that were already free and
    // would otherwise chain them twice. Running backwards leaves the lowest free index at the
    // head, so build fills low slots first.
    free_ = kNone;
    for (std::size_t i = nodes_.size(); i-- > 0;)
        if (nodes_[i].height != 0 || !nodes_[i].leaf()) release(static_cast<int>(i));
    root_ = buildLeaves_.empty()
                ? kNone
                : build(buildLeaves_.data(), static_cast<int>(buildLeaves_.size()));
    // The root may be a lone leaf or a reused slot; a parent left from before would mislead the
    // upward walks.
    if (root_ != kNone) node(root_).parent = kNone;
}

// Needs at least one leaf, sorted by code. Each split by code uses up a lower bit than the one
// above it, so at most 30 such levels nest before equal codes are halved.
int AabbTree::build(const BuildLeaf* leaves, int count) {
    if (count == 1) return leaves[0].node;
    // Split where the highest bit in which the codes differ turns over, so that each half
    // is one block of space; equal codes split in the middle.
    int half = count / 2;
    // As the codes are sorted, the first and last differ in the highest bit that varies at all.
    // For 0010, 0011, 0110 that bit is 0100, and the split falls after the second; neither half
    // can be empty.
    const std::uint32_t differ = leaves[0].code ^ leaves[count - 1].code;
    if (differ != 0) {
        const std::uint32_t bit = std::bit_floor(differ);
        const BuildLeaf* split = std::partition_point(
            leaves, leaves + count,
            [&](const BuildLeaf& l) { return (l.code & bit) == (leaves[0].code & bit); });
        half = static_cast<int>(split - leaves);
    }
    const int first = build(leaves, half);
    const int second = build(leaves + half, count - half);
    const int parent = allocate();
    Node& p = node(parent);
    p.child1 = first;
    p.child2 = second;
    p.box = Aabb::merge(node(first).box, node(second).box);
    p.height = 1 + std::max(node(first).height, node(second).height);
    node(first).parent = parent;
    node(second).parent = parent;
    return parent;
}

// Recomputes the inner boxes from the leaves' boxes, children before parents. Links and heights
// stay as they are, so the tree's shape does not adapt to leaves that moved far.
void AabbTree::refit() {
    ++version_;
    if (root_ != kNone) refitBelow(root_);
}

void AabbTree::refitBelow(int i) {
    Node& n = node(i);
    if (n.leaf()) return;
    refitBelow(n.child1);
    refitBelow(n.child2);
    n.box = Aabb::merge(node(n.child1).box, node(n.child2).box);
}

void AabbTree::insertLeaf(int leaf) {
    if (root_ == kNone) {
        root_ = leaf;
        node(leaf).parent = kNone;
        return;
    }
    // A copy, because allocate below may move the array.
    const Aabb box = node(leaf).box;
    // Descend while going down is cheaper than pairing with the node here.
    int i = root_;
    while (!node(i).leaf()) {
        const Node& n = node(i);
        const float combined = Aabb::merge(n.box, box).area();
        // Say this node has area 10 and would grow to 12: pairing here costs 24, and going down
        // passes on 2 * (12 - 10) = 4. An inner child growing from 6 to 7 then costs 1 + 4 = 5, a
        // leaf child with a merged area of 8 costs 12, so the descent takes the inner child.
        const float here = 2.0f * combined;
        const float inherited = 2.0f * (combined - n.box.area());
        auto descend = [&](int c) {
            const Node& child = node(c);
            const float grown = Aabb::merge(box, child.box).area();
            return (child.leaf() ? grown : grown - child.box.area()) + inherited;
        };
        const float cost1 = descend(n.child1);
        const float cost2 = descend(n.child2);
        if (here < cost1 && here < cost2) break;
        i = cost1 < cost2 ? n.child1 : n.child2;
    }
    const int sibling = i;
    const int oldParent = node(sibling).parent;
    const int parent = allocate();
    Node& p = node(parent);
    p.parent = oldParent;
    p.box = Aabb::merge(box, node(sibling).box);
    p.height = node(sibling).height + 1;
    p.child1 = sibling;
    p.child2 = leaf;
    node(sibling).parent = parent;
    node(leaf).parent = parent;
    if (oldParent == kNone) {
        root_ = parent;
    } else if (node(oldParent).child1 == sibling) {
        node(oldParent).child1 = parent;
    } else {
        node(oldParent).child2 = parent;
    }
    fixUpwards(parent);
}

// The sibling moves up into the parent's place. The leaf's own slot is not released, so move can
// insert it again.
void AabbTree::removeLeaf(int leaf) {
    if (leaf == root_) {
        root_ = kNone;
        return;
    }
    const int parent = node(leaf).parent;
    const int grand = node(parent).parent;
    const int sibling = node(parent).child1 == leaf ? node(parent).child2 : node(parent).child1;
    // The grandparent and sibling are read before this, because release overwrites the parent link
    // with the free list's.
    release(parent);
    node(sibling).parent = grand;
    if (grand == kNone) {
        root_ = sibling;
        return;
    }
    if (node(grand).child1 == parent) {
        node(grand).child1 = sibling;
    } else {
        node(grand).child2 = sibling;
    }
    fixUpwards(grand);
}

void AabbTree::fixUpwards(int i) {
    while (i != kNone) {
        // Balancing comes first, as it may put another node in this place; the walk goes on from
        // the one now on top. It relies on the heights below being right already.
        i = balance(i);
        Node& n = node(i);
        const Node& c1 = node(n.child1);
        const Node& c2 = node(n.child2);
        n.height = 1 + std::max(c1.height, c2.height);
        n.box = Aabb::merge(c1.box, c2.box);
        i = n.parent;
    }
}

// Returns the index of the node that ends up in a's place. The references stay valid because
// nothing is allocated here.
int AabbTree::balance(int ia) {
    Node& a = node(ia);
    if (a.leaf() || a.height < 2) return ia;
    const int ib = a.child1;
    const int ic = a.child2;
    Node& b = node(ib);
    Node& c = node(ic);
    // With child heights 0 and 2 the lean is 2 and one rotation follows: if up's children have
    // heights 1 and 0, a gets height 1 and up height 2, where a had 3 before.
    const int lean = c.height - b.height;
    if (lean >= -1 && lean <= 1) return ia;

    // The taller child `up` takes a's place; a keeps its other child and the shorter of
    // up's children, and up keeps its taller one.
    const bool cUp = lean > 1;
    const int iu = cUp ? ic : ib;
    Node& u = cUp ? c : b;
    const int iOther = cUp ? ib : ic;
    const int i1 = u.child1;
    const int i2 = u.child2;
    const bool firstTaller = node(i1).height > node(i2).height;
    const int keep = firstTaller ? i1 : i2;
    const int give = firstTaller ? i2 : i1;

    // Both children of up were read above, since this overwrites one of the links.
    u.child1 = ia;
    u.parent = a.parent;
    a.parent = iu;
    if (u.parent == kNone) {
        root_ = iu;
    } else if (node(u.parent).child1 == ia) {
        node(u.parent).child1 = iu;
    } else {
        node(u.parent).child2 = iu;
    }
    u.child2 = keep;
    if (cUp) {
        a.child2 = give;
    } else {
        a.child1 = give;
    }
    node(give).parent = ia;
    // a is now below up, so its box and height must be settled before up's are taken from them.
    a.box = Aabb::merge(node(iOther).box, node(give).box);
    a.height = 1 + std::max(node(iOther).height, node(give).height);
    u.box = Aabb::merge(a.box, node(keep).box);
    u.height = 1 + std::max(a.height, node(keep).height);
    return iu;
}

// Checks links, heights and boxes from the root down. Boxes need only contain their children, not
// fit them tightly.
bool AabbTree::wellFormed() const {
    if (root_ == kNone) return leaves_ == 0;
    if (node(root_).parent != kNone) return false;
    int leaves = 0;
    std::vector<int> stack{root_};
    while (!stack.empty()) {
        const int i = stack.back();
        stack.pop_back();
        const Node& n = node(i);
        if (n.leaf()) {
            leaves += n.height == 0 && n.child2 == kNone;
            continue;
        }
        const Node& c1 = node(n.child1);
        const Node& c2 = node(n.child2);
        if (c1.parent != i || c2.parent != i) return false;
        if (n.height != 1 + std::max(c1.height, c2.height)) return false;
        if (!n.box.contains(c1.box) || !n.box.contains(c2.box)) return false;
        stack.push_back(n.child1);
        stack.push_back(n.child2);
    }
    // A leaf added by insertDeferred is counted but not reached, so the check fails until rebuild
    // has run.
    return leaves == leaves_;
}

}  // namespace pa::physics_detail
