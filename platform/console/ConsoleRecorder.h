// Writes a play session as a console scenario that replays it frame for frame.
//
// The player tells the recorder every input as it reaches the game, in the order it does:
// the scenes it enters, touches and mouse presses as the UI routing gets them, keys,
// keyboard clicks, the stick axes the arrow keys set, and each frame's real time. The
// scenario starts with the seed and the whole save store, so a replay starts where the
// session did, and closes with `expect` lines of the state the session ended in, so a
// replay checks itself: a game whose rules changed fails there, loudly.
//
// Each line is kept in memory (the game menu saves it) and, with a sink, written and
// flushed at once, so a crash keeps the recording up to its last frame. Recording a frame
// formats into a fixed buffer; the only allocation is the text itself growing.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/core/Constants.h"
#include "platform/core/Math.h"

namespace pa {

class Engine;

class ConsoleRecorder {
public:
    enum class Touch { Down, Move, Up };

    // Every line also goes to `sink` (flushed after each frame); null keeps it in memory only.
    void setSink(std::ostream* sink) { sink_ = sink; }

    // The scenario's head: the seed the engine was made with and every value in its store.
    void begin(std::uint64_t seed, Engine& engine);
    // A game entered at once at time scale 1 (the start, the game menu).
    void enter(std::string_view scene);
    // A pointer, in screen points with the origin bottom-left, on a screen of `screen`.
    void touch(Touch phase, int pointer, Vec2 at, Vec2 screen);
    // Every press ends without a click and every key is up (the menu opened, focus lost).
    void cancel();
    void key(std::string_view name, bool down);
    // A button clicked from the keyboard, by the method it is bound to.
    void press(std::string_view method);
    // The axes the arrow keys set on the stick; written only when they change.
    void stick(Vec2 axes);
    // A console line run against the game as it is (the inspector's: a typed line, an edit,
    // the time scale), written as it is.
    void command(std::string_view line);
    // One frame of `realSeconds` as the engine was given it.
    void tick(float realSeconds);

    // `expect` lines of the game's state now: the scene, the events, every stored value, how
    // many objects in play carry each tag, and the player object's position and its scripts'
    // score and done fields.
    static std::string closing(Engine& engine);

    // What was recorded so far.
    const std::string& text() const { return text_; }
    // False once the text reached its bound: the recording stops there, and says so.
    bool recording() const { return !full_; }

private:
    // One line, formatted as printf does; `append` takes it whole, with its newline.
    void line(const char* format, ...);
    void append(std::string_view line);
    void screen(Vec2 size);

    std::string text_;
    std::ostream* sink_ = nullptr;
    // The stick a replay holds at this point: the last `stick` line written.
    Vec2 stick_{0.0f};
    // The console's own screen until the player's differs.
    Vec2 screen_{kConsoleScreenWidth, kConsoleScreenHeight};
    bool full_ = false;
};

}  // namespace pa
