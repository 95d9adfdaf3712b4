/*
 * Chooses the hint of a newly installed scene, counts the play in the settings, and swings the
 * hand until the first input. The scene's objects are only read: the movement is an offset kept
 * here, which the drawing adds.
 */
#include "app/FirstPlayHint.h"

#include <cctype>
#include <cmath>

#include "app/PlayerSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace app {

namespace {

constexpr std::string_view kHintTag = "hint";
constexpr std::string_view kTapTag = "tap";
// The drag: side to side over this many canvas units either way, once in this many seconds.
constexpr float kDragReach = 220.0f;
constexpr float kDragPeriod = 1.6f;
// The tap: down this far and back, once in this many seconds.
constexpr float kTapDepth = 40.0f;
constexpr float kTapPeriod = 0.9f;
constexpr float kTwoPi = 6.28318531f;

}  // namespace

// Digits alone, as in "2048", would leave an empty name, so such a name is kept whole.
std::string gameOfScene(std::string_view sceneName) {
    std::size_t end = sceneName.size();
    while (end > 0 && std::isdigit(static_cast<unsigned char>(sceneName[end - 1])))
        --end;
    return std::string(sceneName.substr(0, end == 0 ? sceneName.size() : end));
}

void FirstPlayHint::sceneInstalled(const pa::Scene& scene) {
    hint_ = nullptr;
    hand_ = nullptr;
    handOffset_ = pa::Vec2(0.0f);
    time_ = 0.0f;
    const pa::GameObject* hint = nullptr;
    for (const pa::GameObject* o : scene.objects())
        if (o->hasTag(kHintTag)) {
            hint = o;
            break;
        }
    if (!hint) return;
    const std::string game = gameOfScene(scene.name());
    const int plays = settings_.hintedPlays(game);
    if (plays >= kHintPlays) return;
    // Counted as soon as the hint is chosen: stored counts 0, 1 and 2 show it, 3 does not.
    settings_.setHintedPlays(game, plays + 1);
    hint_ = hint;
    for (const pa::GameObject* c : hint->children())
        if (c->name() == "Hand") hand_ = c;
}

void FirstPlayHint::input() {
    hint_ = nullptr;
    hand_ = nullptr;
}

void FirstPlayHint::animate(float realSeconds) {
    if (!hand_) return;
    time_ += realSeconds;
    if (hand_->hasTag(kTapTag)) {
        // fabs turns each half wave into a full press, hence half the rate: 40 units down at 0.45
        // s, back at 0.9 s.
        handOffset_ = {0.0f, -kTapDepth * std::fabs(std::sin(kTwoPi * 0.5f * time_ / kTapPeriod))};
    } else {
        handOffset_ = {kDragReach * std::sin(kTwoPi * time_ / kDragPeriod), 0.0f};
    }
}

}  // namespace app
