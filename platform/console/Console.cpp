/*
 * Runs console scripts against an engine: text is parsed into commands, and a Runner carries them
 * out in order, stepping frames, feeding input, changing state and checking expressions. Results
 * go to one stream as JSON lines and errors to another, prefixed with the script line being run.
 * runConsoleText builds a fresh engine for one script, while ConsoleShell keeps a Runner on an
 * existing engine, so stick, screen and similar state carry over from one entered line to the
 * next. Engine errors are collected after a frame or a script call and turned into exceptions that
 * end the run.
 */
#include "platform/console/Console.h"

#include <cmath>
#include <new>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "platform/analytics/Analytics.h"
#include "platform/console/ConsoleQuery.h"
#include "platform/console/ConsoleScript.h"
#include "platform/console/Dump.h"
#include "platform/core/Constants.h"
#include "platform/core/Error.h"
#include "platform/core/FieldValue.h"
#include "platform/core/ReadFile.h"
#include "platform/core/Scene.h"
#include "platform/core/ScriptRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiInput.h"

namespace pa {

namespace {

// Two numbers closer than this count as equal, so that a game's float can match a decimal literal:
// 0.1f widened to double is not exactly 0.1.
constexpr double kNumberTolerance = 1e-4;

// One line of output. A save store written by another tool may hold keys that are not UTF-8;
// their bad bytes come out as U+FFFD rather than stopping the run.
std::string jsonLine(const Json& j) {
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// None becomes JSON null, which is also what a side that was not evaluated shows in a report.
nlohmann::json jsonOf(const ConsoleValue& v) {
    switch (v.kind) {
        case ConsoleValue::Kind::Number:
            return v.number;
        case ConsoleValue::Kind::Bool:
            return v.boolean;
        case ConsoleValue::Kind::String:
            return v.text;
        case ConsoleValue::Kind::None:
            return nullptr;
        case ConsoleValue::Kind::Path:
            return v.text;
    }
    return nullptr;
}

// Numbers compare within the tolerance, strings by their bytes, and booleans and none for equality
// alone. Values of different kinds are unequal, so != is true for them and the other operators are
// false. The operator left over after the named ones is taken as >=.
bool compare(const ConsoleValue& a, const std::string& op, const ConsoleValue& b) {
    using K = ConsoleValue::Kind;
    if (a.kind == K::Number && b.kind == K::Number) {
        // All six operators share the tolerance, so they agree with each other: a difference of
        // 0.00005 satisfies ==, <= and >=, but not !=, < or >.
        double d = a.number - b.number;
        bool eq = std::abs(d) <= kNumberTolerance;
        if (op == "==") return eq;
        if (op == "!=") return !eq;
        if (op == "<") return d < -kNumberTolerance;
        if (op == "<=") return d <= kNumberTolerance;
        if (op == ">") return d > kNumberTolerance;
        return d >= -kNumberTolerance;
    }
    bool sameKind = a.kind == b.kind;
    bool eq = sameKind && (a.kind == K::None || (a.kind == K::Bool && a.boolean == b.boolean) ||
                           (a.kind == K::String && a.text == b.text));
    if (op == "==") return eq;
    if (op == "!=") return !eq;
    if (sameKind && a.kind == K::String) {
        int c = a.text.compare(b.text);
        if (op == "<") return c < 0;
        if (op == "<=") return c <= 0;
        if (op == ">") return c > 0;
        return c >= 0;
    }
    return false;
}

// Carries out parsed commands on one engine. Input settings and a waiting load live in its
// members, so they last beyond the command that set them.
class Runner {
public:
    Runner(Engine& engine, const std::string& label, std::ostream& out, std::ostream& err)
        : engine_(engine), query_(engine), label_(label), out_(out), err_(err) {}

    // The stick `frames`, `seconds`, `until` and `tick` hold until a `stick` line.
    void setStick(Vec2 axes) { stick_ = axes; }

    // Returns 0 when the script ran through, 1 when an `expect` or `until` did not hold, and 2 on
    // an error. A false `expect` lets the script go on; a false `until` stops it at once, and so
    // does an error.
    int run(const ConsoleScript& script) {
        failed_ = false;
        try {
            for (const ConsoleCommand& cmd : script.commands) {
                where_ = label_ + ":" + std::to_string(cmd.line);
                if (!execute(cmd)) return 1;
            }
            // A load on the last lines would take effect as the next frame ends; carry it out,
            // so that a missing or broken scene is not a clean run.
            if (requested_) {
                where_ = requested_->where;
                engine_.loadSceneNow(requested_->name);
            }
        } catch (const ConsoleError& e) {
            err_ << where_ << ": " << e.what() << "\n";
            return 2;
        } catch (const EngineError& e) {
            err_ << where_ << ": " << e.what() << "\n";
            return 2;
        } catch (const std::bad_alloc&) {
            err_ << where_ << ": out of memory\n";
            return 2;
        }
        return failed_ ? 1 : 0;
    }

private:
    // A `load` waiting for the end of the next frame, with its line.
    struct Requested {
        std::string name;
        std::string where;
    };

    // Returns false to stop the run with exit code 1.
    bool execute(const ConsoleCommand& cmd) {
        using Kind = ConsoleCommand::Kind;
        switch (cmd.kind) {
            case Kind::Seed:
                engine_.random().seed(cmd.seed);
                break;
            case Kind::SaveInt:
                engine_.save().setInt(cmd.words[0], static_cast<int>(cmd.numbers[0]));
                break;
            case Kind::SaveFloat:
                engine_.save().setFloat(cmd.words[0], static_cast<float>(cmd.numbers[0]));
                break;
            case Kind::ClearSave:
                engine_.saveStore().clear();
                break;
            case Kind::Load:
                engine_.loadScene(cmd.words[0]);
                // Remembered beside the engine's own request, so that an error found when the load
                // happens can name this line and not the one whose frame carried it out.
                requested_ = Requested{cmd.words[0], where_};
                break;
            case Kind::Stick:
                stick_ = {static_cast<float>(cmd.numbers[0]), static_cast<float>(cmd.numbers[1])};
                break;
            case Kind::Hold:
                engine_.keyState().press(cmd.words[0]);
                break;
            case Kind::Release:
                engine_.keyState().release(cmd.words[0]);
                break;
            case Kind::Press: {
                // The button is looked up when the command runs, so it must be shown by then;
                // otherwise the run ends with code 2.
                UiButton* b =
                    engine_.hasScene() ? findButton(engine_.scene(), cmd.words[0]) : nullptr;
                if (!b) throw ConsoleError("no shown button is bound to \"" + cmd.words[0] + "\"");
                engine_.ui().queueClick(*b);
                break;
            }
            case Kind::Touch:
                touch(cmd);
                break;
            case Kind::Cancel:
                // Pointers need a scene to be cancelled in, but held keys are let go with or
                // without one.
                if (engine_.hasScene()) engine_.ui().cancelAll(engine_.scene());
                engine_.keyState().releaseAll();
                break;
            case Kind::Screen:
                screen_ = {static_cast<float>(cmd.numbers[0]), static_cast<float>(cmd.numbers[1])};
                break;
            case Kind::Enter: {
                // As the game menu enters a game: at once, at time scale 1, and a load
                // asked for before it is dropped.
                requested_.reset();
                const float before = engine_.timeScale();
                engine_.setTimeScale(1.0f);
                try {
                    engine_.loadSceneNow(cmd.words[0]);
                } catch (const EngineError&) {
                    // The old time scale comes back before the error goes on, so a failed `enter`
                    // does not leave the engine at a changed speed.
                    engine_.setTimeScale(before);
                    throw;
                }
                break;
            }
            case Kind::TimeScale:
                engine_.setTimeScale(static_cast<float>(cmd.numbers[0]));
                break;
            case Kind::Tick:
                // One frame of the given length, unlike `frames` and `seconds`, which run frames
                // of the fixed console length.
                step(static_cast<float>(cmd.numbers[0]));
                break;
            case Kind::Frames:
                advance(static_cast<long>(cmd.numbers[0]));
                break;
            case Kind::Seconds:
                // Rounded to the nearest whole frame, so a time under half a frame runs none.
                advance(std::lround(cmd.numbers[0] * kConsoleFramesPerSecond));
                break;
            case Kind::Until:
                return until(cmd);
            case Kind::TeleportTo:
                target(cmd.words[0])
                    .setPosition({static_cast<float>(cmd.numbers[0]),
                                  static_cast<float>(cmd.numbers[1]),
                                  static_cast<float>(cmd.numbers[2])});
                break;
            case Kind::TeleportToRef:
                // Both references are resolved before the move, so an unknown one leaves the
                // object where it was.
                target(cmd.words[0]).setPosition(target(cmd.words[1]).position());
                break;
            case Kind::Set:
                set(cmd);
                break;
            case Kind::Call: {
                ConsoleQuery::Member m = member(cmd.words[0]);
                const MethodInfo* method = m.script->type().method(m.name);
                if (!method)
                    throw ConsoleError("script " + m.script->type().name() + " has no method " +
                                       m.name);
                method->call(*m.script);
                // Errors the engine gathered during the call are raised now, so they are blamed on
                // this line and not on a later frame.
                checkEngine();
                break;
            }
            case Kind::Expect:
                expect(cmd);
                break;
            case Kind::Dump: {
                // Without a reference the whole game is dumped; an unknown one throws before a
                // line is written.
                const GameObject* only = cmd.words.empty() ? nullptr : &target(cmd.words[0]);
                out_ << jsonLine(Json{{"dump", dumpGame(engine_, only)}}) << "\n";
                break;
            }
        }
        return true;
    }

    // A count of zero or less runs nothing, and an error in one frame skips the rest.
    void advance(long frames) {
        for (long i = 0; i < frames; ++i)
            step();
    }

    // One frame of `realSeconds` (scaled and capped by the engine, as in the player).
    void step(float realSeconds = 1.0f / kConsoleFramesPerSecond) {
        // A touch that holds the stick steers it, as the player's arrow keys give way to one.
        if (engine_.hasScene())
            if (Joystick* j = findJoystick(engine_.scene()); j && !j->held()) j->setAxes(stick_);
        // Taken out before the frame, so one request is matched with one frame even if checkEngine
        // throws. The reset is needed because moving from an optional leaves it holding a
        // moved-from value.
        std::optional<Requested> requested = std::move(requested_);
        requested_.reset();
        engine_.frame(realSeconds);
        // A log that cannot be written is reported as a warning and does not change the exit code.
        if (std::string problem = engine_.analytics().takeProblem(); !problem.empty())
            err_ << where_ << ": warning: " << problem << "\n";
        checkEngine(requested ? &*requested : nullptr);
    }

    // Throws the first error the engine raised, if any. With `requested` (a scene asked for
    // before this frame), an error in that scene's file is blamed on the line that asked.
    void checkEngine(const Requested* requested = nullptr) {
        // The errors are taken as a batch and one of them is thrown; the others are dropped with
        // the list.
        std::vector<std::string> errors = engine_.takeErrors();
        if (errors.empty()) return;
        if (requested) {
            // The loader names the scene's file first in each of its errors.
            const std::string file =
                (engine_.loader().scenesDir() / (requested->name + ".json")).string();
            // Searching backwards from position 0 tests for a prefix. With the folder "scenes" and
            // the name "level 1", the error must start with "scenes/level 1.json" to be blamed on
            // the `load` line.
            for (const std::string& e : errors)
                if (e.rfind(file, 0) == 0) {
                    // run prints where_ when it catches the exception, so it has to be changed
                    // before the throw.
                    where_ = requested->where;
                    throw EngineError(e);
                }
        }
        throw EngineError(errors.front());
    }

    // A pointer on the screen set by `screen` (pixels, origin bottom-left), through the
    // same routing as the player's mouse and touches.
    void touch(const ConsoleCommand& cmd) {
        if (!engine_.hasScene()) throw ConsoleError("no scene is loaded to touch");
        // Built anew for each touch, so a `screen` line takes effect from the next touch on.
        const CanvasLayout layout(screen_);
        const int id = static_cast<int>(cmd.numbers[0]);
        const Vec2 at{static_cast<float>(cmd.numbers[1]), static_cast<float>(cmd.numbers[2])};
        const std::string& phase = cmd.words[0];
        if (phase == "down")
            engine_.ui().pointerDown(engine_.scene(), layout, id, at);
        else if (phase == "move")
            engine_.ui().pointerMove(engine_.scene(), layout, id, at);
        else
            engine_.ui().pointerUp(engine_.scene(), layout, id, at);
    }

    // Turns a lookup that finds nothing into a ConsoleError with the query's own message, so
    // callers can use the reference without a check.
    GameObject& target(const std::string& ref) {
        std::string missing;
        GameObject* o = query_.object(ref, missing);
        if (!o) throw ConsoleError(missing);
        return *o;
    }

    // Finds the script and splits off the member's name. Whether the type has a field or method of
    // that name is left to the caller, since `set` and `call` look in different places.
    ConsoleQuery::Member member(const std::string& path) {
        std::string missing;
        auto m = query_.member(path, missing);
        if (!m) throw ConsoleError(missing);
        return *m;
    }

    // A literal as itself; a path read from the game (nullopt when a REF finds nothing).
    std::optional<ConsoleValue> evaluate(const ConsoleValue& v, std::string& missing) {
        if (v.kind != ConsoleValue::Kind::Path) return v;
        return query_.read(v.text, missing);
    }

    // Evaluates both sides and compares them. A reference that finds nothing counts as false for
    // `until`, which may be waiting for an object to appear, but is an error for `expect`. left
    // and right are written only when both sides were found; otherwise they keep what they held.
    bool holds(const ConsoleExpr& e, bool missingIsFalse, nlohmann::json& left,
               nlohmann::json& right) {
        std::string missing;
        auto a = evaluate(e.left, missing);
        // The right side is skipped when the left one failed, so the message speaks of the left.
        auto b = a ? evaluate(e.right, missing) : std::nullopt;
        if (!a || !b) {
            if (missingIsFalse) return false;
            throw ConsoleError(missing);
        }
        left = jsonOf(*a);
        right = jsonOf(*b);
        return compare(*a, e.op, *b);
    }

    void expect(const ConsoleCommand& cmd) {
        nlohmann::json left, right;
        if (holds(cmd.expr, false, left, right)) return;
        // Recorded without stopping, so one run can report several failed expectations and still
        // end with code 1.
        failed_ = true;
        out_ << jsonLine(Json{{"expect", cmd.expr.source},
                              {"line", cmd.line},
                              {"left", left},
                              {"right", right}})
             << "\n";
    }

    // Returns true as soon as the expression holds, or false once the time is up, which makes run
    // stop with code 1.
    bool until(const ConsoleCommand& cmd) {
        const long limit = std::lround(cmd.numbers[0] * kConsoleFramesPerSecond);
        nlohmann::json left, right;
        // The check comes before the step and once more after the last one. A limit of 3 frames
        // gives up to 4 checks and 3 steps; a limit of 0 checks once and runs no frame.
        for (long i = 0;; ++i) {
            if (holds(cmd.expr, true, left, right)) return true;
            if (i >= limit) break;
            step();
        }
        failed_ = true;
        // left and right show the last check in which both sides were found, or null if there was
        // none.
        out_ << jsonLine(Json{{"until", cmd.expr.source},
                              {"line", cmd.line},
                              {"within", cmd.numbers[0]},
                              {"left", left},
                              {"right", right}})
             << "\n";
        err_ << where_ << ": not true within " << cmd.words.back() << " s: " << cmd.expr.source
             << "\n";
        return false;
    }

    // Converts the value to the field's kind and stores it as the last step, so a value of the
    // wrong kind or range leaves the field as it was.
    void set(const ConsoleCommand& cmd) {
        ConsoleQuery::Member m = member(cmd.words[0]);
        const FieldInfo* f = m.script->type().field(m.name);
        if (!f) throw ConsoleError("script " + m.script->type().name() + " has no field " + m.name);
        const ConsoleValue& v = *cmd.value;
        using K = ConsoleValue::Kind;
        FieldValue value;
        switch (f->kind) {
            case FieldKind::Bool:
                if (v.kind != K::Bool) throw ConsoleError(m.name + " takes true or false");
                value = v.boolean;
                break;
            case FieldKind::Int:
                // The range test must come before the cast, because converting a double that does
                // not fit an int is undefined in C++. The same goes for the float case below.
                if (v.kind != K::Number || !fitsInt(v.number))
                    throw ConsoleError(m.name +
                                       " takes a whole number from -2147483648 to "
                                       "2147483647");
                value = static_cast<int>(v.number);
                break;
            case FieldKind::Float:
                if (v.kind != K::Number) throw ConsoleError(m.name + " takes a number");
                if (!fitsFloat(v.number))
                    throw ConsoleError(m.name + " takes a number in the float range");
                value = static_cast<float>(v.number);
                break;
            case FieldKind::String:
                if (v.kind != K::String) throw ConsoleError(m.name + " takes a \"quoted string\"");
                value = v.text;
                break;
            case FieldKind::Object:
                // `none` clears the reference, while a path must name an object that exists now.
                if (v.kind == K::None)
                    value = static_cast<GameObject*>(nullptr);
                else if (v.kind == K::Path)
                    value = &target(v.text);
                else
                    throw ConsoleError(m.name + " takes a REF or none");
                break;
            default:
                throw ConsoleError("the console cannot set a " +
                                   engine_.components().fieldTypeName(*f));
        }
        // The field has the last word: its setter may still refuse a value of the right kind.
        if (!f->set(*m.script, value)) throw ConsoleError("value does not fit " + m.name);
    }

    Engine& engine_;
    // The latest `load` not yet matched with a frame; a second `load` before that frame replaces
    // it.
    std::optional<Requested> requested_;
    ConsoleQuery query_;
    std::string label_;
    // The place an error would be blamed on, as label and line.
    std::string where_;
    std::ostream& out_;
    std::ostream& err_;
    Vec2 stick_{0.0f};
    // The screen that touches are laid out on: the player's window, in points.
    Vec2 screen_{kConsoleScreenWidth, kConsoleScreenHeight};
    // Cleared at the start of run, so in a shell one line's failure does not carry over to the
    // next.
    bool failed_ = false;
};

}  // namespace

// Gives the runner one stream for both results and errors, so they appear in the order they
// happened.
struct ConsoleShell::State {
    explicit State(Engine& engine) : runner(engine, "inspector", out, out) {}
    // Declared before the runner, which keeps references to it: members are built in this order
    // and destroyed in reverse.
    std::ostringstream out;
    Runner runner;
};

ConsoleShell::ConsoleShell(Engine& engine) : state_(std::make_unique<State>(engine)) {}

ConsoleShell::~ConsoleShell() = default;

void ConsoleShell::setStick(Vec2 axes) {
    state_->runner.setStick(axes);
}

// Runs one entered text on the lasting runner and returns just its output, as the stream is
// emptied first. Parsing happens outside Runner::run, so its errors are caught here and given the
// same code, 2.
ConsoleShell::Result ConsoleShell::run(const std::string& line) {
    Result result;
    state_->out.str("");
    try {
        result.code = state_->runner.run(parseConsoleScript(line, "inspector"));
    } catch (const EngineError& e) {
        state_->out << e.what() << "\n";
        result.code = 2;
    }
    result.output = state_->out.str();
    return result;
}

// The text is parsed in full before an engine is built, so a script with a syntax error runs none
// of its commands.
int runConsoleText(const ScriptRegistry& scripts, const std::string& text, const std::string& label,
                   const ConsoleDef& def, std::ostream& out, std::ostream& err) {
    ConsoleScript script;
    try {
        script = parseConsoleScript(text, label);
    } catch (const EngineError& e) {
        err << e.what() << "\n";
        return 2;
    } catch (const std::bad_alloc&) {
        err << label << ": out of memory reading the scenario\n";
        return 2;
    }
    try {
        EngineDef edef;
        edef.scenesDir = def.scenesDir;
        edef.dataDir = def.dataDir;
        edef.seed = def.seed;
        Engine engine(scripts, edef);
        // Load warnings come out ahead of the script's own output and leave the exit code alone.
        for (const std::string& w : engine.loadWarnings())
            err << "warning: " << w << "\n";
        Runner runner(engine, label, out, err);
        return runner.run(script);
    } catch (const EngineError& e) {
        // Runner::run handles errors from the commands itself; this mainly covers an engine that
        // could not be built, which has no script line to name.
        err << label << ": " << e.what() << "\n";
        return 2;
    } catch (const std::bad_alloc&) {
        err << label << ": out of memory\n";
        return 2;
    }
}

int runConsoleFile(const ScriptRegistry& scripts, const std::filesystem::path& file,
                   const ConsoleDef& def, std::ostream& out, std::ostream& err) {
    std::string text;
    try {
        // The size limit bounds what is read into memory. The path doubles as the label, so later
        // messages read as file and line.
        text = readRegularFile(file, kMaxScenarioBytes, file.string());
    } catch (const ReadFileError& e) {
        err << e.what() << "\n";
        return 2;
    }
    return runConsoleText(scripts, text, file.string(), def, out, err);
}

}  // namespace pa
