/*
 * Turns the physics entries of a scene file into components on the object being loaded. Each
 * reader fills a local component that begins with the defaults of its class, overwrites the fields
 * the node gives, and adds it to the object as its last step, so a value that fails a check adds
 * nothing. The small helpers at the top share one rule: a missing key yields the default, and a
 * bad value is reported on its own node, so that the error names the field.
 */
#include "platform/physics/PhysicsComponents.h"

#include "platform/core/Constants.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/scene/ComponentTable.h"

namespace pa {

namespace {

// The test is written as a negation so that NaN, which compares false with everything, fails too.
float positive(const DataNode& node, std::string_view key, float fallback) {
    if (!node.has(key)) return fallback;
    DataNode v = node.at(key);
    float f = v.asFloat();
    if (!(f > 0.0f)) v.fail("must be above 0");
    return f;
}

// A size or radius of a collider: at least `least` (kMinColliderSize, ...).
float atLeast(const DataNode& node, std::string_view key, float fallback, float least) {
    if (!node.has(key)) return fallback;
    DataNode v = node.at(key);
    float f = v.asFloat();
    if (!(f >= least)) v.fail("must be at least " + formatNumber(least));
    return f;
}

// One body serves Vec2 and Vec3: the count comes from the type's size, 8 / 4 = 2 floats or 12 / 4
// = 3, so V must hold nothing but its floats.
template <class V>
V sizesAtLeast(const DataNode& node, std::string_view key, V fallback, float least) {
    if (!node.has(key)) return fallback;
    DataNode v = node.at(key);
    V out;
    constexpr int kSizes = sizeof(V) / sizeof(float);
    if constexpr (kSizes == 2) {
        out = v.asVec2();
    } else {
        out = v.asVec3();
    }
    for (int i = 0; i < kSizes; ++i)
        if (!(out[i] >= least)) v.fail("every size must be at least " + formatNumber(least));
    return out;
}

// "type": "kinematic" | "dynamic"; true for dynamic.
bool readBodyType(const DataNode& node) {
    DataNode type = node.at("type");
    std::string word = type.asString();
    if (word == "kinematic") return false;
    if (word == "dynamic") return true;
    // fail does not return, which is why no value follows for an unknown word.
    type.fail("unknown body type \"" + word + "\" (kinematic or dynamic)");
}

void readCollider(const DataNode& node, GameObject& object, LoadContext&) {
    node.expectObject();
    DataNode shapeNode = node.at("shape");
    std::string shape = shapeNode.asString();
    Collider3D c;
    if (shape == "box") {
        // Keys are checked per shape, so a "radius" on a box is an error rather than a value
        // silently ignored.
        node.allowOnly({"shape", "size", "center", "trigger"});
        c.shape = Collider3D::Shape::Box;
        c.size = sizesAtLeast(node, "size", c.size, kMinColliderSize);
    } else if (shape == "sphere") {
        node.allowOnly({"shape", "radius", "center", "trigger"});
        c.shape = Collider3D::Shape::Sphere;
        c.radius = atLeast(node, "radius", c.radius, kMinColliderSize);
    } else if (shape == "capsule") {
        node.allowOnly({"shape", "radius", "height", "center", "trigger"});
        c.shape = Collider3D::Shape::Capsule;
        c.radius = atLeast(node, "radius", c.radius, kMinColliderSize);
        // Height and radius are checked separately; a height below twice the radius passes here.
        c.height = atLeast(node, "height", c.height, kMinColliderSize);
    } else {
        shapeNode.fail("unknown collider shape \"" + shape + "\" (box, sphere or capsule)");
    }
    c.center = node.getVec3("center", c.center);
    c.trigger = node.getBool("trigger", c.trigger);
    object.add<Collider3D>(c);
}

void readBody(const DataNode& node, GameObject& object, LoadContext&) {
    node.expectObject();
    Body3D b;
    // The type is read before the keys are checked, because it decides which are allowed: "mass"
    // on a kinematic body is an error.
    if (readBodyType(node)) {
        node.allowOnly({"type", "mass", "gravity"});
        b.type = Body3D::Type::Dynamic;
        b.mass = positive(node, "mass", b.mass);
        b.useGravity = node.getBool("gravity", b.useGravity);
    } else {
        node.allowOnly({"type"});
        b.type = Body3D::Type::Kinematic;
    }
    object.add<Body3D>(b);
}

void readCollider2D(const DataNode& node, GameObject& object, LoadContext&) {
    node.allowOnly({"size", "center", "trigger"});
    Collider2D c;
    c.size = sizesAtLeast(node, "size", c.size, kMinCollider2DSize);
    c.center = node.getVec2("center", c.center);
    c.trigger = node.getBool("trigger", c.trigger);
    object.add<Collider2D>(c);
}

void readBody2D(const DataNode& node, GameObject& object, LoadContext&) {
    node.expectObject();
    Body2D b;
    if (readBodyType(node)) {
        node.allowOnly({"type", "gravityScale"});
        b.type = Body2D::Type::Dynamic;
        // No range is checked here, so 0 and negative scales are accepted.
        b.gravityScale = node.getFloat("gravityScale", b.gravityScale);
    } else {
        node.allowOnly({"type"});
        b.type = Body2D::Type::Kinematic;
    }
    object.add<Body2D>(b);
}

}  // namespace

void registerPhysicsComponents(ComponentTable& table) {
    table.add("collider", readCollider);
    table.add("body", readBody);
    table.add("collider2d", readCollider2D);
    table.add("body2d", readBody2D);
}

}  // namespace pa
