#include "platform/console/ConsoleRecorder.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <set>
#include <string>

#include "platform/analytics/Analytics.h"
#include "platform/console/ConsoleScript.h"
#include "platform/core/Error.h"
#include "platform/core/FieldValue.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/ScriptRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/save/SaveStore.h"

namespace pa {

namespace {

// Keys and names the console can take as one bare word and as part of a path.
bool plainWord(std::string_view word) {
    if (word.empty()) return false;
    for (char c : word)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '-'))
            return false;
    return true;
}

std::string formatted(const char* format, ...) {
    char buf[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    return buf;
}

// Nine significant digits: reading the text back gives the same float.
std::string floatText(float v) {
    return formatted("%.9g", static_cast<double>(v));
}

// A JSON-style quoted string, as the console reads one.
std::string consoleString(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (static_cast<unsigned char>(c) < 0x20) {
            out += formatted("\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace

void ConsoleRecorder::begin(std::uint64_t seed, Engine& engine) {
    line("# A recorded play session: `pocket-arcade play FILE` replays it frame for frame.");
    line("seed %llu", static_cast<unsigned long long>(seed));
    line("clearsave");
    for (const SaveStore::Entry& e : engine.saveStore().entries()) {
        if (!plainWord(e.key)) {
            line("# key %s left out: the console cannot name it", consoleString(e.key).c_str());
            continue;
        }
        if (e.isFloat)
            line("savefloat %s %s", e.key.c_str(), floatText(e.floatValue).c_str());
        else
            line("saveint %s %d", e.key.c_str(), e.intValue);
    }
    // A replay starts at time scale 1; a session recorded from a later point may not.
    if (engine.timeScale() != 1.0f) line("timescale %s", floatText(engine.timeScale()).c_str());
}

void ConsoleRecorder::enter(std::string_view scene) {
    line("enter %.*s", static_cast<int>(scene.size()), scene.data());
}

void ConsoleRecorder::touch(Touch phase, int pointer, Vec2 at, Vec2 screenSize) {
    screen(screenSize);
    const char* name = phase == Touch::Down ? "down" : phase == Touch::Move ? "move" : "up";
    line("touch %s %d %.9g %.9g", name, pointer, static_cast<double>(at.x),
         static_cast<double>(at.y));
}

void ConsoleRecorder::cancel() {
    line("cancel");
}

void ConsoleRecorder::key(std::string_view name, bool down) {
    line("%s %.*s", down ? "hold" : "release", static_cast<int>(name.size()), name.data());
}

void ConsoleRecorder::press(std::string_view method) {
    line("press %.*s", static_cast<int>(method.size()), method.data());
}

void ConsoleRecorder::stick(Vec2 axes) {
    if (axes.x == stick_.x && axes.y == stick_.y) return;
    stick_ = axes;
    line("stick %.9g %.9g", static_cast<double>(axes.x), static_cast<double>(axes.y));
}

void ConsoleRecorder::command(std::string_view text) {
    append(text);
    // A `stick` line sets the stick a replay holds from there on: the arrow keys' next
    // axes are written when they differ from it, not from the last the keys set.
    try {
        for (const ConsoleCommand& c : parseConsoleScript(std::string(text), "inspector").commands)
            if (c.kind == ConsoleCommand::Kind::Stick)
                stick_ = {static_cast<float>(c.numbers[0]), static_cast<float>(c.numbers[1])};
    } catch (const EngineError&) {
        // A line in error ran nothing, so the stick is as it was.
    }
}

void ConsoleRecorder::tick(float realSeconds) {
    line("tick %.9g", static_cast<double>(realSeconds));
    if (sink_) sink_->flush();
}

std::string ConsoleRecorder::closing(Engine& engine) {
    std::string out = "# The state the session ended in.\n";
    auto add = [&out](const std::string& l) { out += l + "\n"; };
    add("expect scene == " + consoleString(engine.sceneName()));
    const auto& events = engine.analytics().events();
    add(formatted("expect events == %zu", events.size()));
    if (!events.empty()) {
        const AnalyticsEvent& last = events.back();
        add("expect event.last.kind == " + consoleString(last.kind));
        if (last.kind == "levelFinished") {
            add(std::string("expect event.last.completed == ") +
                (last.completed ? "true" : "false"));
            add("expect event.last.score == " + floatText(last.score));
        }
    }
    for (const SaveStore::Entry& e : engine.saveStore().entries()) {
        if (!plainWord(e.key)) continue;
        if (e.isFloat)
            add("expect save.float." + e.key + " == " + floatText(e.floatValue));
        else
            add("expect save.int." + e.key + " == " + std::to_string(e.intValue));
    }
    if (!engine.hasScene()) return out;
    // How many of each tag are in play: what a session that went another way (another
    // spawn, another pick) differs in first, beside the player.
    std::set<std::string> tags;
    for (const GameObject* o : engine.scene().objects())
        if (o->active() && !o->tag().empty() && plainWord(o->tag())) tags.insert(o->tag());
    for (const std::string& tag : tags)
        add(formatted("expect tagcount:%s == %zu", tag.c_str(), engine.countWithTag(tag)));
    GameObject* player = engine.findWithTag("Player");
    if (!player) return out;
    // Where the player ended up: the first thing a changed rule moves.
    const Vec3 at = player->position();
    add("expect tag:Player.x == " + floatText(at.x));
    add("expect tag:Player.y == " + floatText(at.y));
    add("expect tag:Player.z == " + floatText(at.z));
    for (const auto& script : player->scripts()) {
        for (const FieldInfo& f : script->type().fields()) {
            if (f.name != "score" && f.name != "done") continue;
            const FieldValue v = f.get(*script);
            std::string value;
            if (const bool* b = std::get_if<bool>(&v))
                value = *b ? "true" : "false";
            else if (const int* i = std::get_if<int>(&v))
                value = std::to_string(*i);
            else if (const float* x = std::get_if<float>(&v))
                value = floatText(*x);
            else
                continue;
            add("expect tag:Player." + script->type().name() + "." + f.name + " == " + value);
        }
    }
    return out;
}

void ConsoleRecorder::screen(Vec2 size) {
    if (size.x == screen_.x && size.y == screen_.y) return;
    screen_ = size;
    line("screen %.9g %.9g", static_cast<double>(size.x), static_cast<double>(size.y));
}

void ConsoleRecorder::line(const char* format, ...) {
    if (full_) return;
    // A frame's lines fit the buffer; a longer one (an inspector line, a long key) is
    // formatted again at its own length rather than cut.
    char buf[512];
    va_list args;
    va_list again;
    va_start(args, format);
    va_copy(again, args);
    const int n = std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    std::string longLine;
    if (n >= 0 && static_cast<std::size_t>(n) >= sizeof buf) {
        longLine.resize(static_cast<std::size_t>(n));
        std::vsnprintf(longLine.data(), longLine.size() + 1, format, again);
    }
    va_end(again);
    if (n < 0) return;
    append(longLine.empty() ? std::string_view(buf, static_cast<std::size_t>(n))
                            : std::string_view(longLine));
}

void ConsoleRecorder::append(std::string_view l) {
    if (full_) return;
    if (text_.size() + l.size() + 1 > kMaxRecordingBytes) {
        full_ = true;
        const char* stop = "# The recording stopped here: it reached its size bound.\n";
        text_ += stop;
        if (sink_) *sink_ << stop << std::flush;
        return;
    }
    text_ += l;
    text_ += '\n';
    if (sink_) {
        sink_->write(l.data(), static_cast<std::streamsize>(l.size()));
        sink_->put('\n');
    }
}

}  // namespace pa
