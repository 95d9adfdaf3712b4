/*
 * Builds JSON snapshots of the game as it stands. dumpGame collects the clock, objects, saved
 * values and events; dumpObject describes one object, adding component keys only for the
 * components it has; fieldJson converts a script field by its type. References are written as
 * paths or names, not as nested objects, so objects that point at each other cannot make the
 * output recurse. Float values pass through roundForJson on their way out.
 */
#include "platform/console/Dump.h"

#include <cstdio>
#include <cstdlib>

#include "platform/analytics/Analytics.h"
#include "platform/core/FieldValue.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/ScriptRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/nav/NavAgent.h"
#include "platform/render/RenderComponents.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiComponents.h"

namespace pa {

// Widened directly, 0.1f would print as 0.10000000149011612; going through seven digits gives the
// double nearest 0.1. This is for reading, not for exact round trips: 16777216 comes out as
// 16777220.
double roundForJson(float value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
    return std::strtod(buf, nullptr);
}

namespace {

Json vec(Vec3 v) {
    return {roundForJson(v.x), roundForJson(v.y), roundForJson(v.z)};
}

Json fieldJson(const FieldValue& v) {
    // The branches are chosen at compile time. The last one takes the remaining pointer types by
    // their `name`, so a new field type without that member fails to compile until it gets its own
    // branch.
    return std::visit(
        [](const auto& x) -> Json {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> ||
                          std::is_same_v<T, std::string>)
                return x;
            else if constexpr (std::is_same_v<T, float>)
                return roundForJson(x);
            else if constexpr (std::is_same_v<T, Vec3>)
                return vec(x);
            else if constexpr (std::is_same_v<T, GameObject*>)
                return x ? Json(x->path()) : Json();
            else if constexpr (std::is_same_v<T, Component*>)
                return x ? Json(x->object().path()) : Json();
            else if constexpr (std::is_same_v<T, const Template*>)
                return x ? Json("template:" + x->name()) : Json();
            else if constexpr (std::is_same_v<T, std::vector<GameObject*>>) {
                // Starts as an array so that an empty list prints as [] and not null. Null entries
                // are kept, which preserves the positions of the others.
                Json list = Json::array();
                for (const GameObject* o : x)
                    list.push_back(o ? Json(o->path()) : Json());
                return list;
            } else
                return x ? Json(x->name) : Json();
        },
        v);
}

}  // namespace

Json dumpObject(const GameObject& o) {
    Json j;
    j["path"] = o.path();
    j["tag"] = o.tag();
    j["active"] = o.active();
    j["position"] = vec(o.position());
    j["rotation"] = vec(eulerFromRotation(o.rotation()));
    j["scale"] = vec(o.localScale());
    // An object without scripts gets no "scripts" key at all, rather than an empty one.
    if (!o.scripts().empty()) {
        Json scripts = Json::object();
        for (const auto& s : o.scripts()) {
            Json fields = Json::object();
            for (const FieldInfo& f : s->type().fields())
                fields[f.name] = fieldJson(f.get(*s));
            scripts[s->type().name()] = fields;
        }
        j["scripts"] = scripts;
    }
    if (auto* t = o.get<UiText>()) j["text"] = t->text;
    if (auto* t = o.get<WorldText>()) j["text"] = t->text;
    if (auto* i = o.get<UiImage>()) {
        // An image without a sprite still writes the key, as null, so it differs from an object
        // that has no image.
        j["sprite"] = i->sprite ? Json(i->sprite->name) : Json();
        j["visible"] = i->enabled;
    }
    if (auto* a = o.get<Animator>()) {
        j["anim"] = a->controller() ? Json(a->controller()->name) : Json();
        j["animTime"] = roundForJson(a->timeSinceSwap());
    }
    // A renderer without a material gives an empty string here, where sprite and anim give null.
    if (auto* r = o.get<MeshRenderer>()) j["material"] = r->material() ? r->material()->name : "";
    if (auto* n = o.get<NavAgent>()) {
        // The destination is read only when there is one, and is null otherwise.
        j["agent"] = {{"enabled", n->enabled()},
                      {"destination", n->hasDestination() ? vec(n->destination()) : Json()},
                      {"velocity", vec(n->velocity())}};
    }
    if (auto* js = o.get<Joystick>())
        j["joystick"] = {roundForJson(js->horizontal()), roundForJson(js->vertical())};
    return j;
}

Json dumpGame(Engine& engine, const GameObject* only) {
    Json j;
    j["scene"] = engine.sceneName();
    j["frame"] = engine.clock().frame;
    // Seven digits cover the whole number, not just the fraction: 12345.678 is written as
    // 12345.68.
    j["time"] = roundForJson(static_cast<float>(engine.clock().time));
    j["timescale"] = roundForJson(engine.timeScale());
    Json objects = Json::array();
    // A given object is dumped without asking for a scene. With neither, the list stays an empty
    // array.
    if (only) {
        objects.push_back(dumpObject(*only));
    } else if (engine.hasScene()) {
        for (const GameObject* o : engine.scene().objects())
            objects.push_back(dumpObject(*o));
    }
    j["objects"] = objects;
    Json save = Json::object();
    // The flag tells which of the two values the entry holds. Integers stay JSON integers and
    // floats stay floats, so 2 and 2.0 remain distinguishable.
    for (const auto& e : engine.saveStore().entries())
        save[e.key] = e.isFloat ? Json(roundForJson(e.floatValue)) : Json(e.intValue);
    j["save"] = save;
    Json events = Json::array();
    for (const AnalyticsEvent& e : engine.analytics().events()) {
        Json ev = {{"kind", e.kind}, {"scene", e.scene}};
        // The keys depend on the kind: this one carries a text, null when unset, and others carry
        // the result and score instead.
        if (e.kind == "levelStarted") {
            ev["text"] = e.text ? Json(*e.text) : Json();
        } else {
            ev["completed"] = e.completed;
            ev["score"] = roundForJson(e.score);
        }
        events.push_back(ev);
    }
    j["events"] = events;
    return j;
}

}  // namespace pa
