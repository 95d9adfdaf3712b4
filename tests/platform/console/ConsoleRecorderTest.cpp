#include "platform/console/ConsoleRecorder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/support/EngineFixture.h"

namespace pa {
namespace {

// A console line longer than any frame's (typed into the inspector) is recorded whole, in
// memory and in the sink alike, so its replay runs the same line.
TEST(ConsoleRecorderTest, LongCommandLineIsRecordedWhole) {
    const std::string line = "set tag:Player.burgerPlayer.name \"" + std::string(900, 'a') + "\"";
    std::ostringstream sink;
    ConsoleRecorder recorder;
    recorder.setSink(&sink);
    recorder.command(line);
    recorder.tick(0.25f);
    EXPECT_EQ(recorder.text(), line + "\ntick 0.25\n");
    EXPECT_EQ(sink.str(), recorder.text());
}

// The arrow keys' axes are written when they differ from the stick a replay holds, which an
// inspector `stick` line sets too (a line in error sets nothing); a session recorded from a
// moment when the game runs at another time scale starts its replay at that scale.
TEST(ConsoleRecorderTest, StickAndTimeScaleAreTheReplaysOwn) {
    test::EngineFixture f;
    f.engine().setTimeScale(0.25f);
    ConsoleRecorder recorder;
    recorder.begin(3, f.engine());
    EXPECT_NE(recorder.text().find("\ntimescale 0.25\n"), std::string::npos) << recorder.text();
    const std::size_t head = recorder.text().size();
    recorder.stick({1.0f, 0.0f});
    recorder.command("stick 0 0");
    recorder.stick({1.0f, 0.0f});
    recorder.command("stick 0.5 nowhere");
    recorder.stick({1.0f, 0.0f});
    recorder.command("timescale 2");
    EXPECT_EQ(recorder.text().substr(head),
              "stick 1 0\nstick 0 0\nstick 1 0\nstick 0.5 nowhere\ntimescale 2\n");
}

}  // namespace
}  // namespace pa
