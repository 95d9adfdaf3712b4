// The contact bookkeeping on its own: what begins, ends and stays frozen from step to step.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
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

// The same rules as plain sets: the pairs touching at the last step, the frozen ones (not
// touching, both sides at rest when they parted, kept for a wake), and those a wake
// re-opened. Ids are scattered over several of the tracker's blocks.
TEST(PairTracker, MatchesASetModelOverManyRandomSteps) {
    std::mt19937 random(3);
    const std::vector<std::uint32_t> ids{1, 2, 3, 5, 8, 4095, 4096, 4097, 9000, 12288, 20001};
    auto pick = [&] {
        return ids[std::uniform_int_distribution<std::size_t>(0, ids.size() - 1)(random)];
    };
    auto chance = [&](double p) { return std::bernoulli_distribution(p)(random); };

    PairTracker tracker;
    std::set<PairKey> live, frozen, reopened;
    std::set<std::uint32_t> awake(ids.begin(), ids.end());
    Keys begins, ends;
    for (int step = 0; step < 3000; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        // Bodies fall asleep and wake; a wake re-opens the frozen pairs of the id.
        for (std::uint32_t id : ids) {
            if (awake.count(id) && chance(0.2)) {
                awake.erase(id);
            } else if (!awake.count(id) && chance(0.3)) {
                awake.insert(id);
                tracker.reopenPairsOf(id);
                for (auto it = frozen.begin(); it != frozen.end();) {
                    if (pairLow(*it) == id || pairHigh(*it) == id) {
                        reopened.insert(*it);
                        it = frozen.erase(it);
                    } else {
                        ++it;
                    }
                }
            }
        }
        if (chance(0.05)) {
            const std::uint32_t gone = pick();
            tracker.forget(gone);
            for (auto* pairs : {&live, &frozen, &reopened})
                std::erase_if(*pairs,
                              [&](PairKey k) { return pairLow(k) == gone || pairHigh(k) == gone; });
        }
        // What touches: pairs with an awake side only, as the world tests no other.
        std::set<PairKey> touching;
        for (int i = 0; i < 12; ++i) {
            const std::uint32_t a = pick();
            const std::uint32_t b = pick();
            if (a != b && (awake.count(a) || awake.count(b))) touching.insert(pairKey(a, b));
        }
        // A pair at rest on both sides that touched is either listed again or not (it
        // freezes).
        for (PairKey k : live)
            if (!awake.count(pairLow(k)) && !awake.count(pairHigh(k)) && chance(0.5))
                touching.insert(k);

        Keys expectBegins, expectEnds;
        std::set<PairKey> nextLive;
        for (PairKey k : touching) {
            if (!live.count(k) && !frozen.count(k) && !reopened.count(k)) expectBegins.push_back(k);
            nextLive.insert(k);
            frozen.erase(k);
        }
        for (const auto* was : {&live, &reopened})
            for (PairKey k : *was) {
                if (touching.count(k)) continue;
                if (awake.count(pairLow(k)) || awake.count(pairHigh(k))) {
                    expectEnds.push_back(k);
                } else {
                    frozen.insert(k);
                }
            }
        std::sort(expectEnds.begin(), expectEnds.end());
        live.swap(nextLive);
        reopened.clear();

        const Keys touchingKeys(touching.begin(), touching.end());
        tracker.update(
            touchingKeys, [&](std::uint32_t id) { return awake.count(id) > 0; }, begins, ends);
        ASSERT_EQ(begins, expectBegins);
        ASSERT_EQ(ends, expectEnds);
        ASSERT_EQ(tracker.size(), live.size() + frozen.size());
    }
}

}  // namespace
}  // namespace pa::physics_detail
