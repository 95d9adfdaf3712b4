// A scene with a 3D physics world, for the physics tests. Its colliders carry a script
// that hears contacts (and does nothing), unless built deaf.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Constants.h"
#include "platform/core/Scene.h"
#include "platform/core/ScriptRegistry.h"
#include "platform/physics/Physics3D.h"

namespace pa::test {

inline const char* kindName(ContactKind k) {
    switch (k) {
        case ContactKind::Begin:
            return "Begin";
        case ContactKind::Stay:
            return "Stay";
        case ContactKind::End:
            return "End";
        case ContactKind::Stay2D:
            return "Stay2D";
        case ContactKind::CollisionBegin2D:
            return "CollisionBegin2D";
    }
    return "?";
}

// "Begin A B" for each event, in the world's order.
inline std::vector<std::string> describe(const std::vector<ContactEvent>& events) {
    std::vector<std::string> out;
    for (const ContactEvent& e : events)
        out.push_back(std::string(kindName(e.kind)) + " " + e.a->name() + " " + e.b->name());
    return out;
}

// Hears 3D contacts, stays and ends too, so that the world reports every event of the
// pairs of its object.
class Ear : public Script {
public:
    static void bind(ScriptBinder<Ear>&) {}
    void onContactStay(GameObject&) override {}
    void onContactEnd(GameObject&) override {}
};

// Hears begins alone, as a picker does.
class BeginOnlyEar : public Script {
public:
    static void bind(ScriptBinder<BeginOnlyEar>&) {}
    void onContactBegin(GameObject&) override {}
};

// Hears begins and ends, but no stays.
class BeginEar : public Script {
public:
    static void bind(ScriptBinder<BeginEar>&) {}
    void onContactBegin(GameObject&) override {}
    void onContactEnd(GameObject&) override {}
};

struct Rig3D {
    Clock clock;
    Scene scene{"t", nullptr, &clock};
    std::unique_ptr<Physics3D> physics;
    ScriptRegistry registry;
    // Colliders placed from now on hear contacts, through this script.
    bool hearing = true;
    const char* ear = "Ear";

    Rig3D() {
        registry.add<Ear>("Ear");
        registry.add<BeginEar>("BeginEar");
        registry.add<BeginOnlyEar>("BeginOnlyEar");
    }

    GameObject& box(const std::string& name, Vec3 pos, Vec3 size, bool trigger = false,
                    std::optional<Body3D::Type> body = std::nullopt) {
        Collider3D c;
        c.shape = Collider3D::Shape::Box;
        c.size = size;
        c.trigger = trigger;
        return place(name, pos, c, body);
    }
    GameObject& sphere(const std::string& name, Vec3 pos, float radius, bool trigger = false,
                       std::optional<Body3D::Type> body = std::nullopt) {
        Collider3D c;
        c.shape = Collider3D::Shape::Sphere;
        c.radius = radius;
        c.trigger = trigger;
        return place(name, pos, c, body);
    }
    GameObject& place(const std::string& name, Vec3 pos, const Collider3D& c,
                      std::optional<Body3D::Type> body, GameObject* parent = nullptr) {
        GameObject& o = scene.createObject(name, parent);
        o.setLocalPosition(pos);
        o.add<Collider3D>(c);
        if (body) o.add<Body3D>().type = *body;
        if (hearing) scene.addScript(o, *registry.find(ear));
        return o;
    }
    GameObject& object(const std::string& name) { return *scene.find(name); }

    void start() {
        scene.finishLoading();
        physics = std::make_unique<Physics3D>(scene);
    }
    std::vector<std::string> step() {
        physics->step(kPhysicsStep);
        return describe(physics->contacts());
    }
};

inline constexpr auto kKinematic = Body3D::Type::Kinematic;
inline constexpr auto kDynamic = Body3D::Type::Dynamic;

}  // namespace pa::test
