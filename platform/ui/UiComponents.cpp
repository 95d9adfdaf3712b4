/*
 * Reads the JSON nodes of UI components and sprites into objects of the scene, with
 * registerUiComponents tying each key to its reader. A reader first rejects unknown keys, then
 * adds its component and replaces the defaults with the values given, so a field left out keeps
 * its default. A bad value fails on the node it belongs to, which puts the field into the error.
 * Buttons need a second step: readButton stores names and queues a lambda in the load context, and
 * that lambda later finds the target script and fills the pointers.
 */
#include "platform/ui/UiComponents.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Script.h"
#include "platform/core/ScriptRegistry.h"
#include "platform/scene/ComponentTable.h"
#include "platform/ui/Joystick.h"

namespace pa {

namespace {

void readCanvas(const DataNode& node, GameObject& object, LoadContext&) {
    node.allowOnly({});
    object.add<Canvas>();
}

// "rect": {"size": [w, h], "anchor": [x, y]}
void readRect(const DataNode& node, GameObject& object, LoadContext&) {
    node.allowOnly({"size", "anchor"});
    auto& r = object.add<UiRect>();
    r.size = node.getVec2("size", r.size);
    if (r.size.x < 0.0f || r.size.y < 0.0f) node.at("size").fail("sizes are 0 or more");
    r.anchor = node.getVec2("anchor", r.anchor);
    if (r.anchor.x < 0.0f || r.anchor.x > 1.0f || r.anchor.y < 0.0f || r.anchor.y > 1.0f)
        node.at("anchor").fail("anchors are in [0, 1]");
}

// "text": {"text": "Level 1", "size": 56, "color": [1, 1, 1]}
void readText(const DataNode& node, GameObject& object, LoadContext&) {
    node.allowOnly({"text", "size", "color"});
    auto& t = object.add<UiText>();
    t.text = node.getString("text", "");
    t.fontSize = node.getFloat("size", t.fontSize);
    // The negated comparison also turns away a NaN, which a plain "<= 0" test would let through.
    if (!(t.fontSize > 0.0f)) node.at("size").fail("size must be above 0");
    t.color = node.getColor("color", t.color);
}

// "image": {"sprite": "coin", "enabled": true, "color": [1, 1, 1]}
void readImage(const DataNode& node, GameObject& object, LoadContext& ctx) {
    node.allowOnly({"sprite", "enabled", "color"});
    auto& i = object.add<UiImage>();
    // An image may start without a sprite. The pointer then stays null until code sets it, as
    // playerPreg does with its health bar.
    if (node.has("sprite"))
        i.sprite = &assetAt<Sprite>(node.at("sprite"), ctx.scene.assets(), "sprite");
    i.enabled = node.getBool("enabled", true);
    i.color = node.getColor("color", i.color);
}

// "button": {"target": "Player", "script": "burgerPlayer", "method": "begin", "label": "Begin"}
// Without "script", the target's one script with that method is bound. A hold button adds
// "release": "callCancel", a method of the same script.
void readButton(const DataNode& node, GameObject& object, LoadContext& ctx) {
    node.allowOnly({"target", "script", "method", "label", "release"});
    // The lambda below captures this component by reference, so it has to stay at the same address
    // until the deferred bindings have run.
    auto& b = object.add<UiButton>();
    b.methodName = node.at("method").asString();
    b.label = node.getString("label", "");
    b.releaseMethodName = node.getString("release", "");
    // An absent key and an empty string both leave the name empty, and holds() would then treat
    // the button as a click button. Asking has() lets the empty string be reported and the absent
    // key pass.
    if (node.has("release") && b.releaseMethodName.empty())
        node.at("release").fail("a release method has a name");
    std::string target = node.at("target").asString();
    std::string script = node.getString("script", "");
    Scene* scene = &ctx.scene;
    // Copied out of the context so that the lambda holds these values themselves and does not
    // refer to ctx when it runs later.
    const Template* inTemplate = ctx.inTemplate;
    const auto* spawnable = ctx.spawnable;
    // The target may stand later in the file: bind once every object exists. A template
    // that is only placed with "from" (a shared panel) binds in each placed copy, against
    // that scene's objects; its prototype, which never runs, may stay unbound.
    ctx.deferred.push_back([node, &b, target, script, scene, inTemplate, spawnable] {
        // True only for a button in a template that is missing from a given spawnable set. A
        // missing target object or method then ends the binding quietly with the pointers still
        // null, while elsewhere the same miss fails the load.
        const bool mayStayUnbound = inTemplate && spawnable && !spawnable->contains(inTemplate);
        GameObject* t = scene->find(target);
        if (!t && mayStayUnbound) return;
        if (!t) node.at("target").fail("no object \"" + target + "\" (or the name is not unique)");
        // Scripts are tried in the order the object holds them and the first one with the method
        // is bound. When two scripts on the target share a method name, "script" decides between
        // them.
        for (const auto& s : t->scripts()) {
            if (!script.empty() && s->type().name() != script) continue;
            if (const MethodInfo* m = s->type().method(b.methodName)) {
                b.target = s.get();
                b.method = m;
                if (!b.holds()) return;
                // The release method is looked up on the script just bound, not on the others.
                // Once the press method is found, a wrong release name fails the load even for a
                // template that may stay unbound.
                b.releaseMethod = s->type().method(b.releaseMethodName);
                if (!b.releaseMethod)
                    node.at("release").fail("script " + s->type().name() + " has no method \"" +
                                            b.releaseMethodName + "\"");
                return;
            }
        }
        if (mayStayUnbound) return;
        node.at("method").fail("no script " + (script.empty() ? std::string("") : script + " ") +
                               "on \"" + target + "\" has a method \"" + b.methodName + "\"");
    });
}

// "text3d": {"text": "200", "size": 0.6, "color": [1, 1, 1]}
void readWorldText(const DataNode& node, GameObject& object, LoadContext&) {
    node.allowOnly({"text", "size", "color"});
    auto& t = object.add<WorldText>();
    t.text = node.getString("text", "");
    t.size = node.getFloat("size", t.size);
    if (!(t.size > 0.0f)) node.at("size").fail("size must be above 0");
    t.color = node.getColor("color", t.color);
}

// "joystick": {} or {"radius": 110}: the handle radius in screen points
void readJoystick(const DataNode& node, GameObject& object, LoadContext&) {
    node.allowOnly({"radius"});
    auto& j = object.add<Joystick>();
    j.handleRadius = node.getFloat("radius", j.handleRadius);
    if (!(j.handleRadius > 0.0f)) node.at("radius").fail("radius must be above 0");
}

void readSprite(const DataNode& sp, Sprite& s) {
    sp.allowOnly({"color", "shape", "label", "fill"});
    s.color = sp.getColor("color", s.color);
    s.shape = sp.getString("shape", "rect");
    // The match is exact and case-sensitive, so "Circle" is an error. A new shape has to be added
    // to this list before a scene can name it.
    if (s.shape != "rect" && s.shape != "circle" && s.shape != "diamond")
        sp.at("shape").fail("shape is rect, circle or diamond");
    s.label = sp.getString("label", "");
    s.fill = sp.getFloatIn("fill", 1.0f, 0.0f, 1.0f);
}

}  // namespace

// An unbound button reports nothing. A bound one reports the object that owns the target script,
// not the script itself. The id is a local variable, so a visitor must not keep the pointer after
// the call.
void UiButton::visitReferences(ObjectVisitor visit, void* context) const {
    if (!target) return;
    const ObjectId id = target->object().handle();
    visit(context, &id, 1);
}

// The first strings here are the keys that scene files use, so changing one breaks each scene that
// still has the old key.
void registerUiComponents(ComponentTable& table) {
    table.addAssets<Sprite>("sprites", "sprite", readSprite, /*nullable=*/true);
    table.add("canvas", readCanvas);
    table.add("rect", readRect);
    table.add("text", readText);
    table.add("image", readImage);
    table.add("button", readButton);
    table.add("text3d", readWorldText);
    table.add("joystick", readJoystick);
    table.addReferenceType<UiText>("UI text reference");
    table.addReferenceType<UiImage>("UI image reference");
    table.addReferenceType<WorldText>("3D text reference");
    table.addReferenceType<Joystick>("joystick reference");
}

}  // namespace pa
