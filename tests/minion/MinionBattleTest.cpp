// The lane battle: where new minions head, fighting by contact, the ancients' health bars,
// and how the level ends.
#include <gtest/gtest.h>

#include "platform/analytics/Analytics.h"
#include "platform/core/Services.h"
#include "platform/nav/NavAgent.h"
#include "platform/ui/UiComponents.h"
#include "tests/minion/MinionFixture.h"
#include "tests/support/Events.h"

namespace {

using miniontest::BattleFixture;

// Follows one unit from release to its first order: it appears at x -8 in the spawner's lane and
// its agent is sent to (10, 21), by the red ancient.
TEST(MinionBattle, ANewOwnMinionHeadsForTheRedAncient) {
    BattleFixture battle;
    battle.player().begin();
    battle.spawner("GreenSpawner").count = 1;
    battle.fx.seconds(1.05f);
    pa::GameObject* unit = battle.fx.engine().findWithTag("ourMinion");
    ASSERT_NE(unit, nullptr);
    // Released at the spawner's x in the lane drawn, it has just set off.
    EXPECT_NEAR(unit->position().x, -8.0f, 0.2f);
    EXPECT_NEAR(unit->position().z, battle.spawner("GreenSpawner").zPos, 0.2f);
    const pa::Vec3 to = unit->get<pa::NavAgent>()->destination();
    EXPECT_NEAR(to.x, 10.0f, 0.05f);
    EXPECT_NEAR(to.z, 21.0f, 0.05f);
}

// The two sides count contacts differently. An own unit counts the begin and not the steps, going
// 1, 1, 0; a red one counts the steps and not the begin, going 0, 3, 2, so it is left above zero
// after the end.
TEST(MinionBattle, ContactCountersAndDamageOfTheTwoSides) {
    // Each unit meets one of the other side: a contact begin, three steps of contact, the
    // end. The red side counts every step and hits harder.
    const struct {
        bool ours;
        int afterBegin, afterStays, afterEnd;
        // Damage of one step, drawn from a range. Three steps by an own unit take 1.65 to 2.4,
        // leaving the foe between 97.6 and 98.35; a red unit takes 1.8 to 2.55.
        float damageMin, damageMax;
    } cases[] = {{true, 1, 1, 0, 0.55f, 0.8f}, {false, 0, 3, 2, 0.6f, 0.85f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ours);
        BattleFixture battle;
        battle.player().begin();
        auto& services = battle.fx.engine();
        const pa::Template& green = *battle.fx.scene().findTemplate("green");
        const pa::Template& red = *battle.fx.scene().findTemplate("red");
        pa::GameObject& g = services.spawn(green, {0, 0, 20}, pa::identityRotation());
        pa::GameObject& r = services.spawn(red, {1, 0, 20}, pa::identityRotation());
        // Gives the spawned units a frame to start before contacts are handed to them.
        battle.fx.frames(1);
        MinionUnit& self = c.ours ? *g.script<MinionUnit>() : *r.script<MinionUnit>();
        pa::GameObject& foeObject = c.ours ? r : g;
        MinionUnit& foe = *foeObject.script<MinionUnit>();
        self.onContactBegin(foeObject);
        EXPECT_EQ(self.collideCount, c.afterBegin);
        // Meeting a foe switches the unit's agent off, so it stands still to fight.
        EXPECT_FALSE((c.ours ? g : r).get<pa::NavAgent>()->enabled());
        for (int i = 0; i < 3; ++i)
            self.onContactStay(foeObject);
        EXPECT_EQ(self.collideCount, c.afterStays);
        EXPECT_GE(foe.hp, 100.0f - 3 * c.damageMax);
        EXPECT_LE(foe.hp, 100.0f - 3 * c.damageMin);
        self.onContactEnd(foeObject);
        EXPECT_EQ(self.collideCount, c.afterEnd);
    }
}

// An ancient is hit far more weakly than a minion, by 0.021 for the one contact step, and it holds
// the unit only as long as there is no foe to go for.
TEST(MinionBattle, AMinionAtTheAncientPunchesUntilAFoeComesOntoTheField) {
    BattleFixture battle;
    battle.player().begin();
    auto& services = battle.fx.engine();
    pa::GameObject& g = services.spawn(*battle.fx.scene().findTemplate("green"), {9, 0, 21},
                                       pa::identityRotation());
    battle.fx.frames(1);
    MinionUnit& unit = *g.script<MinionUnit>();
    const pa::NavAgent& agent = *g.get<pa::NavAgent>();
    unit.onContactBegin(battle.obj("RedAncient"));
    unit.onContactStay(battle.obj("RedAncient"));
    EXPECT_FLOAT_EQ(battle.ancientHp("RedAncient"), 100.0f - 0.021f);
    // No foe anywhere: the checks every 0.25 s keep it stopped at the ancient.
    battle.fx.seconds(1.0f);
    EXPECT_FALSE(agent.enabled());
    pa::GameObject& r =
        services.spawn(*battle.fx.scene().findTemplate("red"), {7, 0, 20}, pa::identityRotation());
    // Slightly longer than the 0.25 s between checks, so at least one check falls after the foe
    // has appeared.
    battle.fx.seconds(0.3f);
    EXPECT_TRUE(agent.enabled());
    // The agent is on again because of the new red unit, which has become the unit's target.
    EXPECT_EQ(unit.closest.get(), &r);
}

TEST(MinionBattle, AMinionAtNoHealthBurstsAndIsHidden) {
    BattleFixture battle;
    pa::GameObject& g = battle.fx.engine().spawn(*battle.fx.scene().findTemplate("green"),
                                                 {0, 0, 20}, pa::identityRotation());
    battle.fx.frames(1);
    // The battle has not been begun here, so the unit's own frame update has to notice the empty
    // health and hide it.
    g.script<MinionUnit>()->hp = 0.0f;
    battle.fx.frames(1);
    EXPECT_FALSE(g.activeSelf());
}

// The sprite number is the number of full tens plus one: 90 gives s10, 89.5 gives s9 and 0.5 still
// gives s1. At zero or below the bar is empty.
TEST(MinionBattle, TheHealthBarShowsStepsOfTenAndSpaceHoldsHalfHealth) {
    const struct {
        float hp;
        const char* sprite;
    } cases[] = {{90.0f, "s10"}, {89.5f, "s9"}, {0.5f, "s1"}, {0.0f, "empty"}, {-2.0f, "empty"}};
    BattleFixture battle;
    // The reference stays on the image component while its sprite is swapped, so it can be read
    // again after each frame.
    const pa::UiImage& bar = *battle.obj("Canvas/RedBar").get<pa::UiImage>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hp);
        // The level's end is not under test here.
        battle.player().done = true;
        battle.ancientHp("RedAncient") = c.hp;
        battle.fx.frames(1);
        ASSERT_NE(bar.sprite, nullptr);
        EXPECT_EQ(bar.sprite->name, c.sprite);
    }
    // The last case left the red ancient at -2, so the key also lifts health from below zero. It
    // sets both ancients to 50, which the bar shows as s6.
    battle.fx.engine().keyState().press("space");
    battle.fx.frames(1);
    EXPECT_FLOAT_EQ(battle.ancientHp("RedAncient"), 50.0f);
    EXPECT_FLOAT_EQ(battle.ancientHp("GreenAncient"), 50.0f);
    EXPECT_EQ(bar.sprite->name, "s6");
}

TEST(MinionBattle, BothAncientsFallingInOneFrameIsALoss) {
    BattleFixture battle(4);
    battle.player().begin();
    battle.ancientHp("GreenAncient") = 0.0f;
    // Below zero, not exactly 0: overshooting damage has to count as a fall too.
    battle.ancientHp("RedAncient") = -1.0f;
    battle.fx.frames(1);
    const playerMinion& p = battle.player();
    EXPECT_TRUE(p.done);
    EXPECT_TRUE(battle.obj("Canvas/Lose").activeSelf());
    EXPECT_FALSE(battle.obj("Canvas/Win").activeSelf());
    EXPECT_FALSE(battle.obj("WinEffect").activeSelf());
    EXPECT_EQ(battle.fx.engine().timeScale(), 0.0f);
    // A loss reports a score of 0 and leaves the level at 4, whereas a win reports 1 and saves the
    // next level.
    pa::test::expectLastFinished(battle.fx.engine(), false, 0.0f);
    EXPECT_EQ(battle.fx.engine().save().getInt("level", 1), 4);
}

TEST(MinionBattle, TheEnemyAncientFallingWinsOnce) {
    BattleFixture battle(4);
    battle.player().begin();
    battle.ancientHp("RedAncient") = 0.0f;
    battle.fx.frames(1);
    EXPECT_TRUE(battle.obj("Canvas/Win").activeSelf());
    EXPECT_TRUE(battle.obj("WinEffect").activeSelf());
    EXPECT_EQ(battle.fx.engine().timeScale(), 0.0f);
    const pa::AnalyticsEvent& e = battle.fx.engine().analytics().events().back();
    EXPECT_TRUE(e.completed);
    EXPECT_EQ(e.score, 1.0f);
    EXPECT_EQ(battle.fx.engine().save().getInt("level", 1), 5);
    // Taken after the win, so the fall of the own ancient below must add neither a second event
    // nor the lose panel.
    const std::size_t events = battle.events();
    battle.ancientHp("GreenAncient") = 0.0f;
    battle.fx.frames(2);
    EXPECT_EQ(battle.events(), events);
    EXPECT_FALSE(battle.obj("Canvas/Lose").activeSelf());
}

// Hitting an obstacle ends the level inside the contact call: the player is done, the lose panel
// is up and time is frozen before any frame runs.
TEST(MinionBattle, AnObstacleLosesWithoutAnEvent) {
    BattleFixture battle(4);
    battle.player().begin();
    // The baseline is taken after begin, so only events sent by the loss or later would change the
    // count.
    const std::size_t events = battle.events();
    battle.player().onContactBegin(battle.obj("Rock"));
    EXPECT_TRUE(battle.player().done);
    EXPECT_TRUE(battle.obj("Canvas/Lose").activeSelf());
    EXPECT_EQ(battle.fx.engine().timeScale(), 0.0f);
    // The ancient checks are over for this level.
    battle.ancientHp("GreenAncient") = 0.0f;
    // Without the done state this would be an ordinary loss with a finished event, so an unchanged
    // count shows that the ancients are no longer checked.
    battle.fx.frames(2);
    EXPECT_EQ(battle.events(), events);
    EXPECT_EQ(battle.fx.engine().save().getInt("level", 1), 4);
}

}  // namespace
