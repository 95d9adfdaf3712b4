#include "app/ui/GameMenu.h"

#include <imgui.h>

#include <algorithm>

namespace app {

namespace {

constexpr float kButtonSize = 46.0f;
constexpr float kButtonMargin = 12.0f;
// Messages kept on screen at once; older ones give way.
constexpr std::size_t kMaxErrors = 4;

struct Corner {
    pa::Vec2 min;
    pa::Vec2 max;
};

Corner buttonCorner(pa::Vec2 window) {
    pa::Vec2 max{window.x - kButtonMargin, kButtonMargin + kButtonSize};
    return {{max.x - kButtonSize, kButtonMargin}, max};
}

}  // namespace

bool GameMenu::hitsButton(pa::Vec2 p, pa::Vec2 window) const {
    Corner c = buttonCorner(window);
    return !open_ && p.x >= c.min.x && p.x <= c.max.x && p.y >= c.min.y && p.y <= c.max.y;
}

void GameMenu::drawButton(ImDrawList& list, pa::Vec2 window) const {
    if (open_) return;
    Corner c = buttonCorner(window);
    list.AddRectFilled({c.min.x, c.min.y}, {c.max.x, c.max.y}, IM_COL32(20, 24, 32, 140), 10.0f);
    // Two bars: the pause sign.
    const float w = kButtonSize;
    for (float x : {0.34f, 0.56f})
        list.AddRectFilled({c.min.x + w * x, c.min.y + w * 0.26f},
                           {c.min.x + w * (x + 0.1f), c.min.y + w * 0.74f},
                           IM_COL32(255, 255, 255, 230), 2.0f);
}

MenuChoice GameMenu::draw(pa::Vec2 window, const std::string& sceneName, bool muted) {
    MenuChoice choice;
    if (!open_) return choice;
    ImGui::GetBackgroundDrawList()->AddRectFilled({0, 0}, {window.x, window.y},
                                                  IM_COL32(0, 0, 0, 120));

    const float width = std::min(460.0f, window.x * 0.9f);
    ImGui::SetNextWindowPos({window.x * 0.5f, window.y * 0.5f}, ImGuiCond_Always, {0.5f, 0.5f});
    ImGui::SetNextWindowSizeConstraints({width, 0.0f}, {width, window.y * 0.92f});
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                   ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                                   ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoSavedSettings;
    if (ImGui::Begin("Game menu", nullptr, flags)) {
        ImGui::TextUnformatted("Paused");
        if (!sceneName.empty()) {
            ImGui::SameLine();
            ImGui::TextDisabled("(%s)", sceneName.c_str());
        }
        const ImVec2 full{-FLT_MIN, 0.0f};
        if (ImGui::Button("Resume", full)) choice.action = MenuChoice::Action::Resume;
        if (!sceneName.empty() && ImGui::Button("Restart scene", full))
            choice.action = MenuChoice::Action::Restart;
        if (ImGui::Button(muted ? "Sound: off (M)" : "Sound: on (M)", full))
            choice.action = MenuChoice::Action::ToggleSound;
        if (ImGui::Button("Save replay", full)) choice.action = MenuChoice::Action::SaveReplay;
        ImGui::Separator();
        ImGui::TextUnformatted("Mini-games");
        const float half =
            (ImGui::GetContentRegionAvail().x - ImGui::GetStyle().ItemSpacing.x) * 0.5f;
        for (std::size_t i = 0; i < games_.size(); ++i) {
            if (i % 2 == 1) ImGui::SameLine();
            ImGui::PushID(static_cast<int>(i));
            if (ImGui::Button(games_[i].title.c_str(), {half, 0.0f})) {
                choice.action = MenuChoice::Action::Enter;
                choice.scene = games_[i].firstScene;
            }
            ImGui::PopID();
        }
        if (games_.empty()) ImGui::TextDisabled("No mini-games in this build");
        ImGui::Separator();
        if (ImGui::Button("Quit", full)) choice.action = MenuChoice::Action::Quit;
    }
    ImGui::End();
    return choice;
}

void ErrorBanner::add(const std::string& message) {
    messages_.push_back(message);
    if (messages_.size() > kMaxErrors) messages_.erase(messages_.begin());
}

bool ErrorBanner::contains(pa::Vec2 p) const {
    return !messages_.empty() && p.x >= min_.x && p.x <= max_.x && p.y >= min_.y && p.y <= max_.y;
}

void ErrorBanner::draw(pa::Vec2 window) {
    min_ = max_ = pa::Vec2(0.0f);
    if (messages_.empty()) return;
    const float width = window.x * 0.94f;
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
        if (ImGui::Button("Dismiss")) messages_.clear();
        ImVec2 pos = ImGui::GetWindowPos();
        ImVec2 size = ImGui::GetWindowSize();
        min_ = {pos.x, pos.y};
        max_ = {pos.x + size.x, pos.y + size.y};
    }
    ImGui::End();
    ImGui::PopStyleColor();
}

void applyMenuStyle() {
    ImGuiStyle& s = ImGui::GetStyle();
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
