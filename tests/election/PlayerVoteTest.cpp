// The election's rules on a small scene: contacts are handed straight to the scripts (the
// .play scenarios run them through physics on the shipped courses).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "election/ElectionScripts.h"
#include "election/playerVote.h"
#include "election/voteOpponent.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderComponents.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/UiComponents.h"
#include "shell/ShellScripts.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Events.h"
#include "tests/support/RunnerTest.h"

namespace {

// The game's scripts and the shell's its scenes use (the follow camera).
void registerScripts(pa::ScriptRegistry& r) {
    // The small scene names only election scripts; the shell's are for VoteNext, which loads a
    // shipped course.
    shell::registerShellScripts(r);
    election::registerElectionScripts(r);
}

// Both crowns share a name, so they are told apart by path. The banner is active here though
// expected hidden until its time, which makes hiding it the script's work. The player's animator
// sits on its Body child, the opponent's on the opponent itself.
const char* kScene = R"({
  "scene": "votetest",
  "assets": {"animations": {"walk": {"pose": "walk"}, "dance": {"pose": "dance"},
                            "lost": {"pose": "lost"}}},
  "objects": [
    {"name": "VoteBox", "tag": "vote box"}, {"name": "BadBox", "tag": "bad box"},
    {"name": "Good", "tag": "good"}, {"name": "Bluff", "tag": "bluff"},
    {"name": "Finish", "tag": "finish"},
    {"name": "WinEffect", "active": false},
    {"name": "Player", "tag": "Player",
     "scripts": {"playerVote": {"beginButton": "Canvas/Begin", "winButton": "Canvas/Result",
       "winPar": "WinEffect", "leadershipObj": "Canvas/Banner", "opponent": "Opponent",
       "opponentCrown": "Opponent/Crown", "crown": "Player/Body/Crown",
       "goodBadTextObj": "Canvas/GoodBad", "levelText": "Canvas/Level",
       "voteText": "Canvas/Votes", "goodBadText": "Canvas/GoodBad/Text",
       "leadershipText": "Canvas/Banner/Text", "finalText": "Canvas/Result/Text",
       "animWalk": "walk", "animDance": "dance", "animLost": "lost"}},
     "children": [{"name": "Body", "animator": {}, "children": [
       {"name": "Crown", "active": false}]}]},
    {"name": "Opponent", "position": [-7, 0, 0], "animator": {},
     "scripts": {"voteOpponent": {"animDance": "dance", "animLost": "lost"}},
     "children": [{"name": "Crown", "active": false}]},
    {"name": "Canvas", "canvas": {}, "children": [
      {"name": "Level", "text": {}}, {"name": "Votes", "text": {}},
      {"name": "GoodBad", "children": [{"name": "Text", "text": {}}]},
      {"name": "Banner", "children": [{"name": "Text", "text": {}}]},
      {"name": "Begin", "button": {"target": "Player", "method": "begin"}},
      {"name": "Result", "active": false, "children": [{"name": "Text", "text": {}}]}
    ]}
  ]
})";

class PlayerVoteTest : public pa::test::RunnerTest<playerVote> {
protected:
    // The plain call picks the reload below, which hides the inherited one, so opponent_ is set
    // from the start.
    PlayerVoteTest() : RunnerTest(registerScripts, "votetest", kScene) { reload(); }

    // A fresh scene at level 2, past its first frame.
    void reload() {
        RunnerTest::reload(2);
        // The script belongs to the scene just loaded, so the pointer is fetched again at every
        // reload.
        opponent_ = fx_.scene().find("Opponent")->script<voteOpponent>();
    }

    const std::string& text(const std::string& name) { return obj(name).get<pa::UiText>()->text; }

    voteOpponent* opponent_ = nullptr;
};

// A change is applied raw at the contact and held to zero on the next frame, so each case gives
// both values: the bad box takes 1 to -1, then 0. There is no cap at 100, as 98 to 105 shows.
// Boxes disappear when touched; gates stay.
TEST_F(PlayerVoteTest, PickupsAndGatesChangeTheShareAndTheShownShareNeverGoesBelowZero) {
    const struct {
        const char* object;
        float before;
        float right;  // the share at once
        float shown;  // the share a frame later
        const char* message;
        bool hidden;
    } cases[] = {
        {"VoteBox", 0.0f, 2.5f, 2.5f, "", true},
        {"BadBox", 5.0f, 3.0f, 3.0f, "", true},
        {"BadBox", 1.0f, -1.0f, 0.0f, "", true},
        {"Good", 98.0f, 105.0f, 105.0f, "+5% nice!!", false},
        {"Bluff", 12.0f, 3.0f, 3.0f, "-5% oh no!", false},
        {"Bluff", 5.0f, -4.0f, 0.0f, "-5% oh no!", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.object) + " at " + std::to_string(c.before));
        reload();
        script_->votes = c.before;
        touch(c.object);
        EXPECT_EQ(script_->votes, c.right);
        EXPECT_EQ(text("Canvas/GoodBad/Text"), c.message);
        EXPECT_EQ(obj(c.object).activeSelf(), !c.hidden);
        EXPECT_EQ(script_->opponentVotes, 0.0f);
        fx_.frames(1);
        EXPECT_EQ(script_->votes, c.shown);
        // The label is written from the share after the clamp, so it shows 0 and not -1.
        EXPECT_EQ(text("Canvas/Votes"), "You have " + pa::formatNumber(c.shown) + "% of the votes");
    }
}

TEST_F(PlayerVoteTest, GateMessageClearsAfterOneAndThreeQuarterSeconds) {
    touch("Good");
    fx_.seconds(1.7f);
    EXPECT_EQ(text("Canvas/GoodBad/Text"), "+5% nice!!");
    fx_.seconds(0.1f);
    EXPECT_EQ(text("Canvas/GoodBad/Text"), "");
}

// The contact itself settles everything: no frame is run between the touch and the checks. Shares
// are compared unrounded, so 9.75 against 10 loses, and the player's own share is the recorded
// score.
TEST_F(PlayerVoteTest, FinishDecidesByTheSharesAndATieWins) {
    const struct {
        float votes, opponentVotes;
        bool won;
    } cases[] = {{10.0f, 10.0f, true},
                 {0.0f, 0.0f, true},
                 {12.5f, 3.0f, true},
                 {9.75f, 10.0f, false},
                 {0.0f, -3.0f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.votes) + " against " + std::to_string(c.opponentVotes));
        reload();
        script_->votes = c.votes;
        script_->opponentVotes = c.opponentVotes;
        touch("Finish");
        EXPECT_TRUE(script_->done);
        EXPECT_EQ(text("Canvas/Result/Text"),
                  c.won ? "You won the elections!!!" : "You lost the elections!");
        EXPECT_TRUE(obj("Canvas/Result").activeSelf());
        EXPECT_EQ(obj("WinEffect").activeSelf(), c.won);
        EXPECT_FALSE(obj("Canvas/GoodBad").activeSelf());
        EXPECT_FALSE(obj("Canvas/Banner").activeSelf());
        EXPECT_EQ(anim("Player/Body"), c.won ? "dance" : "lost");
        EXPECT_EQ(anim("Opponent"), c.won ? "lost" : "dance");
        // The opponent ends at -6 whether it wins or loses, a spot that is none of its three
        // lanes.
        EXPECT_EQ(obj("Opponent").position().x, -6.0f);
        pa::test::expectLastFinished(fx_.engine(), c.won, c.votes);
        // Neither end freezes the game or moves the counter.
        EXPECT_EQ(fx_.engine().timeScale(), 1.0f);
        EXPECT_EQ(fx_.engine().save().getInt("level", 0), 2);
    }
}

TEST_F(PlayerVoteTest, BannerComesThreeSecondsAfterBeginAndCrownsTheLeaderEverySecond) {
    EXPECT_EQ(anim("Player/Body"), "walk");
    script_->begin();
    EXPECT_FALSE(obj("Canvas/Begin").activeSelf());
    fx_.seconds(2.9f);
    EXPECT_FALSE(obj("Canvas/Banner").activeSelf());
    // Equal shares at the first look: the player leads.
    script_->opponentVotes = script_->votes;
    // The first look comes at 3 s, between 2.9 and 3.05. The opponent gains at 2.25 s and 3.5 s,
    // so nothing disturbs the equal shares before it.
    fx_.seconds(0.15f);
    EXPECT_TRUE(obj("Canvas/Banner").activeSelf());
    EXPECT_EQ(text("Canvas/Banner/Text"), "You are leading the election!");
    EXPECT_TRUE(obj("Player/Body/Crown").activeSelf());
    EXPECT_FALSE(obj("Opponent/Crown").activeSelf());

    // A quarter point is enough to take the lead. The opponent's gain at 3.5 s only widens the gap
    // before the look at 4 s.
    script_->opponentVotes = script_->votes + 0.25f;
    fx_.seconds(1.0f);
    EXPECT_EQ(text("Canvas/Banner/Text"), "Your opponent is winning!");
    EXPECT_FALSE(obj("Player/Body/Crown").activeSelf());
    EXPECT_TRUE(obj("Opponent/Crown").activeSelf());

    // The finish hides the banner for good.
    touch("Finish");
    fx_.seconds(2.0f);
    EXPECT_FALSE(obj("Canvas/Banner").activeSelf());
}

TEST_F(PlayerVoteTest, OpponentHopsBetweenItsLanesAndGainsSteadilyUntilDecided) {
    script_->begin();
    fx_.seconds(0.7f);
    EXPECT_EQ(obj("Opponent").position().x, -7.0f);
    EXPECT_EQ(script_->opponentVotes, 0.0f);
    // First gain at 1 s, then every 1.25 s: four by 4.8 s. Hops land on a lane only.
    std::set<float> lanes;
    // 246 frames at 60 a second are 4.1 s, which after the 0.7 s above makes 4.8 s. Gains of 1.75
    // at 1, 2.25, 3.5 and 4.75 s add up to 7. Reading the position every frame would catch a slide
    // between lanes.
    for (int i = 0; i < 246; ++i) {
        fx_.frames(1);
        lanes.insert(obj("Opponent").position().x);
    }
    EXPECT_EQ(script_->opponentVotes, 7.0f);
    for (float x : lanes)
        EXPECT_TRUE(x == -8.0f || x == -7.0f || x == -5.4f) << x;
    EXPECT_GE(lanes.size(), 2u);

    touch("Finish");
    const float decided = script_->opponentVotes;
    // Long enough for two more gains, at 6 s and 7.25 s, had the race gone on.
    fx_.seconds(3.0f);
    EXPECT_EQ(script_->opponentVotes, decided);
    EXPECT_EQ(obj("Opponent").position().x, -6.0f);
}

// Here the contacts go to the opponent's script, since touch hands them to the player's. The
// opponent's share is kept in the player's script, so it is read there: 4 stays 4 after a good box
// and becomes 5 after a bad one.
TEST_F(PlayerVoteTest, OpponentTakesBoxesAwayAndGainsOnlyFromBadOnes) {
    script_->opponentVotes = 4.0f;
    opponent_->onContactBegin(obj("VoteBox"));
    EXPECT_FALSE(obj("VoteBox").activeSelf());
    EXPECT_EQ(script_->opponentVotes, 4.0f);
    opponent_->onContactBegin(obj("BadBox"));
    EXPECT_FALSE(obj("BadBox").activeSelf());
    EXPECT_EQ(script_->opponentVotes, 5.0f);
    EXPECT_EQ(script_->votes, 0.0f);
}

// No finish has been reached, so the dance here comes from the key alone, replacing the walk.
TEST_F(PlayerVoteTest, SpaceMakesTheCandidateDanceAtAnyTime) {
    script_->begin();
    fx_.engine().keyState().press("space");
    fx_.frames(1);
    EXPECT_EQ(anim("Player/Body"), "dance");
}

TEST(VoteNext, GoesByTheLevelReadAtStartWhichTheElectionNeverChanges) {
    const struct {
        int level;
        std::set<std::string> scenes;
    } cases[] = {{1, {"vote2"}},         {2, {"vote"}},          {3, {"vote2"}},
                 {4, {"vote", "vote2"}}, {9, {"vote", "vote2"}}, {0, {"vote"}}};
    pa::test::EngineFixture fx(registerScripts);
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // The level is saved before the load because the script reads it at its start; the fixture
        // is shared, so each case overwrites the last one's level.
        fx.engine().save().setInt("level", c.level);
        fx.load("vote");
        fx.frames(1);
        auto* player = fx.scene().findWithTag("Player")->script<playerVote>();
        player->votes = 50.0f;
        player->begin();
        player->next();
        fx.frames(1);
        EXPECT_TRUE(c.scenes.count(fx.engine().sceneName())) << fx.engine().sceneName();
        // A begun race tells the same course reloaded from no load at all.
        const bool stayed = fx.scene().findWithTag("Player")->script<playerVote>()->began;
        EXPECT_EQ(stayed, c.level < 1);
        // A missing entry would read as -1, so it could not pass for level 0.
        EXPECT_EQ(fx.engine().save().getInt("level", -1), c.level);
    }
}

}  // namespace
