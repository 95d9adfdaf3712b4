#include "cases/csPlayer.h"
#include "cases/CasesScripts.h"
#include "cases/CasesTags.h"

#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiComponents.h"
#include "shell/LevelFlow.h"
#include "shell/Runner.h"

namespace {

// Steering at 11 a second, the run at 9.2, the lane 1.75 either side of the track.
constexpr shell::RunnerRules kRunner = shell::symmetricLane(11.0f, 9.2f, 1.75f);

// The finish verdict by containers bought (0 to 4).
const char* const kVerdicts[] = {
    "You cannot unlock any containers!\nTry Again",
    "You can unlock one container!",
    "You can unlock 2 containers!",
    "You can unlock 3 containers!",
    "You can unlock 4 containers!!",
};

}  // namespace

const shell::NextSceneTable& cases::nextScenes() {
    static const shell::NextSceneTable table{{"cs2", "cs"}, {"cs", "cs2"}};
    return table;
}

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
    level = shell::startLevel(services(), 1.0f);
}

void csPlayer::onFrame() {
    // The stick steers before `begin` too; only the finish takes it away.
    desiredPos = shell::steerInLane(object(), joystick, kRunner, frameTime(), done);

    // A bad coin may leave the money below 0 for one frame; the player never sees it.
    if (money < 0.0f) money = 0.0f;
    shell::showLevel(levelText, level);
    pa::setText(moneyText, pa::prefixedNumber("You have $", money));
}

void csPlayer::onPhysicsStep() {
    shell::runForward(object(), kRunner, frameTime(), began, done);
}

void csPlayer::onContactBegin(pa::GameObject& other) {
    if (other.hasTag(cases::tags::kCoin)) {
        other.hide();
        money += kCoinValue;
    }
    if (other.hasTag(cases::tags::kBadCoin)) {
        other.hide();
        money -= kBadCoinCost;
    }
    if (other.hasTag(cases::tags::kFinish)) reachFinish();
}

void csPlayer::begin() {
    shell::beginRun(began, beginButton);
}

void csPlayer::next() {
    shell::loadNext(services(), level, cases::nextScenes());
}

void csPlayer::setupCases() {
    pa::showIf(skinParent);
}

void csPlayer::reachFinish() {
    if (moneyInfoText) moneyInfoText->object().hide();
    pa::hideIf(moneyTextObj);
    pa::hideIf(cam1);
    pa::showIf(cam2);
    done = true;

    // Each full kCasePrice buys one container, up to four; float bounds, lower included.
    int bought = 0;
    while (bought < kMaxCases && money >= kCasePrice * static_cast<float>(bought + 1))
        ++bought;
    caseCount = bought;
    pa::setText(caseInfoText, kVerdicts[bought]);
    if (bought == 0) {
        // Nothing to open: the level ends here and the counter stays.
        pa::showIf(winButton);
        return;
    }
    for (int i = 0; i < bought; ++i)
        pa::showIf(caseIcon[i]);
    invoke(&csPlayer::setupCases, 2.0f);
}
