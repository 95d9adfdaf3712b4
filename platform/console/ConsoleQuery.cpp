/*
 * Turns dotted text paths into live values, objects and script members of the running engine. A
 * path is cut at its dots; the first token picks an object in the scene, and the script and field
 * pairs after it are followed from reference to reference by walk, which reading, object lookup
 * and member lookup share. Two kinds of failure are kept apart: a lookup that finds nothing
 * reports a reason in `missing`, so the caller may try again later, while a path that cannot fit
 * the object throws ConsoleError. No result is cached between calls, so each call sees the scene
 * as it is then.
 */
#include "platform/console/ConsoleQuery.h"

#include "platform/analytics/Analytics.h"
#include "platform/audio/SoundBoard.h"
#include "platform/core/FieldValue.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/ScriptRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/render/CameraFraming.h"
#include "platform/render/RenderComponents.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiInput.h"

namespace pa {

namespace {

ConsoleValue number(double v) {
    ConsoleValue c;
    c.kind = ConsoleValue::Kind::Number;
    c.number = v;
    return c;
}
ConsoleValue boolean(bool v) {
    ConsoleValue c;
    c.kind = ConsoleValue::Kind::Bool;
    c.boolean = v;
    return c;
}
ConsoleValue text(std::string v) {
    ConsoleValue c;
    c.kind = ConsoleValue::Kind::String;
    c.text = std::move(v);
    return c;
}
ConsoleValue none() {
    return ConsoleValue{};
}

// A null pointer becomes the none value rather than an error, so a script can test for an asset
// that is not set. Works for any type with a `name` member.
template <class T>
ConsoleValue nameOf(const T* p) {
    return p ? text(p->name) : none();
}

bool startsWith(const std::string& s, const char* prefix) {
    // Searching backwards from position 0 can match only at the start, so the rest of the string
    // is not scanned.
    return s.rfind(prefix, 0) == 0;
}

}  // namespace

// Visits the field's variant and flattens it to a value a console line can compare. References
// become names, so two objects with the same name read alike.
ConsoleValue consoleValueOf(const FieldInfo& field, const Script& script) {
    FieldValue v = field.get(script);
    return std::visit(
        [](const auto& x) -> ConsoleValue {
            using T = std::decay_t<decltype(x)>;
            // Types are matched exactly, with no conversion, so a bool stays a bool and is not
            // read as a number. A vector such as (1, 2, 3) becomes the text "[1.000000, 2.000000,
            // 3.000000]", a component gives the name of the object that carries it, and a list
            // gives its length. What reaches the last branch must be a pointer to something with a
            // `name`, or this does not compile.
            if constexpr (std::is_same_v<T, bool>)
                return boolean(x);
            else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, float>)
                return number(x);
            else if constexpr (std::is_same_v<T, std::string>)
                return text(x);
            else if constexpr (std::is_same_v<T, Vec3>)
                return text("[" + std::to_string(x.x) + ", " + std::to_string(x.y) + ", " +
                            std::to_string(x.z) + "]");
            else if constexpr (std::is_same_v<T, GameObject*>)
                return x ? text(x->name()) : none();
            else if constexpr (std::is_same_v<T, Component*>)
                return x ? text(x->object().name()) : none();
            else if constexpr (std::is_same_v<T, const Template*>)
                return x ? text(x->name()) : none();
            else if constexpr (std::is_same_v<T, std::vector<GameObject*>>)
                return number(static_cast<double>(x.size()));
            else
                return nameOf(x);
        },
        v);
}

std::vector<std::string> ConsoleQuery::split(const std::string& path) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : path) {
        if (c == '.') {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    // The last token has no dot after it, so it is added here. The result thus holds at least one
    // token, even for an empty path, which is why callers may use the first token and subtract one
    // from the size unchecked.
    out.push_back(cur);
    return out;
}

// Returns null with `missing` set when the scene or the object is absent, and throws only when the
// prefix is none of the three known ones.
GameObject* ConsoleQuery::findRef(const std::string& ref, std::string& missing) const {
    if (!engine_.hasScene()) {
        missing = "no scene is loaded";
        return nullptr;
    }
    const Scene& scene = engine_.scene();
    GameObject* found = nullptr;
    if (startsWith(ref, "tag:")) {
        found = scene.findWithTag(ref.substr(4));
    } else if (startsWith(ref, "name:")) {
        found = scene.find(ref.substr(5));
    } else if (startsWith(ref, "button:")) {
        // Shown or hidden, like name:, so that a scenario can check a button went away.
        UiButton* b = findButton(scene, ref.substr(7), true);
        found = b ? &b->object() : nullptr;
    } else {
        throw ConsoleError("\"" + ref + "\" is not a REF (tag:TAG, name:NAME or button:METHOD)");
    }
    if (!found) missing = ref + " finds nothing";
    return found;
}

// Follows the pairs of tokens that lie wholly before `end`, which is exclusive. For
// tag:Player.Mover.target.x the tokens number 4 and read passes an end of 3: Mover.target is
// followed, and x is left for the caller.
GameObject* ConsoleQuery::walk(const std::vector<std::string>& tokens, std::size_t end,
                               std::string& missing) const {
    GameObject* o = findRef(tokens[0], missing);
    // A null object ends the loop, so `missing` keeps the reason from the step that failed.
    for (std::size_t i = 1; o && i + 1 < end; i += 2) {
        Script* s = o->script(tokens[i]);
        if (!s) throw ConsoleError(o->path() + " has no script " + tokens[i]);
        const FieldInfo* f = s->type().field(tokens[i + 1]);
        if (!f) throw ConsoleError("script " + tokens[i] + " has no field " + tokens[i + 1]);
        FieldValue v = f->get(*s);
        if (auto* p = std::get_if<GameObject*>(&v)) {
            o = *p;
        } else if (auto* c = std::get_if<Component*>(&v)) {
            // A component reference continues from the object that carries it, so the next pair
            // can name any script there.
            o = *c ? &(*c)->object() : nullptr;
        } else {
            throw ConsoleError("field " + tokens[i] + "." + tokens[i + 1] +
                               " holds no object to follow");
        }
        if (!o) missing = tokens[i] + "." + tokens[i + 1] + " is none";
    }
    return o;
}

// Throws when the object lacks the component a property needs, but gives none when the component
// is there and its sprite, material or controller is not set. Only scale uses `axis`; an empty one
// is an error there.
ConsoleValue ConsoleQuery::property(GameObject& o, const std::string& name,
                                    const std::string& axis) const {
    auto pick = [&](Vec3 v) -> ConsoleValue {
        if (axis == "x") return number(v.x);
        if (axis == "y") return number(v.y);
        if (axis == "z") return number(v.z);
        throw ConsoleError("expected x, y or z after " + name);
    };
    if (name == "active") return boolean(o.active());
    if (name == "x" || name == "y" || name == "z") {
        Vec3 p = o.position();
        return number(name == "x" ? p.x : name == "y" ? p.y : p.z);
    }
    if (name == "scale") return pick(o.localScale());
    if (name == "text") {
        // The UI text wins when an object carries both kinds.
        if (auto* t = o.get<UiText>()) return text(t->text);
        if (auto* t = o.get<WorldText>()) return text(t->text);
        throw ConsoleError(o.path() + " has no text");
    }
    if (name == "sprite") {
        auto* i = o.get<UiImage>();
        if (!i) throw ConsoleError(o.path() + " has no image");
        return nameOf(i->sprite);
    }
    if (name == "material") {
        auto* r = o.get<MeshRenderer>();
        if (!r) throw ConsoleError(o.path() + " has no mesh");
        return nameOf(r->material());
    }
    if (name == "anim") {
        // The character's animator, as the games find it: on the object or below it.
        auto* a = findAnimator(o);
        if (!a) throw ConsoleError(o.path() + " has no animator at or below it");
        return nameOf(a->controller());
    }
    if (name == "inview") {
        // On the portrait screen, with a sliver at each edge counted as out of view.
        const Camera* camera = activeCamera(engine_.scene());
        // Without an active camera the answer is false, not an error.
        return boolean(camera && inCameraView(*camera, o.position(), kPortraitAspect, 0.05f));
    }
    throw ConsoleError("unknown property \"" + name + "\"");
}

// Fixed names and prefixes are tried on the whole path first, and object paths last. The first
// group answers with a value, none or zero when there is nothing to read; only object paths give
// nullopt.
std::optional<ConsoleValue> ConsoleQuery::read(const std::string& path,
                                               std::string& missing) const {
    std::vector<std::string> t = split(path);
    const std::size_t n = t.size();
    if (path == "scene") return text(engine_.sceneName());
    if (path == "timescale") return number(engine_.timeScale());
    if (path == "events") return number(static_cast<double>(engine_.analytics().events().size()));
    if (path == "sounds") return number(static_cast<double>(engine_.sounds().played()));
    if (path == "sound.last")
        return engine_.sounds().played() ? text(engine_.sounds().last()) : none();
    if (startsWith(path, "save.int.") || startsWith(path, "save.float.")) {
        bool isInt = startsWith(path, "save.int.");
        // The key is cut from the whole path, not from the tokens, so a key with dots in it still
        // matches. 9 and 11 are the lengths of the two prefixes.
        std::string key = path.substr(isInt ? 9 : 11);
        for (const auto& e : engine_.saveStore().entries()) {
            if (e.key != key) continue;
            // An entry stored as the other type counts as absent: save.int.K gives none when K
            // holds a float.
            if (e.isFloat == isInt) return none();
            // Apart: one conditional of both would read the int through a float.
            if (isInt) return number(static_cast<double>(e.intValue));
            return number(static_cast<double>(e.floatValue));
        }
        return none();
    }
    if (startsWith(path, "event.last.")) {
        const auto& events = engine_.analytics().events();
        std::string what = path.substr(11);
        // The name is checked before the list of events, so a misspelled one fails at once and not
        // only after the first event.
        if (what != "kind" && what != "text" && what != "completed" && what != "score")
            throw ConsoleError("event.last has kind, text, completed and score");
        if (events.empty()) return none();
        const AnalyticsEvent& e = events.back();
        if (what == "kind") return text(e.kind);
        if (what == "text") return e.text ? text(*e.text) : none();
        // Completed and score are read only from a levelFinished event; after another kind they
        // are none.
        if (e.kind != "levelFinished") return none();
        if (what == "completed") return boolean(e.completed);
        return number(e.score);
    }
    if (startsWith(path, "tagcount:")) {
        if (!engine_.hasScene()) return number(0);
        return number(static_cast<double>(engine_.scene().countWithTag(path.substr(9))));
    }
    if (startsWith(path, "scriptcount:")) {
        if (!engine_.hasScene()) return number(0);
        std::string type = path.substr(12);
        // An unregistered type throws, since a count of 0 would hide a misspelled name. Without a
        // scene the 0 above comes first.
        if (!engine_.scripts().find(type)) throw ConsoleError("unknown script \"" + type + "\"");
        std::size_t count = 0;
        for (GameObject* o : engine_.scene().objects())
            if (o->active() && o->script(type)) ++count;
        return number(static_cast<double>(count));
    }
    if (!(startsWith(path, "tag:") || startsWith(path, "name:") || startsWith(path, "button:")))
        throw ConsoleError("unknown value \"" + path + "\"");

    // The number of tokens after the REF decides how the path is read: none gives the object's
    // name, an odd number ends in a property, and an even number ends in SCRIPT.FIELD.
    const std::size_t rest = n - 1;
    // Must come before the even case: tag:Player.scale.x has two tokens after the REF and would
    // otherwise be read as field x of a script named scale.
    if (rest >= 2 && t[n - 2] == "scale") {
        GameObject* o = walk(t, n - 2, missing);
        if (!o) return std::nullopt;
        return property(*o, "scale", t[n - 1]);
    }
    if (rest % 2 == 1) {
        GameObject* o = walk(t, n - 1, missing);
        if (!o) return std::nullopt;
        return property(*o, t[n - 1], "");
    }
    if (rest == 0) {
        GameObject* o = walk(t, 1, missing);
        if (!o) return std::nullopt;
        return text(o->name());
    }
    // Stops before the last pair, so that the final field is read as a value and not followed as a
    // reference. For tag:Player.Mover.speed the end is 1 and no pair is followed.
    GameObject* o = walk(t, n - 2, missing);
    if (!o) return std::nullopt;
    Script* s = o->script(t[n - 2]);
    if (!s) throw ConsoleError(o->path() + " has no script " + t[n - 2]);
    const FieldInfo* f = s->type().field(t[n - 1]);
    if (!f) throw ConsoleError("script " + t[n - 2] + " has no field " + t[n - 1]);
    return consoleValueOf(*f, *s);
}

GameObject* ConsoleQuery::object(const std::string& path, std::string& missing) const {
    std::vector<std::string> t = split(path);
    // Only whole SCRIPT.FIELD pairs may follow the REF, so a path ending in a property is refused.
    if ((t.size() - 1) % 2 != 0) throw ConsoleError("\"" + path + "\" does not name an object");
    return walk(t, t.size(), missing);
}

std::optional<ConsoleQuery::Member> ConsoleQuery::member(const std::string& path,
                                                         std::string& missing) const {
    std::vector<std::string> t = split(path);
    // At least a REF, a script and a name are needed, which also keeps the size minus 2 below from
    // reaching the REF.
    if (t.size() < 3 || (t.size() - 1) % 2 != 0)
        throw ConsoleError("\"" + path + "\" is not REF.SCRIPT.NAME");
    GameObject* o = walk(t, t.size() - 2, missing);
    if (!o) return std::nullopt;
    Script* s = o->script(t[t.size() - 2]);
    if (!s) throw ConsoleError(o->path() + " has no script " + t[t.size() - 2]);
    // The name is handed back without a lookup, as it may be a field or a method; the caller has
    // to resolve it. The script pointer is not owned.
    return Member{s, t.back()};
}

}  // namespace pa
