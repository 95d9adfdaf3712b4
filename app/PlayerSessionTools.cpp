// The player's tools for authors and testers: recording the session as a replay, saving
// it from the menu, and reloading the running scene when its files change.
#include "app/PlayerSession.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <iostream>
#include <stdexcept>

#include "app/ReplaceFile.h"
#include "platform/core/Error.h"
#include "platform/core/TimeStamp.h"
#include "platform/engine/Engine.h"

namespace app {

namespace {

#ifdef __EMSCRIPTEN__
// The page hands `text` to the browser as a download named `name`.
// clang-format off
EM_JS(void, offerDownload, (const char* text, const char* name), {
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([UTF8ToString(text)], {type: 'text/plain'}));
    link.download = UTF8ToString(name);
    link.click();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
});
// clang-format on
#endif

// replay-YYYYMMDD-HHMMSS.play, in local time.
std::string replayFileName() {
    return "replay-" + pa::localTimeStamp() + ".play";
}

}  // namespace

void PlayerSession::record(std::uint64_t seed, const std::optional<std::filesystem::path>& file) {
    if (file) {
        // A recording goes over a regular file or a new one (a link to one is written
        // through); a folder, a device or a pipe is refused rather than replaced.
        if (std::string what = notRegularFile(file->string()); !what.empty())
            throw std::runtime_error(file->string() + " is " + what + ", not a regular file");
        recordFile_.open(*file, std::ios::binary | std::ios::trunc);
        if (!recordFile_) throw std::runtime_error(file->string() + ": cannot write the recording");
        recordPath_ = *file;
        recorder_.setSink(&recordFile_);
    }
    recorder_.begin(seed, engine_);
    recording_ = true;
    router_.setRecorder(&recorder_);
}

void PlayerSession::watchScenes() {
    watcher_ = std::make_unique<SceneWatcher>(engine_.loader().scenesDir());
}

std::string PlayerSession::replay() const {
    return recorder_.text() + pa::ConsoleRecorder::closing(engine_);
}

void PlayerSession::tellRecordFileLost() {
    // A full disk or a lost file: the memory copy goes on, and the banner says the file stopped.
    if (!recordFile_.is_open() || recordFile_.good() || recordFileLost_) return;
    recordFileLost_ = true;
    report(recordPath_.string() + ": cannot write the recording; \"Save replay\" still has it");
}

void PlayerSession::reloadIfEdited(float realSeconds) {
    if (!engine_.hasScene()) return;
    // The game went on to another scene (a level's next): watch that one from now.
    if (watcher_->scene() != engine_.sceneName()) {
        watcher_->watch(engine_.sceneName());
        return;
    }
    if (!watcher_->changed(realSeconds)) return;
    const std::string name = engine_.sceneName();
    try {
        engine_.loadSceneNow(name);
    } catch (const pa::EngineError& e) {
        if (!reloadError_.empty()) banner_.remove(reloadError_);
        reloadError_ = e.what();
        report(reloadError_);
        return;
    }
    if (!reloadError_.empty()) banner_.remove(reloadError_);
    reloadError_.clear();
    for (const std::string& w : engine_.loadWarnings())
        std::cerr << "pocket-arcade: warning: " << w << "\n";
    std::cerr << "pocket-arcade: " << name << " reloaded\n";
    // Its parts may be others now.
    watcher_->watch(name);
}

void PlayerSession::saveReplay() {
    const std::string text = replay();
#ifdef __EMSCRIPTEN__
    offerDownload(text.c_str(), replayFileName().c_str());
    banner_.add("Replay saved as a download");
#else
    const std::filesystem::path folder = engine_.dataDir() / "replays";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Two saves in one second get names of their own: replay-...-2.play, -3, ...
    std::filesystem::path file = folder / replayFileName();
    for (int n = 2; std::filesystem::exists(file, ec) && n < 1000; ++n)
        file = folder / (file.stem().string().substr(0, 22) + "-" + std::to_string(n) + ".play");
    if (std::string problem = replaceFile(file.string(), text); !problem.empty()) {
        report(file.string() + ": cannot save the replay: " + problem);
        return;
    }
    std::cerr << "pocket-arcade: replay saved to " << file.string() << "\n";
    banner_.add("Replay saved to " + file.string());
#endif
}

}  // namespace app
