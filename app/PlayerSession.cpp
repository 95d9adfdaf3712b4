/*
 * Runs the game in its window: a step handles the waiting events, sets the sound, advances the
 * engine by at most one frame, then draws and acts on the menu's choice. Scene changes are noticed
 * by the engine's install counter, whether a load or the game itself caused them. While a
 * recording is on, loads, ticks and inspector lines go to the recorder in the order they reach the
 * engine. Screenshots use the same engine and drawing, but with fixed frame lengths and no event
 * loop.
 */
#include "app/PlayerSession.h"

#include <imgui.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <iostream>
#include <stdexcept>

#include "platform/analytics/Analytics.h"
#include "platform/audio/SoundBoard.h"
#include "platform/core/Error.h"
#include "platform/engine/Engine.h"
#include "platform/save/SaveStore.h"
#include "shell/LevelFlow.h"

namespace app {

namespace {

// Also the length of a single inspector step, so stepping does not depend on how long the user
// waited.
constexpr float kScreenshotFrameSeconds = 1.0f / 60.0f;
// A longer real frame (a stall, a window drag, time in the menu) counts as this much.
constexpr float kMaxRealFrame = 0.25f;
constexpr float kPacedFrame = 1.0f / 60.0f;

}  // namespace

PlayerSession::PlayerSession(pa::Engine& engine, GlWindow& window, bool sound)
    : engine_(engine),
      window_(window),
      settings_(engine.dataDir()),
      hint_(settings_),
      imgui_(window),
      router_(engine),
      inspector_(engine) {
    if (std::string problem = settings_.takeProblem(); !problem.empty())
        std::cerr << "pocket-arcade: warning: " << problem << "\n";
    // Without sound, neither a mixer nor a vibrator is attached to the engine.
    if (!sound) return;
#ifdef __EMSCRIPTEN__
    canVibrate_ = emscripten_run_script_int("navigator.vibrate ? 1 : 0") != 0;
    if (canVibrate_) engine_.sounds().attachVibrator(this);
#endif
    audio_ = std::make_unique<AudioDevice>();
    if (!audio_->open())
        std::cerr << "pocket-arcade: " << audio_->error() << "; playing silently\n";
    engine_.sounds().attach(&audio_->mixer());
}

PlayerSession::~PlayerSession() {
    // The engine's sound board would otherwise keep pointers to the mixer and to this session
    // after both are gone.
    engine_.sounds().attach(nullptr);
    engine_.sounds().attachVibrator(nullptr);
}

void PlayerSession::setMuted(bool muted) {
    settings_.setMuted(muted);
    if (std::string problem = settings_.takeProblem(); !problem.empty()) report(problem);
}

void PlayerSession::setVibration(bool on) {
    settings_.setVibration(on);
    if (std::string problem = settings_.takeProblem(); !problem.empty()) report(problem);
}

void PlayerSession::vibrate(float seconds) {
    if (paused() || minimized_ || !vibration()) return;
#ifdef __EMSCRIPTEN__
    // Whole milliseconds, rounded to the nearest: 0.05 s becomes 50.
    const std::string call = "if (Module.vibrate) Module.vibrate(" +
                             std::to_string(static_cast<int>(seconds * 1000.0f + 0.5f)) + ");";
    emscripten_run_script(call.c_str());
#else
    (void)seconds;
#endif
}

bool PlayerSession::onFarm() const {
    return engine_.hasScene() && engine_.sceneName() == kFarmScene;
}

void PlayerSession::tellPlaying() {
#ifdef __EMSCRIPTEN__
    const bool playing =
        !paused() && !minimized_ && engine_.hasScene() && engine_.timeScale() > 0.0f;
    // The page is told of changes only, so calling this after each drawn step costs no script run
    // while the state stays the same.
    if (playing == toldPlaying_) return;
    toldPlaying_ = playing;
    emscripten_run_script(playing ? "if (Module.setPlaying) Module.setPlaying(true);"
                                  : "if (Module.setPlaying) Module.setPlaying(false);");
#endif
}

// A failed load returns before recorder_.enter, so the recording names only scenes that did load.
bool PlayerSession::load(const std::string& name) {
    try {
        engine_.loadSceneNow(name);
    } catch (const pa::EngineError& e) {
        report(e.what());
        return false;
    }
    for (const std::string& w : engine_.loadWarnings())
        std::cerr << "pocket-arcade: warning: " << w << "\n";
    noticeScene();
    if (recording_) recorder_.enter(name);
    return true;
}

bool PlayerSession::enter(const std::string& name) {
    const float before = engine_.timeScale();
    // Set before the load, so that it cannot overwrite a time scale the new scene chooses as it
    // starts. A failed load puts the old value back, so a game that stood at 0 still stands.
    engine_.setTimeScale(1.0f);
    if (load(name)) return true;
    engine_.setTimeScale(before);
    return false;
}

int PlayerSession::runWindow(const std::string& firstScene) {
    // With nothing to play, the menu offers the games.
    if (!load(firstScene) && !engine_.hasScene()) menu_.open();
    // A save store that had to be salvaged is told on screen, not only on stderr.
    if (std::string notice = engine_.saveStore().takeNotice(); !notice.empty()) banner_.add(notice);
#ifdef __EMSCRIPTEN__
    // The browser owns the loop: one step per animation frame, none while the tab is
    // hidden. The call does not return, and this session lives on with the page.
    lastCounter_ = SDL_GetPerformanceCounter();
    // The 0 leaves the pace to the browser's animation frames, and the final 1 unwinds the stack
    // instead of returning, so the loop further down runs on the desktop alone.
    emscripten_set_main_loop_arg(
        [](void* session) {
            auto* self = static_cast<PlayerSession*>(session);
            const Uint64 now = SDL_GetPerformanceCounter();
            self->step(static_cast<float>(now - self->lastCounter_) /
                       static_cast<float>(SDL_GetPerformanceFrequency()));
            self->lastCounter_ = now;
        },
        this, 0, 1);
#endif
    Uint64 last = SDL_GetPerformanceCounter();
    while (running_) {
        const Uint64 now = SDL_GetPerformanceCounter();
        // The counters are subtracted as integers before the cast: a float keeps about 24 bits and
        // would lose a small difference between two large counts.
        const float dt =
            static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency());
        last = now;
        step(dt);
        if (minimized_) {
            // The null event leaves whatever arrives in the queue for the next step to poll. A
            // minimized window thus wakes at once for an event, and otherwise about ten times a
            // second.
            SDL_WaitEventTimeout(nullptr, 100);
        } else if (!window_.vsync()) {
            // Without vsync, hold to about 60 frames a second rather than spin.
            const float spent = static_cast<float>(SDL_GetPerformanceCounter() - now) /
                                static_cast<float>(SDL_GetPerformanceFrequency());
            // A frame that took 6 ms waits 10 ms: the remaining 10.67 is cut to whole
            // milliseconds.
            if (spent < kPacedFrame)
                SDL_Delay(static_cast<Uint32>((kPacedFrame - spent) * 1000.0f));
        }
    }
    // A recording that reached its end closes with the state the session ended in.
    if (!recordFile_.is_open()) return 0;
    recordFile_ << pa::ConsoleRecorder::closing(engine_) << std::flush;
    recordFile_.close();
    // The flag remembers a loss during play, and the stream's state covers the closing write just
    // made.
    if (!recordFileLost_ && recordFile_) return 0;
    std::cerr << "pocket-arcade: " << recordPath_.string() << ": the recording is incomplete\n";
    return 2;
}

// Returns 0 for a picture without trouble, 1 when it was written but the game reported errors on
// the way, and 2 when it could not be made.
int PlayerSession::runScreenshot(const std::string& file, int frames) {
    bool failed = false;
    for (int i = 0; i < frames; ++i) {
        engine_.frame(kScreenshotFrameSeconds);
        // takeErrors stands first so that || cannot skip it once an earlier frame has failed.
        failed = takeErrors() || failed;
        noticeScene();
        hint_.animate(kScreenshotFrameSeconds);
    }
    try {
        writePng(file, capture());
    } catch (const std::runtime_error& e) {
        std::cerr << "pocket-arcade: " << e.what() << "\n";
        return 2;
    }
    return failed ? 1 : 0;
}

// An event passes a row of takers, and the first to claim it returns: the window, Escape, F1, the
// inspector, M, the open menu, the menu button, the banner, and last the game. Dear ImGui sees
// each one before that, because the menu and inspector depend on it.
void PlayerSession::handle(const SDL_Event& e) {
    imgui_.processEvent(e);
    if (e.type == SDL_FINGERDOWN) touched_ = true;
    if (e.type == SDL_QUIT) {
        running_ = false;
        return;
    }
    if (e.type == SDL_WINDOWEVENT) {
        switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
            // A browser tab left for another.
            case SDL_WINDOWEVENT_HIDDEN:
                pause();
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                minimized_ = true;
                pause();
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
                minimized_ = false;
                break;
            default:
                break;
        }
        return;
    }
    if (e.type == SDL_KEYDOWN && !e.key.repeat &&
        (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) {
        // Tested above the inspector's filter, so Escape works even while the inspector holds the
        // keyboard.
        if (paused())
            resume();
        else
            pause();
        return;
    }
    if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F1 &&
        inspectorAllowed_) {
        inspector_.toggle();
        return;
    }
    // Typing into the inspector, or pointing at it, is not the game's.
    if (inspector_.isOpen()) {
        const ImGuiIO& io = ImGui::GetIO();
        const bool keyEvent =
            e.type == SDL_KEYDOWN || e.type == SDL_KEYUP || e.type == SDL_TEXTINPUT;
        const bool pointerEvent =
            e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEWHEEL;
        if ((keyEvent && io.WantCaptureKeyboard) || (pointerEvent && io.WantCaptureMouse)) return;
    }
    // Below the inspector's filter, so an "m" typed there does not mute, but above the paused
    // check, so the key works in the menu too.
    if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_m) {
        setMuted(!muted());
        return;
    }
    // While the menu is open, input is the menu's (Dear ImGui's) alone.
    if (paused()) return;
    router_.setWindowSize(window_.points());
    if (auto p = router_.pressPoint(e)) {
        // Presses on the menu button or the banner return before hint_.input(), so they neither
        // reach the game nor end the hint.
        if (menu_.hitsButton(*p, window_.points(), onFarm())) {
            pause();
            return;
        }
        if (banner_.contains(*p)) return;
        hint_.input();
    }
    if (e.type == SDL_KEYDOWN && !e.key.repeat) hint_.input();
    router_.handle(e);
}

void PlayerSession::step(float realSeconds) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        handle(e);
    if (audio_) {
        // Before the frame, so that what it plays is dropped when nobody should hear it.
        audio_->mixer().setSilenced(paused() || minimized_ || muted());
        audio_->mixer().collect();
    }
    // Events and sound are dealt with before this return: the restoring event must still be seen,
    // and the mixer silenced.
    if (minimized_) return;
    if (watcher_) reloadIfEdited(realSeconds);
    // Under the menu no frame runs, but the picture is still drawn. With the inspector holding
    // frames, one fixed step runs when asked for; takeStep is not called while paused, so the menu
    // does not use up a step.
    if (!paused() && !inspector_.holdsFrames())
        runFrame(realSeconds);
    else if (!paused() && inspector_.takeStep())
        runFrame(kScreenshotFrameSeconds);
    drawFrame();
    window_.swap();
    tellPlaying();
}

void PlayerSession::runFrame(float realSeconds) {
    // A line run since the last drawing (from a test, a script of the session) changed the
    // game before this frame, and goes in the recording before its tick.
    recordInspectorLines();
    // The inspector's `frames N` holds the stick the keys set, as a replay of it does.
    if (std::optional<pa::Vec2> axes = router_.applyArrowKeys()) inspector_.setStick(*axes);
    // The recorder gets the same clamped length as the engine, so a replay advances by what was
    // played: a 2 s stall is 0.25 s in both.
    const float frameSeconds = std::clamp(realSeconds, 0.0f, kMaxRealFrame);
    if (recording_) recorder_.tick(frameSeconds);
    tellRecordFileLost();
    engine_.frame(frameSeconds);
    takeErrors();
    noticeScene();
    hint_.animate(frameSeconds);
}

Image PlayerSession::capture() {
    drawFrame();
    // Read before any swap, after which the back buffer's contents are undefined.
    return readFramebuffer(window_.pixelWidth(), window_.pixelHeight());
}

void PlayerSession::report(const std::string& message) {
    // An error that repeats every frame is told once, not sixty times a second.
    if (!banner_.empty() && banner_.messages().back() == message) return;
    std::cerr << "pocket-arcade: " << message << "\n";
    banner_.add(message);
}

bool PlayerSession::takeErrors() {
    // Told once, and the game goes on.
    if (std::string problem = engine_.analytics().takeProblem(); !problem.empty()) report(problem);
    std::vector<std::string> errors = engine_.takeErrors();
    for (const std::string& e : errors)
        report(e);
    return !errors.empty();
}

void PlayerSession::pause() {
    // Once the menu is open, handle() no longer passes releases to the router, so a key or finger
    // held now would stay held.
    router_.releaseAll();
    menu_.open();
}

void PlayerSession::resume() {
    menu_.close();
}

void PlayerSession::drawFrame() {
    imgui_.newFrame();
    const pa::Vec2 points = window_.points();
    renderer_.draw(engine_.hasScene() ? &engine_.scene() : nullptr, points, window_.pixelWidth(),
                   window_.pixelHeight(), imgui_.fonts(), router_.focusedButton(), &hint_);
    menu_.drawButton(*ImGui::GetForegroundDrawList(), points, onFarm());
    MenuState state;
    state.sceneName = engine_.sceneName();
    state.muted = muted();
    state.keyHints = !touched_;
    state.offerVibration = canVibrate_;
    state.vibrationOff = !vibration();
    // The choice is kept until the ImGui frame has ended, because acting on it may replace the
    // scene being drawn. The inspector's lines are recorded before that, as they ran in the old
    // scene.
    MenuChoice choice = menu_.draw(points, state);
    banner_.draw(points);
    inspector_.draw(points);
    imgui_.render();
    recordInspectorLines();
    act(choice);
}

void PlayerSession::recordInspectorLines() {
    // What the inspector changed is in the recording as the console lines it ran.
    for (const std::string& line : inspector_.takeLinesRun())
        if (recording_) recorder_.command(line);
}

void PlayerSession::noticeScene() {
    // Compares the install count, not the name, so a restart of the same scene counts as a new
    // play, while repeated calls for one install do nothing.
    if (!engine_.hasScene() || engine_.scenesInstalled() == scenesSeen_) return;
    scenesSeen_ = engine_.scenesInstalled();
    hint_.sceneInstalled(engine_.scene());
    if (std::string problem = settings_.takeProblem(); !problem.empty()) report(problem);
}

void PlayerSession::act(const MenuChoice& choice) {
    switch (choice.action) {
        case MenuChoice::Action::None:
            break;
        case MenuChoice::Action::Resume:
            resume();
            break;
        case MenuChoice::Action::Restart:
            // The menu closes only after a successful load; otherwise it stays open for another
            // choice.
            if (enter(engine_.sceneName())) resume();
            break;
        case MenuChoice::Action::Enter:
            if (choice.game &&
                enter(entryScene(*choice.game, shell::readLevel(engine_), menuRandom_)))
                resume();
            break;
        case MenuChoice::Action::ToggleSound:
            setMuted(!muted());
            break;
        case MenuChoice::Action::ToggleVibration:
            setVibration(!vibration());
            break;
        case MenuChoice::Action::SaveReplay:
            saveReplay();
            break;
        case MenuChoice::Action::Quit:
#ifdef __EMSCRIPTEN__
            // A web page has no window of its own to close, so quitting goes to the farm scene
            // instead.
            if (enter(kFarmScene)) resume();
#else
            running_ = false;
#endif
            break;
    }
}

}  // namespace app
