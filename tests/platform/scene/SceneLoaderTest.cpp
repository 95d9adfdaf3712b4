/*
 * Feeds small JSON scenes to the loader and checks either the built objects or the words and
 * location in the SceneError it throws. The fixture registers one script and two families of
 * components, then passes text straight to the loader, so the good scenes here need no file on
 * disk. Tests that look at the result call finishLoading() first and then find objects by name or
 * by path. The bad scenes sit in one table, each paired with a piece of the message it must give.
 * The last test goes through load(), which takes a scene name and looks for a file.
 */
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/core/ScriptRegistry.h"
#include "platform/render/RenderComponents.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/UiComponents.h"

namespace pa {
namespace {

// Has one field for each kind of value the tests bind: whole number, float, object, template, UI
// component and a numbered row. Its single method gives buttons something to call.
class Holder : public Script {
public:
    static void bind(ScriptBinder<Holder>& b) {
        b.field("count", &Holder::count);
        b.field("speed", &Holder::speed);
        b.field("target", &Holder::target);
        b.field("piece", &Holder::piece);
        b.field("label", &Holder::label);
        // A row binds one key per array element, numbered from 1: "slot1" fills slot[0] and
        // "slot3" fills slot[2]. The JSON numbers are therefore one higher than the C++ indexes.
        b.fieldRow("slot", &Holder::slot);
        b.method("go", &Holder::go);
    }
    // Empty because the tests check only that a button's method name resolves. No "stop" or
    // "restart" is bound, and the error cases depend on that, so binding either name here would
    // break them.
    void go() {}
    int count = 0;
    float speed = 0;
    GameObject* target = nullptr;
    const Template* piece = nullptr;
    UiText* label = nullptr;
    // Starts as all nulls, so a slot whose key the scene leaves out can be told from one that was
    // filled.
    GameObject* slot[3] = {};
};

class SceneLoaderTest : public ::testing::Test {
protected:
    // The folder does not exist, so a lookup by name finds no scene file there. Script and
    // components are registered in the constructor body, before any test loads text; without them
    // "Holder", "mesh" or "text" would be refused as unknown.
    SceneLoaderTest() : loader(registry, table, "/nonexistent") {
        registry.add<Holder>("Holder");
        registerRenderComponents(table);
        registerUiComponents(table);
    }
    // The first argument is the path that error messages begin with, and no such file is opened.
    // The last one is the name the text must give under "scene", which is why the case with
    // "other" fails.
    LoadedScene load(const std::string& text) {
        return loader.loadText("scenes/t.json", text, nullptr, &clock, "t");
    }

    // The registry and the table stand before the loader because members are built in declaration
    // order and the loader's constructor takes both. The clock outlives the scenes, since each
    // LoadedScene is a local of a test body and the fixture is destroyed later.
    ScriptRegistry registry;
    ComponentTable table;
    SceneLoader loader;
    Clock clock;
};

TEST_F(SceneLoaderTest, BuildsObjectsReferencesTemplatesAndRepeats) {
    // Player points to Coin2, Canvas/Label and other names, and the coins come later in the list,
    // so references must resolve whatever the order of the objects. "Coin2" also exists only once
    // the repeat has been expanded.
    LoadedScene s = load(R"({
      "scene": "t",
      "assets": {"materials": {"red": {"color": [1, 0, 0]}}},
      "templates": {"layer": {"name": "Layer", "mesh": {"shape": "box", "material": "red"}}},
      "objects": [
        {"name": "Canvas", "canvas": {}, "children": [
          {"name": "Label", "rect": {"size": [400, 80]}, "text": {"text": "hi"}}]},
        {"name": "Player", "tag": "Player", "position": [1, 2, 3], "scripts": {"Holder": {
          "count": 3, "speed": 2.5, "target": "Coin2", "piece": "template:layer",
          "label": "Canvas/Label", "slot1": "Coin1", "slot3": "Coin3"}}},
        {"name": "Coin{i}", "tag": "coin", "position": [0, 0, 10],
         "repeat": {"count": 3, "offset": [0, 0, 5], "each": [{"active": false}]}}
      ]})");
    Scene& scene = *s.scene;
    scene.finishLoading();
    auto* h = scene.find("Player")->script<Holder>();
    // Stops the test here on a null script, since the checks below read through the pointer.
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->count, 3);
    EXPECT_FLOAT_EQ(h->speed, 2.5f);
    EXPECT_EQ(h->target, scene.find("Coin2"));
    EXPECT_EQ(h->piece, scene.findTemplate("layer"));
    ASSERT_NE(h->label, nullptr);
    // "label" is a UiText field but the scene gives an object path: the reference resolves to the
    // component of that type on the object. The error table covers an object that has no such
    // component.
    EXPECT_EQ(h->label->text, "hi");
    EXPECT_EQ(h->slot[0], scene.find("Coin1"));
    // "slot2" is left out, so the middle element stays null and the later key does not move down
    // into it.
    EXPECT_EQ(h->slot[1], nullptr);
    // Copies are numbered from 1 and each is moved one offset further than the one before: Coin3
    // stands at z = 10 + 2 * 5 = 20.
    EXPECT_EQ(scene.find("Coin3")->position(), Vec3(0, 0, 20));
    // The first entry of "each" belongs to the first copy, so Coin1 alone is switched off; the two
    // copies without an entry keep the shared keys.
    EXPECT_FALSE(scene.find("Coin1")->activeSelf());
    // All three copies carry the tag, but the inactive Coin1 is not counted, which leaves 2.
    EXPECT_EQ(scene.countWithTag("coin"), 2u);
    EXPECT_TRUE(s.warnings.empty());
}

// Keys merge one by one: an object's own key wins, a nested block such as "mesh" merges inside,
// null removes a template's key, and a list replaces the template's list whole.
TEST_F(SceneLoaderTest, ObjectsPlacedFromATemplateTakeItsKeysUnderTheirOwn) {
    LoadedScene s = load(R"({
      "scene": "t",
      "assets": {"materials": {"red": {"color": [1, 0, 0]}, "blue": {"color": [0, 0, 1]}}},
      "templates": {"pen": {"tag": "pen", "position": [0, 1, 0],
                            "mesh": {"shape": "box", "material": "red"},
                            "children": [{"name": "Cap", "mesh": {"shape": "sphere"}}]}},
      "objects": [
        {"from": "pen"},
        {"name": "BluePen", "from": "pen", "position": [2, 0, 0], "mesh": {"material": "blue"}},
        {"name": "Bare", "from": "pen", "tag": null, "children": []},
        {"name": "Pen{i}", "from": "pen", "position": [0, 0, 10], "repeat": {"count": 2, "offset": [0, 0, 5]}}
      ]})");
    Scene& scene = *s.scene;
    scene.finishLoading();
    // The object gives no name and neither does the template's body, so the copy is called by the
    // template's key, "pen".
    GameObject* plain = scene.find("pen");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->position(), Vec3(0, 1, 0));
    EXPECT_NE(scene.find("pen/Cap"), nullptr);
    GameObject* blue = scene.find("BluePen");
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->position(), Vec3(2, 0, 0));
    EXPECT_EQ(blue->get<MeshRenderer>()->material(), scene.assets().find<Material>("blue"));
    // BluePen's "mesh" names a material and no shape. The box still comes from the template, so
    // both pens share one mesh pointer.
    EXPECT_EQ(blue->get<MeshRenderer>()->mesh, plain->get<MeshRenderer>()->mesh);
    EXPECT_EQ(scene.find("Bare")->tag(), "Untagged");
    // The empty "children" list replaces the template's list, so the Cap is gone from this copy.
    EXPECT_EQ(scene.find("Bare/Cap"), nullptr);
    // The object's own position replaces the template's [0, 1, 0] before the repeat offset is
    // added: y is 0 and z is 10 + 5 = 15.
    EXPECT_EQ(scene.find("Pen2")->position(), Vec3(0, 0, 15));
    // Counts pen, BluePen, Pen1 and Pen2. Bare has dropped its tag with null, and the Cap children
    // have none.
    EXPECT_EQ(scene.countWithTag("pen"), 4u);
    EXPECT_TRUE(s.warnings.empty());
}

// Override paths start below the copy's root, so "Box/Label" reaches a grandchild of Won. The
// second copy, Plain, is placed after Won and shows that the template's own data did not change.
TEST_F(SceneLoaderTest, AnOverrideChangesOneDescendantOfTheCopyAndLeavesTheTemplate) {
    LoadedScene s = load(R"({
      "scene": "t",
      "templates": {"panel": {"children": [
        {"name": "Title", "text": {"text": "FINISH!", "size": 80}},
        {"name": "Box", "children": [{"name": "Label", "tag": "label", "text": {"text": "x"}}]}]}},
      "objects": [
        {"name": "Won", "from": "panel", "override": {"Title": {"text": {"text": "WELL DONE!"}},
                                                       "Box/Label": {"tag": null}}},
        {"name": "Plain", "from": "panel"}
      ]})");
    Scene& scene = *s.scene;
    scene.finishLoading();
    const UiText* title = scene.find("Won/Title")->get<UiText>();
    EXPECT_EQ(title->text, "WELL DONE!");
    // The override gives a new text and no size, so the 80 from the template must survive the
    // merge.
    EXPECT_EQ(title->fontSize, 80.0f);
    EXPECT_EQ(scene.find("Won/Box/Label")->tag(), "Untagged");
    EXPECT_EQ(scene.find("Plain/Title")->get<UiText>()->text, "FINISH!");
    EXPECT_EQ(scene.find("Plain/Box/Label")->tag(), "label");
}

TEST_F(SceneLoaderTest, APanelTemplateBindsItsButtonInEachPlacedCopyOnly) {
    // No script spawns "panel": its prototype's button may name a method this scene lacks,
    // as long as no copy is placed.
    LoadedScene s = load(R"({
      "scene": "t",
      "templates": {"panel": {"children": [{"name": "Go", "button": {"target": "A", "method": "go"}}]},
                    "other": {"button": {"target": "A", "method": "restart"}}},
      "objects": [{"name": "A", "scripts": {"Holder": {}}}, {"name": "P", "from": "panel"}]})");
    s.scene->finishLoading();
    const UiButton* go = s.scene->find("P/Go")->get<UiButton>();
    // The scene file names an object as the target, but the button ends up holding the script on
    // that object which has the method.
    EXPECT_EQ(go->target, s.scene->find("A")->script("Holder"));
    EXPECT_EQ(go->methodName, "go");
    EXPECT_TRUE(s.warnings.empty());
}

// Each text breaks one rule, and the expected words include the path to the faulty value where
// there is one. The same unknown method is an error once a script field refers to the template or
// a copy is placed, and the location then starts at templates/ or at objects/ accordingly.
TEST_F(SceneLoaderTest, BadDataNamesFileObjectPathAndField) {
    // Expected locations call an object by its list index in some cases, such as objects/0/from,
    // and by its name in others, such as objects/A/colour. After a repeat the name is the expanded
    // one: A2 is the first copy to fail, because 3e38 + 3e38 passes the float range while A1 at
    // 3e38 still fits.
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {R"({"scene": "t", "objects": [)", "scenes/t.json: malformed JSON"},
        {R"([1, 2])", "expected a JSON object"},
        {R"({"objects": []})", "a scene needs \"scene\""},
        {R"({"scene": "other"})", "scene: names scene \"other\""},
        {R"({"scene": "t", "extra": 1})", "unknown key \"extra\""},
        {R"({"scene": "t", "objects": [{"tag": "x"}]})", "objects/0: missing \"name\""},
        {R"({"scene": "t", "objects": [{"name": "A", "colour": 1}]})",
         "objects/A/colour: unknown key"},
        {R"({"scene": "t", "objects": [{"name": "A", "scripts": {"Nope": {}}}]})",
         "objects/A/scripts/Nope: unknown script \"Nope\""},
        {R"({"scene": "t", "objects": [{"name": "A", "scripts": {"Holder": {"cnt": 1}}}]})",
         "objects/A/scripts/Holder/cnt: script Holder has no field \"cnt\""},
        {R"({"scene": "t", "objects": [{"name": "A", "scripts": {"Holder": {"count": 1.5}}}]})",
         "objects/A/scripts/Holder/count: expected a whole number"},
        {R"({"scene": "t", "objects": [{"name": "A", "scripts": {"Holder": {"target": "B"}}}]})",
         "objects/A/scripts/Holder/target: no object \"B\""},
        {R"({"scene": "t", "objects": [{"name": "A", "scripts": {"Holder": {"piece": "template:x"}}}]})",
         "objects/A/scripts/Holder/piece: unknown template \"x\""},
        {R"({"scene": "t", "objects": [{"name": "A", "scripts": {"Holder": {"label": "A"}}}]})",
         "objects/A/scripts/Holder/label: object \"A\" has no UI text reference"},
        {R"({"scene": "t", "objects": [{"name": "A", "position": [1, 2]}]})",
         "objects/A/position: expected 3 numbers"},
        {R"({"scene": "t", "objects": [{"name": "A", "mesh": "cone"}]})",
         "objects/A/mesh: unknown mesh \"cone\""},
        {R"({"scene": "t", "objects": [{"name": "B", "button": {"target": "A", "method": "go"}}]})",
         "objects/B/button/target: no object \"A\""},
        {R"({"scene": "t", "objects": [{"name": "A", "scripts": {"Holder": {}}},
             {"name": "B", "button": {"target": "A", "method": "stop"}}]})",
         "objects/B/button/method: no script on \"A\" has a method \"stop\""},
        {R"({"scene": "t", "objects": [{"name": "A", "scripts": {"Holder": {}}},
             {"name": "B", "button": {"target": "A", "method": "go", "release": "stop"}}]})",
         "objects/B/button/release: script Holder has no method \"stop\""},
        {R"({"scene": "t", "objects": [{"name": "A", "repeat": {"count": 100000}}]})",
         "repeat/count: count is in"},
        {R"({"scene": "t", "templates": {"x": 4}})", "templates/x: expected an object"},
        {R"({"scene": "t", "objects": [{"name": "A", "from": "nope"}]})",
         "objects/0/from: unknown template \"nope\""},
        {R"({"scene": "t", "templates": {"x": {}, "y": {"from": "x"}}})",
         "templates/y/from: a template cannot start from another template"},
        {R"({"scene": "t", "templates": {"x": {}, "y": {"children": [{"name": "C", "from": "x"}]}}})",
         "from: an object inside a template cannot start from a template"},
        {R"({"scene": "t", "templates": {"x": {"children": [{"name": "C"}]}},
             "objects": [{"name": "A", "from": "x", "override": {"C/D": {"tag": "d"}}}]})",
         "objects/0/override/C/D: no child \"D\" in the copy of template \"x\""},
        {R"({"scene": "t", "templates": {"p": {"button": {"target": "A", "method": "stop"}}},
             "objects": [{"name": "A", "scripts": {"Holder": {"piece": "template:p"}}}]})",
         "templates/p/p/button/method: no script on \"A\" has a method \"stop\""},
        {R"({"scene": "t", "templates": {"p": {"button": {"target": "A", "method": "stop"}}},
             "objects": [{"name": "A", "scripts": {"Holder": {}}}, {"name": "B", "from": "p"}]})",
         "objects/B/button/method: no script on \"A\" has a method \"stop\""},
        {R"({"scene": "t", "assets": {"sprites": {"bar": {"fill": 1.5}}}})",
         "assets/sprites/bar/fill: fill is in [0, 1]"},
        {R"({"scene": "t", "objects": [{"name": "A", "override": {}}]})",
         "objects/A/override: unknown key \"override\""},
        {R"({"scene": "t", "templates": {"x": []}})", "templates/x: expected an object"},
        {R"({"scene": "t", "objects": [{"name": "A", "tag": "a", "tag": "b"}]})",
         "scenes/t.json: objects/0: key \"tag\" appears twice"},
        {R"({"scene": "t", "objects": [{"name": "A", "scripts": {"Holder": {"count": 4294967295}}}]})",
         "objects/A/scripts/Holder/count: whole number out of range"},
        {R"({"scene": "t", "objects": [{"name": "A{i}", "repeat": {"count": 2, "start": 2147483647}}]})",
         "objects/0/repeat/start: the last copy's number passes 2147483647"},
        {R"({"scene": "t", "objects": [{"name": "A{i}", "repeat": {"count": 1, "start": 18446744073709551615}}]})",
         "objects/0/repeat/start: whole number out of range"},
        {R"({"scene": "t", "objects": [{"name": "A", "text": {"text": ")" + std::string(5000, 'x') +
             R"("}}]})",
         "objects/0/text/text: a text longer than 4096 bytes"},
        {R"({"scene": "t", "objects": [{"name": "A{i}", "repeat": {"count": 10000}, "children": [)"
         R"({"name": "B", "tag": ")" +
             std::string(4000, 'x') + R"("}, {"name": "C", "tag": ")" + std::string(4000, 'x') +
             R"("}]}]})",
         "objects/0/repeat: repeated copies pass 64 MB"},
        {std::string(R"({"scene": "t"})") + '\0' + "garbage",
         "scenes/t.json: line 1, byte 15: a NUL byte"},
        {std::string("{\"scene\": \"t\"}\n\n ") + '\0',
         "scenes/t.json: line 3, byte 18: a NUL byte"},
        {R"({"scene": "t"} {"objects": []})", "scenes/t.json: malformed JSON"},
        {R"({"scene": "t", "objects": [{"name": "P", "position": [3e38, 0, 0], "children": [
             {"name": "C", "position": [3e38, 0, 0]}]}]})",
         "objects/P/C/position: the world position, with the parents' transforms, passes the "
         "float range"},
        {R"({"scene": "t", "objects": [{"name": "P", "scale": 1e30, "children": [
             {"name": "C", "scale": [1, 1e30, 1]}]}]})",
         "objects/P/C/scale: the world scale, with the parents' scales, passes the float range"},
        {R"({"scene": "t", "objects": [{"name": "P", "scale": 1e20, "children": [
             {"name": "C", "position": [0, 0, 1e20]}]}]})",
         "objects/P/C/position: the world position"},
        {R"({"scene": "t", "objects": [{"name": "A", "position": [1e39, 0, 0]}]})",
         "objects/A/position/0: number out of range"},
        {R"({"scene": "t", "objects": [{"name": "A{i}", "position": [3e38, 0, 0],
             "repeat": {"count": 3, "offset": [3e38, 0, 0]}}]})",
         "objects/A2/position/0: number out of range"},
    };
    // The size cases are built to pass one limit and no other. In the repeat case each tag has
    // 4000 bytes, under the 4096 allowed for a text, yet two of them in 10000 copies make 80
    // million bytes, more than 64 MB.
    for (const auto& c : cases) {
        try {
            load(c.text);
            // Reached only when the bad text loads. It records the failure without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "loaded: " << c.text;
        } catch (const SceneError& e) {
            // Looks for the expected words anywhere in the message, so a case may leave out the
            // file name or the end of a long sentence. An exception of another type is not caught
            // here and fails the test.
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
}

TEST_F(SceneLoaderTest, AbsurdNestingIsRefusedWhileParsing) {
    // The brackets balance, 5000 opened and 5000 closed, so depth is what sets this text apart. A
    // parser that recursed without a limit could run out of stack and crash instead of throwing.
    std::string deep =
        R"({"scene": "t", "x": )" + std::string(5000, '[') + std::string(5000, ']') + "}";
    EXPECT_THROW(load(deep), SceneError);
}

TEST_F(SceneLoaderTest, SceneNamesAreCheckedBeforeTheFileSystem) {
    // Covers an empty name, a climb out of the folder, a slash, a space, a dot and a trailing
    // newline.
    for (const char* bad : {"", "../etc/passwd", "a/b", "a b", "x.json", "name\n"}) {
        EXPECT_FALSE(SceneLoader::validSceneName(bad)) << bad;
        // Asks load() as well as the checking function, so that a load which skipped the name
        // check would show up.
        EXPECT_THROW(loader.load(bad, nullptr, &clock), SceneError);
    }
    EXPECT_TRUE(SceneLoader::validSceneName("burger1"));
    // 64 characters is the longest name accepted, and the next line shows 65 refused.
    EXPECT_TRUE(SceneLoader::validSceneName(std::string(64, 'a')));
    EXPECT_FALSE(SceneLoader::validSceneName(std::string(65, 'a')));
    try {
        // This name is well formed, so it gets past the name check and fails at the lookup in the
        // folder. The different message tells the two refusals apart.
        loader.load("missing", nullptr, &clock);
        ADD_FAILURE();
    } catch (const SceneError& e) {
        EXPECT_NE(std::string(e.what()).find("no such scene \"missing\""), std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace pa
