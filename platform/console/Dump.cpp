#include "platform/console/Dump.h"

#include <cstdio>
#include <cstdlib>

#include "platform/analytics/Analytics.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/nav/NavAgent.h"
#include "platform/render/RenderComponents.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiComponents.h"

namespace pa {

double roundForJson(float value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
    return std::strtod(buf, nullptr);
}

namespace {

nlohmann::json vec(Vec3 v) {
    return {roundForJson(v.x), roundForJson(v.y), roundForJson(v.z)};
}

nlohmann::json fieldJson(const FieldValue& v) {
    return std::visit(
        [](const auto& x) -> nlohmann::json {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> ||
                          std::is_same_v<T, std::string>)
                return x;
            else if constexpr (std::is_same_v<T, float>)
                return roundForJson(x);
            else if constexpr (std::is_same_v<T, Vec3>)
                return vec(x);
            else if constexpr (std::is_same_v<T, GameObject*>)
                return x ? nlohmann::json(x->path()) : nlohmann::json();
            else if constexpr (std::is_same_v<T, Component*>)
                return x ? nlohmann::json(x->object().path()) : nlohmann::json();
            else if constexpr (std::is_same_v<T, const Template*>)
                return x ? nlohmann::json("template:" + x->name()) : nlohmann::json();
            else
                return x ? nlohmann::json(x->name) : nlohmann::json();
        },
        v);
}

}  // namespace

nlohmann::json dumpObject(const GameObject& o) {
    nlohmann::json j;
    j["path"] = o.path();
    j["tag"] = o.tag();
    j["active"] = o.active();
    j["position"] = vec(o.position());
    j["rotation"] = vec(eulerFromRotation(o.rotation()));
    j["scale"] = vec(o.localScale());
    if (!o.scripts().empty()) {
        nlohmann::json scripts = nlohmann::json::object();
        for (const auto& s : o.scripts()) {
            nlohmann::json fields = nlohmann::json::object();
            for (const FieldInfo& f : s->type().fields())
                fields[f.name] = fieldJson(f.get(*s));
            scripts[s->type().name()] = fields;
        }
        j["scripts"] = scripts;
    }
    if (auto* t = o.get<UiText>()) j["text"] = t->text;
    if (auto* t = o.get<WorldText>()) j["text"] = t->text;
    if (auto* i = o.get<UiImage>()) {
        j["sprite"] = i->sprite ? nlohmann::json(i->sprite->name) : nlohmann::json();
        j["visible"] = i->enabled;
    }
    if (auto* a = o.get<Animator>()) {
        j["anim"] = a->controller() ? nlohmann::json(a->controller()->name) : nlohmann::json();
        j["animTime"] = roundForJson(a->timeSinceSwap());
    }
    if (auto* r = o.get<MeshRenderer>()) j["material"] = r->material ? r->material->name : "";
    if (auto* n = o.get<NavAgent>()) {
        j["agent"] = {
            {"enabled", n->enabled()},
            {"destination", n->hasDestination() ? vec(n->destination()) : nlohmann::json()},
            {"velocity", vec(n->velocity())}};
    }
    if (auto* js = o.get<Joystick>())
        j["joystick"] = {roundForJson(js->horizontal()), roundForJson(js->vertical())};
    return j;
}

nlohmann::json dumpGame(Engine& engine, const GameObject* only) {
    nlohmann::json j;
    j["scene"] = engine.sceneName();
    j["frame"] = engine.clock().frame;
    j["time"] = roundForJson(static_cast<float>(engine.clock().time));
    j["timescale"] = roundForJson(engine.timeScale());
    nlohmann::json objects = nlohmann::json::array();
    if (only) {
        objects.push_back(dumpObject(*only));
    } else if (engine.hasScene()) {
        for (const GameObject* o : engine.scene().objects())
            objects.push_back(dumpObject(*o));
    }
    j["objects"] = objects;
    nlohmann::json save = nlohmann::json::object();
    for (const auto& e : engine.save().entries())
        save[e.key] =
            e.isFloat ? nlohmann::json(roundForJson(e.floatValue)) : nlohmann::json(e.intValue);
    j["save"] = save;
    nlohmann::json events = nlohmann::json::array();
    for (const AnalyticsEvent& e : engine.analytics().events()) {
        nlohmann::json ev = {{"kind", e.kind}, {"scene", e.scene}};
        if (e.kind == "levelStarted") {
            ev["text"] = e.text ? nlohmann::json(*e.text) : nlohmann::json();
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
