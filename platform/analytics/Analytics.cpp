#include "platform/analytics/Analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>

#include "platform/core/Error.h"
#include "platform/core/ReadFile.h"

namespace pa {

namespace {

std::string utcNow() {
    const auto now =
        std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis = (now.time_since_epoch() % std::chrono::seconds(1)).count();
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + length, sizeof text - length, ".%03dZ", static_cast<int>(millis));
    return text;
}

nlohmann::ordered_json scoreJson(float score) {
    if (!std::isfinite(score)) return nullptr;
    if (score == std::trunc(score) && std::fabs(score) < 1e15f) {
        return static_cast<std::int64_t>(score);
    }
    // Widening 0.1f gives 0.100000001490116...; go through the float's shortest decimal so
    // the log reads 0.1 and still parses back to the same float.
    // (The fewest significant digits that read back as the same float; the browser's C++
    // library has no floating-point to_chars.)
    char digits[32];
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(digits, sizeof digits, "%.*g", precision, static_cast<double>(score));
        if (std::strtof(digits, nullptr) == score) break;
    }
    return std::strtod(digits, nullptr);
}

}  // namespace

std::string toJsonLine(const AnalyticsEvent& event) {
    nlohmann::ordered_json line;
    line["time"] = event.time;
    line["scene"] = event.scene;
    line["kind"] = event.kind;
    if (event.kind == "levelFinished") {
        line["completed"] = event.completed;
        line["score"] = scoreJson(event.score);
    } else {
        line["text"] = event.text ? nlohmann::ordered_json(*event.text) : nullptr;
    }
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

Analytics::Analytics(std::filesystem::path file) : file_(std::move(file)) {
    if (file_.empty()) return;
    // O_NONBLOCK: a FIFO in its place would otherwise hold the start until a reader came.
    fd_ = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY,
                 0644);
    const int openError = errno;
    struct stat st {};
    const bool known = fd_ >= 0 ? ::fstat(fd_, &st) == 0 : ::stat(file_.c_str(), &st) == 0;
    if (known && !S_ISREG(st.st_mode)) {
        // Only a regular file is the log; a device or a pipe is not written to.
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        failureTold_ = true;
        problem_ = "analytics log " + file_.string() + " is not a regular file (" +
                   fileKindName(st.st_mode) + "); events are kept in memory only";
        return;
    }
    if (fd_ < 0) {
        failureTold_ = true;
        problem_ = "cannot open analytics log " + file_.string() + ": " + std::strerror(openError) +
                   "; events are kept in memory only";
        return;
    }
    // A regular file: writes block as usual.
    ::fcntl(fd_, F_SETFL, O_APPEND);
}

Analytics::~Analytics() {
    if (fd_ >= 0) ::close(fd_);
}

void Analytics::levelStarted(std::string_view scene, std::optional<std::string> text) {
    send({"levelStarted", std::string(scene), utcNow(), std::move(text), false, 0.0f});
}

void Analytics::levelFinished(std::string_view scene, bool completed, float score) {
    send({"levelFinished", std::string(scene), utcNow(), std::nullopt, completed, score});
}

void Analytics::send(AnalyticsEvent event) {
    events_.push_back(std::move(event));
#ifdef __EMSCRIPTEN__
    // In the browser the page's console shows each event as it is sent.
    std::printf("analytics: %s\n", toJsonLine(events_.back()).c_str());
#endif
    if (fd_ < 0) return;
    // After a line cut short, start on a fresh line, so the damage stays one broken line.
    const std::string line = (lineCut_ ? "\n" : "") + toJsonLine(events_.back()) + "\n";
    // O_APPEND puts each write at the end even with other writers; loop for short writes.
    std::size_t written = 0;
    while (written < line.size()) {
        const ssize_t n = ::write(fd_, line.data() + written, line.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            lineCut_ = written > 0 || lineCut_;
            if (!failureTold_) {
                failureTold_ = true;
                problem_ = "cannot write analytics log " + file_.string() + ": " +
                           (n < 0 ? std::strerror(errno) : "nothing written") +
                           "; events are kept in memory until it can";
            }
            return;
        }
        written += static_cast<std::size_t>(n);
    }
    lineCut_ = false;
}

std::string Analytics::takeProblem() {
    std::string problem;
    problem.swap(problem_);
    return problem;
}

}  // namespace pa
