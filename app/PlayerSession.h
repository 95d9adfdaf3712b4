// One run of the desktop player on a window: the frame loop, input routing, the game
// menu (which pauses the loop), the error banner and the sound. Pausing stops the frame
// loop (no engine frame runs), leaves the game's own time scale alone and silences the
// sound, as muting does (the menu's switch or the `m` key, kept across launches). In the
// browser the session also plays the sound cues' vibrations (unless the menu's vibration
// switch is off or the game is paused), tells the page while a level runs (so the screen
// stays on), and the menu's "Quit" goes back to the farm: a page has no program to end.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "app/AudioDevice.h"
#include "app/FirstPlayHint.h"
#include "app/FrameRenderer.h"
#include "app/GlWindow.h"
#include "app/ImGuiLayer.h"
#include "app/PlayerSettings.h"
#include "app/SceneWatcher.h"
#include "app/Screenshot.h"
#include "app/ui/GameMenu.h"
#include "app/ui/InputRouter.h"
#include "app/ui/Inspector.h"
#include "platform/audio/SoundBoard.h"
#include "platform/console/ConsoleRecorder.h"
#include "platform/core/Random.h"

namespace pa {
class Engine;
}

namespace app {

class PlayerSession : private pa::Vibrator {
public:
    // The window's context must be current; throws std::runtime_error if the renderer
    // cannot start. With `sound`, opens the audio device (a machine without one plays
    // silently); screenshots go without.
    PlayerSession(pa::Engine& engine, GlWindow& window, bool sound = true);
    ~PlayerSession() override;
    PlayerSession(const PlayerSession&) = delete;
    PlayerSession& operator=(const PlayerSession&) = delete;

    // Loads a scene now. A scene that fails to load shows its error and the running
    // scene stays.
    bool load(const std::string& name);
    // A game chosen in the menu (or the running one restarted from it): loaded at time
    // scale 1, as a fresh start would be, whatever the last level left. A scene that fails
    // to load leaves the running one and its time scale as they were.
    bool enter(const std::string& name);

    // Records the session from here on as a console scenario (kept in memory for the menu's
    // "Save replay"), starting from `seed`, the seed the engine was made with. With `file`,
    // each line is written there too as it happens; throws std::runtime_error when it
    // cannot be written.
    void record(std::uint64_t seed, const std::optional<std::filesystem::path>& file = {});
    // The recording so far with its closing `expect` lines.
    std::string replay() const;
    // Reloads the running scene whenever its file or a part it includes changes on disk
    // (the save store stays as it is). A file with an error leaves the running scene and
    // shows the error until a later change loads.
    void watchScenes();
    // Lets F1 open the inspector.
    void allowInspector(bool allowed) { inspectorAllowed_ = allowed; }
    Inspector& inspector() { return inspector_; }

    // Until the window closes or the menu quits; returns the exit code: 0, or 2 when
    // --record's file could not be written to its end.
    int runWindow(const std::string& firstScene);
    // Runs `frames` frames of 1/60 s of the loaded scene and writes the picture to `file`.
    // Exit code 0; 1 when an engine error hit a frame (the picture shows it); 2 when the
    // file could not be written.
    int runScreenshot(const std::string& file, int frames);

    // --- One step at a time (the loop above, and tests) --------------------------
    void handle(const SDL_Event& event);
    // Takes SDL's queued events, then one frame of `realSeconds` unless paused, then
    // draws and presents.
    void step(float realSeconds);
    // Draws the current state and reads it back.
    Image capture();

    bool paused() const { return menu_.isOpen(); }
    bool muted() const { return settings_.muted(); }
    void setMuted(bool muted);
    bool vibration() const { return settings_.vibration(); }
    void setVibration(bool on);
    // The sound output, or nullptr without one.
    AudioDevice* audio() { return audio_.get(); }
    bool running() const { return running_; }
    // What the last drawn frame showed.
    const SceneView& lastView() const { return renderer_.view(); }
    // Bytes the renderer holds on the GPU for what it draws.
    std::size_t renderBytes() const { return renderer_.gpuBytes(); }
    // Instances the last drawing sent to the GPU.
    std::size_t instancesSent() const { return renderer_.instancesSent(); }
    const ErrorBanner& banner() const { return banner_; }
    const GameMenu& menu() const { return menu_; }
    const FirstPlayHint& hint() const { return hint_; }

private:
    void report(const std::string& message);
    bool takeErrors();
    void pause();
    void resume();
    void drawFrame();
    void act(const MenuChoice& choice);
    void saveReplay();
    void reloadIfEdited(float realSeconds);
    void runFrame(float realSeconds);
    // Hands the inspector's lines run so far to the recording.
    void recordInspectorLines();
    // Tells once that --record's file could not take a line.
    void tellRecordFileLost();
    bool onFarm() const;
    void vibrate(float seconds) override;
    // Tells the page whether a level runs now (the browser only).
    void tellPlaying();
    // After anything that may have installed a scene: the new scene's first-play hint.
    void noticeScene();

    pa::Engine& engine_;
    GlWindow& window_;
    PlayerSettings settings_;
    FirstPlayHint hint_;
    // The engine's count of installed scenes when the hint last looked.
    std::uint64_t scenesSeen_ = 0;
    std::unique_ptr<AudioDevice> audio_;
    ImGuiLayer imgui_;
    FrameRenderer renderer_;
    InputRouter router_;
    GameMenu menu_;
    ErrorBanner banner_;
    pa::ConsoleRecorder recorder_;
    bool recording_ = false;
    std::ofstream recordFile_;
    std::filesystem::path recordPath_;
    bool recordFileLost_ = false;
    std::unique_ptr<SceneWatcher> watcher_;
    Inspector inspector_;
    bool inspectorAllowed_ = false;
    // The error the last reload showed, taken back when a later one loads.
    std::string reloadError_;
    bool running_ = true;
    bool minimized_ = false;
    // A finger has touched the screen: the menu names no keys.
    bool touched_ = false;
    // The device can vibrate (the browser says so); the menu then offers the switch.
    bool canVibrate_ = false;
    bool toldPlaying_ = false;
    // Picks a scene for a game entered from the menu where its pool decides.
    pa::Random menuRandom_{std::random_device{}()};
    // The browser's loop: when the last step began.
    Uint64 lastCounter_ = 0;
};

}  // namespace app
