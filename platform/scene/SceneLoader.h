// Builds a Scene from its JSON file, scenes/NAME.json:
//
//   {
//     "scene": "burger1",
//     "include": ["_sounds", "_burger"],
//     "assets": {
//       "materials":  {"red": {"color": [1, 0, 0], "emissive": false}},
//       "sprites":    {"coin": {"color": [1, 0.8, 0], "shape": "circle", "label": "$"}},
//       "animations": {"walk": {"pose": "walk"}},
//       "sounds":     {"coin": {"wave": "square", "from": 988, "to": 1976, "length": 0.16}}
//     },
//     "templates": {"meat": { OBJECT }},
//     "objects": [ OBJECT, ... ],
//     "navigation": { read by the navigation module }
//   }
//
// OBJECT: {"name": "Player", "tag": "Player", "active": true, "position": [x, y, z],
//          "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z] or a number,
//          COMPONENT KEYS ("mesh", "collider", "text", ... from the ComponentTable),
//          "scripts": {"burgerPlayer": {"speed": 8, "meat": "template:meat",
//                                       "levelText": "Canvas/LevelText"}},
//          "children": [ OBJECT, ... ],
//          "repeat": {"count": 10, "offset": [0, 0, 5], "start": 1,
//                     "each": [ {per-copy OBJECT keys to override}, ... ]},
//          "from": "meat", "override": {"CHILD/PATH": {OBJECT KEYS to merge}}}
//
// "from" places a copy of a template as a scene object: the template's definition with the
// object's own keys merged over it (a key replaces the template's, an object such as a
// component merges into it, null removes it), named as the object or else as the template.
// Templates themselves cannot use it. With "repeat", every copy starts from the template.
// "override": {"Panel/Title": {"text": {"text": "WELL DRAWN!"}}} beside "from" merges a
// patch into one of the copy's descendants, named by its path of child names, so that a
// placement changes a label deep in a shared panel without repeating the panel.
//
// Scene parts: "include" names part files (scenes/_burger.json, {"part": "_burger",
// "assets", "templates", "objects"}) that the scene shares with others. Each section is
// read across the parts (in the order named) and then the scene's own file before the next
// section, so what a part defines is the scene's as if written there, and a part's objects
// may use the scene's own assets and templates. An asset,
// template or top-level object defined in two files (or an asset or template defined
// twice in one) is an error naming both files; a part included twice is an error, and a
// part includes nothing itself. A part is never loadable as a scene.
//
// In a repeated object's name, "{i}" stands for the copy's number (start, start + 1, ...).
// References name objects by unique name or "parent/child" path (inside a template, its
// own objects first), templates as "template:NAME", assets by name; null clears one.
// Any bad data is a SceneError naming the file, the object path and the field; nothing
// of a scene that fails to load is kept.
#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/ComponentTable.h"

namespace pa {

class Services;
class Scene;
class ScriptRegistry;
struct Clock;

// A part file a scene includes ("include": ["_burger"]), read before the scene's own data.
struct ScenePart {
    std::string file;
    nlohmann::json document;
};

struct LoadedScene {
    std::unique_ptr<Scene> scene;
    // The whole parsed file, for modules with sections of their own ("navigation").
    nlohmann::json document;
    std::string file;
    std::vector<std::string> warnings;
};

class SceneLoader {
public:
    SceneLoader(const ScriptRegistry& scripts, const ComponentTable& components,
                std::filesystem::path scenesDir);

    // Scene names are [A-Za-z0-9_-]{1,64}; nothing else reaches the file system.
    static bool validSceneName(std::string_view name);
    // Part names: "_" and then a scene name ("_burger").
    static bool validPartName(std::string_view name);

    const std::filesystem::path& scenesDir() const { return scenesDir_; }
    // True when scenes/NAME.json exists (for a valid name).
    bool exists(std::string_view name) const;

    // Reads and builds scenes/NAME.json. The scene is built but not yet woken: the caller
    // attaches its modules, then calls Scene::finishLoading. Throws SceneError.
    LoadedScene load(std::string_view name, Services* engine, Clock* clock) const;
    // The same from text in memory; `fileLabel` names it in errors. A non-empty
    // `expectedName` must match the file's "scene".
    LoadedScene loadText(const std::string& fileLabel, const std::string& text, Services* engine,
                         Clock* clock, std::string_view expectedName = {}) const;

private:
    std::vector<ScenePart> readParts(const LoadedScene& scene) const;

    const ScriptRegistry& scripts_;
    const ComponentTable& components_;
    std::filesystem::path scenesDir_;
};

}  // namespace pa
