// A rival of the hourglass race (`color` 1 red, 2 orange) on the egg race's cycle
// (EggRival.h): it plans, walks and collects sand of its colour until it carries its load
// for the trip (3 to 6), then walks to its `area` and delivers at a rivals' zone to raise
// its own hourglass. When that hourglass runs out it drops out of the race and is hidden.
#pragma once

#include "hourglass/EggRival.h"
#include "hourglass/HourRules.h"
#include "platform/core/Reflection.h"

class hourHour;

class hourOpponent : public EggRival {
public:
    static void bind(pa::ScriptBinder<hourOpponent>& b);
    hourOpponent();

    void onStart() override;
    void onFrame() override;
    void onContactBegin(pa::GameObject& other) override;
    void onContactStay(pa::GameObject& other) override;

    // Planning: home with a full load, else a search for sand of its colour.
    void getTarget();
    // Shows the first `sandCount` of the carried sand.
    void checkSand();

    // Dropped out of the race.
    bool done = false;
    // 1 red, 2 orange.
    int color = 0;
    // Sand carried, 0 to 10.
    int sandCount = 0;
    // s1 ... s10: the carried sand on the rival.
    pa::Ref<pa::GameObject> s[hourglass::kCarryMax];
    // This rival's hourglass, carrying hourHour.
    pa::Ref<pa::GameObject> hour;
    // The object tagged "Player", found on start.
    pa::Ref<pa::GameObject> player;
    // Of EggRival's: `targets` holds the sand of its colour, and `waitTime` counts the steps
    // spent touching taken sand and foreign spawners.

private:
    hourHour* hourglass() const;
    void takeSand(pa::GameObject& spawner);
    void deliver();
    void dropOut();
};
