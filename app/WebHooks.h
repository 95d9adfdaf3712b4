// What the web page may ask of the running game, from its script or the browser's
// console: `Module.ccall('pa_query', 'string', ['string'], [PATH])` gives the value of a
// console path ("scene", "save.int.level", "tag:Player.burgerPlayer.levelText.text"),
// as the automation console reads it; `pa_menu_items` tells where the open game menu's
// targets are; `pa_save_int` writes the save store as the console's
// `saveint` does; `pa_spawn_scattered` crowds a scene and `pa_play_frames` plays it on
// unseen, for measurements.
// Built into the web player only.
#pragma once

namespace pa {
class Engine;
}

namespace app {

class GameMenu;

// The engine the page's questions go to; null when none runs.
void setWebEngine(pa::Engine* engine);
// The menu `pa_menu_items` describes; null for none.
void setWebMenu(const GameMenu* menu);

}  // namespace app

extern "C" {
// The value at `path` as text: a number, "true"/"false", the string itself, "none" when
// the path finds nothing, or "error: WHY" for a path that names nothing known. The text
// stays valid until the next call.
const char* pa_query(const char* path);
// The game menu as last drawn, as JSON: {"open": bool, "panel": [x0, y0, x1, y1], "items":
// [{"label": TEXT, "box": [x0, y0, x1, y1]}, ...]} in window points (CSS pixels of the
// canvas, y down). Valid until the next call.
const char* pa_menu_items();
// Writes the integer `value` at `key` in the save store, as a game's save does (and so
// copied to the browser's storage). Returns 1, or 0 with no engine or an empty key.
int pa_save_int(const char* key, int value);
// Spawns `count` copies of the running scene's template `name` at random points of the box
// [minX, maxX] x {y} x [minZ, maxZ] (a fixed random sequence): a crowded scene to measure.
// Returns how many were spawned; 0 for an unknown template or no scene.
int pa_spawn_scattered(const char* name, int count, float minX, float maxX, float y, float minZ,
                       float maxZ);
// Plays `count` frames of 1/60 s at once without drawing them: a long stretch of play (the
// farm left for hours) reached before a measurement. Returns the frames played; a frame
// that reports errors stops there, its errors written as the player writes them.
int pa_play_frames(int count);
}
