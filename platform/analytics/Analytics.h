// The publisher analytics events of the level-based games: "level started" (with the level
// number as text, or none) and "level finished" (completed flag and score). Each event is
// kept in memory for the console and appended as one JSON line to a log file:
//   {"time":"2026-12-22T20:15:00.123Z","scene":"burger 2","kind":"levelStarted","text":"3"}
//   {"time":"...","scene":"burger 2","kind":"levelFinished","completed":true,"score":12}
// Use from one thread, the game thread.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pa {

struct AnalyticsEvent {
    // "levelStarted" or "levelFinished".
    std::string kind;
    // The scene that was running when the event was sent.
    std::string scene;
    // UTC, ISO-8601 with milliseconds: "2026-12-22T20:15:00.123Z".
    std::string time;
    // levelStarted only; none when the game sent no text.
    std::optional<std::string> text;
    // levelFinished only: true for a win.
    bool completed = false;
    // levelFinished only.
    float score = 0;
};

// The event as one JSON object on one line, without the line break. Strings are escaped,
// invalid UTF-8 is replaced by U+FFFD; a score that is a whole number is written as an
// integer, others in their shortest exact decimal form, NaN and infinities as null.
std::string toJsonLine(const AnalyticsEvent& event);

class Analytics {
public:
    // Appends to `file`, creating it when missing (its folder must exist). An empty path
    // keeps events in memory only, and so does a file that cannot be opened (takeProblem()
    // says why).
    explicit Analytics(std::filesystem::path file);
    ~Analytics();
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    // Each call records the event, then writes its line straight to the file (no buffering
    // in the process, so a killed game keeps every event it sent). A failed write (a full
    // disk) never stops the game: the event stays in events(), later events are still tried,
    // and the first failure waits in takeProblem().
    void levelStarted(std::string_view scene, std::optional<std::string> text);
    void levelFinished(std::string_view scene, bool completed, float score);

    // This run's events, oldest first.
    const std::vector<AnalyticsEvent>& events() const { return events_; }
    const std::filesystem::path& file() const { return file_; }
    // The first write failure of the run, naming the file, once; "" otherwise.
    std::string takeProblem();

private:
    void send(AnalyticsEvent event);

    std::filesystem::path file_;
    int fd_ = -1;
    std::vector<AnalyticsEvent> events_;
    std::string problem_;
    bool failureTold_ = false;
    // The last write stopped part-way through its line.
    bool lineCut_ = false;
};

}  // namespace pa
