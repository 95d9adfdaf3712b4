// A rival of the hourglass race (`color` 1 red, 2 orange), walked by its navigation agent.
// It plans, walks and collects sand of its colour until it carries its load for the trip
// (3 to 6), then walks to its `area` and delivers at a rivals' zone to raise its own
// hourglass. When that hourglass runs out it drops out of the race and is hidden.
#pragma once

#include <vector>

#include "hourglass/HourRules.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Script.h"

namespace pa {
class NavAgent;
}

class hourHour;

class hourOpponent : public pa::Script {
public:
    static void bind(pa::ScriptBinder<hourOpponent>& b);

    void onStart() override;
    void onFrame() override;
    void onContactBegin(pa::GameObject& other) override;
    void onContactStay(pa::GameObject& other) override;

    // Planning: home with a full load, else a search for sand of its colour.
    void getTarget();
    // Walks to the last piece in range of the search (kept from before when none is).
    void begin();
    // Walks to `area`.
    void beginArea();
    // Shows the first `sandCount` of the carried sand.
    void checkSand();

    // Dropped out of the race.
    bool done = false;
    // 1 red, 2 orange.
    int color = 0;
    // Sand carried, 0 to 10.
    int sandCount = 0;
    // The load of this trip: pieces to gather before heading home.
    int eggsToCollect = 0;
    // s1 ... s10: the carried sand on the rival.
    pa::Ref<pa::GameObject> s[hourglass::kCarryMax];
    // This rival's hourglass, carrying hourHour.
    pa::Ref<pa::GameObject> hour;
    // Where it walks with a full load.
    pa::Ref<pa::GameObject> area;
    // The sand of its colour found by the last search, in the scene's search order. Kept
    // from the search to the walk that follows it, as references: a piece may be picked
    // up and reclaimed in between.
    std::vector<pa::Ref<pa::GameObject>> targets;
    // The piece walked to; kept until a search finds another in range.
    pa::Ref<pa::GameObject> closest;
    // The object tagged "Player", found on start.
    pa::Ref<pa::GameObject> player;
    // Where the rival stood at the last search.
    pa::Vec3 pos{0.0f};
    // Physics steps spent touching taken sand and foreign spawners since the last plan.
    float waitTime = 0.0f;

private:
    // The navigation agent on the rival's own object.
    pa::NavAgent* agent() const;
    hourHour* hourglass() const;
    void takeSand(pa::GameObject& spawner);
    void deliver();
    void dropOut();
};
