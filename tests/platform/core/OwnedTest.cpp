#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/core/Owned.h"

namespace pa {
namespace {

// Counts the lives of its kind that have ended, through a virtual base.
struct Base {
    virtual ~Base() = default;
};
struct Counted : Base {
    explicit Counted(int& ended) : ended_(ended) {}
    ~Counted() override { ++ended_; }
    int& ended_;
};

TEST(Owned, DeletesOnceWhateverHappensToTheOwner) {
    int ended = 0;
    {
        Owned<Counted> a = makeOwned<Counted>(ended);
        Counted* held = a.get();
        Owned<Counted> b(std::move(a));
        EXPECT_FALSE(a);
        EXPECT_EQ(b.get(), held);
        // Moved into an owner of the base: deleted through the virtual destructor.
        Owned<Base> base(std::move(b));
        EXPECT_EQ(base.get(), held);
        EXPECT_EQ(ended, 0);
    }
    EXPECT_EQ(ended, 1);

    Owned<Counted> first = makeOwned<Counted>(ended);
    first = makeOwned<Counted>(ended);
    EXPECT_EQ(ended, 2) << "assignment deletes the object it replaces";
    Owned<Counted>& same = first;
    first = std::move(same);
    EXPECT_TRUE(first) << "a move to itself keeps the object";
    first.reset();
    EXPECT_EQ(ended, 3);

    Owned<Counted> given = makeOwned<Counted>(ended);
    Counted* raw = given.release();
    EXPECT_FALSE(given);
    given.reset(raw);
    given.reset(nullptr);
    EXPECT_EQ(ended, 4);
}

TEST(Owned, KeepsItsObjectsInAGrowingList) {
    int ended = 0;
    {
        std::vector<Owned<Base>> list;
        std::vector<Base*> seen;
        for (int i = 0; i < 40; ++i) {
            list.push_back(makeOwned<Counted>(ended));
            seen.push_back(list.back().get());
        }
        // Growing moves the owners, never the objects.
        for (std::size_t i = 0; i < list.size(); ++i)
            EXPECT_EQ(list[i].get(), seen[i]);
        list.erase(list.begin() + 3);
        EXPECT_EQ(ended, 1);
    }
    EXPECT_EQ(ended, 40);
}

}  // namespace
}  // namespace pa
