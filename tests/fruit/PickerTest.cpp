// Hired pickers: the last-in-range pick of an apple and the walk to the sale zone.
#include "fruit/fruitEmployee.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavAgent.h"
#include "tests/fruit/FarmFixture.h"

namespace fruit::test {
namespace {

// A picker at the origin. Apples by creation order: Near (3 units), Far (20 units, still
// within the squared bound of 500) and Out (23 units). OnPath lies on the way to the sale.
const char* const kYard = R"({"scene": "yard",
  "objects": [
    {"name": "Ground", "position": [0, -0.5, 0], "scale": [60, 1, 60], "collider": {"shape": "box"}},
    {"name": "Farmer", "tag": "Player", "position": [25, 0, 25], "scripts": {"playerFruit": {}}},
    {"name": "Sell", "tag": "sell", "position": [-10, 0, -10],
     "collider": {"shape": "box", "size": [2, 2, 2], "center": [0, 1, 0], "trigger": true}},
    {"name": "Near", "tag": "good", "position": [3, 0.2, 0]},
    {"name": "Far", "tag": "good", "position": [0, 0.2, 20]},
    {"name": "Out", "tag": "good", "position": [0, 0.2, -23]},
    {"name": "OnPath", "tag": "good", "position": [-5, 0.2, -5],
     "collider": {"shape": "sphere", "radius": 0.3, "trigger": true}},
    {"name": "Picker", "agent": {"radius": 0.35}, "body": {"type": "kinematic"},
     "collider": {"shape": "capsule", "radius": 0.4, "height": 1.7, "center": [0, 1, 0], "trigger": true},
     "scripts": {"fruitEmployee": {}}},
    {"name": "Canvas", "canvas": {}, "children": [
      {"name": "SellText", "tag": "sellText", "rect": {"size": [600, 160]}, "text": {"text": ""}}]}
  ],
  "navigation": {"surfaces": ["Ground"]}})";

TEST_F(FruitFarmTest, PickerHeadsForTheLastAppleInRangeNotTheNearest) {
    fx.loadSceneText("yard", kYard);
    auto& picker = scriptOf<fruitEmployee>("Picker");
    // Out of the way of the sale: only the choice is watched here.
    named("OnPath").hide();
    fx.seconds(0.3f);
    EXPECT_EQ(picker.closest, &named("Far"));
    const pa::NavAgent* agent = picker.object().get<pa::NavAgent>();
    ASSERT_TRUE(agent->hasDestination());
    EXPECT_NEAR(agent->destination().x, 0.0f, 0.05f);
    EXPECT_NEAR(agent->destination().z, 20.0f, 0.05f);

    // With nothing in range the last choice stands, even an apple taken meanwhile.
    named("Near").hide();
    named("Far").hide();
    fx.seconds(1.2f);
    EXPECT_EQ(picker.closest, &named("Far"));
    EXPECT_NEAR(agent->destination().z, 20.0f, 0.05f);
}

TEST_F(FruitFarmTest, PickerWithThreeApplesWalksOverApplesToTheSaleZone) {
    fx.loadSceneText("yard", kYard);
    fx.frames(1);
    auto& picker = scriptOf<fruitEmployee>("Picker");
    picker.appleCount = 3;
    picker.checkApple();
    fx.seconds(0.3f);
    const pa::NavAgent* agent = picker.object().get<pa::NavAgent>();
    ASSERT_TRUE(agent->hasDestination());
    EXPECT_NEAR(agent->destination().x, -10.0f, 0.05f);
    EXPECT_NEAR(agent->destination().z, -10.0f, 0.05f);

    auto& farmer = scriptOf<playerFruit>("Farmer");
    for (int i = 0; i < 60 * 10 && picker.appleCount != 0; ++i)
        fx.frames(1);
    EXPECT_EQ(picker.appleCount, 0);
    EXPECT_EQ(farmer.money, 9.0f);
    EXPECT_EQ(store().getFloat("money", -1.0f), 9.0f);
    EXPECT_TRUE(named("OnPath").active());
}

// Three money an apple straight into the farmer's wallet, stored at once; an empty-handed
// picker shows +0 and stores the unchanged wallet.
TEST_F(FruitFarmTest, PickerSaleAddsThreeAnAppleToTheStoredWallet) {
    struct Case {
        int carried;
        const char* shown;
        float wallet;
    };
    const Case cases[] = {{0, "+0", 10.0f}, {2, "+6", 16.0f}, {3, "+9", 19.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.carried << " apples");
        store().clear();
        fx.loadSceneText("yard", kYard);
        fx.frames(1);
        auto& picker = scriptOf<fruitEmployee>("Picker");
        auto& farmer = scriptOf<playerFruit>("Farmer");
        farmer.money = 10.0f;
        picker.appleCount = c.carried;
        picker.onContactBegin(named("Sell"));
        EXPECT_EQ(picker.appleCount, 0);
        EXPECT_EQ(farmer.money, c.wallet);
        EXPECT_EQ(store().getFloat("money", -1.0f), c.wallet);
        auto* text = named("Canvas/SellText").get<pa::UiText>();
        EXPECT_EQ(text->text, c.shown);
        fx.seconds(1.1f);
        EXPECT_EQ(text->text, "");
    }
}

}  // namespace
}  // namespace fruit::test
