#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/GameIndex.h"
#include "app/PlayerSession.h"
#include "platform/console/Console.h"
#include "platform/console/Dump.h"
#include "platform/engine/Engine.h"
#include "tests/app/support/OffscreenWindow.h"
#include "tests/app/support/SdlEvents.h"
#include "tests/support/EngineFixture.h"

namespace app {
namespace {

using test::key;
using test::mouse;

struct Replayed {
    int code = -1;
    std::string out;
    std::string err;
    // The last dump the replay printed.
    nlohmann::json dump;
};

class RecordReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        window = test::tryOffscreenWindow();
        if (!window) GTEST_SKIP() << "no OpenGL context through SDL's offscreen driver";
        session = std::make_unique<PlayerSession>(f.engine(), *window, false);
        session->record(1);
    }

    // Frames of uneven real length, as a window's are.
    void play(int frames) {
        for (int i = 0; i < frames; ++i)
            session->step(1.0f / 60.0f + 0.003f * static_cast<float>(i % 3));
    }

    // A drag by the mouse from (x, y), `dx` points sideways, held for `frames`.
    void drag(int x, int y, int dx, int frames) {
        session->handle(mouse(SDL_MOUSEBUTTONDOWN, x, y));
        play(1);
        session->handle(mouse(SDL_MOUSEMOTION, x + dx / 2, y));
        play(1);
        session->handle(mouse(SDL_MOUSEMOTION, x + dx, y));
        play(frames);
        session->handle(mouse(SDL_MOUSEBUTTONUP, x + dx, y));
        play(1);
    }

    Replayed replay(const std::string& text, const std::filesystem::path& scenes) {
        pa::test::TempDir data;
        std::ostringstream out, err;
        pa::ConsoleDef def{scenes, data.path(), 7};
        Replayed r;
        r.code = pa::runConsoleText(f.registry(), text + "dump\n", "replay.play", def, out, err);
        r.out = out.str();
        r.err = err.str();
        std::istringstream lines(r.out);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("{\"dump\"", 0) == 0) r.dump = nlohmann::json::parse(line)["dump"];
        return r;
    }

    nlohmann::json dumpNow() { return pa::dumpGame(f.engine(), nullptr); }
    const std::filesystem::path& scenes() { return f.engine().loader().scenesDir(); }

    pa::test::EngineFixture f{registerAllScripts};
    std::unique_ptr<GlWindow> window;
    std::unique_ptr<PlayerSession> session;
};

// A run begun from the keyboard, steered by a drag and by the arrow keys, replays to the
// same objects, store and events, frame for frame.
TEST_F(RecordReplayTest, RunnerSessionReplaysToTheSameDump) {
    ASSERT_TRUE(session->enter("burger1"));
    play(5);
    session->handle(key(SDL_KEYDOWN, SDLK_RETURN));
    session->handle(key(SDL_KEYUP, SDLK_RETURN));
    play(30);
    drag(270, 700, 80, 40);
    session->handle(key(SDL_KEYDOWN, SDLK_LEFT));
    play(25);
    session->handle(key(SDL_KEYUP, SDLK_LEFT));
    play(60);

    Replayed r = replay(session->replay(), scenes());
    EXPECT_EQ(r.code, 0) << r.err << r.out;
    EXPECT_EQ(r.dump, dumpNow());
}

// The farm walked by a drag, through the pause menu and back, replays the same.
TEST_F(RecordReplayTest, FarmSessionReplaysToTheSameDump) {
    ASSERT_TRUE(session->enter("fruit"));
    play(10);
    drag(270, 600, -120, 90);
    SDL_Event escape = key(SDL_KEYDOWN, SDLK_ESCAPE);
    session->handle(escape);
    play(3);
    session->handle(escape);
    drag(270, 600, 0, 1);
    drag(300, 500, 0, 1);
    drag(270, 600, 60, 120);

    Replayed r = replay(session->replay(), scenes());
    EXPECT_EQ(r.code, 0) << r.err << r.out;
    EXPECT_EQ(r.dump, dumpNow());
}

// A replay on a game whose data changed ends somewhere else: its closing expects fail.
TEST_F(RecordReplayTest, ChangedGameFailsTheReplaysClosingExpects) {
    ASSERT_TRUE(session->enter("fruit"));
    play(5);
    drag(270, 600, 40, 30);

    pa::test::TempDir changed;
    for (const auto& entry : std::filesystem::directory_iterator(scenes())) {
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        std::string json = text.str();
        // A stiffer stick: the same drag steers less far.
        for (std::size_t at; (at = json.find("\"joystick\": {}")) != std::string::npos;)
            json.replace(at, 14, "\"joystick\": {\"radius\": 400}");
        std::ofstream(changed.path() / entry.path().filename()) << json;
    }
    Replayed r = replay(session->replay(), changed.path());
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.out.find("\"expect\":\"tag:Player.x =="), std::string::npos) << r.out;
}

// A replay that went another way where the player does not show it (another seed: the
// trees drop at other times) fails the closing count of a tag in play.
TEST_F(RecordReplayTest, DivergedSpawnsFailTheReplaysClosingTagCounts) {
    ASSERT_TRUE(session->enter("fruit"));
    play(900);
    std::string text = session->replay();
    const std::size_t seed = text.find("seed ");
    ASSERT_NE(seed, std::string::npos);
    text.insert(seed + 5, "9");
    Replayed r = replay(text, scenes());
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.out.find("\"expect\":\"tagcount:"), std::string::npos) << r.out;
}

// What the inspector changes goes through the console and into the recording as that line,
// so a session with edits replays too; a line in error changes nothing and is left out.
TEST_F(RecordReplayTest, InspectorLinesChangeTheGameAndReplay) {
    ASSERT_TRUE(session->enter("burger1"));
    play(3);
    EXPECT_EQ(session->inspector().run("teleport tag:Player 1.5 0 2").code, 0);
    EXPECT_EQ(session->inspector().run("set tag:Player.burgerPlayer.objectCount 3").code, 0);
    EXPECT_EQ(session->inspector().run("set tag:Player.nosuchscript.x 1").code, 2);
    pa::ConsoleShell::Result dump = session->inspector().run("dump tag:Player");
    EXPECT_NE(dump.output.find("\"objectCount\":3"), std::string::npos) << dump.output;
    play(20);

    const std::string text = session->replay();
    EXPECT_NE(text.find("\nteleport tag:Player 1.5 0 2\n"), std::string::npos);
    EXPECT_EQ(text.find("nosuchscript"), std::string::npos);
    Replayed r = replay(text, scenes());
    EXPECT_EQ(r.code, 0) << r.err << r.out;
    EXPECT_EQ(r.dump, dumpNow());
}

// The inspector's time scale is recorded as a `timescale` line once per change, its pause
// runs no frame and its step one frame of 1/60 s, a game entered from the menu starts at
// time scale 1 again: the replay keeps time with the session throughout.
TEST_F(RecordReplayTest, InspectorTimeScalePauseAndStepReplay) {
    auto begin = [&] {
        play(5);
        session->handle(key(SDL_KEYDOWN, SDLK_RETURN));
        session->handle(key(SDL_KEYUP, SDLK_RETURN));
    };
    ASSERT_TRUE(session->enter("burger1"));
    begin();
    session->inspector().toggle();
    session->inspector().setTimeScale(0.5f);
    play(20);
    // A drag that holds still, and one past the slider's top.
    session->inspector().setTimeScale(0.5f);
    session->inspector().setTimeScale(9.0f);
    EXPECT_EQ(f.engine().timeScale(), 4.0f);
    play(10);
    ASSERT_TRUE(session->enter("burger1"));
    EXPECT_EQ(f.engine().timeScale(), 1.0f);
    begin();
    session->handle(key(SDL_KEYDOWN, SDLK_LEFT));
    play(10);
    session->inspector().setPaused(true);
    play(5);
    session->inspector().askStep();
    play(3);
    session->inspector().setPaused(false);
    session->inspector().setTimeScale(1.5f);
    play(15);
    session->handle(key(SDL_KEYUP, SDLK_LEFT));
    play(10);

    const std::string text = session->replay();
    std::size_t halves = 0;
    for (std::size_t at = 0; (at = text.find("\ntimescale 0.5\n", at)) != std::string::npos; ++at)
        ++halves;
    EXPECT_EQ(halves, 1u) << text;
    EXPECT_NE(text.find("\ntimescale 4\n"), std::string::npos);
    Replayed r = replay(text, scenes());
    EXPECT_EQ(r.code, 0) << r.err << r.out;
    EXPECT_EQ(r.dump, dumpNow());
}

// The inspector's `frames N` holds the stick the arrow keys set, as its replay does, and an
// inspector `stick` line is the replay's stick until the keys move it again.
TEST_F(RecordReplayTest, InspectorFramesHoldTheStickTheReplayHolds) {
    ASSERT_TRUE(session->enter("burger1"));
    play(3);
    session->handle(key(SDL_KEYDOWN, SDLK_RETURN));
    session->handle(key(SDL_KEYUP, SDLK_RETURN));
    play(10);
    session->handle(key(SDL_KEYDOWN, SDLK_RIGHT));
    play(5);
    const float before = f.engine().findWithTag("Player")->position().x;
    EXPECT_EQ(session->inspector().run("frames 30").code, 0);
    EXPECT_NE(f.engine().findWithTag("Player")->position().x, before);
    play(5);
    EXPECT_EQ(session->inspector().run("stick -1 0").code, 0);
    EXPECT_EQ(session->inspector().run("frames 10").code, 0);
    // The right arrow, still held, takes the stick back.
    play(5);
    session->handle(key(SDL_KEYUP, SDLK_RIGHT));
    play(5);
    EXPECT_EQ(session->inspector().run("frames 10").code, 0);
    play(5);

    Replayed r = replay(session->replay(), scenes());
    EXPECT_EQ(r.code, 0) << r.err << r.out;
    EXPECT_EQ(r.dump, dumpNow());
}

// A --record file that stops taking lines (here: past the largest file this process may
// write) is told on the banner, and the run ends with exit code 2, not 0.
TEST_F(RecordReplayTest, RecordFileThatCannotBeWrittenIsToldAndFailsTheRun) {
    pa::test::TempDir out;
    const std::filesystem::path file = out.path() / "session.play";
    // One session at a time holds the window.
    session.reset();
    session = std::make_unique<PlayerSession>(f.engine(), *window, false);
    session->record(1, file);
    ASSERT_TRUE(session->enter("burger1"));
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit tiny = before;
    tiny.rlim_cur = 16;
    std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    play(3);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &before), 0);
    std::signal(SIGXFSZ, SIG_DFL);

    const auto& told = session->banner().messages();
    EXPECT_TRUE(std::any_of(told.begin(), told.end(), [&](const std::string& m) {
        return m.find(file.string() + ": cannot write the recording") != std::string::npos;
    }));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(session->runWindow("burger1"), 2);
}

}  // namespace
}  // namespace app
