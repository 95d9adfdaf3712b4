// The rivals' side: the last-in-range pick, taking sand at their own spawners, waiting
// at foreign ones, and delivering.
#include <gtest/gtest.h>

#include "tests/hourglass/HourFixture.h"
#include "tests/support/Fields.h"

namespace {

using hourtest::RaceFixture;

TEST(HourRival, PicksTheLastPieceInRangeAndKeepsItWhenNoneIs) {
    RaceFixture race;
    // In search order: near, far, near again, just out of range (7.1^2 > 50).
    const pa::Vec3 at[] = {{1, 0, 1}, {20, 0, 0}, {0, 0, -5}, {7.1f, 0, 0}};
    pa::GameObject* pieces[4];
    for (int i = 0; i < 4; ++i) {
        pieces[i] = &race.fx.scene().createObject("Piece" + std::to_string(i));
        pieces[i]->setTag("red");
        pieces[i]->setPosition(at[i]);
    }
    race.obj("Spawner/R").hide();
    hourOpponent& r = race.rival("RedRival");
    r.getTarget();
    ASSERT_EQ(r.targets.size(), 4u);
    // Registered, so the engine keeps what the search found until the walk reads it.
    EXPECT_EQ(pa::test::fieldOf<std::vector<pa::GameObject*>>(r, "targets").size(), 4u);
    r.begin();
    EXPECT_EQ(r.closest.get(), pieces[2]);

    // Nothing in range now: the old choice stands.
    pieces[0]->hide();
    pieces[2]->hide();
    r.getTarget();
    r.begin();
    EXPECT_EQ(r.closest.get(), pieces[2]);

    // A colour code outside 1 and 2 searches nothing and keeps the last search.
    r.getTarget();
    const std::size_t searched = r.targets.size();
    ASSERT_GT(searched, 0u);
    r.color = 7;
    r.getTarget();
    EXPECT_EQ(r.targets.size(), searched);
}

TEST(HourRival, TakesAtItsOwnSpawnerUntilTheTripsLoad) {
    const struct {
        int carried, load;
        bool takes;
    } cases[] = {{0, 3, true}, {2, 3, true}, {3, 3, false}, {10, 12, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.carried << " of " << c.load);
        RaceFixture race;
        hourOpponent& r = race.rival("RedRival");
        r.sandCount = c.carried;
        r.eggsToCollect = c.load;
        race.obj("Spawner").setTag("redParent");
        r.onContactBegin(race.obj("Spawner"));
        EXPECT_EQ(r.sandCount, c.carried + (c.takes ? 1 : 0));
        EXPECT_EQ(race.obj("Spawner").tag(), c.takes ? "Untagged" : "redParent");
    }
    // Its own piece is taken off the map; a green spawner is not its business.
    RaceFixture race;
    hourOpponent& r = race.rival("RedRival");
    race.obj("Spawner/R").show();
    r.onContactBegin(race.obj("Spawner/R"));
    EXPECT_FALSE(race.obj("Spawner/R").activeSelf());
    EXPECT_EQ(race.obj("Spawner/R").tag(), "Untagged");
    r.onContactBegin(race.obj("Spawner"));
    EXPECT_EQ(r.sandCount, 0);
}

TEST(HourRival, WaitsAtTakenSandAndForeignSpawners) {
    const struct {
        const char* rival;
        const char* tag;
        bool waits;
    } cases[] = {{"RedRival", "Untagged", true},        {"RedRival", "greenParent", true},
                 {"RedRival", "orangeParent", true},    {"RedRival", "redParent", false},
                 {"OrangeRival", "orangeParent", true}, {"OrangeRival", "redParent", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rival << " at " << c.tag);
        RaceFixture race;
        hourOpponent& r = race.rival(c.rival);
        r.eggsToCollect = 0;
        race.obj("Spawner").setTag(c.tag);
        r.onContactStay(race.obj("Spawner"));
        EXPECT_EQ(r.waitTime, c.waits ? 1.0f : 0.0f);
    }
    // Ten steps of waiting make it plan again, which starts the count afresh.
    RaceFixture race;
    hourOpponent& r = race.rival("RedRival");
    r.waitTime = 10.0f;
    race.fx.frames(1);
    EXPECT_EQ(r.waitTime, 0.0f);
}

TEST(HourRival, DeliversAtEitherRivalZone) {
    for (const char* zone : {"RedZone", "OrangeZone"}) {
        SCOPED_TRACE(zone);
        RaceFixture race;
        hourOpponent& r = race.rival("OrangeRival");
        r.sandCount = 4;
        r.waitTime = 7.0f;
        r.onContactBegin(race.obj(zone));
        EXPECT_EQ(race.glass("OrangeGlass"), 29);
        EXPECT_EQ(r.sandCount, 0);
        EXPECT_EQ(r.waitTime, 0.0f);
        EXPECT_GE(r.eggsToCollect, 3);
        EXPECT_LE(r.eggsToCollect, 6);
    }
}

}  // namespace
