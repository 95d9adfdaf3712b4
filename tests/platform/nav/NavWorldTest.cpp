/*
 * Walks agents over a navigation mesh built from a small hand-made scene and checks where they
 * come to rest, how they move and what warnings they cause. A test places agents and obstacles,
 * then calls build(), which finishes loading and creates the NavWorld, and only then gives
 * destinations and steps frames. Zero velocity is the sign of arrival: runUntil() updates first
 * and asks afterwards, so an agent with a destination has to be moving after its first frame, or
 * the wait ends at the start and the position check fails. The last test makes its own scenes,
 * with no navigation section.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/GlmConvert.h"
#include "tests/platform/nav/NavTestScene.h"

namespace pa::test {
namespace {

using NavWorldTest = NavField;

TEST_F(NavWorldTest, AgentReachesDestinationAndRestsWithZeroVelocity) {
    // The body's origin is its centre, one unit above its feet.
    NavAgent& agent = addAgent("Walker", {-6.0f, kGroundTop + 1.0f, 0.0f});
    agent.baseOffset = 1.0f;
    build();
    agent.setDestination({6.0f, kGroundTop, 0.0f});
    ASSERT_TRUE(agent.hasDestination());
    EXPECT_NEAR(agent.destination().x, 6.0f, 0.05f);

    // Half a second leaves the agent in mid-walk: of the 12 units to the goal, more than 8 left
    // means it has covered less than 4.
    run(0.5f);
    float speed = pa::length(agent.velocity());
    EXPECT_GT(speed, 1.0f);
    EXPECT_LE(speed, agent.speed + 0.01f);
    EXPECT_GT(agent.remainingDistance(), 8.0f);

    ASSERT_TRUE(runUntil([&] { return agent.velocity() == Vec3(0.0f); }, 8.0f));
    Vec3 at = agent.object().position();
    EXPECT_LT(flatDistance(at, {6.0f, 0.0f, 0.0f}), 0.1f);
    EXPECT_NEAR(at.y, kGroundTop + 1.0f, 0.2f);
    EXPECT_LT(agent.remainingDistance(), 0.1f);
    // At rest it stays at rest.
    run(1.0f);
    EXPECT_EQ(agent.velocity(), Vec3(0.0f));
    EXPECT_LT(pa::distance(agent.object().position(), at), 1e-3f);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(NavWorldTest, WalkingAgentFacesItsWayUnlessToldNotTo) {
    NavAgent& turning = addAgent("Turning", {-6.0f, kGroundTop, 2.0f});
    NavAgent& fixed = addAgent("Fixed", {-6.0f, kGroundTop, -2.0f});
    // Both agents walk along +x; only this one must keep the identity rotation it was created
    // with, compared exactly.
    fixed.updateRotation = false;
    build();
    turning.setDestination({6.0f, kGroundTop, 2.0f});
    fixed.setDestination({6.0f, kGroundTop, -2.0f});
    run(1.0f);
    Vec3 facing = turning.object().forward();
    EXPECT_GT(facing.x, 0.9f);
    EXPECT_EQ(fixed.object().rotation(), identityRotation());
}

TEST_F(NavWorldTest, AgentWalksAroundObstacleAndKeepsClearOfIt) {
    // The wall spans x -0.5 to 0.5 and z -6 to 6, leaving 4 units of ground beyond each end. The
    // shortest way round its corners is about 8.14 + 1 + 8.14 = 17.3 units, hence the bound of 15
    // below.
    addObstacle("Wall", {0.0f, 1.5f, 0.0f}, {1.0f, 2.0f, 12.0f});
    NavAgent& agent = addAgent("Walker", {-6.0f, kGroundTop, 0.0f});
    build();
    agent.setDestination({6.0f, kGroundTop, 0.0f});
    nav->update(kFrame);
    // The way round the wall, not the straight 12 units through it.
    EXPECT_GT(agent.remainingDistance(), 15.0f);

    bool touched = false;
    bool arrived = runUntil(
        [&] {
            Vec3 p = agent.object().position();
            // Tests the agent's origin against the wall grown by 0.2 on each side. The flag
            // latches, so a single frame inside fails the test even though the wait itself only
            // ends on arrival.
            touched = touched || (std::abs(p.x) < 0.7f && std::abs(p.z) < 6.2f);
            return agent.velocity() == Vec3(0.0f);
        },
        12.0f);
    EXPECT_TRUE(arrived);
    EXPECT_FALSE(touched);
    EXPECT_LT(flatDistance(agent.object().position(), {6.0f, 0.0f, 0.0f}), 0.1f);
}

TEST_F(NavWorldTest, TargetInsideObstacleMovesToItsEdge) {
    // Units walk to a tower standing on the field: the tower's centre is off the mesh.
    addObstacle("Tower", {0.0f, 2.0f, 0.0f}, {3.0f, 3.0f, 3.0f});
    NavAgent& agent = addAgent("Walker", {-6.0f, kGroundTop, 0.0f});
    build();
    agent.setDestination({0.0f, 2.0f, 0.0f});
    ASSERT_TRUE(agent.hasDestination());
    // On the ground just outside the tower: its half-size plus the mesh's agent radius.
    Vec3 d = agent.destination();
    // The larger of |x| and |z| measures the distance to a square's side, so the check holds
    // whichever side of the tower the target was moved to.
    EXPECT_NEAR(std::max(std::abs(d.x), std::abs(d.z)), 1.5f + 0.4f, 0.2f);
    // The height follows too: asked for at y = 2, the destination comes down to the ground at 0.5.
    EXPECT_NEAR(d.y, kGroundTop, 0.2f);
    EXPECT_TRUE(runUntil([&] { return agent.velocity() == Vec3(0.0f); }, 6.0f));
    EXPECT_LT(flatDistance(agent.object().position(), d), 0.1f);
}

TEST_F(NavWorldTest, UnreachableDestinationEndsAtTheNearestReachableSpot) {
    // A table top: walkable, but too high to climb onto.
    GameObject& table = scene.createObject("Table");
    // The table spans y 1 to 2 and x -2 to 2, so its top lies 1.5 above the ground. Listed as a
    // surface and not as an obstacle, the top can itself hold a destination.
    table.setLocalPosition({0.0f, 1.5f, 0.0f});
    table.setLocalScale({4.0f, 1.0f, 4.0f});
    section["surfaces"].push_back("Table");
    NavAgent& agent = addAgent("Walker", {-6.0f, kGroundTop, 0.0f});
    build();
    agent.setDestination({0.0f, 2.0f, 0.0f});
    // The destination stays on the table top although no path leads there; only the walk ends
    // short of it.
    EXPECT_NEAR(agent.destination().y, 2.0f, 0.2f);
    ASSERT_TRUE(runUntil([&] { return agent.velocity() == Vec3(0.0f); }, 8.0f));
    Vec3 rest = agent.object().position();
    // The table's near side is at x = -2, so the agent has to stop on the ground within one unit
    // of it.
    EXPECT_LT(rest.x, -2.0f);
    EXPECT_GT(rest.x, -3.0f);
    // It stays at rest rather than trying again and again.
    bool moved = false;
    // The condition never holds, so this runs the full second and looks at the velocity after
    // every frame, where run() would show only the last one.
    runUntil(
        [&] {
            moved = moved || agent.velocity() != Vec3(0.0f);
            return false;
        },
        1.0f);
    EXPECT_FALSE(moved);
    EXPECT_LT(pa::distance(agent.object().position(), rest), 1e-3f);
}

TEST_F(NavWorldTest, AgentStopsWithinStoppingDistance) {
    NavAgent& agent = addAgent("Walker", {-6.0f, kGroundTop, 0.0f});
    agent.stoppingDistance = 3.0f;
    build();
    agent.setDestination({6.0f, kGroundTop, 0.0f});
    ASSERT_TRUE(runUntil([&] { return agent.velocity() == Vec3(0.0f); }, 8.0f));
    float left = flatDistance(agent.object().position(), {6.0f, 0.0f, 0.0f});
    // Rest is expected near x = 3. The upper bound allows a little slack, the lower one catches an
    // agent that runs on well past its stopping distance.
    EXPECT_LE(left, 3.05f);
    EXPECT_GT(left, 2.5f);
    run(1.0f);
    EXPECT_NEAR(flatDistance(agent.object().position(), {6.0f, 0.0f, 0.0f}), left, 1e-3f);
}

TEST_F(NavWorldTest, SpeedChangedWhileWalkingApplies) {
    NavAgent& agent = addAgent("Walker", {-8.0f, kGroundTop, 0.0f});
    agent.speed = 2.0f;
    build();
    // The way is 16 units long and the two seconds cover at most about 2 + 5 = 7, so neither speed
    // reading is taken near the goal, where slowing down could blur it.
    agent.setDestination({8.0f, kGroundTop, 0.0f});
    run(1.0f);
    EXPECT_NEAR(pa::length(agent.velocity()), 2.0f, 0.05f);
    agent.speed = 5.0f;
    run(1.0f);
    EXPECT_NEAR(pa::length(agent.velocity()), 5.0f, 0.05f);
}

TEST_F(NavWorldTest, DisabledAgentStandsStillAndWalksOnWhenEnabled) {
    NavAgent& agent = addAgent("Walker", {-6.0f, kGroundTop, 0.0f});
    build();
    agent.setDestination({6.0f, kGroundTop, 0.0f});
    run(0.5f);
    agent.setEnabled(false);
    EXPECT_FALSE(agent.enabled());
    // The velocity has to read zero straight after the call, before another update runs.
    EXPECT_EQ(agent.velocity(), Vec3(0.0f));
    Vec3 stood = agent.object().position();
    run(1.0f);
    EXPECT_EQ(agent.object().position(), stood);
    EXPECT_EQ(agent.velocity(), Vec3(0.0f));

    // A destination given while disabled is kept for later.
    agent.setDestination({0.0f, kGroundTop, 6.0f});
    run(0.5f);
    EXPECT_EQ(agent.object().position(), stood);
    agent.setEnabled(true);
    // The walk goes to the destination set while disabled, (0, 6) in x and z, and not to the
    // earlier one at (6, 0).
    EXPECT_TRUE(runUntil([&] { return agent.velocity() == Vec3(0.0f); }, 8.0f));
    EXPECT_LT(flatDistance(agent.object().position(), {0.0f, 0.0f, 6.0f}), 0.1f);
}

TEST_F(NavWorldTest, DestinationOffMeshKeepsOldOneAndWarnsOnce) {
    NavAgent& agent = addAgent("Walker", {-6.0f, kGroundTop, 0.0f});
    build();
    agent.setDestination({6.0f, kGroundTop, 0.0f});
    // Read back instead of using the requested point, since the stored destination may have been
    // shifted slightly onto the mesh and is compared exactly below.
    Vec3 kept = agent.destination();
    // One point lies far beside the ground and the other about 50 units beneath it. Both are
    // refused, yet they give one warning between them.
    agent.setDestination({100.0f, kGroundTop, 100.0f});
    agent.setDestination({0.0f, -50.0f, 0.0f});
    EXPECT_EQ(agent.destination(), kept);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Walker"), std::string::npos);
    EXPECT_NE(warnings[0].find("off the navigation mesh"), std::string::npos);
    EXPECT_TRUE(runUntil([&] { return agent.velocity() == Vec3(0.0f); }, 8.0f));
    EXPECT_LT(flatDistance(agent.object().position(), kept), 0.1f);
}

TEST_F(NavWorldTest, AgentOffMeshStaysPutUntilMovedOntoIt) {
    NavAgent& agent = addAgent("Stray", {50.0f, kGroundTop, 50.0f});
    build();
    // The warning comes from build() already; the destination and the frames that follow must not
    // add a second.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Stray"), std::string::npos);
    agent.setDestination({6.0f, kGroundTop, 0.0f});
    run(1.0f);
    EXPECT_EQ(agent.object().position(), Vec3(50.0f, kGroundTop, 50.0f));
    EXPECT_EQ(agent.velocity(), Vec3(0.0f));
    EXPECT_EQ(warnings.size(), 1u);

    // Moving the object onto the ground is enough: the agent joins the mesh by itself and takes up
    // the destination it was given while off it.
    agent.object().setPosition({-6.0f, kGroundTop, 0.0f});
    EXPECT_TRUE(runUntil([&] { return agent.velocity() == Vec3(0.0f); }, 8.0f));
    EXPECT_LT(flatDistance(agent.object().position(), {6.0f, 0.0f, 0.0f}), 0.1f);
}

TEST_F(NavWorldTest, TeleportedAgentWalksOnFromItsNewSpot) {
    NavAgent& agent = addAgent("Walker", {-6.0f, kGroundTop, 0.0f});
    build();
    agent.setDestination({6.0f, kGroundTop, 0.0f});
    run(0.5f);
    agent.object().setPosition({2.0f, kGroundTop, 8.0f});
    nav->update(kFrame);
    // One frame after the jump the agent must still be by its new spot, neither pulled back to the
    // old route nor thrown elsewhere.
    EXPECT_LT(flatDistance(agent.object().position(), {2.0f, 0.0f, 8.0f}), 0.2f);
    EXPECT_TRUE(runUntil([&] { return agent.velocity() == Vec3(0.0f); }, 8.0f));
    EXPECT_LT(flatDistance(agent.object().position(), {6.0f, 0.0f, 0.0f}), 0.1f);
}

TEST_F(NavWorldTest, HiddenAgentLeavesAndComesBackWhereShown) {
    NavAgent& agent = addAgent("Walker", {-6.0f, kGroundTop, 0.0f});
    build();
    agent.setDestination({6.0f, kGroundTop, 0.0f});
    run(0.5f);
    agent.object().hide();
    EXPECT_EQ(agent.velocity(), Vec3(0.0f));
    // Requests while hidden are remembered; a script may move it meanwhile.
    agent.setDestination({-6.0f, kGroundTop, 6.0f});
    // Enabling a hidden agent must not bring it back early; the exact position check after the
    // next second would show it.
    agent.setEnabled(true);
    agent.object().setPosition({0.0f, kGroundTop, -5.0f});
    run(1.0f);
    EXPECT_EQ(agent.object().position(), Vec3(0.0f, kGroundTop, -5.0f));
    EXPECT_EQ(agent.velocity(), Vec3(0.0f));

    agent.object().show();
    run(0.2f);
    // The agent was hidden near its start at x = -6, so being within one unit of (0, -5) shows
    // that it resumed from the object's new position.
    EXPECT_LT(flatDistance(agent.object().position(), {0.0f, 0.0f, -5.0f}), 1.0f);
    EXPECT_TRUE(runUntil([&] { return agent.velocity() == Vec3(0.0f); }, 8.0f));
    EXPECT_LT(flatDistance(agent.object().position(), {-6.0f, 0.0f, 6.0f}), 0.1f);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(NavWorldTest, ZeroFrameTimeMovesNothing) {
    NavAgent& agent = addAgent("Walker", {-6.0f, kGroundTop, 0.0f});
    build();
    agent.setDestination({6.0f, kGroundTop, 0.0f});
    Vec3 start = agent.object().position();
    for (int i = 0; i < 30; ++i)
        nav->update(0.0f);
    EXPECT_EQ(agent.object().position(), start);
    run(0.5f);
    // Walking must still work after the empty frames. A position turned into NaN by a division by
    // zero would fail this comparison as well.
    EXPECT_GT(agent.object().position().x, start.x + 0.3f);
}

TEST_F(NavWorldTest, SpawnedAgentsJoinAndAllCross) {
    // More agents than the crowd first makes room for, spawned from one template.
    Template& t = scene.createTemplate("Unit");
    t.createNode("Unit", nullptr).add<NavAgent>().radius = 0.3f;
    build();
    std::vector<NavAgent*> units;
    for (int i = 0; i < 80; ++i) {
        // Fills 20 rows of four: x runs from -8 to -5 and z from -8 to 7.2. Rows are 0.8 apart,
        // more than the 0.6 of two radii. Targets mirror x, so the rearmost agent of a row, at -8,
        // has to get to 8, beyond the 5 where the front one stops.
        Vec3 at(-8.0f + static_cast<float>(i % 4), kGroundTop,
                -8.0f + static_cast<float>(i / 4) * 0.8f);
        GameObject& o = scene.spawn(t, at, identityRotation());
        units.push_back(o.get<NavAgent>());
        units.back()->setDestination({-at.x, kGroundTop, at.z});
    }
    // Destinations given to spawned agents must not leak into the template they were made from.
    EXPECT_FALSE(t.root().get<NavAgent>()->hasDestination());
    run(15.0f);
    for (NavAgent* u : units) {
        Vec3 p = u->object().position();
        // In such a crowd exact arrival is not asked for. The goals lie at x = 5 to 8, so passing
        // 2 shows that the agent has crossed the middle.
        EXPECT_GT(p.x, 2.0f) << u->object().path();
        EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.z));
    }
    EXPECT_TRUE(warnings.empty());
}

TEST_F(NavWorldTest, NoMeshWarnsOnlyWhenAgentsNeedOne) {
    for (bool withAgents : {false, true}) {
        SCOPED_TRACE(withAgents);
        Clock c;
        Scene s("plain", nullptr, &c);
        s.createObject("Ground");
        NavAgent* a = withAgents ? &s.createObject("Walker").add<NavAgent>() : nullptr;
        // A second agent without a mesh must not double the warning.
        if (withAgents) s.createObject("Other").add<NavAgent>();
        s.finishLoading();
        std::vector<std::string> w;
        NavWorld world(s, nullptr, w);
        EXPECT_FALSE(world.hasMesh());
        EXPECT_EQ(w.size(), withAgents ? 1u : 0u);
        if (!a) continue;
        // With no mesh, requests, enabling and showing must neither move the agent nor add
        // warnings.
        a->setDestination({3.0f, 0.0f, 0.0f});
        a->setEnabled(false);
        a->setEnabled(true);
        a->object().hide();
        a->object().show();
        for (int i = 0; i < 60; ++i)
            world.update(kFrame);
        EXPECT_EQ(a->object().position(), Vec3(0.0f));
        EXPECT_EQ(a->velocity(), Vec3(0.0f));
        EXPECT_EQ(w.size(), 1u);
    }
}

}  // namespace
}  // namespace pa::test
