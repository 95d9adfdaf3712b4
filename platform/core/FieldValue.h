// One script field's value, whole, for the engine code that reads and writes fields by
// name (scene loading, spawning, dumps, the console). Game code binds fields through
// Reflection.h and never needs this header.
//
// Component references travel as Component*, assets as const Asset*; the field's setter
// checks the type.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace pa {

class FieldValue
    : public std::variant<bool, int, float, std::string, Vec3, GameObject*, const Template*,
                          Component*, const Asset*, std::vector<GameObject*>> {
public:
    using variant::variant;
    using variant::operator=;
};

}  // namespace pa
