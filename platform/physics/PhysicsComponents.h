// Colliders and bodies that scenes put on objects, for the 3D world (Physics3D) and for
// the 2D world of the UI canvas (Physics2D). Plain data: the worlds read them when an
// object is shown, so a change made while the object is shown takes effect at its next
// showing. The worlds keep their own handles, so a spawned copy starts fresh.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace pa {

class ComponentTable;

// A 3D collision shape in the object's own space, scaled with the object's lossyScale.
// An object with a collider and no Body3D is static. A trigger pushes nothing, but
// reports contacts just as a solid collider does.
class Collider3D : public ComponentOf<Collider3D> {
public:
    enum class Shape { Box, Sphere, Capsule };
    Shape shape = Shape::Box;
    // Box edge lengths, in object units. [Limit: > 0 each]
    Vec3 size{1.0f};
    // Sphere and capsule radius; scaled by the largest scale axis (for a capsule, of x and
    // z). [Limit: > 0]
    float radius = 0.5f;
    // Capsule length along the object's y axis, end caps included; a capsule shorter than
    // its diameter is a sphere. [Limit: > 0]
    float height = 2.0f;
    // Offset of the shape from the object's origin, in object units.
    Vec3 center{0.0f};
    bool trigger = false;
};

// Makes a collider move: a kinematic body follows its object's transform (scripts move
// it); a dynamic body falls under gravity, rests on solid colliders and moves its object.
class Body3D : public ComponentOf<Body3D> {
public:
    enum class Type { Kinematic, Dynamic };
    Type type = Type::Kinematic;
    // Dynamic only, in kilograms: shares out the push between two dynamic bodies. [Limit: > 0]
    float mass = 1.0f;
    // Dynamic only: falls at 9.81 units/s^2 when set.
    bool useGravity = true;
};

// A box on the UI canvas: the object's world x and y are canvas units (the 1080 x 1920
// reference canvas), scaled with the object's lossyScale. An object with a 2D collider
// and no Body2D is static.
class Collider2D : public ComponentOf<Collider2D> {
public:
    // Width and height, in canvas units. [Limit: > 0 each]
    Vec2 size{100.0f};
    // Offset of the box from the object's origin, in canvas units.
    Vec2 center{0.0f};
    bool trigger = false;
};

class Body2D : public ComponentOf<Body2D> {
public:
    enum class Type { Kinematic, Dynamic };
    Type type = Type::Kinematic;
    // Dynamic only: multiple of 9.81 m/s^2 downwards (981 canvas units/s^2); 0 floats.
    float gravityScale = 0.0f;
};

// Scene-file readers for the keys below. Unknown keys, unknown words and values out of
// range are load errors naming the field.
//   "collider": {"shape": "box", "size": [1, 1, 1], "center": [0, 0, 0], "trigger": true}
//               {"shape": "sphere", "radius": 0.5, "center": [0, 0.5, 0]}
//               {"shape": "capsule", "radius": 0.5, "height": 2}
//     "shape" is required; "size" (box), "radius" (sphere, capsule), "height" (capsule),
//     "center" and "trigger" are optional with the defaults above.
//   "body":     {"type": "kinematic"}  or  {"type": "dynamic", "mass": 1, "gravity": true}
//   "collider2d": {"size": [100, 100], "center": [0, 0], "trigger": false}
//   "body2d":   {"type": "kinematic"}  or  {"type": "dynamic", "gravityScale": 0}
void registerPhysicsComponents(ComponentTable& table);

}  // namespace pa
