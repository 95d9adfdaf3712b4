// The case-opening reel and the hub of the level's second half, on the prize-window
// object (tagged "skin parent", with the window marker image and a 2D trigger). Each
// `openCase` draws the grade slots, draws the ten strip positions and spawns the strip;
// when the strip rests, the item in the window is the one prize of that spin. After the
// last container the total value is shown, the next level saved and the level finished.
#pragma once

#include "platform/core/Reflection.h"
#include "platform/core/Script.h"

namespace pa {
class Template;
class UiText;
struct Sprite;
}  // namespace pa

class skinParent : public pa::Script {
public:
    static void bind(pa::ScriptBinder<skinParent>& b);

    void onStart() override;
    void onFrame() override;
    void onContactStay2D(pa::GameObject& other) override;

    void openCase();

    // The grade slot a strip draw selects: 0 objCovert, 1 objClassified, 2 objRestricted,
    // 3 objRestricted2, 4 objMilspec, 5 objMilspec2, 6 objMilspec3. [Limit: draw 0 .. 99]
    static int gradeSlotForDraw(float draw);
    // Fills the seven grade slots from a in [0, 2), b in [0, 3), c in [0, 8).
    void fillGradeSlots(int a, int b, int c);
    // Fills the ten strip positions from their draws, in strip order.
    void fillStrip(const float (&draws)[10]);

    static constexpr int kStripLength = 10;
    static constexpr int kCaseIcons = 4;
    static constexpr int kListPictures = 4;
    static constexpr float kShowcaseSeconds = 4.0f;

    // Declared in the order they are bound; the grade slots, the strip, the draws and the
    // prize count are the reel's own.
    bool stop = false;
    pa::Ref<pa::GameObject> caseIcon[kCaseIcons];
    pa::Ref<pa::GameObject> player;
    pa::Ref<pa::GameObject> caseButton;
    pa::Ref<pa::GameObject> openingPanel;
    pa::Ref<pa::GameObject> skinShower;
    pa::Ref<pa::GameObject> nextButton;
    pa::Ref<pa::GameObject> canvas;
    const pa::Template* dragonLore = nullptr;
    const pa::Template* karambit = nullptr;
    const pa::Template* mp9 = nullptr;
    const pa::Template* mac10 = nullptr;
    const pa::Template* famas = nullptr;
    const pa::Template* galil = nullptr;
    const pa::Template* glock = nullptr;
    const pa::Template* sawed = nullptr;

private:
    const pa::Template* objCovert = nullptr;
    const pa::Template* objClassified = nullptr;
    const pa::Template* objRestricted = nullptr;
    const pa::Template* objRestricted2 = nullptr;
    const pa::Template* objMilspec = nullptr;
    const pa::Template* objMilspec2 = nullptr;
    const pa::Template* objMilspec3 = nullptr;
    // objToSpawn, objToSpawn2 ... objToSpawn10: the strip, left to right.
    const pa::Template* objToSpawn[kStripLength] = {};

public:
    pa::Ref<pa::GameObject> showcaseDragonlore;
    pa::Ref<pa::GameObject> showcaseKarambit;
    pa::Ref<pa::GameObject> showcaseMp9;
    pa::Ref<pa::GameObject> showcaseMac10;
    pa::Ref<pa::GameObject> showcaseFamas;
    pa::Ref<pa::GameObject> showcaseGalil;
    pa::Ref<pa::GameObject> showcaseGlock;
    pa::Ref<pa::GameObject> showcaseSawed;
    // little, little2 ... little4: the prize list, filled in award order.
    pa::Ref<pa::GameObject> little[kListPictures];
    const pa::Sprite* imageDragon = nullptr;
    const pa::Sprite* imageKarambit = nullptr;
    const pa::Sprite* imageMp9 = nullptr;
    const pa::Sprite* imageMac10 = nullptr;
    const pa::Sprite* imageFamas = nullptr;
    const pa::Sprite* imageGalil = nullptr;
    const pa::Sprite* imageGlock = nullptr;
    const pa::Sprite* imageSawed = nullptr;

private:
    // r4 ... r13: this spin's draw in [0, 100) for each strip position.
    float stripDraws[kStripLength] = {};

public:
    float total = 0.0f;

private:
    int totalCount = 0;

public:
    pa::Ref<pa::UiText> receiveText;
    pa::Ref<pa::UiText> caseInfoText;
    pa::Ref<pa::UiText> valueText;
    pa::Ref<pa::GameObject> particle;

    // One row of the prize table (defined with the table).
    struct Prize;

private:
    void firstPick();
    void pick();
    void spawn();
    void resetShowcase();
    void award(const Prize& prize);
    void finishLevel(int levelAtStart);
    void setMarker(bool enabled);
};
