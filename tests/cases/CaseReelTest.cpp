/*
 * Runs the case-opening reel in loaded levels and checks it from the random draws to the payout. A
 * spin draws the grade slots, fills a strip of ten from them and spawns the items, which slide
 * left, wrap at the stopper and slow to rest until one in the window gives the prize. Tests load a
 * level, open the reel with a number of containers, spin, then run until the award. They share the
 * fixture's engine, so the save, the random generator and the time scale carry state between
 * steps. Fields are mostly read by their bound names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "platform/analytics/Analytics.h"
#include "platform/core/Format.h"
#include "platform/core/Random.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/UiComponents.h"
#include "tests/cases/CasesFixture.h"

namespace cases::test {
namespace {

// What one prize must produce: the amount added to the total, the text shown, the path of the
// stage object that appears, and the sprite name of the small picture.
struct PrizeRow {
    float value;
    const char* message;
    const char* showcase;
    const char* sprite;
};

// The prize table by item tag.
const std::map<std::string, PrizeRow> kPrizes = {
    {"dragon lore", {1000, "You got a covert item!", "Stage/ShowcaseDragonlore", "dragonLore"}},
    {"karambit", {800, "You got a covert item!", "Stage/ShowcaseKarambit", "karambit"}},
    {"mp9", {50, "You got a classified item!", "Stage/ShowcaseMp9", "mp9"}},
    {"mac10", {25, "You got a restricted item!", "Stage/ShowcaseMac10", "mac10"}},
    {"famas", {25, "You got a restricted item!", "Stage/ShowcaseFamas", "famas"}},
    {"galil", {5, "You got a mil-spec item!", "Stage/ShowcaseGalil", "galil"}},
    {"glock", {5, "You got a mil-spec item!", "Stage/ShowcaseGlock", "glock"}},
    {"sawed", {5, "You got a mil-spec item!", "Stage/ShowcaseSawed", "sawed"}},
};

// The grade-slot tables by template name: covert by a, restricted by b, lowest grade by c.
const char* const covert[2] = {"dragonLore", "karambit"};
// Row 0 gives one of each, row 1 two mac10 and row 2 two famas, so in the last two rows the other
// kind cannot appear on the strip.
const char* const restricted[3][2] = {{"mac10", "famas"}, {"mac10", "mac10"}, {"famas", "famas"}};
// Rows 0 and 1 are the same, so one of each kind comes up for 2 of the 8 values of c. Each other
// row holds a pair of one kind and a single of another.
const char* const milspec[8][3] = {{"galil", "glock", "sawed"}, {"galil", "glock", "sawed"},
                                   {"galil", "galil", "glock"}, {"galil", "galil", "sawed"},
                                   {"glock", "glock", "galil"}, {"glock", "glock", "sawed"},
                                   {"sawed", "sawed", "galil"}, {"sawed", "sawed", "glock"}};
// The order is the slot number that gradeSlotForDraw returns, and the expected tables below are
// indexed the same way.
const char* const slotNames[7] = {"objCovert",  "objClassified", "objRestricted", "objRestricted2",
                                  "objMilspec", "objMilspec2",   "objMilspec3"};

class CaseReel : public CasesFixture {
protected:
    // Loads a level before each test. Tests that change the save or need another scene load again,
    // after which the old object pointers must not be used.
    void SetUp() override { loadLevel(); }

    // Starts a spin and runs until its strip is on the canvas.
    void spin() {
        // Opening only starts the spin. The items appear some frames later, so a caller that reads
        // them at once would find none.
        reel->openCase();
        runUntilSpawned();
    }
    std::string text(const char* name) { return fx.scene().find(name)->get<pa::UiText>()->text; }
    bool shown(const char* name) { return fx.scene().find(name)->activeSelf(); }
    bool markerOn() { return reelObject->get<pa::UiImage>()->enabled; }
    const pa::Template* tmpl(const char* name) { return fx.scene().findTemplate(name); }
    float speedOf(pa::GameObject* item) {
        return fieldOf<float>(*item->script<csSkinMove>(), "moveSpeed");
    }
    // Strip offsets are measured from this position, so the checks hold wherever a scene puts its
    // canvas.
    pa::Vec3 canvasAt() { return fx.scene().find("Canvas")->position(); }
};

TEST_F(CaseReel, StripDrawsSplitAtTheTableBounds) {
    // Each slot is listed with its first and last draw, so a bound moved by one is caught: 29
    // still gives slot 1 and 30 gives slot 2. The slots cover 10, 20, 13, 13, 15, 15 and 14 of the
    // hundred draws.
    const std::pair<float, int> table[] = {{0, 0},  {9, 0},  {10, 1}, {29, 1}, {30, 2},
                                           {42, 2}, {43, 3}, {55, 3}, {56, 4}, {70, 4},
                                           {71, 5}, {85, 5}, {86, 6}, {99, 6}};
    for (const auto& [draw, slot] : table)
        EXPECT_EQ(skinParent::gradeSlotForDraw(draw), slot) << draw;
}

TEST_F(CaseReel, GradeSlotsFollowTheirTablesForEveryDraw) {
    for (int a = 0; a < 2; ++a) {
        for (int b = 0; b < 3; ++b) {
            for (int c = 0; c < 8; ++c) {
                SCOPED_TRACE(testing::Message() << a << " " << b << " " << c);
                // The three indices are passed in directly, so all 2 x 3 x 8 = 48 combinations are
                // reached without random numbers.
                reel->fillGradeSlots(a, b, c);
                const char* const want[7] = {covert[a],        "mp9",         restricted[b][0],
                                             restricted[b][1], milspec[c][0], milspec[c][1],
                                             milspec[c][2]};
                for (int s = 0; s < 7; ++s)
                    EXPECT_EQ(fieldOf<const pa::Template*>(*reel, slotNames[s]), tmpl(want[s]))
                        << slotNames[s];
                // A strip drawn from these slots holds only their kinds: no famas at b = 1.
                float draws[10];
                // Ten strips of ten use each draw from 0 to 99 once: the first strip takes 0 to 9,
                // the last 90 to 99.
                for (int first = 0; first < 100; first += 10) {
                    for (int k = 0; k < 10; ++k)
                        draws[k] = float(first + k);
                    reel->fillStrip(draws);
                    for (int k = 0; k < 10; ++k) {
                        // The first field has no number and the rest run from 2 to 10, so k = 3
                        // reads objToSpawn4.
                        const auto* t = fieldOf<const pa::Template*>(
                            *reel, k == 0 ? "objToSpawn" : "objToSpawn" + std::to_string(k + 1));
                        EXPECT_FALSE(b == 1 && t == tmpl("famas"));
                        EXPECT_FALSE(b == 2 && t == tmpl("mac10"));
                        EXPECT_FALSE(a == 0 && t == tmpl("karambit"));
                    }
                }
            }
        }
    }
}

TEST_F(CaseReel, SeededSpinFillsGradeSlotsAndStripFromItsDraws) {
    // Neighbours are 205 apart. The first two items start left of the canvas origin and the last
    // at 1435 to its right.
    const float offsets[10] = {-410, -205, 0, 205, 410, 615, 820, 1025, 1230, 1435};

    for (std::uint64_t seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE(seed);
        // A fresh level for each seed keeps the strip and prize of the last round out of this one.
        loadLevel();
        openReelWith(1);
        // Seeded right before the spin, so numbers drawn while loading or opening the reel cannot
        // shift the sequence that is replayed below.
        fx.engine().random().seed(seed);
        spin();

        // The same draws, in the same order, from a generator of the same seed.
        pa::Random same(seed);
        // The declarators are evaluated from left to right, which fixes the draw order as a, b, c.
        // The upper bound must be exclusive, since a indexes an array of two.
        const int a = same.range(0, 2), b = same.range(0, 3), c = same.range(0, 8);
        const char* const slots[7] = {covert[a],        "mp9",         restricted[b][0],
                                      restricted[b][1], milspec[c][0], milspec[c][1],
                                      milspec[c][2]};
        for (int s = 0; s < 7; ++s)
            EXPECT_EQ(fieldOf<const pa::Template*>(*reel, slotNames[s]), tmpl(slots[s]))
                << slotNames[s];

        // Taken before another frame runs, because the positions are compared with the spawn
        // offsets and the items would slide on.
        const std::vector<pa::GameObject*> strip = items();
        for (int k = 0; k < 10; ++k) {
            // The ten strip draws follow the three grade draws and land in r4 to r13, hence k + 4
            // in the field name.
            const int draw = same.range(0, 100);
            const std::string suffix = k == 0 ? "" : std::to_string(k + 1);
            EXPECT_FLOAT_EQ(fieldOf<float>(*reel, "r" + std::to_string(k + 4)), float(draw));
            // The bounds are written out again instead of calling gradeSlotForDraw, so a mistake
            // there cannot hide itself. A draw of 42 gives slot 2 and 43 gives slot 3.
            const int slot = draw < 10   ? 0
                             : draw < 30 ? 1
                             : draw < 43 ? 2
                             : draw < 56 ? 3
                             : draw < 71 ? 4
                             : draw < 86 ? 5
                                         : 6;
            EXPECT_EQ(fieldOf<const pa::Template*>(*reel, "objToSpawn" + suffix),
                      tmpl(slots[slot]));
            // Spawned in strip order at their offsets, just below the canvas origin.
            EXPECT_EQ(strip[k]->tag(), tmpl(slots[slot])->root().tag());
            EXPECT_FLOAT_EQ(strip[k]->position().x, canvasAt().x + offsets[k]);
            EXPECT_FLOAT_EQ(strip[k]->position().y, canvasAt().y - 21.0f);
        }
        // Wherever the strip comes to rest, one item lies in the prize window.
        runUntilAwarded(1);
    }
}

TEST_F(CaseReel, SlowDownRunsOnlyAtTimeScaleOneAndAllItemsStopTogether) {
    openReelWith(1);
    spin();
    // One frame at normal speed takes one slow-down step: 25 - 0.075 = 24.925.
    fx.frames(1);
    // One from the middle of the strip, far from the stopper for the whole test.
    pa::GameObject* first = items()[6];
    EXPECT_NEAR(speedOf(first), 25.0f - 0.075f, 1e-4);

    // Holding "s" freezes the reel: no steps, no slow-down.
    fx.engine().keyState().press("s");
    fx.frames(1);
    fx.engine().keyState().release("s");
    EXPECT_EQ(fx.engine().timeScale(), 0.0f);
    // Read after the frame that saw the key, so whatever that frame did to the speed is not
    // counted against the frozen reel.
    const float frozen = speedOf(first);
    const float x = first->position().x;
    fx.frames(10);
    EXPECT_EQ(speedOf(first), frozen);
    EXPECT_EQ(first->position().x, x);

    // Any other speed moves the reel but keeps its speed.
    fx.engine().setTimeScale(0.5f);
    fx.frames(10);
    EXPECT_EQ(speedOf(first), frozen);
    EXPECT_LT(first->position().x, x);

    // "space" brings back normal speed, and 0.075 less speed per frame.
    fx.engine().keyState().press("space");
    fx.frames(10);
    fx.engine().keyState().release("space");
    EXPECT_EQ(fx.engine().timeScale(), 1.0f);
    // Ten frames take off 10 x 0.075 = 0.75. The frames at half speed left nothing to add, as the
    // speed was still at its frozen value.
    EXPECT_NEAR(speedOf(first), frozen - 10 * 0.075f, 1e-3);

    // From 25, steps of 0.075 reach zero in about 334 frames. The limit of 600 leaves room and
    // keeps a reel that never stops from hanging the test.
    for (int i = 0; i < 600 && !first->script<csSkinMove>()->stopped; ++i)
        fx.frames(1);
    // The items start with the same speed and lose the same amount per frame, so when one has
    // stopped the others must have too.
    for (pa::GameObject* item : items()) {
        EXPECT_TRUE(item->script<csSkinMove>()->stopped);
        EXPECT_EQ(speedOf(item), 0.0f);
    }
}

TEST_F(CaseReel, StopperMeetsAnItemAtCanvasXMinus485SoItLands205BehindTheLast) {
    // Item 1 placed this far right of canvas x - 485, the rest 205 apart after it.
    struct Case {
        float offset;
        bool wraps;
    };
    // Three offsets in both scenes: just right of the meeting point, exactly on it, and 12.5 past
    // it.
    for (const char* scene : {"cs", "cs2"})
        for (const Case& c : {Case{0.01f, false}, Case{0.0f, true}, Case{-12.5f, true}}) {
            SCOPED_TRACE(testing::Message() << scene << " " << c.offset);
            loadLevel(scene);
            openReelWith(1);
            spin();
            // Held still, so only the stopper moves an item.
            reel->stop = true;
            const std::vector<pa::GameObject*> strip = items();
            // The x at which an item touches the stopper and is sent to the back, measured from
            // the canvas.
            const float meet = canvasAt().x - 485.0f;
            for (int k = 0; k < 10; ++k)
                strip[k]->setPosition({meet + c.offset + 205.0f * k, strip[k]->position().y, 0.0f});
            fx.frames(2);
            EXPECT_FLOAT_EQ(strip[1]->position().x, meet + c.offset + 205.0f);
            if (c.wraps) {
                EXPECT_EQ(strip[0]->position().x, canvasAt().x + 1565.0f);
                // A wrapped item goes to a fixed place, not to a fixed gap. The last item stands
                // at -485 + offset + 9 x 205 = 1360 + offset, so the gap to 1565 is 205 - offset:
                // 205 for an exact touch and 217.5 for -12.5.
                EXPECT_FLOAT_EQ(strip[0]->position().x - strip[9]->position().x, 205.0f - c.offset);
            } else {
                EXPECT_FLOAT_EQ(strip[0]->position().x, meet + c.offset);
            }
        }

    // Sliding freely, an item passes the meeting point by less than one step before it
    // wraps, so it lands at least 205 and less than a step more behind the last.
    loadLevel();
    openReelWith(1);
    spin();
    pa::GameObject* first = items()[0];
    float before = first->position().x;
    // Items slide left, so the first rise in x is the wrap and ends the loop. The first item has
    // 75 to go, from -410 to -485, at just under 25 a frame, so 60 frames are plenty.
    for (int i = 0; i < 60 && first->position().x <= before; ++i) {
        before = first->position().x;
        fx.frames(1);
    }
    EXPECT_FLOAT_EQ(first->position().x, canvasAt().x + 1565.0f);
    float last = -1e9f;
    for (pa::GameObject* item : items())
        if (item != first) last = std::max(last, item->position().x);
    EXPECT_GE(first->position().x - last, 205.0f - 1e-3f);
    // The extra gap is the overshoot, which stays below the starting speed of 25 a frame.
    EXPECT_LT(first->position().x - last, 205.0f + 25.0f);
}

TEST_F(CaseReel, OnePrizePerSpinEvenWithTwoStoppedItemsInTheWindow) {
    openReelWith(2);
    spin();
    fx.frames(1);
    std::vector<pa::GameObject*> strip = items();
    // Only resting reel items count.
    reel->onContactStay2D(*fx.scene().find("Canvas/Stopper"));
    reel->onContactStay2D(*strip[2]);
    EXPECT_EQ(fieldOf<int>(*reel, "totalCount"), 0);

    // Puts the strip to rest by hand. Both the flag and the speed are set, to match the state of
    // an item that slowed down by itself.
    for (pa::GameObject* item : strip) {
        item->script<csSkinMove>()->stopped = true;
        setFieldOf(*item->script<csSkinMove>(), "moveSpeed", 0.0f);
    }
    // The prize window is centred on the reel object. Items 70 to either side are 140 apart, so
    // both lie in it at once, and the left one is the expected winner.
    const float windowX = reelObject->position().x;
    strip[2]->setPosition({windowX - 70.0f, strip[2]->position().y, 0.0f});
    strip[3]->setPosition({windowX + 70.0f, strip[3]->position().y, 0.0f});
    fx.frames(3);

    EXPECT_EQ(fieldOf<int>(*reel, "totalCount"), 1);
    EXPECT_EQ(run->caseCount, 1);
    EXPECT_FLOAT_EQ(reel->total, kPrizes.at(strip[2]->tag()).value);
    EXPECT_EQ(text("Canvas/ReceiveText"), kPrizes.at(strip[2]->tag()).message);
    EXPECT_FALSE(shown("Canvas/OpeningPanel"));
    EXPECT_FALSE(shown("Canvas/CaseButton"));
    // With the panel gone the items hide themselves.
    EXPECT_TRUE(items().empty());
    // Half a minute of contacts is not needed; a few more frames are enough to show that the
    // second item is not paid late.
    fx.frames(30);
    EXPECT_EQ(fieldOf<int>(*reel, "totalCount"), 1);
}

TEST_F(CaseReel, SecondPressDuringASpinAddsAStripButStillOnePrize) {
    openReelWith(2);
    spin();
    fx.seconds(1.0f);
    // Pressed while the first strip still slides. The second strip starts a second later and so
    // also rests later.
    reel->openCase();
    for (int i = 0; i < 60 && items().size() < 20; ++i)
        fx.frames(1);
    const std::vector<pa::GameObject*> both = items();
    ASSERT_EQ(both.size(), 20u);

    // The first strip rests first; its item in the window is the one prize, and every item
    // of both strips then hides.
    runUntilAwarded(1);
    // The list holds the first strip's ten items before the second's. At the award only those ten
    // have stopped.
    for (std::size_t i = 0; i < both.size(); ++i)
        EXPECT_EQ(both[i]->script<csSkinMove>()->stopped, i < 10) << i;
    fx.frames(1);
    EXPECT_TRUE(items().empty());
    EXPECT_EQ(run->caseCount, 1);
    // Long enough for the four-second showcase to end. One of the two containers is left, so the
    // button returns for another spin.
    fx.seconds(8.0f);
    EXPECT_EQ(fieldOf<int>(*reel, "totalCount"), 1);
    EXPECT_EQ(text("Canvas/ReceiveText"), "You can unlock another container");
    EXPECT_TRUE(shown("Canvas/CaseButton"));
}

TEST_F(CaseReel, FourOpeningsHideIconsFromTheLastAndFillPicturesInOrder) {
    const char* const icons[4] = {"Canvas/Case1", "Canvas/Case2", "Canvas/Case3", "Canvas/Case4"};
    const char* const pictures[4] = {"Canvas/Little", "Canvas/Little2", "Canvas/Little3",
                                     "Canvas/Little4"};
    openReelWith(4);
    EXPECT_TRUE(shown("Canvas/OpeningPanel"));
    float total = 0.0f;
    for (int spinNo = 0; spinNo < 4; ++spinNo) {
        SCOPED_TRACE(spinNo);
        ASSERT_TRUE(shown("Canvas/CaseButton"));
        // Goes through the real button, so its target and method in the scene are tested too. The
        // click is queued and needs a frame to take effect.
        fx.engine().ui().queueClick(*fx.scene().find("Canvas/CaseButton")->get<pa::UiButton>());
        fx.frames(1);
        EXPECT_TRUE(markerOn());
        runUntilSpawned();
        runUntilAwarded(spinNo + 1);
        // The reel's total keeps growing over the spins, so the value of this prize is the
        // difference.
        const float gained = reel->total - total;
        total = reel->total;

        // The new picture names the prize; its row must agree with everything else shown.
        const pa::Sprite* picture = fx.scene().find(pictures[spinNo])->get<pa::UiImage>()->sprite;
        ASSERT_NE(picture, nullptr);
        // Looked up by sprite because value and message are not unique: mac10 and famas both give
        // 25 and the same text.
        auto it = std::find_if(kPrizes.begin(), kPrizes.end(),
                               [&](const auto& p) { return picture->name == p.second.sprite; });
        ASSERT_NE(it, kPrizes.end()) << picture->name;
        const PrizeRow& row = it->second;
        EXPECT_FLOAT_EQ(gained, row.value);
        EXPECT_EQ(text("Canvas/ReceiveText"), row.message);
        EXPECT_TRUE(fx.scene().find(row.showcase)->activeSelf());
        EXPECT_TRUE(shown("PrizeEffect"));
        EXPECT_FALSE(markerOn());

        for (int i = 0; i < 4; ++i) {
            // Icons go from the right and pictures come from the left. After the second spin Case1
            // and Case2 are still shown, as are the pictures Little and Little2.
            EXPECT_EQ(shown(icons[i]), i < 3 - spinNo) << icons[i];
            EXPECT_EQ(shown(pictures[i]), i <= spinNo) << pictures[i];
        }
        // Just past the showcase's four seconds, so the stage object and effect must be gone
        // before the next click.
        fx.seconds(4.05f);
        EXPECT_FALSE(fx.scene().find(row.showcase)->activeSelf());
        EXPECT_FALSE(shown("PrizeEffect"));
        if (spinNo < 3) {
            EXPECT_EQ(text("Canvas/ReceiveText"), "You can unlock another container");
        }
    }
    EXPECT_FALSE(shown("Canvas/CaseButton"));
    EXPECT_TRUE(shown("Canvas/NextButton"));
}

TEST_F(CaseReel, LastContainerSavesTheNextLevelAndFinishesWithTheTotal) {
    // The level is read when the scene starts, so it must be saved before loading again.
    fx.engine().save().setInt("level", 5);
    loadLevel();
    ASSERT_EQ(run->level, 5);
    // Loading may send events of its own, so later counts are taken relative to this one.
    const std::size_t eventsAtStart = fx.engine().analytics().events().size();
    openReelWith(1);
    spin();
    runUntilAwarded(1);
    const float total = reel->total;

    // Nothing is final until the showcase has had its four seconds.
    fx.seconds(3.9f);
    EXPECT_EQ(fx.engine().save().getInt("level", -1), 5);
    EXPECT_EQ(fx.engine().analytics().events().size(), eventsAtStart);
    // Together with the 3.9 seconds above this makes 4.1, which places the finish between the two
    // checks.
    fx.seconds(0.2f);

    EXPECT_EQ(text("Canvas/ValueText"), pa::prefixedNumber("Total value: $", total));
    EXPECT_EQ(text("Canvas/ReceiveText"), "");
    EXPECT_EQ(fx.engine().save().getInt("level", -1), 6);
    const auto& events = fx.engine().analytics().events();
    ASSERT_EQ(events.size(), eventsAtStart + 1);
    EXPECT_EQ(events.back().kind, "levelFinished");
    EXPECT_TRUE(events.back().completed);
    EXPECT_FLOAT_EQ(events.back().score, total);
    EXPECT_TRUE(shown("Canvas/NextButton"));
    EXPECT_FALSE(shown("Canvas/CaseButton"));
    EXPECT_FALSE(shown("Stage"));
    EXPECT_FALSE(markerOn());
    // The count is of containers left: opened with one, the reel ends at zero.
    EXPECT_EQ(run->caseCount, 0);

    // The finish screen stays; nothing is sent or saved twice.
    fx.seconds(5.0f);
    EXPECT_EQ(fx.engine().analytics().events().size(), eventsAtStart + 1);
    EXPECT_EQ(fx.engine().save().getInt("level", -1), 6);
}

}  // namespace
}  // namespace cases::test
