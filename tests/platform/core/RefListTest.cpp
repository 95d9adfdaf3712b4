/*
 * Tests that copies of a RefList share one storage until one of them changes, and that no change
 * shows through in another copy. Comparing the storage addresses tells shared lists from separate
 * ones. A second test checks that the memory of a destroyed list serves the next list that is
 * filled.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/RefList.h"
#include "platform/core/Scene.h"

namespace pa {
namespace {

// Resolves each reference to its object, so lists with different storage can be compared by what
// they name.
std::vector<GameObject*> targets(const RefList& list) {
    std::vector<GameObject*> out;
    for (const Ref<GameObject>& r : list)
        out.push_back(r.get());
    return out;
}

TEST(RefList, CopiesShareUntilOneChangesAndNoChangeReachesAnother) {
    Clock clock;
    Scene scene("t", nullptr, &clock);
    GameObject& a = scene.createObject("A");
    GameObject& b = scene.createObject("B");
    GameObject& c = scene.createObject("C");

    RefList first{a, b};
    RefList copy = first;
    EXPECT_EQ(copy.storage(), first.storage());
    EXPECT_EQ(targets(copy), targets(first));

    const std::vector<GameObject*> three{&a, &b, &c};
    // The copy shares its storage with first, so assigning must move it to storage of its own
    // before writing. First keeps a and b.
    copy.assign(three.begin(), three.end());
    EXPECT_NE(copy.storage(), first.storage());
    EXPECT_EQ(targets(first), (std::vector<GameObject*>{&a, &b}));
    EXPECT_EQ(targets(copy), (std::vector<GameObject*>{&a, &b, &c}));

    // Refilled while shared, the others keep the old items; alone, it keeps its room.
    RefList third = first;
    // The vector from refill starts out empty, so third ends with c alone and not with a, b and c.
    third.refill().push_back(c);
    EXPECT_EQ(targets(first), (std::vector<GameObject*>{&a, &b}));
    EXPECT_EQ(targets(third), (std::vector<GameObject*>{&c}));
    const void* own = third.storage();
    const std::vector<GameObject*> items = targets(first);
    // Nothing shares third's storage now, so the two items are written into it and its address
    // stays the same.
    third.assign(items.begin(), items.end());
    EXPECT_EQ(third.storage(), own);

    // Moved from, a list is empty; assigned to itself, it is unchanged.
    RefList moved = std::move(copy);
    EXPECT_TRUE(copy.empty());
    EXPECT_EQ(moved.size(), 3u);
    const RefList& same = moved;
    // The const reference makes this a copy assignment onto itself, which must not drop the three
    // items while replacing them.
    moved = same;
    EXPECT_EQ(moved.size(), 3u);
    first = RefList();
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(targets(third), (std::vector<GameObject*>{&a, &b}));
}

TEST(RefList, AListRefilledAfterAnotherWentTakesItsRoom) {
    Clock clock;
    Scene scene("t", nullptr, &clock);
    GameObject& a = scene.createObject("A");
    constexpr std::size_t kLong = 5000;
    const void* room = nullptr;
    {
        RefList gone;
        gone.refill().assign(kLong, Ref<GameObject>(a));
        // The second refill empties the list but keeps its memory, so the address noted here is
        // that of the 5000-item block.
        room = gone.refill().data();
    }
    RefList next;
    std::vector<Ref<GameObject>>& items = next.refill();
    // Nothing has been added to this list yet, so the capacity can only come from the list
    // destroyed above. The room is handed on, but not the old items.
    EXPECT_GE(items.capacity(), kLong);
    EXPECT_EQ(items.data(), room) << "the same memory, its pages already written";
    EXPECT_TRUE(next.empty());
}

}  // namespace
}  // namespace pa
