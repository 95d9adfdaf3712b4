/*
 * Checks that an event recorder writes one JSON object per line to its log, keeps the same events
 * in memory, and carries on when the log cannot be opened. The fixture gives a test its own
 * temporary folder and deletes it afterwards, so the log read back holds only what that test
 * wrote. One test writes through two recorders in turn and then parses the file; the others look
 * at the events in memory and at the problem text.
 */
#include "platform/analytics/Analytics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>

#include "platform/core/Error.h"

namespace pa {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using ::testing::StartsWith;

class AnalyticsTest : public ::testing::Test {
protected:
    AnalyticsTest() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "pa-analytics-XXXXXX").string();
        // mkdtemp writes the real name over the six X's in place, so it needs a writable buffer,
        // and pattern names the new folder afterwards.
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        dir = pattern;
    }
    ~AnalyticsTest() override { std::filesystem::remove_all(dir); }

    std::vector<std::string> lines() const {
        std::ifstream in(dir / "analytics.jsonl");
        std::vector<std::string> all;
        for (std::string line; std::getline(in, line);)
            all.push_back(line);
        return all;
    }

    std::filesystem::path dir;
};

TEST_F(AnalyticsTest, EachEventIsOneJsonLineWithItsFieldsEscaped) {
    {
        Analytics analytics(dir / "analytics.jsonl");
        analytics.levelStarted("burger 1", "3");
        // A quote, a newline, a backslash and a control byte would each break the line or its JSON
        // if written raw.
        analytics.levelStarted("say \"hi\"\n\\ \x01", std::nullopt);
        analytics.levelFinished("burger 1", true, 12.0f);
        analytics.levelFinished("bad \xff utf8", false, 0.1f);
        ASSERT_THAT(analytics.events(), SizeIs(4));
        EXPECT_EQ(analytics.events()[1].scene, "say \"hi\"\n\\ \x01");
        EXPECT_EQ(analytics.events()[3].kind, "levelFinished");
    }
    // A second run appends to the same log.
    Analytics(dir / "analytics.jsonl").levelStarted("fruit", "10");

    const auto all = lines();
    ASSERT_THAT(all, SizeIs(5));
    const std::regex utcMillis(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    std::vector<nlohmann::json> parsed;
    for (const auto& line : all) {
        EXPECT_THAT(line, StartsWith("{\"time\":"));
        parsed.push_back(nlohmann::json::parse(line));
        EXPECT_TRUE(std::regex_match(parsed.back()["time"].get<std::string>(), utcMillis));
    }
    // The time cannot be known beforehand, so it is taken from the line itself; comparing whole
    // objects then catches an extra field as well as a missing one.
    EXPECT_EQ(parsed[0], nlohmann::json::parse(R"({"time":)" + parsed[0]["time"].dump() +
                                               R"(,"scene":"burger 1","kind":"levelStarted",)"
                                               R"("text":"3"})"));
    EXPECT_EQ(parsed[1]["scene"], "say \"hi\"\n\\ \x01");
    EXPECT_TRUE(parsed[1]["text"].is_null());
    EXPECT_EQ(parsed[2]["kind"], "levelFinished");
    EXPECT_EQ(parsed[2]["completed"], true);
    EXPECT_THAT(all[2], HasSubstr("\"score\":12}"));
    EXPECT_FALSE(parsed[2].contains("text"));
    EXPECT_EQ(parsed[3]["completed"], false);
    EXPECT_EQ(parsed[3]["score"].get<float>(), 0.1f);
    // Widened to a double, 0.1f would print as 0.10000000149011612, so the raw text is checked.
    EXPECT_THAT(all[3], HasSubstr("\"score\":0.1}"));
    EXPECT_EQ(parsed[3]["scene"], "bad \xEF\xBF\xBD utf8");
    EXPECT_EQ(parsed[4]["text"], "10");
}

TEST_F(AnalyticsTest, EmptyPathKeepsEventsInMemoryOnly) {
    Analytics analytics({});
    analytics.levelStarted("cake", std::nullopt);
    analytics.levelFinished("cake", true, 3.5f);
    ASSERT_THAT(analytics.events(), SizeIs(2));
    EXPECT_FALSE(analytics.events()[0].text.has_value());
    EXPECT_EQ(analytics.events()[1].score, 3.5f);
}

TEST_F(AnalyticsTest, UnwritableLogIsToldOnceAndTheGameGoesOn) {
    // A regular file in the middle of a path makes the open fail whatever the user's rights are.
    std::ofstream(dir / "plain-file") << "x";
    // With no reader, a FIFO would hold the start until one came.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    // A folder and a path through a file cannot be opened; devices and FIFOs are not logs.
    for (const auto& bad : {dir, dir / "plain-file" / "analytics.jsonl",
                            std::filesystem::path("/dev/full"), dir / "fifo"}) {
        SCOPED_TRACE(bad.string());
        Analytics analytics(bad);
        analytics.levelStarted("cake", "1");
        EXPECT_THAT(analytics.takeProblem(), HasSubstr(bad.string()));
        analytics.levelFinished("cake", true, 2.0f);
        // The second event cannot be logged either, but must raise no new message.
        EXPECT_THAT(analytics.takeProblem(), IsEmpty());
        EXPECT_THAT(analytics.events(), SizeIs(2));
    }
}

}  // namespace
}  // namespace pa
