/*
 * Feeds console scripts to the parser and the runner and checks the parsed commands, the exit
 * codes and the text on two output streams. Parser tests need no engine; the ConsoleRun tests
 * share a fixture with a script registry, a temporary data folder and the streams. In these tests
 * a run returns 0 when its expectations hold, 1 when an expect or until does not come true, and 2
 * when a line or the scenario file is in error. Some tests write small scenes into the data
 * folder, while the run helper uses the scenes kept with the test data.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/console/Console.h"
#include "platform/console/ConsoleScript.h"
#include "platform/core/Constants.h"
#include "platform/core/Error.h"
#include "platform/core/ScriptRegistry.h"
#include "platform/save/SaveStore.h"
#include "shell/ShellScripts.h"
#include "tests/support/EngineFixture.h"

namespace pa {
namespace {

TEST(ConsoleScript, BadLinesNameFileAndLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"frames 1\njump 3", "t.play:2: unknown command \"jump\""},
        {"frames", "t.play:1: usage: frames N"},
        {"frames -1", "t.play:1: frames takes a whole number"},
        {"seconds x", "t.play:1: S must be a number"},
        {"expect scene = \"boot\"", "t.play:1: unknown operator \"=\""},
        {"expect scene ==", "t.play:1: expected VALUE OP VALUE"},
        {"until scene == \"fruit\" in 2", "t.play:1: usage: until EXPR within S"},
        {"\n\nexpect tag:\"bad coin.active == true", "t.play:3: unterminated quoted string"},
        {"teleport tag:Player 1 2", "t.play:1: usage: teleport"},
        {"saveint level 1.5", "t.play:1: saveint takes a whole number"},
        {"saveint level 2147483648", "t.play:1: saveint takes a whole number"},
        {"saveint level -2147483649", "t.play:1: saveint takes a whole number"},
        {"savefloat money 1e39", "t.play:1: the value must be a finite number a float can hold"},
        {"savefloat money -3.5e38", "t.play:1: the value must be a finite number a float can hold"},
        {"savefloat money nan", "t.play:1: the value must be a number"},
        {"stick 1e39 0", "t.play:1: H must be a finite number a float can hold"},
        {"stick 0 -inf", "t.play:1: V must be a number"},
        {"teleport tag:Player 1e39 0 0",
         "t.play:1: a coordinate must be a finite number a float can hold"},
        {"seed 9223372036854775808", "t.play:1: the seed is a whole number"},
        {"seed -1", "t.play:1: the seed is a whole number"},
        {"seed 1e17", "t.play:1: the seed is a whole number"},
        {"dump a b", "t.play:1: usage: dump [REF]"},
        {"touch sideways 0 1 2", "t.play:1: touch takes down, move or up"},
        {"touch down -1 1 2", "t.play:1: the pointer id is a whole number"},
        {"touch move 0 1e39 2", "t.play:1: X must be a finite number a float can hold"},
        {"screen 0 960", "t.play:1: screen takes sizes from 1 to 65536"},
        {"tick 2", "t.play:1: tick takes 0 to 1 second"},
        {"enter", "t.play:1: usage: enter NAME"},
        {"timescale", "t.play:1: usage: timescale S"},
        {"timescale 4.01", "t.play:1: timescale takes 0 to 4"},
        {"timescale -0.5", "t.play:1: timescale takes 0 to 4"},
        {"timescale 1e39", "t.play:1: timescale takes 0 to 4"},
        {"timescale nan", "t.play:1: S must be a number"},
        {"timescale inf", "t.play:1: S must be a number"},
        {"frames 1\ntimescale fast", "t.play:2: S must be a number, not \"fast\""},
        {"frames 1\nsaveint \xff 5", "t.play:2: byte 9 is not UTF-8 text"},
        {"expect name:\xc3(.x == 1", "t.play:1: byte 13 is not UTF-8 text"},
        {"expect name:\xed\xa0\x80.x == 1", "t.play:1: byte 13 is not UTF-8 text"},
    };
    for (const auto& c : cases) {
        try {
            parseConsoleScript(c.text, "t.play");
            ADD_FAILURE() << "parsed: " << c.text;
        } catch (const EngineError& e) {
            // Only a part is looked for, so a message may say more after it; the full text is
            // printed when the part is absent.
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
}

// The console guide lists the commands from the parser's own table.
TEST(ConsoleScript, ConsoleGuideListsEveryCommandOfTheTable) {
    // If the guide cannot be opened the text stays empty and the search below fails, so a moved
    // file does not pass unnoticed.
    std::ifstream in(PA_SOURCE_DIR "/docs/console.md");
    std::stringstream readme;
    readme << in.rdbuf();
    std::string text = readme.str();
    // The list may wrap over lines.
    for (char& c : text)
        if (c == '\n') c = ' ';
    // Runs of spaces shrink to one, so a list broken by a newline and an indent reads as if it
    // were on a single line.
    std::string collapsed;
    for (char c : text)
        if (c != ' ' || collapsed.empty() || collapsed.back() != ' ') collapsed += c;
    // The full stop closes the list, so a command added at the end of the guide but not in the
    // table fails too.
    EXPECT_NE(collapsed.find("Commands: " + consoleCommandList() + "."), std::string::npos)
        << "docs/console.md should say: Commands: " << consoleCommandList() << ".";
}

// A recording starts with the player's seed, which --seed takes up to 2^63 - 1: digits are
// read exactly over that range, and other forms of a number as far as a double is exact.
TEST(ConsoleScript, SeedsAreReadExactlyUpToThePlayersBound) {
    // The second seed is 2^53 + 1, which a double would round to 9007199254740992, so it shows
    // that digits do not pass through one. The form 1e3 is no plain run of digits and still gives
    // 1000.
    ConsoleScript s =
        parseConsoleScript("seed 9223372036854775807\nseed 9007199254740993\nseed 1e3\n", "t.play");
    ASSERT_EQ(s.commands.size(), 3u);
    EXPECT_EQ(s.commands[0].seed, 9223372036854775807u);
    EXPECT_EQ(s.commands[1].seed, 9007199254740993u);
    EXPECT_EQ(s.commands[2].seed, 1000u);
}

TEST(ConsoleScript, QuotesCommentsAndOperands) {
    // The doubled backslash reaches the parser as a backslash and an n, which it turns into a
    // newline inside the quotes. A # inside quotes is text, while one outside starts a comment.
    ConsoleScript s = parseConsoleScript(
        "# a comment\n"
        "expect tag:\"bad coin\".active == true  # trailing\n"
        "expect name:Label.text == \"a # b\\n\"\n",
        "t.play");
    ASSERT_EQ(s.commands.size(), 2u);
    // Quotes let a tag hold a space and are gone from the parsed operand.
    EXPECT_EQ(s.commands[0].expr.left.text, "tag:bad coin.active");
    EXPECT_EQ(s.commands[0].expr.right.kind, ConsoleValue::Kind::Bool);
    EXPECT_EQ(s.commands[1].expr.right.kind, ConsoleValue::Kind::String);
    EXPECT_EQ(s.commands[1].expr.right.text, "a # b\n");
    EXPECT_EQ(s.commands[1].line, 3);
}

class ConsoleRun : public ::testing::Test {
protected:
    // Plays the text against the test scenes and returns the exit code. Both streams are emptied
    // first, so a test may call this several times and check each run's output alone. The data
    // folder is not emptied, and runs in one test share it.
    int run(const std::string& text) {
        out.str("");
        err.str("");
        ConsoleDef def{PA_TEST_DATA_DIR "/scenes", data.path(), 1};
        return runConsoleText(registry, text, "t.play", def, out, err);
    }
    void SetUp() override { shell::registerShellScripts(registry); }
    ScriptRegistry registry;
    test::TempDir data;
    // Failed expectations and dumps go to out as JSON lines; located errors go to err.
    std::ostringstream out, err;
};

// A script with a field of each number kind, for `set`.
class gauge : public Script {
public:
    // The names bound here are the ones a script line uses, as in name:Gauge.gauge.count.
    static void bind(ScriptBinder<gauge>& b) {
        b.field("level", &gauge::level);
        b.field("count", &gauge::count);
    }
    float level = 0.0f;
    int count = 0;
};

// Saved ints and int fields must not pass through a float: 16777217 is 2^24 + 1, the first whole
// number a float cannot hold, and would come back as 16777216. An operand of expect may lie
// outside the int range, as 2147483648 does, although saveint refuses that value.
TEST_F(ConsoleRun, NumbersAreExactOverTheIntRangeAndFloatsStayFinite) {
    registry.add<gauge>("gauge");
    const auto scenes = data.path() / "scenes";
    std::filesystem::create_directories(scenes);
    // The temporary stream closes at the end of this statement, so the scene is on disk before any
    // run loads it.
    std::ofstream(scenes / "gauge.json")
        << R"({"scene": "gauge", "objects": [{"name": "Gauge", "scripts": {"gauge": {}}}]})";
    ConsoleDef def{scenes, data.path(), 1};
    // Like run, but with the scenes written above. Only err is emptied here; out keeps growing and
    // serves just as a failure message.
    const auto runHere = [&](const std::string& text) {
        err.str("");
        return runConsoleText(registry, text, "t.play", def, out, err);
    };
    EXPECT_EQ(runHere("saveint low -2147483648\n"
                      "saveint high 2147483647\n"
                      "saveint big 16777217\n"
                      "expect save.int.low == -2147483648\n"
                      "expect save.int.high == 2147483647\n"
                      "expect save.int.high != 2147483648\n"
                      "expect save.int.big == 16777217\n"
                      "expect save.int.big != 16777216\n"
                      "savefloat money 3.4e38\n"
                      "load gauge\n"
                      "frames 1\n"
                      "set name:Gauge.gauge.count -2147483648\n"
                      "expect name:Gauge.gauge.count == -2147483648\n"
                      "set name:Gauge.gauge.level -3.4e38\n"),
              0)
        << err.str() << out.str();
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"set name:Gauge.gauge.level 1e39", "t.play:3: level takes a number in the float range"},
        {"set name:Gauge.gauge.count 2147483648", "t.play:3: count takes a whole number"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(runHere(std::string("load gauge\nframes 1\n") + c.line + "\n"), 2) << c.line;
        EXPECT_NE(err.str().find(c.error), std::string::npos) << err.str();
    }
}

// In view: in front of the scene's camera and inside its picture on the portrait screen, 5%
// clear of each edge (10 units ahead of a 60-degree camera the picture is 3.25 units to each
// side and 5.77 up); with no camera nothing is in view.
TEST_F(ConsoleRun, InViewIsInsideTheCamerasPortraitPicture) {
    const auto scenes = data.path() / "scenes";
    std::filesystem::create_directories(scenes);
    // Ten units ahead, the 5% margin brings the limits to about 3.09 to the side (3.25 x 0.95) and
    // 5.48 up (5.77 x 0.95). So 3 and 5 are in view, while 3.15 and 5.6 are inside the picture but
    // too near its edge. Far lies straight ahead, so its distance alone puts it out of view.
    std::ofstream(scenes / "view.json") << R"({"scene": "view", "objects": [
        {"name": "Camera", "camera": {"fov": 60}},
        {"name": "Ahead", "position": [0, 0, 10]}, {"name": "Behind", "position": [0, 0, -5]},
        {"name": "NearSide", "position": [3, 0, 10]}, {"name": "AtSide", "position": [3.15, 0, 10]},
        {"name": "High", "position": [0, 5, 10]}, {"name": "Above", "position": [0, 5.6, 10]},
        {"name": "Far", "position": [0, 0, 600]}]})";
    // Ahead stands where it stood in the first scene, so the missing camera is what turns its
    // answer to false.
    std::ofstream(scenes / "dark.json")
        << R"({"scene": "dark", "objects": [{"name": "Ahead", "position": [0, 0, 10]}]})";
    ConsoleDef def{scenes, data.path(), 1};
    EXPECT_EQ(runConsoleText(registry,
                             "load view\nframes 1\n"
                             "expect name:Ahead.inview == true\n"
                             "expect name:Behind.inview == false\n"
                             "expect name:NearSide.inview == true\n"
                             "expect name:AtSide.inview == false\n"
                             "expect name:High.inview == true\n"
                             "expect name:Above.inview == false\n"
                             "expect name:Far.inview == false\n"
                             "load dark\nframes 1\n"
                             "expect name:Ahead.inview == false\n",
                             "t.play", def, out, err),
              0)
        << err.str() << out.str();
}

TEST_F(ConsoleRun, BootHandsOverToTheFarmAfterATenthOfASecond) {
    // After a single frame boot must still be there; until then allows up to a second, so the
    // exact delay is not pinned down. An int saved as level leaves the float of that name unset,
    // which reads as none, and counting a tag that nothing carries gives 0 and no error.
    EXPECT_EQ(run("clearsave\n"
                  "load boot\n"
                  "frames 1\n"
                  "expect scene == \"boot\"\n"
                  "until scene == \"fruit\" within 1\n"
                  "expect name:Money.text == \"0\"\n"
                  "saveint level 3\n"
                  "expect save.int.level == 3\n"
                  "expect save.float.level == none\n"
                  "expect tagcount:nothing == 0\n"),
              0)
        << err.str() << out.str();
}

// `timescale` holds the game's clock as the inspector's slider does, up to its top, until
// `enter` starts a game afresh at 1.
TEST_F(ConsoleRun, TimeScaleHoldsUntilAGameIsEntered) {
    // At scale 0 the 30 frames pass without moving the game's clock, so the handover to fruit
    // cannot come. The scale is put back to 0 just before the second enter, so the 1 read after it
    // can only come from entering.
    EXPECT_EQ(run("enter boot\n"
                  "timescale 0\n"
                  "frames 30\n"
                  "expect scene == \"boot\"\n"
                  "timescale 4\n"
                  "expect timescale == 4\n"
                  "timescale 0\n"
                  "enter boot\n"
                  "expect timescale == 1\n"
                  "until scene == \"fruit\" within 1\n"),
              0)
        << err.str() << out.str();
}

// A scene loaded now replaces one a `load` asked for before: the one asked for does not
// take over as the next frame ends, after `enter` nor after a shell line's own `load`
// (carried out as its line ends, as a run's last load is).
TEST_F(ConsoleRun, LoadNowDropsALoadAskedBefore) {
    // Were the earlier request kept, fruit would take over at the end of the one frame and the
    // expect would fail.
    EXPECT_EQ(run("load fruit\nenter boot\nframes 1\nexpect scene == \"boot\"\n"), 0)
        << err.str() << out.str();
    test::EngineFixture f(shell::registerShellScripts);
    f.load("boot");
    ConsoleShell shell(f.engine());
    // Both loads name boot, so the scene's name could not show a second one. The count is read
    // after the first load: the shell's line adds one, and a request left pending would add
    // another in the frame that follows.
    const std::uint64_t installed = f.engine().scenesInstalled();
    EXPECT_EQ(shell.run("load boot").code, 0);
    f.frames(1);
    EXPECT_EQ(f.engine().scenesInstalled(), installed + 1) << "loaded once";
}

TEST_F(ConsoleRun, FailedExpectPrintsALineAndExitsOne) {
    // The expression is reported as typed, with both spaces after ==, but without the spaces
    // before it or the trailing comment. The whole output is compared, so the expect after it must
    // add nothing.
    EXPECT_EQ(run("load boot\nframes 1\nexpect   scene ==  \"fruit\"  # as written\nexpect "
                  "timescale == 1\n"),
              1);
    EXPECT_EQ(out.str(),
              "{\"expect\":\"scene ==  "
              "\\\"fruit\\\"\",\"line\":3,\"left\":\"boot\",\"right\":\"fruit\"}\n");
}

// A reference that finds nothing is an error at once in expect, giving 2. In until it counts as
// not yet true, since the object may still appear, so the wait runs out and gives 1 as for any
// condition that was never met.
TEST_F(ConsoleRun, MissingRefIsAnErrorInExpectButFalseInUntil) {
    EXPECT_EQ(run("load boot\nframes 1\nexpect tag:Player.x == 0\n"), 2);
    EXPECT_NE(err.str().find("t.play:3: tag:Player finds nothing"), std::string::npos) << err.str();
    EXPECT_EQ(run("load boot\nuntil tag:Player.x == 0 within 0.5\n"), 1);
    EXPECT_NE(out.str().find("\"until\""), std::string::npos);
}

TEST_F(ConsoleRun, BadSceneOrButtonIsExitTwoWithTheLine) {
    // A failed load is told at its own line, also when it is the last one.
    const struct {
        const char* text;
        const char* line;
    } loads[] = {{"load nowhere\nframes 1\n", "t.play:1: "},
                 {"load boot\nframes 1\nload nowhere\n", "t.play:3: "}};
    for (const auto& c : loads) {
        EXPECT_EQ(run(c.text), 2) << c.text;
        EXPECT_NE(err.str().find(c.line), std::string::npos) << err.str();
        EXPECT_NE(err.str().find("no such scene \"nowhere\""), std::string::npos) << err.str();
    }
    // A missing button is an error and not a failed expectation, so the code is 2 and the message
    // goes to err.
    EXPECT_EQ(run("load boot\nframes 1\npress begin\n"), 2);
    EXPECT_NE(err.str().find("no shown button is bound to \"begin\""), std::string::npos)
        << err.str();
}

// A scenario that is not a regular file is refused without waiting on it or reading it
// whole (a FIFO with no writer, /dev/zero, a folder), as is one past the size bound.
TEST_F(ConsoleRun, ScenarioThatIsNoRegularFileOrTooLargeIsExitTwo) {
    namespace fs = std::filesystem;
    // Nothing ever writes to this FIFO, so a plain blocking open for reading would hang the test.
    const fs::path fifo = data.path() / "fifo.play";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path huge = data.path() / "huge.play";
    std::ofstream(huge).close();
    // Growing the file needs it to exist, hence the empty one made first. Its size is one byte
    // past the bound, and no content has to be written.
    fs::resize_file(huge, kMaxScenarioBytes + 1);
    const std::pair<fs::path, std::string> cases[] = {
        {"/dev/zero", "/dev/zero: not a regular file (a character device)"},
        {data.path(), data.path().string() + ": not a regular file (a folder)"},
        {fifo, fifo.string() + ": not a regular file (a FIFO)"},
        {data.path() / "none.play", (data.path() / "none.play").string() + ": cannot open"},
        {huge, huge.string() + ": file larger than " + std::to_string(kMaxScenarioBytes)},
    };
    for (const auto& [file, error] : cases) {
        err.str("");
        ConsoleDef def{PA_TEST_DATA_DIR "/scenes", data.path(), 1};
        EXPECT_EQ(runConsoleFile(registry, file, def, out, err), 2) << file;
        // Searching backwards from position 0 can match only at the very start, so the message
        // must begin with the path.
        EXPECT_EQ(err.str().rfind(error, 0), 0u) << err.str();
    }
}

TEST_F(ConsoleRun, SaveKeyThatIsNotUtf8IsDumpedAsAReplacementCharacter) {
    {
        std::vector<std::string> warnings;
        // The key is stored directly because the parser refuses a script line that holds this
        // byte. The run below uses the same data folder and so reads the key back.
        SaveStore::open(data.path(), warnings)->setInt("bad\xff", 5);
    }
    EXPECT_EQ(run("load boot\nframes 1\ndump\n"), 0) << err.str();
    auto j = nlohmann::json::parse(out.str());
    // The byte \xff never occurs in UTF-8, so JSON cannot carry it; it comes out as EF BF BD, the
    // encoding of U+FFFD, and the value stays as it was.
    EXPECT_EQ(j["dump"]["save"]["bad\xef\xbf\xbd"], 5) << out.str();
}

TEST_F(ConsoleRun, DumpIsOneJsonLine) {
    EXPECT_EQ(run("load boot\nframes 2\ndump name:Title\n"), 0) << err.str();
    // Parsing the whole output also proves there is just one line of JSON, since anything but
    // white space after the first value makes parse throw.
    auto j = nlohmann::json::parse(out.str());
    EXPECT_EQ(j["dump"]["scene"], "boot");
    // The reference gives only the object's own name, but the dump shows where it hangs: parent
    // and child joined by a slash.
    EXPECT_EQ(j["dump"]["objects"][0]["path"], "Canvas/Title");
    EXPECT_EQ(j["dump"]["objects"][0]["text"], "Pocket Arcade");
}

}  // namespace
}  // namespace pa
