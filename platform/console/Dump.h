// JSON snapshots of the running game for the console's `dump`.
#pragma once

#include <nlohmann/json.hpp>

namespace pa {

// Dumps keep keys in the order they are written (fields in their bound order).
using Json = nlohmann::ordered_json;

class Engine;
class GameObject;

// A float as the nearest 7-digit decimal, so that 0.1f prints as 0.1.
double roundForJson(float value);

// Scene, frame, time, time scale, objects, save store and analytics events. With `only`,
// the objects list holds that object alone.
Json dumpGame(Engine& engine, const GameObject* only);

// One object: path, tag, active, transform, script fields, UI, animation, material, agent.
Json dumpObject(const GameObject& object);

}  // namespace pa
