// A small hourglass race for the rule tests: the player with three carried grains, the
// three hourglasses, one spawner, the zones, an obstacle and the two rivals (no agents).
// Contacts are handed straight to the scripts; the .play scenarios run them through physics.
#pragma once

#include <string>

#include "hourglass/HourglassScripts.h"
#include "hourglass/eggSpawn.h"
#include "hourglass/hourHour.h"
#include "hourglass/hourHourPlayer.h"
#include "hourglass/hourOpponent.h"
#include "hourglass/playerHour.h"
#include "platform/core/GameObject.h"
#include "platform/core/KeyValueStore.h"
#include "tests/support/EngineFixture.h"

namespace hourtest {

// References in this text are plain strings: object paths such as PlayerGlass/Time, or template:
// followed by a key from the templates block. Renaming an object means changing every path through
// it, as well as the names the accessors below look up. The spawner starts with its green child
// active and the other two inactive, which matches its greenParent tag.
inline const char* kScene = R"({
  "scene": "hourtest",
  "templates": {
    "g": {"name": "GreenSand", "tag": "green"},
    "r": {"name": "RedSand", "tag": "red"},
    "o": {"name": "OrangeSand", "tag": "orange"}
  },
  "objects": [
    {"name": "Spawner", "tag": "greenParent", "position": [2, 0, 3],
     "scripts": {"eggSpawn": {"eggGreen": "template:g", "eggRed": "template:r",
       "eggOrange": "template:o", "beginGreen": "Spawner/G", "beginRed": "Spawner/R",
       "beginOrange": "Spawner/O"}},
     "children": [{"name": "G", "tag": "green"}, {"name": "R", "tag": "red", "active": false},
                  {"name": "O", "tag": "orange", "active": false}]},
    {"name": "Home", "tag": "ourZonePoint"}, {"name": "Wind", "tag": "zone"},
    {"name": "RedZone", "tag": "redZone"}, {"name": "OrangeZone", "tag": "orangeZone"},
    {"name": "Rock", "tag": "obstacle"}, {"name": "WinEffect", "active": false},
    {"name": "PlayerGlass", "scripts": {"hourHourPlayer": {"timeText": "PlayerGlass/Time",
       "canvasText": "Canvas/Count"}}, "children": [{"name": "Time", "text3d": {}}]},
    {"name": "RedGlass", "scripts": {"hourHour": {}}},
    {"name": "OrangeGlass", "scripts": {"hourHour": {}}},
    {"name": "Player", "tag": "Player", "position": [1, 0, 1],
     "scripts": {"playerHour": {"s1": "Player/Sand1", "s2": "Player/Sand2", "s10": "Player/Sand10",
       "beginButton": "Canvas/Begin", "winButton": "Canvas/Win", "loseButton": "Canvas/Lose",
       "winPar": "WinEffect", "hour": "PlayerGlass", "countCanvas": "Canvas/Panel",
       "levelText": "Canvas/LevelText", "joystick": "Canvas/Stick"}},
     "children": [{"name": "Sand1", "active": false}, {"name": "Sand2", "active": false},
                  {"name": "Sand10", "active": false}]},
    {"name": "RedRival", "tag": "rival",
     "scripts": {"hourOpponent": {"color": 1, "hour": "RedGlass", "area": "RedZone"}}},
    {"name": "OrangeRival", "tag": "rival",
     "scripts": {"hourOpponent": {"color": 2, "hour": "OrangeGlass", "area": "OrangeZone"}}},
    {"name": "Canvas", "canvas": {}, "children": [
      {"name": "Stick", "joystick": {}}, {"name": "LevelText", "text": {}},
      {"name": "Count", "text": {}},
      {"name": "Begin", "button": {"target": "Player", "method": "begin"}},
      {"name": "Win", "active": false}, {"name": "Lose", "active": false},
      {"name": "Panel", "active": false}]}
  ]
})";

// Owns the engine and hands out references into its scene. Each accessor searches again on every
// call, and a reference it returns must not be kept beyond the scene or this fixture.
class RaceFixture {
public:
    // A fresh race at level `level`, past its first frame, frozen before `begin`.
    explicit RaceFixture(int level = 3) : fx(hourglass::registerHourglassScripts) {
        // Saved before the scene is loaded, so that the level is already there when the scripts
        // start.
        fx.engine().save().setInt("level", level);
        fx.loadSceneText("hourtest", kScene);
        // Runs the frame in which the scripts start. The tag reset has to come after it, or a
        // recolouring during start would override the reset.
        fx.frames(1);
        // The spawner's start may have recoloured it; the rules below start from green.
        obj("Spawner").setTag("greenParent");
    }

    // The result is dereferenced unchecked, so the name must exist in the scene text; children are
    // given by path, such as Player/Sand1.
    pa::GameObject& obj(const std::string& name) { return *fx.scene().find(name); }
    playerHour& player() { return *obj("Player").script<playerHour>(); }
    // Takes RedRival or OrangeRival, the two objects that carry this script.
    hourOpponent& rival(const std::string& name) { return *obj(name).script<hourOpponent>(); }
    // Returns the count by reference, so a test can set it as well as read it. The player's glass
    // has a different script from the rivals' glasses, so that type is tried first: PlayerGlass
    // returns there, while RedGlass and OrangeGlass fall through to hourHour. Other names are not
    // valid here.
    int& glass(const std::string& name) {
        pa::GameObject& o = obj(name);
        if (auto* p = o.script<hourHourPlayer>()) return p->count;
        return o.script<hourHour>()->count;
    }
    // Finds the spawner by name and not by tag, so it still works after the tag has changed
    // colour.
    eggSpawn& spawner() { return *obj("Spawner").script<eggSpawn>(); }

    // Public so that tests can run frames and reach the scene directly. It is built before the
    // constructor body runs, so the script types are registered by the time the scene text is
    // loaded.
    pa::test::EngineFixture fx;
};

}  // namespace hourtest
