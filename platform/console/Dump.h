// JSON snapshots of the running game for the console's `dump`.
#pragma once

#include <nlohmann/json.hpp>

namespace pa {

class Engine;
class GameObject;

// A float as the nearest 7-digit decimal, so that 0.1f prints as 0.1.
double roundForJson(float value);

// Scene, frame, time, time scale, objects, save store and analytics events. With `only`,
// the objects list holds that object alone.
nlohmann::json dumpGame(Engine& engine, const GameObject* only);

// One object: path, tag, active, transform, script fields, UI, animation, material, agent.
nlohmann::json dumpObject(const GameObject& object);

}  // namespace pa
