#include "platform/console/ConsoleRecorder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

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

}  // namespace
}  // namespace pa
