// The player's side of the race: the hourglasses' countdowns, collecting and delivering
// sand, the push-back zones, the spawner's refill, and how the level ends.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/analytics/Analytics.h"
#include "platform/core/Services.h"
#include "platform/ui/UiComponents.h"
#include "tests/hourglass/HourFixture.h"
#include "tests/support/Events.h"

namespace {

using hourtest::RaceFixture;

// Each glass gets its own race, so the two countdowns are measured apart. The checks sit 0.05 s,
// or three frames, either side of the first and the last step.
TEST(HourRace, HourglassesStepFromOneSecondAfterBeginAndStopAtZero) {
    // 25 steps: the first 1 s after begin, then every 0.85 s (player) or 1 s (rival).
    const struct {
        const char* glass;
        // The second at which the glass should reach 0. The first of the 25 steps falls at 1 s and
        // 24 more follow, so the player's glass runs out at 1.0 + 24 * 0.85 = 21.4 s and the red
        // one at 25 s.
        double empty;
    } cases[] = {{"PlayerGlass", 1.0 + 24 * 0.85}, {"RedGlass", 25.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.glass);
        RaceFixture race;
        race.fx.seconds(2.0f);
        EXPECT_EQ(race.glass(c.glass), 25) << "frozen before begin";
        // Keep the other glass from ending the race first.
        if (std::string(c.glass) != "PlayerGlass") race.glass("PlayerGlass") = 1000;
        race.player().begin();
        int frames = 0;
        // Runs on to a time counted from begin, not for a length of time. The target is rounded to
        // whole frames at 60 per second and only the difference is run, so rounding does not add
        // up from call to call. The times must not go backwards.
        auto runTo = [&](double t) {
            const int to = static_cast<int>(std::lround(t * 60.0));
            race.fx.frames(to - frames);
            frames = to;
        };
        runTo(0.95);
        EXPECT_EQ(race.glass(c.glass), 25);
        runTo(1.05);
        EXPECT_EQ(race.glass(c.glass), 24);
        runTo(c.empty - 0.05);
        EXPECT_EQ(race.glass(c.glass), 1);
        runTo(c.empty + 0.05);
        EXPECT_EQ(race.glass(c.glass), 0);
        // The rival's glass runs on past its rival's drop-out and stays at 0.
        runTo(c.empty + 3.0);
        EXPECT_EQ(race.glass(c.glass), 0);
    }
}

// Contacts are handed straight to the player, so the same spawner can be touched again and again
// without physics or a refill in between.
TEST(HourRace, CarriesUpToTenAndDeliversThemAll) {
    RaceFixture race;
    playerHour& p = race.player();
    // Two touches more than the player can carry: the count has to stop at 10, with the tenth sand
    // object shown.
    for (int i = 0; i < 12; ++i)
        p.onContactBegin(race.obj("Spawner"));
    EXPECT_EQ(p.sandCount, 10);
    EXPECT_TRUE(race.obj("Player/Sand10").activeSelf());
    // The spawner stays green until its refill; the green piece is hidden on touch.
    EXPECT_EQ(race.obj("Spawner").tag(), "greenParent");
    p.onContactBegin(race.obj("Spawner/G"));
    EXPECT_FALSE(race.obj("Spawner/G").activeSelf());

    // Delivery moves the whole load at once: the glass goes from 25 to 25 + 10 = 35 and the
    // carried count and its sand objects are cleared, all before another frame runs.
    p.onContactBegin(race.obj("Home"));
    EXPECT_EQ(p.sandCount, 0);
    EXPECT_EQ(race.glass("PlayerGlass"), 35);
    EXPECT_FALSE(race.obj("Player/Sand1").activeSelf());
    // The glass already holds 35; the two labels are read only after a frame has run.
    race.fx.frames(1);
    EXPECT_EQ(race.obj("PlayerGlass/Time").get<pa::WorldText>()->text, "35");
    EXPECT_EQ(race.obj("Canvas/Count").get<pa::UiText>()->text, "35");
}

// One contact step is passed in and no frame runs, so any change in z comes from the zone alone.
// Home is the counter-case: it must leave the player where it is.
TEST(HourRace, ZonesPushThePlayerBackEachStep) {
    const struct {
        const char* zone;
        float dz;
    } cases[] = {{"Wind", -0.1f}, {"RedZone", -0.1f}, {"OrangeZone", -0.1f}, {"Home", 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        RaceFixture race;
        const float z = race.obj("Player").position().z;
        race.player().onContactStay(race.obj(c.zone));
        EXPECT_FLOAT_EQ(race.obj("Player").position().z, z + c.dz);
    }
}

// A refill gives the spawner a new colour tag and adds one piece as a child. It needs the
// hourglass player and at least one rival still racing.
TEST(HourRace, RefillRetagsAndSpawnsOnlyWhileARivalRaces) {
    const struct {
        bool orange, red, withPlayer;
        bool refills;
    } cases[] = {{true, true, true, true},
                 {false, true, true, true},
                 {false, false, true, false},
                 // The minion battle's spawners: no hourglass player in the scene.
                 {true, true, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.orange << c.red << c.withPlayer);
        RaceFixture race;
        race.player().orange = c.orange;
        race.player().red = c.red;
        // Starting from the taken state makes any retagging visible.
        race.obj("Spawner").setTag("Untagged");
        if (!c.withPlayer) race.spawner().player = &race.obj("Rock");
        race.spawner().spawn();
        const pa::GameObject& s = race.obj("Spawner");
        EXPECT_EQ(s.tag() != "Untagged", c.refills);
        // The spawner starts with three children, so a refill shows as a fourth, and the new piece
        // is the last in the list.
        EXPECT_EQ(s.children().size(), c.refills ? 4u : 3u);
        if (c.refills) {
            const pa::GameObject& piece = *s.children().back();
            EXPECT_EQ(piece.position(), s.position());
            // The piece's colour is the spawner's: "red" under "redParent".
            EXPECT_EQ(piece.tag() + "Parent", s.tag());
            // Each case makes a single draw, so this only checks that draw; the full set of
            // possible colours is covered by the refillColour test, which draws many times.
            if (!c.orange) {
                EXPECT_NE(s.tag(), "orangeParent");
            }
        }
    }
}

TEST(HourRace, CollectionRefillsThreeToSixAndAHalfSecondsLater) {
    RaceFixture race;
    race.player().begin();
    race.glass("PlayerGlass") = 1000;
    race.player().onContactBegin(race.obj("Spawner"));
    const std::size_t before = race.obj("Spawner").children().size();
    race.fx.seconds(2.95f);
    EXPECT_EQ(race.obj("Spawner").children().size(), before);
    race.fx.seconds(3.6f);
    EXPECT_EQ(race.obj("Spawner").children().size(), before + 1);
}

TEST(HourRace, RivalsDropOutThenThePlayerWins) {
    RaceFixture race(4);
    race.player().begin();
    // An empty rival glass takes out that rival only: its flag on the player clears and its object
    // is hidden, while the orange flag keeps the race open.
    race.glass("RedGlass") = 0;
    race.fx.frames(1);
    EXPECT_FALSE(race.player().red);
    EXPECT_TRUE(race.player().orange);
    EXPECT_TRUE(race.rival("RedRival").done);
    EXPECT_FALSE(race.obj("RedRival").activeSelf());
    EXPECT_FALSE(race.player().done);

    // The sand still being carried at the win is what the finished event reports as the score.
    race.player().sandCount = 6;
    race.glass("OrangeGlass") = 0;
    race.fx.frames(2);
    EXPECT_TRUE(race.player().done);
    EXPECT_TRUE(race.obj("Canvas/Win").activeSelf());
    EXPECT_TRUE(race.obj("WinEffect").activeSelf());
    EXPECT_FALSE(race.obj("Canvas/Lose").activeSelf());
    EXPECT_EQ(race.fx.engine().timeScale(), 0.0f);
    // The race was set up at level 4, so a win must save 5. The losing case further down starts
    // from the same level and must leave it at 4.
    EXPECT_EQ(race.fx.engine().save().getInt("level", 1), 5);
    pa::test::expectLastFinished(race.fx.engine(), true, 6.0f);
}

TEST(HourRace, EmptyHourglassLosesEvenWhenTheRivalsAreOutTheSameFrame) {
    RaceFixture race(4);
    race.player().begin();
    // Clearing both flags by hand meets the winning condition in the very frame in which the
    // player's glass is found empty, so the result shows which check takes precedence.
    race.player().orange = false;
    race.player().red = false;
    race.player().sandCount = 3;
    race.glass("PlayerGlass") = 0;
    race.fx.frames(1);
    EXPECT_TRUE(race.obj("Canvas/Lose").activeSelf());
    EXPECT_FALSE(race.obj("Canvas/Win").activeSelf());
    EXPECT_EQ(race.fx.engine().timeScale(), 0.0f);
    EXPECT_EQ(race.fx.engine().save().getInt("level", 1), 4);
    const pa::AnalyticsEvent& e = race.fx.engine().analytics().events().back();
    EXPECT_FALSE(e.completed);
    EXPECT_EQ(e.score, 3.0f);
}

TEST(HourRace, ObstacleLosesWithoutAnEvent) {
    RaceFixture race;
    race.player().begin();
    // Counted after begin, so that anything sent by the start itself is not mistaken for an event
    // of the loss.
    const std::size_t events = race.fx.engine().analytics().events().size();
    race.player().onContactBegin(race.obj("Rock"));
    // Frames still run with the time scale at 0, which gives the per-frame checks a chance to add
    // an event after the contact.
    race.fx.frames(3);
    EXPECT_TRUE(race.player().done);
    EXPECT_TRUE(race.obj("Canvas/Lose").activeSelf());
    EXPECT_EQ(race.fx.engine().timeScale(), 0.0f);
    EXPECT_EQ(race.fx.engine().analytics().events().size(), events);
}

}  // namespace
