/*
 * Draws the game's pause menu and its error messages with Dear ImGui, and turns presses into a
 * choice handed back to the caller. While the menu is closed only the corner buttons are painted,
 * and hit tests go through the same rectangles as the painting. Once opened, draw() runs every
 * frame: it builds the panel, follows swipes that scroll it, records where buttons landed and
 * returns what was picked, without closing the menu itself. The first frame after opening is
 * marked fresh, so that the press still under way is not taken for input to the panel. The error
 * banner keeps a short list of messages and the rectangle it last filled.
 */
#include "app/ui/GameMenu.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

namespace app {

namespace {

constexpr float kButtonSize = 46.0f;
constexpr float kButtonMargin = 12.0f;
// The "Games" button beside the menu button on the farm.
constexpr float kGamesWidth = 104.0f;
constexpr float kGamesGap = 8.0f;
// Room kept around the open menu, in points.
constexpr float kMenuMargin = 10.0f;
constexpr float kMenuWidth = 460.0f;
// How far a press may move, in points, and still be a tap.
constexpr float kSwipeSlop = 10.0f;
// Messages kept on screen at once; older ones give way.
constexpr std::size_t kMaxErrors = 4;

struct Corner {
    pa::Vec2 min;
    pa::Vec2 max;
    bool contains(pa::Vec2 p) const {
        // Edges count as inside, so a press exactly on the border still hits.
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

Corner buttonCorner(pa::Vec2 window) {
    // y grows downwards, so the button sits at the top right: in a window 800 wide it spans x 742
    // to 788 and y 12 to 58.
    pa::Vec2 max{window.x - kButtonMargin, kButtonMargin + kButtonSize};
    return {{max.x - kButtonSize, kButtonMargin}, max};
}

Corner gamesCorner(pa::Vec2 window) {
    const Corner menu = buttonCorner(window);
    // Placed from the menu button's left edge and sharing its height: in a window 800 wide it
    // spans x 630 to 734.
    return {{menu.min.x - kGamesGap - kGamesWidth, menu.min.y},
            {menu.min.x - kGamesGap, menu.max.y}};
}

// A button, with where it was drawn kept in `items`.
bool trackedButton(const char* label, ImVec2 size, std::vector<MenuItem>& items) {
    const bool clicked = ImGui::Button(label, size);
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    // The item rectangle is that of the last widget submitted, so it must be read before another
    // one is drawn.
    items.push_back({label, {min.x, min.y}, {max.x, max.y}});
    return clicked;
}

}  // namespace

void GameMenu::open() {
    // Only a closed menu becomes fresh; calling this on an open one keeps its scroll position and
    // a press in progress.
    if (!open_) fresh_ = true;
    open_ = true;
}

bool GameMenu::hitsButton(pa::Vec2 p, pa::Vec2 window, bool gamesLabel) const {
    // An open menu draws no corner buttons, so none can be hit. Pass the same `gamesLabel` as to
    // drawButton(), or the area that reacts differs from the one seen.
    if (open_) return false;
    return buttonCorner(window).contains(p) || (gamesLabel && gamesCorner(window).contains(p));
}

void GameMenu::drawButton(ImDrawList& list, pa::Vec2 window, bool gamesLabel) const {
    if (open_) return;
    const ImU32 face = IM_COL32(20, 24, 32, 140);
    const ImU32 ink = IM_COL32(255, 255, 255, 230);
    Corner c = buttonCorner(window);
    list.AddRectFilled({c.min.x, c.min.y}, {c.max.x, c.max.y}, face, 10.0f);
    // Two bars: the pause sign.
    const float w = kButtonSize;
    // Fractions of the button's size: the bars cover 0.34 to 0.44 and 0.56 to 0.66, which leaves
    // equal space on both sides.
    for (float x : {0.34f, 0.56f})
        list.AddRectFilled({c.min.x + w * x, c.min.y + w * 0.26f},
                           {c.min.x + w * (x + 0.1f), c.min.y + w * 0.74f}, ink, 2.0f);
    if (!gamesLabel) return;
    const Corner g = gamesCorner(window);
    list.AddRectFilled({g.min.x, g.min.y}, {g.max.x, g.max.y}, face, 10.0f);
    const char* label = "Games";
    const ImVec2 size = ImGui::CalcTextSize(label);
    list.AddText({0.5f * (g.min.x + g.max.x - size.x), 0.5f * (g.min.y + g.max.y - size.y)}, ink,
                 label);
}

// Runs inside the panel's Begin and before its buttons, so that an active button is released
// before it can report a click on the frame the finger lifts.
void GameMenu::followSwipe() {
    const ImGuiIO& io = ImGui::GetIO();
    if (io.MouseClicked[0] && ImGui::IsWindowHovered()) {
        pressOnPanel_ = true;
        swiping_ = false;
        pressY_ = io.MousePos.y;
        pressScroll_ = ImGui::GetScrollY();
    }
    if (!pressOnPanel_) return;
    const float moved = io.MousePos.y - pressY_;
    // Stays set until the next press on the panel, so a finger that drifts back to where it
    // started still does not tap.
    if (!swiping_ && std::abs(moved) > kSwipeSlop) swiping_ = true;
    if (swiping_) {
        // The button under the finger lets go without a click.
        ImGui::ClearActiveID();
        // Worked from the scroll at the press, not the last frame's: a finger 30 points higher
        // than it began shows the content 30 points further down, within the scroll range.
        ImGui::SetScrollY(std::clamp(pressScroll_ - moved, 0.0f, ImGui::GetScrollMaxY()));
    }
    if (!io.MouseDown[0]) pressOnPanel_ = false;
}

MenuChoice GameMenu::draw(pa::Vec2 window, const MenuState& state) {
    MenuChoice choice;
    if (!open_) {
        // Rectangles from the last open frame would otherwise still be reported for buttons no
        // longer shown.
        items_.clear();
        return choice;
    }
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::GetBackgroundDrawList()->AddRectFilled({0, 0}, {window.x, window.y},
                                                  IM_COL32(0, 0, 0, 120));

    const float width = std::min(kMenuWidth, window.x - 2.0f * kMenuMargin);
    ImGui::SetNextWindowPos({window.x * 0.5f, window.y * 0.5f}, ImGuiCond_Always, {0.5f, 0.5f});
    // The width is fixed and the height follows the content up to the window less both margins;
    // anything taller scrolls. A window 400 wide gives a panel of 380.
    ImGui::SetNextWindowSizeConstraints({width, 0.0f},
                                        {width, std::max(0.0f, window.y - 2.0f * kMenuMargin)});
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                   ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                                   ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoSavedSettings;
    bool onPanel = false;
    items_.clear();
    auto fullButton = [&](const char* label) {
        return trackedButton(label, {-FLT_MIN, kTargetPoints}, items_);
    };
    if (ImGui::Begin("Game menu", nullptr, flags)) {
        if (fresh_) {
            // The press that opened the menu is neither a swipe nor a tap outside.
            pressOnPanel_ = pressOutside_ = swiping_ = false;
            ImGui::SetScrollY(0.0f);
        } else {
            followSwipe();
        }
        // The flag keeps the panel hovered while one of its buttons is held, which would otherwise
        // read as a press outside.
        onPanel = ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem);
        const ImVec2 at = ImGui::GetWindowPos();
        const ImVec2 size = ImGui::GetWindowSize();
        panel_ = {"", {at.x, at.y}, {at.x + size.x, at.y + size.y}};
        ImGui::TextUnformatted("Paused");
        if (const MiniGame* running = gameOfScene(games_, state.sceneName)) {
            ImGui::SameLine();
            ImGui::TextDisabled("%s", running->title.c_str());
        }
        if (fullButton("Resume")) choice.action = MenuChoice::Action::Resume;
        // The test comes first, so without a scene name the button is not even drawn.
        if (!state.sceneName.empty() && fullButton("Restart"))
            choice.action = MenuChoice::Action::Restart;
        const std::string sound =
            std::string(state.muted ? "Sound: off" : "Sound: on") + (state.keyHints ? " (M)" : "");
        if (fullButton(sound.c_str()))
            choice.action = MenuChoice::Action::ToggleSound;
        if (state.offerVibration &&
            fullButton(state.vibrationOff ? "Vibration: off" : "Vibration: on"))
            choice.action = MenuChoice::Action::ToggleVibration;
        if (fullButton("Save replay")) choice.action = MenuChoice::Action::SaveReplay;
        ImGui::Separator();
        ImGui::TextUnformatted("Mini-games");
        // Two columns where every title fits one, else one: labels are never cut.
        const ImGuiStyle& style = ImGui::GetStyle();
        const float half = (ImGui::GetContentRegionAvail().x - style.ItemSpacing.x) * 0.5f;
        float widest = 0.0f;
        for (const MiniGame& g : games_)
            widest = std::max(widest, ImGui::CalcTextSize(g.title.c_str()).x);
        // With the style set below and no scrollbar, a panel of 460 has 424 inside, so half is 207
        // and the widest title may take 179.
        const bool twoColumns = widest + 2.0f * style.FramePadding.x <= half;
        for (std::size_t i = 0; i < games_.size(); ++i) {
            // Odd entries join the row of the one before; with five games the last stands alone on
            // the left.
            if (twoColumns && i % 2 == 1) ImGui::SameLine();
            // ImGui derives a button's identity from its label, so the index keeps games with
            // equal titles apart.
            ImGui::PushID(static_cast<int>(i));
            if (trackedButton(games_[i].title.c_str(),
                              {twoColumns ? half : -FLT_MIN, kTargetPoints}, items_)) {
                choice.action = MenuChoice::Action::Enter;
                choice.game = &games_[i];
            }
            ImGui::PopID();
        }
        if (games_.empty()) ImGui::TextDisabled("No mini-games in this build");
        ImGui::Separator();
        if (fullButton("Quit")) choice.action = MenuChoice::Action::Quit;
    }
    ImGui::End();
    // A tap that begins and ends outside the panel (and off every other window) resumes.
    const bool offWindows = !onPanel && !ImGui::IsWindowHovered(ImGuiHoveredFlags_AnyWindow);
    if (!fresh_) {
        if (io.MouseClicked[0]) pressOutside_ = offWindows;
        // The press is read just above, so a press and release seen in one frame still count. A
        // button's choice is not overridden, and the release of the press that opened the menu
        // finds `pressOutside_` false.
        if (io.MouseReleased[0]) {
            if (pressOutside_ && offWindows && choice.action == MenuChoice::Action::None)
                choice.action = MenuChoice::Action::Resume;
            pressOutside_ = false;
        }
    }
    fresh_ = false;
    return choice;
}

void ErrorBanner::remove(const std::string& message) {
    // Takes out every copy of the message, as add() does not merge repeats.
    std::erase(messages_, message);
}

void ErrorBanner::add(const std::string& message) {
    messages_.push_back(message);
    // One message comes in at a time, so dropping one is enough: a fifth pushes out the oldest.
    if (messages_.size() > kMaxErrors) messages_.erase(messages_.begin());
}

bool ErrorBanner::contains(pa::Vec2 p) const {
    // The list is tested first because the rectangle can outlive it: right after Dismiss it still
    // holds the banner's last place.
    return !messages_.empty() && p.x >= min_.x && p.x <= max_.x && p.y >= min_.y && p.y <= max_.y;
}

void ErrorBanner::draw(pa::Vec2 window) {
    min_ = max_ = pa::Vec2(0.0f);
    if (messages_.empty()) return;
    const float width = window.x * 0.94f;
    // Anchored by its bottom centre, so more messages make it grow upwards, to at most half the
    // window.
    ImGui::SetNextWindowPos({window.x * 0.5f, window.y - 10.0f}, ImGuiCond_Always, {0.5f, 1.0f});
    ImGui::SetNextWindowSizeConstraints({width, 0.0f}, {width, window.y * 0.5f});
    ImGui::PushStyleColor(ImGuiCol_WindowBg, IM_COL32(90, 16, 20, 235));
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                   ImGuiWindowFlags_NoMove | ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoSavedSettings;
    if (ImGui::Begin("Errors", nullptr, flags)) {
        ImGui::PushTextWrapPos(0.0f);
        for (const std::string& m : messages_)
            ImGui::TextUnformatted(m.c_str());
        ImGui::PopTextWrapPos();
        // Cleared only after the loop above has finished walking the messages.
        if (ImGui::Button("Dismiss")) messages_.clear();
        ImVec2 pos = ImGui::GetWindowPos();
        ImVec2 size = ImGui::GetWindowSize();
        min_ = {pos.x, pos.y};
        max_ = {pos.x + size.x, pos.y + size.y};
    }
    // ImGui wants End() whatever Begin() returned, and the pushed colour popped to match.
    ImGui::End();
    ImGui::PopStyleColor();
}

void applyMenuStyle() {
    ImGuiStyle& s = ImGui::GetStyle();
    // Sets the whole palette, so it has to come before the colours changed below.
    ImGui::StyleColorsDark(&s);
    s.WindowRounding = 14.0f;
    s.FrameRounding = 9.0f;
    s.WindowPadding = {18.0f, 16.0f};
    s.FramePadding = {14.0f, 11.0f};
    s.ItemSpacing = {10.0f, 10.0f};
    s.WindowBorderSize = 0.0f;
    s.Colors[ImGuiCol_WindowBg] = {0.09f, 0.1f, 0.14f, 0.96f};
    s.Colors[ImGuiCol_Button] = {0.95f, 0.58f, 0.14f, 1.0f};
    s.Colors[ImGuiCol_ButtonHovered] = {1.0f, 0.68f, 0.25f, 1.0f};
    s.Colors[ImGuiCol_ButtonActive] = {0.82f, 0.45f, 0.08f, 1.0f};
}

}  // namespace app
