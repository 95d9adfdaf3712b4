// The egg race: carrying and depositing eggs, the spawners' tags, the minion spawners'
// releases, and the rival's plan.
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Services.h"
#include "platform/nav/NavAgent.h"
#include "tests/minion/MinionFixture.h"

namespace {

using miniontest::BattleFixture;

TEST(MinionEggRace, EggSpawnersKeepTheirTagsAndTheGoodOneCollectsUpToTen) {
    BattleFixture battle;
    // The egg spawner's start recolours only in the hourglass race.
    EXPECT_EQ(battle.obj("Good").tag(), "good");
    for (const char* bad : {"Bad1", "Bad2", "Bad3", "Bad4"})
        EXPECT_EQ(battle.obj(bad).tag(), "bad") << bad;
    playerMinion& p = battle.player();
    for (int i = 0; i < 12; ++i)
        p.onContactBegin(battle.obj("Good"));
    EXPECT_EQ(p.eggCount, 10);
    EXPECT_EQ(battle.obj("Good").tag(), "good");
}

TEST(MinionEggRace, CarriedEggsShowTheCount) {
    const struct {
        int count;
        bool egg1, egg2, egg10;
    } cases[] = {{3, true, true, false},
                 {0, false, false, false},
                 {10, true, true, true},
                 // Outside the row: what was shown stays (here: all ten).
                 {11, true, true, true},
                 {-1, true, true, true}};
    BattleFixture battle;
    playerMinion& p = battle.player();
    p.eggCount = 10;
    p.checkEgg();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        p.eggCount = c.count;
        p.checkEgg();
        EXPECT_EQ(battle.obj("Player/Egg1").activeSelf(), c.egg1);
        EXPECT_EQ(battle.obj("Player/Egg2").activeSelf(), c.egg2);
        EXPECT_EQ(battle.obj("Player/Egg10").activeSelf(), c.egg10);
    }
}

TEST(MinionEggRace, ADepositReplacesWhatTheSpawnerHadLeft) {
    BattleFixture battle;
    playerMinion& p = battle.player();
    minionEnemySpawner& green = battle.spawner("GreenSpawner");
    p.begin();
    p.eggCount = 10;
    p.onContactBegin(battle.obj("Home"));
    EXPECT_EQ(green.count, 10);
    EXPECT_EQ(p.eggCount, 0);
    // One a second from a second after start: four are out at 4.5 s.
    battle.fx.seconds(4.5f);
    EXPECT_EQ(battle.fx.engine().countWithTag("ourMinion"), 4u);
    EXPECT_EQ(green.count, 6);
    p.eggCount = 3;
    p.onContactBegin(battle.obj("Home"));
    EXPECT_EQ(green.count, 3);
    battle.fx.seconds(5.0f);
    EXPECT_EQ(green.count, 0);
    EXPECT_EQ(battle.fx.engine().countWithTag("ourMinion"), 7u);
}

TEST(MinionEggRace, ASpawnerWithNothingToReleaseStillDrawsItsLane) {
    BattleFixture battle;
    battle.player().begin();
    minionEnemySpawner& red = battle.spawner("RedSpawner");
    std::set<float> lanes;
    for (int i = 0; i < 12; ++i) {
        battle.fx.seconds(1.0f);
        lanes.insert(red.zPos);
    }
    EXPECT_EQ(lanes, (std::set<float>{19.5f, 21.0f, 22.5f}));
    EXPECT_EQ(red.count, 0);
    EXPECT_EQ(battle.fx.engine().countWithTag("enemyMinion"), 0u);
}

TEST(MinionEggRace, TheRivalWithItsLoadWalksToItsArea) {
    BattleFixture battle;
    minionOpponent& r = battle.rival();
    battle.player().begin();
    battle.fx.seconds(0.5f);
    r.eggsToCollect = 3;
    for (const char* bad : {"Bad1", "Bad2", "Bad3", "Bad4"})
        r.onContactBegin(battle.obj(bad));
    // The fourth is more than this trip's load: it stays a "bad" spawner.
    EXPECT_EQ(r.eggCount, 3);
    EXPECT_EQ(battle.obj("Bad3").tag(), "Untagged");
    EXPECT_EQ(battle.obj("Bad4").tag(), "bad");
    const pa::NavAgent& agent = *battle.obj("Rival").get<pa::NavAgent>();
    // 0.2 s to the plan that finds the load full, 0.4 s more to the walk.
    battle.fx.seconds(0.5f);
    EXPECT_NE(agent.destination(), battle.obj("RivalArea").position());
    battle.fx.seconds(0.2f);
    EXPECT_NEAR(agent.destination().x, 6.0f, 0.05f);
    EXPECT_NEAR(agent.destination().z, 4.0f, 0.05f);

    r.onContactBegin(battle.obj("RivalZone"));
    EXPECT_EQ(battle.spawner("RedSpawner").count, 3);
    EXPECT_EQ(r.eggCount, 0);
    EXPECT_GE(r.eggsToCollect, 3);
    EXPECT_LE(r.eggsToCollect, 5);
}

}  // namespace
