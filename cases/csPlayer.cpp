#include "cases/csPlayer.h"

#include <algorithm>

#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiComponents.h"
#include "shell/LevelFlow.h"

namespace {

// Level 1 plays on in "cs2", level 2 in "cs", later levels pick either.
const shell::NextSceneTable kNextScenes{{"cs2", "cs"}, {"cs", "cs2"}};

// The finish verdict by containers bought (0 to 4).
const char* const kVerdicts[] = {
    "You cannot unlock any containers!\nTry Again",
    "You can unlock one container!",
    "You can unlock 2 containers!",
    "You can unlock 3 containers!",
    "You can unlock 4 containers!!",
};

void showIf(pa::GameObject* o) {
    if (o) o->show();
}
void hideIf(pa::GameObject* o) {
    if (o) o->hide();
}

}  // namespace

void csPlayer::bind(pa::ScriptBinder<csPlayer>& b) {
    b.field("began", &csPlayer::began);
    b.field("done", &csPlayer::done);
    b.field("caseCount", &csPlayer::caseCount);
    b.field("level", &csPlayer::level);
    b.field("money", &csPlayer::money);
    b.fieldRow("case", &csPlayer::caseIcon);
    b.field("beginButton", &csPlayer::beginButton);
    b.field("winButton", &csPlayer::winButton);
    b.field("levelText", &csPlayer::levelText);
    b.field("moneyText", &csPlayer::moneyText);
    b.field("moneyInfoText", &csPlayer::moneyInfoText);
    b.field("caseInfoText", &csPlayer::caseInfoText);
    b.field("cam1", &csPlayer::cam1);
    b.field("cam2", &csPlayer::cam2);
    b.field("moneyTextObj", &csPlayer::moneyTextObj);
    b.field("skinParent", &csPlayer::skinParent);
    b.field("joystick", &csPlayer::joystick);
    b.field("desiredPos", &csPlayer::desiredPos);
    b.method("begin", &csPlayer::begin);
    b.method("next", &csPlayer::next);
    b.method("setupCases", &csPlayer::setupCases);
}

void csPlayer::onStart() {
    level = shell::startLevel(engine(), 1.0f);
}

void csPlayer::onFrame() {
    // The stick steers before `begin` too; only the finish takes it away.
    if (!done && joystick) {
        // The stick's value times the steering speed times the frame time, rounded in that order.
        desiredPos = {joystick->horizontal() * kSteerSpeed * frameTime(), 0.0f,
                      joystick->vertical() * kSteerSpeed * frameTime()};
        object().translate(desiredPos, pa::Space::World);
    }
    pa::Vec3 p = object().position();
    p.x = std::clamp(p.x, -kLaneHalfWidth, kLaneHalfWidth);
    object().setPosition(p);

    // A bad coin may leave the money below 0 for one frame; the player never sees it.
    if (money < 0.0f) money = 0.0f;
    if (levelText) levelText->text = shell::levelLabel(level);
    if (moneyText) moneyText->text = "You have $" + pa::formatNumber(money);
}

void csPlayer::onPhysicsStep() {
    if (began && !done) object().translate({0.0f, 0.0f, kRunSpeed * frameTime()}, pa::Space::Self);
}

void csPlayer::onContactBegin(pa::GameObject& other) {
    if (other.hasTag("coin")) {
        other.hide();
        money += kCoinValue;
    }
    if (other.hasTag("bad coin")) {
        other.hide();
        money -= kBadCoinCost;
    }
    if (other.hasTag("finish")) reachFinish();
}

void csPlayer::begin() {
    began = true;
    hideIf(beginButton);
}

void csPlayer::next() {
    shell::loadNext(engine(), level, kNextScenes);
}

void csPlayer::setupCases() {
    showIf(skinParent);
}

void csPlayer::reachFinish() {
    if (moneyInfoText) moneyInfoText->object().hide();
    hideIf(moneyTextObj);
    hideIf(cam1);
    showIf(cam2);
    done = true;

    // Each full kCasePrice buys one container, up to four; float bounds, lower included.
    int bought = 0;
    while (bought < kMaxCases && money >= kCasePrice * static_cast<float>(bought + 1))
        ++bought;
    caseCount = bought;
    if (caseInfoText) caseInfoText->text = kVerdicts[bought];
    if (bought == 0) {
        // Nothing to open: the level ends here and the counter stays.
        showIf(winButton);
        return;
    }
    for (int i = 0; i < bought; ++i)
        showIf(caseIcon[i]);
    invoke("setupCases", 2.0f);
}
