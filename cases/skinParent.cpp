/*
 * Runs the opening reel from the button press to the prize and the level's end. openCase starts
 * three timers that draw the grade slots, draw the strip from them and spawn the items, which then
 * move by themselves (csSkinMove). Once one rests in contact with this object, onContactStay2D
 * hands its prize to award, which takes one from the player's caseCount and sets the timer for
 * resetShowcase. That method either offers the next container or ends the level. The panel's
 * visibility is shared state: prizes are given only while it shows, and strip items hide
 * themselves once it is gone.
 */
#include "cases/skinParent.h"
#include "cases/CasesTags.h"

#include <string>

#include "cases/csPlayer.h"
#include "cases/csSkinMove.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Services.h"
#include "platform/input/Keys.h"
#include "platform/ui/UiComponents.h"
#include "shell/LevelFlow.h"

// One row per item. The last two columns are member pointers, so a single constant table can name
// the showcase and the sprite that belong to whichever reel object uses it.
struct skinParent::Prize {
    std::string_view tag;
    float value;
    const char* message;
    pa::Ref<pa::GameObject> skinParent::*showcase;
    const pa::Sprite* skinParent::*picture;
};

namespace {

using TemplateField = const pa::Template* skinParent::*;

// In the order the window tests the item's tag.
const skinParent::Prize kPrizes[] = {
    {cases::tags::kDragonLore, 1000.0f, "You got a covert item!", &skinParent::showcaseDragonlore,
     &skinParent::imageDragon},
    {cases::tags::kKarambit, 800.0f, "You got a covert item!", &skinParent::showcaseKarambit,
     &skinParent::imageKarambit},
    {cases::tags::kMp9, 50.0f, "You got a classified item!", &skinParent::showcaseMp9,
     &skinParent::imageMp9},
    {cases::tags::kMac10, 25.0f, "You got a restricted item!", &skinParent::showcaseMac10,
     &skinParent::imageMac10},
    {cases::tags::kFamas, 25.0f, "You got a restricted item!", &skinParent::showcaseFamas,
     &skinParent::imageFamas},
    {cases::tags::kGlock, 5.0f, "You got a mil-spec item!", &skinParent::showcaseGlock,
     &skinParent::imageGlock},
    {cases::tags::kGalil, 5.0f, "You got a mil-spec item!", &skinParent::showcaseGalil,
     &skinParent::imageGalil},
    {cases::tags::kSawed, 5.0f, "You got a mil-spec item!", &skinParent::showcaseSawed,
     &skinParent::imageSawed},
};

// Restricted slots by b, lowest-grade slots by c.
const TemplateField kRestricted[3][2] = {
    {&skinParent::mac10, &skinParent::famas},
    {&skinParent::mac10, &skinParent::mac10},
    {&skinParent::famas, &skinParent::famas},
};
// Rows 0 and 1 are equal, so the trio of three different items comes up for two of the eight
// values of c; each other row holds one item twice.
const TemplateField kMilspec[8][3] = {
    {&skinParent::galil, &skinParent::glock, &skinParent::sawed},
    {&skinParent::galil, &skinParent::glock, &skinParent::sawed},
    {&skinParent::galil, &skinParent::galil, &skinParent::glock},
    {&skinParent::galil, &skinParent::galil, &skinParent::sawed},
    {&skinParent::glock, &skinParent::glock, &skinParent::galil},
    {&skinParent::glock, &skinParent::glock, &skinParent::sawed},
    {&skinParent::sawed, &skinParent::sawed, &skinParent::galil},
    {&skinParent::sawed, &skinParent::sawed, &skinParent::glock},
};

// Upper bounds (excluded) of the strip draw per grade slot; the last slot takes the rest.
const float kSlotBounds[] = {10.0f, 30.0f, 43.0f, 56.0f, 71.0f, 86.0f};

// Strip positions right of the canvas origin, 205 apart; the strip sits just below it.
const float kStripOffsets[skinParent::kStripLength] = {-410.0f, -205.0f, 0.0f,    205.0f,  410.0f,
                                                       615.0f,  820.0f,  1025.0f, 1230.0f, 1435.0f};
constexpr float kStripY = -21.0f;

}  // namespace

void skinParent::bind(pa::ScriptBinder<skinParent>& b) {
    b.field("stop", &skinParent::stop);
    b.fieldRow("case", &skinParent::caseIcon);
    b.field("player", &skinParent::player);
    b.field("caseButton", &skinParent::caseButton);
    b.field("openingPanel", &skinParent::openingPanel);
    b.field("skinShower", &skinParent::skinShower);
    b.field("nextButton", &skinParent::nextButton);
    b.field("canvas", &skinParent::canvas);
    b.field("dragonLore", &skinParent::dragonLore);
    b.field("karambit", &skinParent::karambit);
    b.field("mp9", &skinParent::mp9);
    b.field("mac10", &skinParent::mac10);
    b.field("famas", &skinParent::famas);
    b.field("galil", &skinParent::galil);
    b.field("glock", &skinParent::glock);
    b.field("sawed", &skinParent::sawed);
    b.field("objCovert", &skinParent::objCovert);
    b.field("objClassified", &skinParent::objClassified);
    b.field("objRestricted", &skinParent::objRestricted);
    b.field("objRestricted2", &skinParent::objRestricted2);
    b.field("objMilspec", &skinParent::objMilspec);
    b.field("objMilspec2", &skinParent::objMilspec2);
    b.field("objMilspec3", &skinParent::objMilspec3);
    b.fieldRow("objToSpawn", &skinParent::objToSpawn, {.firstBare = true});
    b.field("showcaseDragonlore", &skinParent::showcaseDragonlore);
    b.field("showcaseKarambit", &skinParent::showcaseKarambit);
    b.field("showcaseMp9", &skinParent::showcaseMp9);
    b.field("showcaseMac10", &skinParent::showcaseMac10);
    b.field("showcaseFamas", &skinParent::showcaseFamas);
    b.field("showcaseGalil", &skinParent::showcaseGalil);
    b.field("showcaseGlock", &skinParent::showcaseGlock);
    b.field("showcaseSawed", &skinParent::showcaseSawed);
    b.fieldRow("little", &skinParent::little, {.firstBare = true});
    b.field("imageDragon", &skinParent::imageDragon);
    b.field("imageKarambit", &skinParent::imageKarambit);
    b.field("imageMp9", &skinParent::imageMp9);
    b.field("imageMac10", &skinParent::imageMac10);
    b.field("imageFamas", &skinParent::imageFamas);
    b.field("imageGalil", &skinParent::imageGalil);
    b.field("imageGlock", &skinParent::imageGlock);
    b.field("imageSawed", &skinParent::imageSawed);
    // The names of this row start at r4, not r1.
    b.fieldRow("r", &skinParent::stripDraws, {.first = 4});
    b.field("total", &skinParent::total);
    b.field("totalCount", &skinParent::totalCount);
    b.field("receiveText", &skinParent::receiveText);
    b.field("caseInfoText", &skinParent::caseInfoText);
    b.field("valueText", &skinParent::valueText);
    b.field("particle", &skinParent::particle);
    b.method("openCase", &skinParent::openCase);
    b.method("firstPick", &skinParent::firstPick);
    b.method("pick", &skinParent::pick);
    b.method("spawn", &skinParent::spawn);
    b.method("resetShowcase", &skinParent::resetShowcase);
}

// --- Hooks -----------------------------------------------------------------------------

// Runs when the coin run first shows the reel, two seconds after the finish.
void skinParent::onStart() {
    showIf(openingPanel);
    showIf(caseButton);
}

void skinParent::onFrame() {
    // Holding "space" plays the reel at normal speed, holding "s" freezes it.
    if (services().keys().held("space")) services().setTimeScale(1.0f);
    // Tested after "space", so the freeze wins when both are held. Nothing here restores the scale
    // on release.
    if (services().keys().held("s")) services().setTimeScale(0.0f);
    // Cleared every frame, so a text written here by another script does not last while the reel
    // runs.
    setText(caseInfoText, "");
}

// Checked for as long as contact lasts, because an item can enter the window while moving and come
// to rest inside it later.
void skinParent::onContactStay2D(pa::GameObject& other) {
    // One prize per spin: the award hides the panel, so a second resting item in the
    // window (or a second strip) finds it hidden.
    if (!openingPanel || !openingPanel->active()) return;
    const auto* item = other.script<csSkinMove>();
    if (!item || !item->stopped) return;
    // The first matching tag wins; an item with none of these tags awards nothing and leaves the
    // panel open.
    for (const Prize& prize : kPrizes) {
        if (other.hasTag(prize.tag)) {
            award(prize);
            return;
        }
    }
}

// --- Buttons and timers ----------------------------------------------------------------

void skinParent::openCase() {
    // The delays must keep this order: firstPick fills the grade slots that pick reads, and pick
    // fills the objToSpawn row that spawn reads. If pick ran first, the strip would be built from
    // the slots as they stood before this opening.
    invoke(&skinParent::firstPick, 0.1f);
    invoke(&skinParent::pick, 0.25f);
    invoke(&skinParent::spawn, 0.4f);
    setMarker(true);
    // Showing the panel also lets onContactStay2D give a prize again, which the previous award had
    // shut off.
    showIf(openingPanel);
}

void skinParent::firstPick() {
    // All three are drawn before any slot is filled.
    pa::Random& random = services().random();
    // a chooses the covert item, b a row of kRestricted and c a row of kMilspec. The classified
    // slot has just one candidate and needs no draw.
    const int a = random.range(0, 2);
    const int b = random.range(0, 3);
    const int c = random.range(0, 8);
    fillGradeSlots(a, b, c);
}

void skinParent::pick() {
    // Every position gets its own draw, so one item can appear several times in a strip.
    for (float& draw : stripDraws)
        draw = static_cast<float>(services().random().range(0, 100));
    fillStrip(stripDraws);
}

void skinParent::spawn() {
    if (!canvas) return;
    const pa::Vec3 origin = canvas->position();
    for (int k = 0; k < kStripLength; ++k) {
        // An empty entry leaves a gap; the other items keep their places.
        if (!objToSpawn[k]) continue;
        // For k = 3 the item lands 205 right of the canvas origin and 21 below it.
        pa::Vec3 at{origin.x + kStripOffsets[k], origin.y + kStripY, 0.0f};
        services().spawn(*objToSpawn[k], at, pa::identityRotation());
    }
}

void skinParent::resetShowcase() {
    hideIf(particle);
    // The prize shown is not remembered, so the showcases of all the rows are hidden.
    for (const Prize& prize : kPrizes)
        hideIf(this->*prize.showcase);
    const auto* run = player ? player->script<csPlayer>() : nullptr;
    if (!run) return;
    // award has already lowered the count. With two containers bought, the first prize leaves 1
    // and brings the button back, and the second leaves 0 and ends the level.
    if (run->caseCount == 0) {
        finishLevel(run->level);
    } else if (run->caseCount >= 1) {
        setText(receiveText, "You can unlock another container");
        showIf(caseButton);
    }
}

// --- Draw tables -----------------------------------------------------------------------

int skinParent::gradeSlotForDraw(float draw) {
    int slot = 0;
    for (float bound : kSlotBounds) {
        // Bounds are excluded: a draw of 9 gives slot 0, 10 gives slot 1, and 43 gives slot 3.
        if (draw < bound) return slot;
        ++slot;
    }
    // Draws of 86 and up pass all six bounds and get slot 6, the last entry of the array in
    // fillStrip.
    return slot;
}

void skinParent::fillGradeSlots(int a, int b, int c) {
    // One index out of range rejects the whole set, so the slots keep their earlier items and the
    // tables are not read out of bounds.
    if (a < 0 || a > 1 || b < 0 || b > 2 || c < 0 || c > 7) return;
    objCovert = a == 0 ? dragonLore : karambit;
    objClassified = mp9;
    // The tables hold member pointers, resolved here against this object's own templates; b = 1
    // puts mac10 in both slots.
    objRestricted = this->*kRestricted[b][0];
    objRestricted2 = this->*kRestricted[b][1];
    objMilspec = this->*kMilspec[c][0];
    objMilspec2 = this->*kMilspec[c][1];
    objMilspec3 = this->*kMilspec[c][2];
}

void skinParent::fillStrip(const float (&draws)[kStripLength]) {
    // The order is tied to kSlotBounds: the index is the grade slot, so moving an entry here
    // changes the odds of its item.
    const pa::Template* const slots[] = {objCovert,  objClassified, objRestricted, objRestricted2,
                                         objMilspec, objMilspec2,   objMilspec3};
    for (int k = 0; k < kStripLength; ++k)
        objToSpawn[k] = slots[gradeSlotForDraw(draws[k])];
}

// --- Helpers ---------------------------------------------------------------------------

void skinParent::award(const Prize& prize) {
    showIf(particle);
    ++totalCount;
    total += prize.value;
    // Stops further prizes for this spin and makes the strip items hide themselves on their next
    // frame.
    hideIf(openingPanel);
    hideIf(caseButton);
    setText(receiveText, prize.message);
    showIf(this->*prize.showcase);
    setMarker(false);
    invoke(&skinParent::resetShowcase, kShowcaseSeconds);

    // Lowered now, because resetShowcase reads the count when its timer fires to choose between
    // another container and the end.
    if (auto* run = player ? player->script<csPlayer>() : nullptr) {
        run->caseCount -= 1;
        // The icons go from the last to the first: 3 left hides case4, 0 left case1.
        if (run->caseCount >= 0 && run->caseCount < kCaseIcons) hideIf(caseIcon[run->caseCount]);
    }
    // The first prize uses little[0]. Prizes past the last picture still count towards the total
    // but are not listed.
    if (totalCount >= 1 && totalCount <= kListPictures) {
        const pa::Ref<pa::GameObject>& picture = little[totalCount - 1];
        showIf(picture);
        if (auto* image = picture ? picture->get<pa::UiImage>() : nullptr)
            image->sprite = this->*prize.picture;
    }
}

void skinParent::finishLevel(int levelAtStart) {
    hideIf(caseButton);
    setText(receiveText, "");
    setText(valueText, "Total value: $" + pa::formatNumber(total));
    hideIf(skinShower);
    showIf(nextButton);
    setMarker(false);
    // Reached only after the last container is opened; a run that bought none ends in csPlayer and
    // does not come here.
    shell::saveLevelWon(services(), levelAtStart);
    services().levelFinished(true, total);
}

void skinParent::setMarker(bool enabled) {
    // Only the image is switched. The object itself stays active, since this script's contact hook
    // runs on it.
    if (auto* marker = object().get<pa::UiImage>()) marker->enabled = enabled;
}
