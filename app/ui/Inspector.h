// The inspector of the desktop player (F1): the running scene's objects as a tree with a
// search, the chosen object's transform, components and script fields, the time scale,
// pause and single-frame step, and a line that runs console commands against the game.
//
// Every change it makes goes through the console (`set`, `teleport`, `timescale`, any typed
// line), so it means exactly what a scenario's line means, and the session can record it as
// that line. Its pause and step run no line: they decide which of the session's frames run.
#pragma once

#include <string>
#include <vector>

#include "platform/console/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace pa {
class Engine;
}

namespace app {

class Inspector {
public:
    explicit Inspector(pa::Engine& engine) : engine_(engine), shell_(engine) {}

    bool isOpen() const { return open_; }
    void toggle() { open_ = !open_; }
    // True while it holds the game's frames (paused from its window, while open).
    bool holdsFrames() const { return open_ && paused_; }
    // True once after its "Step" button: the caller runs one frame.
    bool takeStep();
    // Its pause switch and "Step" button; a step asked for while running is dropped.
    void setPaused(bool paused) { paused_ = paused; }
    void askStep() { step_ = paused_; }
    // The time-scale slider: clamped to what it offers and run as the console's `timescale`
    // line, once per change (a drag that holds still changes nothing).
    void setTimeScale(float scale);
    // The stick as the player's arrow keys last set it, for its lines' frames.
    void setStick(pa::Vec2 axes) { shell_.setStick(axes); }

    // Draws the window while open.
    void draw(pa::Vec2 window);

    // Runs one console line against the game, as the typed line does; kept in its log.
    pa::ConsoleShell::Result run(const std::string& line);
    // The lines run since the last call that changed the game (a line in error changed
    // nothing), for the session's recording.
    std::vector<std::string> takeLinesRun();

private:
    void drawControls();
    void drawTree();
    void drawNode(pa::GameObject& object);
    void drawSelected();
    // Each script's fields as the console dumps them; a click edits one through `set`.
    void drawScriptFields(pa::GameObject& object, const std::string& ref);
    void drawConsole();
    void select(pa::GameObject& object);

    pa::Engine& engine_;
    pa::ConsoleShell shell_;
    bool open_ = false;
    bool paused_ = false;
    bool step_ = false;
    char search_[64] = {};
    char line_[256] = {};
    pa::Ref<pa::GameObject> selected_;
    // A field's text being edited, by "SCRIPT.FIELD", for the chosen object.
    std::string editing_;
    char edit_[256] = {};
    // Lines run and what they printed, newest last.
    std::vector<std::string> log_;
    std::vector<std::string> linesRun_;
};

}  // namespace app
