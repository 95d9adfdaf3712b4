/*
 * Writes parts and scenes as real files in a temporary folder and loads them by name, to check how
 * a scene takes in the parts it lists under "include". The fixture creates the folder, puts one
 * good part in it and deletes everything at the end. Good includes are checked on the built scene.
 * Bad ones go through errorOf(), which rewrites t.json for each case and hands back the message,
 * compared in full. One test fills the folder with a FIFO, a folder and oversized files to check
 * what is refused before it is read as a scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include <sys/stat.h>

#include "platform/core/Constants.h"
#include "platform/core/Scene.h"
#include "platform/core/ScriptRegistry.h"
#include "platform/render/RenderComponents.h"
#include "platform/scene/SceneLoader.h"

namespace pa {
namespace {

// Holds one object reference and one template reference, enough to show that a script in the scene
// can point at things that come from a part.
class Aim : public Script {
public:
    static void bind(ScriptBinder<Aim>& b) {
        b.field("target", &Aim::target);
        b.field("piece", &Aim::piece);
    }
    Ref<GameObject> target;
    const Template* piece = nullptr;
};

// A scenes folder of its own with `_common` (a part) and scenes written per test.
class ScenePartsTest : public ::testing::Test {
protected:
    ScenePartsTest()
        : dir(std::filesystem::temp_directory_path() /
              ("pa-parts-" + std::to_string(std::random_device{}()))),
          loader(registry, table, dir) {
        // The folder must exist before the first write, because an output stream does not create
        // missing folders and would fail without an exception. The random number in its name keeps
        // test runs that overlap from sharing files.
        std::filesystem::create_directories(dir);
        registry.add<Aim>("Aim");
        registerRenderComponents(table);
        write("_common", R"({"part": "_common",
          "assets": {"materials": {"red": {"color": [1, 0, 0]}}},
          "templates": {"coin": {"name": "Coin", "mesh": {"shape": "sphere", "material": "red"}}},
          "objects": [{"name": "Track", "tag": "track"}]})");
    }
    // Deletes recursively, so the FIFO and the folder made by a test go too.
    ~ScenePartsTest() override { std::filesystem::remove_all(dir); }

    void write(const std::string& name, const std::string& text) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the text is on disk before a load follows. An existing file of that name is replaced.
        std::ofstream(dir / (name + ".json")) << text;
    }
    // The load error of scene `t` written as `text`, or "" when it loads.
    std::string errorOf(const std::string& text) {
        // Each call overwrites the same t.json, so a case never sees the scene of the one before,
        // while the parts stay in place between calls.
        write("t", text);
        try {
            // The loaded scene is dropped at once. An empty result therefore means that no
            // SceneError was thrown; it says nothing about warnings.
            loader.load("t", nullptr, &clock);
        } catch (const SceneError& e) {
            return e.what();
        }
        return "";
    }

    // Declared before the loader, whose constructor takes it: members are built in this order.
    std::filesystem::path dir;
    ScriptRegistry registry;
    ComponentTable table;
    SceneLoader loader;
    Clock clock;
};

TEST_F(ScenePartsTest, PartComesFirstAndIsSharedAsIfWrittenInTheScene) {
    write("t", R"({"scene": "t", "include": ["_common"], "objects": [
      {"name": "Player", "scripts": {"Aim": {"target": "Track", "piece": "template:coin"}}}]})");
    LoadedScene s = loader.load("t", nullptr, &clock);
    s.scene->finishLoading();
    const auto& objects = s.scene->objects();
    // One object from the part and one from the scene. Track comes first although the scene lists
    // only Player, so the part's objects go ahead of the scene's own.
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0]->name(), "Track");
    auto* aim = s.scene->find("Player")->script<Aim>();
    EXPECT_EQ(aim->target.get(), s.scene->find("Track"));
    EXPECT_EQ(aim->piece, s.scene->findTemplate("coin"));
    EXPECT_NE(s.scene->assets().find<Material>("red"), nullptr);
    EXPECT_TRUE(s.warnings.empty());
}

TEST_F(ScenePartsTest, BadIncludesNameWhatIsWrongAndWhere) {
    // Two parts that are wrong in themselves: one gives a name other than its file's, the other
    // tries to include a further part.
    write("_wrong", R"({"part": "_other"})");
    write("_nested", R"({"part": "_nested", "include": ["_common"]})");
    const std::string common = (dir / "_common.json").string();
    const std::string scene = (dir / "t.json").string();
    struct Case {
        const char* text;
        // A std::string because the messages contain the temporary folder, known only at run time.
        std::string error;
    };
    // A clash is reported at the place in the scene file and names both files, the part first. A
    // fault inside a part is reported with the part's own path. The name rule allows "_" and up to
    // 63 more characters, 64 in all, the same length limit as for scene names.
    const Case cases[] = {
        {R"({"scene": "t", "include": ["_common", "_common"]})",
         scene + ": include/1: part \"_common\" is included twice"},
        {R"({"scene": "t", "include": ["_common"], "templates": {"coin": {"name": "C"}}})",
         scene + ": templates/coin: template \"coin\" is defined in both " + common + " and " +
             scene},
        {R"({"scene": "t", "include": ["_common"], "objects": [{"name": "Track"}]})",
         scene + ": objects/0/name: object \"Track\" is defined in both " + common + " and " +
             scene},
        {R"({"scene": "t", "include": ["_common"],
             "assets": {"materials": {"red": {"color": [0, 1, 0]}}}})",
         scene + ": assets/materials/red: material \"red\" is defined in both " + common + " and " +
             scene},
        {R"({"scene": "t", "include": ["common"]})",
         scene + ": include/0: a part is named \"_\" and 1 to 63 letters, digits, '_' or '-'"},
        {R"({"scene": "t", "include": ["_missing"]})",
         (dir / "_missing.json").string() + ": no such scene \"_missing\""},
        {R"({"scene": "t", "include": ["_wrong"]})",
         (dir / "_wrong.json").string() + ": part: a part file starts with \"part\": \"_wrong\""},
        {R"({"scene": "t", "include": ["_nested"]})",
         (dir / "_nested.json").string() + ": (top level): unknown key \"include\""},
        {R"({"scene": "t", "include": "_common"})",
         scene + ": include: expected a list of part names"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorOf(c.text), c.error) << c.text;
}

// What is not a regular file is refused at once (a FIFO with no writer is never waited on),
// and what would take too much memory is refused by its size.
TEST_F(ScenePartsTest, SpecialAndOversizeFilesAreLocatedErrors) {
    namespace fs = std::filesystem;
    // Fatal on failure, because the cases below need the FIFO to be there.
    ASSERT_EQ(::mkfifo((dir / "_fifo.json").c_str(), 0600), 0);
    fs::create_directory(dir / "_folder.json");
    // Sparse: a file past the bound costs no disk.
    std::ofstream(dir / "_huge.json").close();
    // One byte over the limit, the smallest size that must be refused.
    fs::resize_file(dir / "_huge.json", kMaxSceneFileBytes + 1);
    // Three parts, each well under a scene's bound, pass the bound of one scene's parts.
    const std::size_t third = kMaxScenePartsBytes / 3 + 1;
    // The padding is spaces before the closing brace, which JSON allows. The division rounds down
    // and 1 is added, so three paddings always pass the bound: for a bound of 100, each would be
    // 34 and three make 102, while two make 68. The error names _big3, where the sum goes over.
    for (const char* name : {"_big1", "_big2", "_big3"})
        write(name, R"({"part": ")" + std::string(name) + "\"" + std::string(third, ' ') + "}");
    const std::string file = (dir / "t.json").string();
    struct Case {
        const char* text;
        std::string error;
    };
    const Case cases[] = {
        {R"({"scene": "t", "include": ["_fifo"]})",
         (dir / "_fifo.json").string() + ": not a regular file (a FIFO)"},
        {R"({"scene": "t", "include": ["_folder"]})",
         (dir / "_folder.json").string() + ": not a regular file (a folder)"},
        {R"({"scene": "t", "include": ["_huge"]})",
         (dir / "_huge.json").string() + ": file larger than " +
             std::to_string(kMaxSceneFileBytes) + " bytes"},
        {R"({"scene": "t", "include": ["_big1", "_big2", "_big3"]})",
         (dir / "_big3.json").string() + ": the parts this scene includes pass " +
             std::to_string(kMaxScenePartsBytes) + " bytes together"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorOf(c.text), c.error) << c.text;
    // Two of the same parts load, which shows that the sum of three is refused and not the size of
    // one.
    EXPECT_EQ(errorOf(R"({"scene": "t", "include": ["_big1", "_big2"]})"), "");

    // The scene file itself.
    for (const char* name : {"fifo", "folder", "huge"})
        fs::rename(dir / ("_" + std::string(name) + ".json"), dir / (std::string(name) + ".json"));
    // The "huge" entry stops before the number, since the check below compares only the start of
    // the message.
    const std::pair<const char*, const char*> scenes[] = {
        {"fifo", ": not a regular file (a FIFO)"},
        {"folder", ": not a regular file (a folder)"},
        {"huge", ": file larger than "},
    };
    for (const auto& [name, error] : scenes) {
        try {
            loader.load(name, nullptr, &clock);
            ADD_FAILURE() << name;
        } catch (const SceneError& e) {
            // Searching backwards from position 0 can match only at the very start, so this is a
            // test for a prefix.
            EXPECT_EQ(std::string(e.what()).rfind((dir / name).string() + ".json" + error, 0), 0u)
                << e.what();
        }
    }
}

TEST_F(ScenePartsTest, APartIsNotLoadableAsAScene) {
    // The fixture has written this file and it is a good part, so the refusal is about loading it
    // directly.
    EXPECT_THROW(loader.load("_common", nullptr, &clock), SceneError);
}

}  // namespace
}  // namespace pa
