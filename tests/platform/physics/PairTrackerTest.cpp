// The contact bookkeeping on its own: what begins, ends and stays frozen from step to step.
#include <gtest/gtest.h>

#include <vector>

#include "platform/physics/detail/PairTracker.h"

namespace pa::physics_detail {
namespace {

using Keys = std::vector<PairKey>;

// One update of a table: what touches, whether the sides took part in the step, the ids
// woken (their pairs re-opened) or forgotten before it, and what it must report.
struct Step {
    const char* what;
    Keys touching;
    bool simulated;
    std::vector<std::uint32_t> reopen;
    std::vector<std::uint32_t> forget;
    Keys begins;
    Keys ends;
};

TEST(PairTracker, ReportsBeginsAndEndsAndKeepsPairsAtRestFrozen) {
    const PairKey ab = pairKey(3, 7);
    const PairKey ac = pairKey(3, 9);
    const Step steps[] = {
        {"two pairs begin", {ab, ac}, true, {}, {}, {ab, ac}, {}},
        {"one stays, one ends", {ab}, true, {}, {}, {}, {ac}},
        {"both sides at rest: kept", {}, false, {}, {}, {}, {}},
        {"still at rest, no longer a candidate", {}, false, {}, {}, {}, {}},
        {"touching again unwoken: still the same pair", {ab}, true, {}, {}, {}, {}},
        {"at rest again: kept", {}, false, {}, {}, {}, {}},
        {"woken and gone", {}, true, {7}, {}, {}, {ab}},
        {"begins again", {ab}, true, {}, {}, {ab}, {}},
        {"a side forgotten: the touch is new", {ab}, true, {}, {3}, {ab}, {}},
    };
    PairTracker tracker;
    Keys begins, ends;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        for (std::uint32_t id : s.reopen)
            tracker.reopenPairsOf(id);
        for (std::uint32_t id : s.forget)
            tracker.forget(id);
        tracker.update(
            s.touching, [&](std::uint32_t) { return s.simulated; }, begins, ends);
        EXPECT_EQ(begins, s.begins);
        EXPECT_EQ(ends, s.ends);
    }
    EXPECT_EQ(tracker.size(), 1u);
}

TEST(PairTracker, ForgettingASideDropsItsPairsWithoutAReport) {
    const PairKey ab = pairKey(3, 7);
    const PairKey cd = pairKey(4, 8);
    struct Case {
        const char* what;
        // Whether the pair is frozen (both at rest) before the side goes, and whether it
        // was woken (re-opened) first.
        bool frozen;
        bool reopened;
    };
    const Case cases[] = {
        {"live", false, false},
        {"frozen", true, false},
        {"frozen, woken, then gone", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PairTracker tracker;
        Keys begins, ends;
        tracker.update(
            {ab, cd}, [](std::uint32_t) { return true; }, begins, ends);
        if (c.frozen)
            tracker.update(
                {cd}, [](std::uint32_t id) { return id != 3 && id != 7; }, begins, ends);
        if (c.reopened) tracker.reopenPairsOf(7);
        tracker.forget(3);
        EXPECT_EQ(tracker.size(), 1u) << "at once, before the next step";
        tracker.update(
            {cd}, [](std::uint32_t) { return true; }, begins, ends);
        EXPECT_TRUE(begins.empty());
        EXPECT_TRUE(ends.empty());
        EXPECT_EQ(tracker.size(), 1u);
        tracker.update(
            {ab, cd}, [](std::uint32_t) { return true; }, begins, ends);
        EXPECT_EQ(begins, Keys{ab}) << "shown again: a new touch";
    }
}

}  // namespace
}  // namespace pa::physics_detail
