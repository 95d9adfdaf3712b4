// A small minion battle for the rule tests: the player with three carried eggs, one "good"
// and four "bad" egg spawners, the deposit zones, an obstacle, the rival, both minion
// spawners, the two ancients with their health bars and the two minion templates, on a
// flat navigation mesh. Contacts are handed straight to the scripts; the .play scenarios
// run them through physics.
#pragma once

#include <string>

#include "hourglass/HourglassScripts.h"
#include "minion/MinionScripts.h"
#include "minion/minionAncient.h"
#include "minion/minionEnemySpawner.h"
#include "minion/minionOfEnemy.h"
#include "minion/minionOfOurs.h"
#include "minion/minionOpponent.h"
#include "minion/playerMinion.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/GameObject.h"
#include "platform/core/KeyValueStore.h"
#include "platform/core/ScriptRegistry.h"
#include "tests/support/EngineFixture.h"

namespace miniontest {

// Script fields point at other objects by name or by slash path, such as "Player/Egg1" or
// "Canvas/GreenBar", and at templates by key, as "template:green" does. Renaming an object
// therefore means changing each path that leads to it, here and in the tests. Of the egg row only
// Egg1, Egg2 and Egg10 exist, so a test can look at no other egg. Win, Lose, WinEffect and the
// eggs start inactive, which lets a test read "active" as "was shown".
inline const char* kScene = R"({
  "scene": "miniontest",
  "assets": {"sprites": {"empty": {}, "s1": {}, "s2": {}, "s3": {}, "s4": {}, "s5": {},
    "s6": {}, "s7": {}, "s8": {}, "s9": {}, "s10": {}}},
  "templates": {
    "green": {"name": "Green", "tag": "ourMinion", "agent": {"speed": 2},
              "scripts": {"minionOfOurs": {}}},
    "red": {"name": "Red", "tag": "enemyMinion", "agent": {"speed": 2},
            "scripts": {"minionOfEnemy": {}}}
  },
  "objects": [
    {"name": "Ground", "position": [0, -0.5, 10], "scale": [40, 1, 40]},
    {"name": "Good", "tag": "good", "scripts": {"eggSpawn": {}}},
    {"name": "Bad1", "tag": "bad", "scripts": {"eggSpawn": {}}},
    {"name": "Bad2", "tag": "bad", "scripts": {"eggSpawn": {}}},
    {"name": "Bad3", "tag": "bad", "scripts": {"eggSpawn": {}}},
    {"name": "Bad4", "tag": "bad", "scripts": {"eggSpawn": {}}},
    {"name": "Home", "tag": "ourZonePoint"}, {"name": "RivalZone", "tag": "enemyZone"},
    {"name": "Rock", "tag": "obstacle"}, {"name": "WinEffect", "active": false},
    {"name": "RivalArea", "position": [6, 0, 4]},
    {"name": "GreenSpawner", "position": [-8, 0, 21],
     "scripts": {"minionEnemySpawner": {"minion": "template:green"}}},
    {"name": "RedSpawner", "position": [8, 0, 21],
     "scripts": {"minionEnemySpawner": {"minion": "template:red"}}},
    {"name": "GreenAncient", "tag": "greenAncient", "position": [-10, 0, 21],
     "scripts": {"minionAncient": {"hpBar": "Canvas/GreenBar"}}},
    {"name": "RedAncient", "tag": "redAncient", "position": [10, 0, 21],
     "scripts": {"minionAncient": {"hpBar": "Canvas/RedBar", "hpEmpty": "empty", "hp1": "s1",
       "hp2": "s2", "hp3": "s3", "hp4": "s4", "hp5": "s5", "hp6": "s6", "hp7": "s7",
       "hp8": "s8", "hp9": "s9", "hp10": "s10"}}},
    {"name": "Player", "tag": "Player", "position": [0, 0, 0],
     "scripts": {"playerMinion": {"egg1": "Player/Egg1", "egg2": "Player/Egg2",
       "egg10": "Player/Egg10", "spawner": "GreenSpawner", "ourAncient": "GreenAncient",
       "enemyAncient": "RedAncient", "beginButton": "Canvas/Begin", "winButton": "Canvas/Win",
       "loseButton": "Canvas/Lose", "winPar": "WinEffect", "levelText": "Canvas/LevelText",
       "joystick": "Canvas/Stick"}},
     "children": [{"name": "Egg1", "active": false}, {"name": "Egg2", "active": false},
                  {"name": "Egg10", "active": false}]},
    {"name": "Rival", "position": [2, 0, 2], "agent": {"speed": 2},
     "scripts": {"minionOpponent": {"area": "RivalArea", "spawner": "RedSpawner"}}},
    {"name": "Canvas", "canvas": {}, "children": [
      {"name": "Stick", "joystick": {}}, {"name": "LevelText", "text": {}},
      {"name": "GreenBar", "image": {}}, {"name": "RedBar", "image": {}},
      {"name": "Begin", "button": {"target": "Player", "method": "begin"}},
      {"name": "Win", "active": false}, {"name": "Lose", "active": false}]}
  ],
  "navigation": {"surfaces": ["Ground"], "snapDistance": 5}
})";

// The scene text names its scripts by string, so both sets have to be in the registry before
// `kScene` is loaded. The rules and tags tests pass this same function on when they need an engine
// without the battle.
inline void registerScripts(pa::ScriptRegistry& registry) {
    hourglass::registerHourglassScripts(registry);
    minion::registerMinionScripts(registry);
}

// Owns one engine with the battle loaded in it. The accessors look their object up afresh on each
// call and keep no pointers.
class BattleFixture {
public:
    // A fresh battle at level `level`, past its first frame, frozen before `begin`.
    explicit BattleFixture(int level = 3) : fx(registerScripts) {
        // The level is saved before the scene loads, so a script that reads it while starting
        // finds this value and not one set too late.
        fx.engine().save().setInt("level", level);
        fx.loadSceneText("miniontest", kScene);
        // This frame takes the scripts through their start, so that tests which call them directly
        // meet them in a started state.
        fx.frames(1);
    }

    // The name or path must exist in the scene: the result of `find` is dereferenced unchecked,
    // here and in the accessors built on it.
    pa::GameObject& obj(const std::string& name) { return *fx.scene().find(name); }
    playerMinion& player() { return *obj("Player").script<playerMinion>(); }
    minionOpponent& rival() { return *obj("Rival").script<minionOpponent>(); }
    // The named object must carry a `minionEnemySpawner`, which here means GreenSpawner or
    // RedSpawner.
    minionEnemySpawner& spawner(const std::string& name) {
        return *obj(name).script<minionEnemySpawner>();
    }
    // Returns a reference into the script, so a test can set an ancient's health as well as read
    // it.
    float& ancientHp(const std::string& name) { return obj(name).script<minionAncient>()->hp; }
    // Counts what has been logged since the engine was made, so compare a count taken before an
    // action with one taken after.
    std::size_t events() { return fx.engine().analytics().events().size(); }

    // Public because tests step the clock and reach the engine through it.
    pa::test::EngineFixture fx;
};

}  // namespace miniontest
