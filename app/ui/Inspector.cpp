/*
 * Draws a debugging window over the running scene and turns edits made in it into console lines.
 * The sliders, drags, field edits and typed lines all end in run, which executes the line, logs it
 * with its output and queues it for takeLinesRun. Pause and step only set flags that the caller
 * reads through holdsFrames and takeStep. The tabs share one selection: a click in the tree sets
 * selected_, which the "Selected" tab reads. Widgets are rebuilt from the live scene on each draw,
 * so apart from the selection and the text being typed, little is kept between frames.
 */
#include "app/ui/Inspector.h"

#include <cxxabi.h>
#include <imgui.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <typeinfo>
#include <utility>

#include "platform/console/Dump.h"
#include "platform/core/Component.h"
#include "platform/core/Constants.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"

namespace app {

namespace {

// Rows the tree and the search list show at most: a farm after a day holds a hundred
// thousand objects, which the search narrows down.
constexpr int kMaxRows = 400;
// Lines of the console log kept.
constexpr std::size_t kMaxLogLines = 200;

// A component's class name, for the list of what an object holds.
std::string componentName(const pa::Component& c) {
    // typeid on a reference to a polymorphic object gives its real class, not the base.
    const char* mangled = typeid(c).name();
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : mangled;
    // __cxa_demangle allocates its result with malloc, so it must go back through free; on failure
    // the pointer is null, which free accepts, and the raw name is shown.
    std::free(plain);
    // rfind with position 0 tests only the start, so a "pa::" further inside the name stays.
    if (name.rfind("pa::", 0) == 0) name.erase(0, 4);
    return name;
}

// The console's REF for an object: by its path, quoted when it holds a space.
std::string refOf(const pa::GameObject& o) {
    // JSON quoting also escapes quotes inside the path: Old Barn becomes name:"Old Barn", while
    // Barn/Cow stays bare as name:Barn/Cow.
    const std::string path = o.path();
    if (path.find_first_of(" \t\"") == std::string::npos) return "name:" + path;
    return "name:" + nlohmann::json(path).dump();
}

// The casts to unsigned char matter: tolower is undefined for negative values, which the bytes of
// non-ASCII names can be where char is signed.
bool containsIgnoringCase(const std::string& text, const char* needle) {
    const std::string n = needle;
    auto it = std::search(text.begin(), text.end(), n.begin(), n.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    });
    return it != text.end();
}

}  // namespace

// Reading the request clears it, so one press of the button runs one frame.
bool Inspector::takeStep() {
    const bool step = step_;
    step_ = false;
    return step;
}

void Inspector::setTimeScale(float scale) {
    // NaN fails both tests and is dropped.
    if (!(scale >= 0.0f)) return;
    // Clamping comes before the comparison, so dragging past the top while already at the maximum
    // runs no further line.
    scale = std::min(scale, pa::kMaxTimeScale);
    if (scale == engine_.timeScale()) return;
    // Nine digits read back as the same float, in the inspector's run and in a replay.
    char line[48];
    std::snprintf(line, sizeof line, "timescale %.9g", static_cast<double>(scale));
    run(line);
}

// One line adds up to two log entries, the echo and its output, and the oldest entries go once the
// log passes kMaxLogLines. Results with code 2 are logged but not queued for the recording; other
// codes are queued. The queue has no limit of its own and grows until takeLinesRun empties it.
pa::ConsoleShell::Result Inspector::run(const std::string& line) {
    pa::ConsoleShell::Result result = shell_.run(line);
    log_.push_back("> " + line);
    if (!result.output.empty()) log_.push_back(result.output);
    if (log_.size() > kMaxLogLines)
        log_.erase(log_.begin(), log_.begin() + static_cast<long>(log_.size() - kMaxLogLines));
    // A line that failed to parse or run changed nothing a replay needs.
    if (result.code != 2) linesRun_.push_back(line);
    return result;
}

std::vector<std::string> Inspector::takeLinesRun() {
    // exchange hands the lines over and leaves an empty list, so no line is recorded twice.
    return std::exchange(linesRun_, {});
}

void Inspector::draw(pa::Vec2 window) {
    if (!open_) return;
    ImGui::SetNextWindowPos({8.0f, 8.0f}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({window.x * 0.9f, window.y * 0.6f}, ImGuiCond_FirstUseEver);
    // The window's close button clears open_ through the pointer. End must be called even when
    // Begin returns false, unlike the tab calls below, whose End belongs only to a true Begin.
    if (ImGui::Begin("Inspector (F1)", &open_)) {
        drawControls();
        ImGui::Separator();
        if (ImGui::BeginTabBar("inspector")) {
            if (ImGui::BeginTabItem("Objects")) {
                drawTree();
                ImGui::EndTabItem();
            }
            if (ImGui::BeginTabItem("Selected")) {
                drawSelected();
                ImGui::EndTabItem();
            }
            if (ImGui::BeginTabItem("Console")) {
                drawConsole();
                ImGui::EndTabItem();
            }
            ImGui::EndTabBar();
        }
    }
    ImGui::End();
}

void Inspector::drawControls() {
    ImGui::Text("%s  frame %llu  time %.2f s", engine_.sceneName().c_str(),
                static_cast<unsigned long long>(engine_.clock().frame), engine_.clock().time);
    float scale = engine_.timeScale();
    ImGui::SetNextItemWidth(160.0f);
    // Clamped even when typed (ctrl+click): a scale of 1e30 would throw every body and timer
    // far past the scene in one frame.
    if (ImGui::SliderFloat("time scale", &scale, 0.0f, pa::kMaxTimeScale, "%.2f",
                           ImGuiSliderFlags_AlwaysClamp))
        setTimeScale(scale);
    ImGui::SameLine();
    // The checkbox edits a copy, so the switch goes through setPaused like any outside call.
    bool paused = paused_;
    if (ImGui::Checkbox("pause", &paused)) setPaused(paused);
    ImGui::SameLine();
    if (ImGui::Button("step")) askStep();
}

void Inspector::drawTree() {
    ImGui::SetNextItemWidth(-FLT_MIN);
    ImGui::InputTextWithHint("##search", "search by name or path", search_, sizeof search_);
    if (!engine_.hasScene()) return;
    ImGui::BeginChild("tree");
    int rows = 0;
    int left = 0;
    // A search lists matching paths flat, whatever their depth; with an empty search only the
    // roots are walked and drawNode descends from them.
    if (search_[0] != '\0') {
        for (pa::GameObject* o : engine_.scene().objects()) {
            const std::string path = o->path();
            if (!containsIgnoringCase(path, search_)) continue;
            // Rows past the limit are counted, not drawn: with 450 matches, 400 are listed and the
            // last line says 50 more.
            if (rows++ >= kMaxRows) {
                ++left;
                continue;
            }
            // The object's address serves as the widget id, since two objects may have the same
            // path.
            ImGui::PushID(o);
            if (ImGui::Selectable(path.c_str(), selected_.get() == o)) select(*o);
            ImGui::PopID();
        }
    } else {
        for (pa::GameObject* o : engine_.scene().objects()) {
            if (o->parent()) continue;
            if (rows++ >= kMaxRows) {
                ++left;
                continue;
            }
            drawNode(*o);
        }
    }
    if (left > 0) ImGui::TextDisabled("%d more: narrow the search", left);
    ImGui::EndChild();
}

void Inspector::drawNode(pa::GameObject& o) {
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (o.children().empty()) flags |= ImGuiTreeNodeFlags_Leaf;
    if (selected_.get() == &o) flags |= ImGuiTreeNodeFlags_Selected;
    // Hidden objects are greyed. The push and the pop test the same state, and nothing between
    // them changes it, so the style stack stays balanced.
    if (!o.active())
        ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    const bool open = ImGui::TreeNodeEx(&o, flags, "%s", o.name().c_str());
    if (!o.active()) ImGui::PopStyleColor();
    // This asks about the last item drawn, so it must come before the children are. A click on the
    // arrow only opens or closes the node and leaves the selection alone.
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) select(o);
    if (!open) return;
    for (pa::GameObject* child : o.children())
        drawNode(*child);
    ImGui::TreePop();
}

// editing_ names a script and field but no object, so it has to be cleared: otherwise a half-typed
// value would reopen on the same field of the newly chosen object.
void Inspector::select(pa::GameObject& o) {
    selected_ = pa::Ref<pa::GameObject>(o);
    editing_.clear();
}

void Inspector::drawSelected() {
    pa::GameObject* o = selected_.get();
    if (!o) {
        ImGui::TextDisabled("Choose an object in the tree.");
        return;
    }
    const std::string ref = refOf(*o);
    ImGui::TextUnformatted(o->path().c_str());
    ImGui::Text("tag %s, %s", o->tag().c_str(), o->active() ? "shown" : "hidden");
    pa::Vec3 at = o->position();
    float xyz[3] = {at.x, at.y, at.z};
    // The position is compared again before running, so a frame in which the mouse rests, or an
    // edit that ends where it began, adds no line. Dragging x from 1 to 1.05 runs a teleport with
    // 1.04999995, the nine digits that restore that float.
    if (ImGui::DragFloat3("position", xyz, 0.05f) || ImGui::IsItemDeactivatedAfterEdit()) {
        // The numbers fit a small buffer; the path, however deep, goes in whole.
        char numbers[64];
        std::snprintf(numbers, sizeof numbers, " %.9g %.9g %.9g", static_cast<double>(xyz[0]),
                      static_cast<double>(xyz[1]), static_cast<double>(xyz[2]));
        if (xyz[0] != at.x || xyz[1] != at.y || xyz[2] != at.z) run("teleport " + ref + numbers);
    }
    const pa::Vec3 euler = pa::eulerFromRotation(o->rotation());
    ImGui::Text("rotation %.2f %.2f %.2f", static_cast<double>(euler.x),
                static_cast<double>(euler.y), static_cast<double>(euler.z));
    const pa::Vec3 scale = o->localScale();
    ImGui::Text("scale %.3f %.3f %.3f", static_cast<double>(scale.x), static_cast<double>(scale.y),
                static_cast<double>(scale.z));
    if (ImGui::CollapsingHeader("components", ImGuiTreeNodeFlags_DefaultOpen))
        for (const auto& c : o->components())
            ImGui::BulletText("%s", componentName(*c).c_str());
    drawScriptFields(*o, ref);
}

void Inspector::drawScriptFields(pa::GameObject& o, const std::string& ref) {
    // The dump is a snapshot, so running a `set` inside the loops does not disturb them; the new
    // value shows from the next draw.
    const nlohmann::json dump = pa::dumpObject(o);
    if (!dump.contains("scripts")) return;
    for (const auto& [script, fields] : dump["scripts"].items()) {
        if (!ImGui::CollapsingHeader(script.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) continue;
        for (const auto& [field, value] : fields.items()) {
            const std::string key = script + "." + field;
            // The key holds both script and field, which keeps apart fields of the same name in
            // two scripts.
            ImGui::PushID(key.c_str());
            if (editing_ == key) {
                ImGui::SetNextItemWidth(-FLT_MIN);
                ImGui::SetKeyboardFocusHere();
                if (ImGui::InputText("##edit", edit_, sizeof edit_,
                                     ImGuiInputTextFlags_EnterReturnsTrue)) {
                    // For field milk of script Cow on the object Barn, typing 5 runs "set
                    // name:Barn.Cow.milk 5".
                    run("set " + ref + "." + key + " " + edit_);
                    editing_.clear();
                }
                // Leaving the box without having changed the text ends the edit and runs nothing.
                if (ImGui::IsItemDeactivated() && !ImGui::IsItemDeactivatedAfterEdit())
                    editing_.clear();
            } else {
                const std::string text = field + " = " + value.dump();
                if (ImGui::Selectable(text.c_str())) {
                    editing_ = key;
                    // The edit starts from the value's JSON form, so a string appears with its
                    // quotes.
                    std::snprintf(edit_, sizeof edit_, "%s", value.dump().c_str());
                }
            }
            ImGui::PopID();
        }
    }
}

void Inspector::drawConsole() {
    // The negative height leaves one row free below the log for the input line.
    ImGui::BeginChild("log", {0.0f, -ImGui::GetFrameHeightWithSpacing()});
    for (const std::string& l : log_)
        ImGui::TextUnformatted(l.c_str());
    // The log follows new lines only when it is already at the bottom, so scrolling up to read is
    // not undone.
    if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) ImGui::SetScrollHereY(1.0f);
    ImGui::EndChild();
    ImGui::SetNextItemWidth(-FLT_MIN);
    if (ImGui::InputTextWithHint("##line", "a console line: dump tag:Player, frames 10, ...", line_,
                                 sizeof line_, ImGuiInputTextFlags_EnterReturnsTrue)) {
        if (line_[0] != '\0') run(line_);
        line_[0] = '\0';
        // Enter takes the focus away from the box; -1 means the widget just drawn, so the next
        // line can be typed at once.
        ImGui::SetKeyboardFocusHere(-1);
    }
}

}  // namespace app
