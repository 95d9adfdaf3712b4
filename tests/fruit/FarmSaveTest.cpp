// What the farm keeps across a restart of the game: money, the pocket, plots and hires.
#include <functional>
#include <string>
#include <vector>

#include "fruit/fruitEmploy.h"
#include "fruit/fruitEmployee.h"
#include "fruit/fruitGround.h"
#include "platform/core/Scene.h"
#include "tests/fruit/FarmFixture.h"
#include "tests/support/SaveFault.h"

namespace fruit::test {
namespace {

const pa::Vec3 kAway{0.0f, 0.0f, -8.0f};

TEST_F(FruitFarmTest, FirstStartRunsOnDefaults) {
    startFarm();
    EXPECT_TRUE(fx.engine().loadWarnings().empty());
    EXPECT_EQ(farmer().money, 0.0f);
    EXPECT_EQ(farmer().appleInPocket, 0);
    EXPECT_EQ(farmer().treeCount, 1);
    EXPECT_FALSE(named("Tree2").active());
    EXPECT_TRUE(named("Plot2").active());
    EXPECT_EQ(scriptOf<fruitEmploy>("HirePoint").neededMoney, 200.0f);
    EXPECT_EQ(fx.scene().countWithTag("picker"), 0u);
    EXPECT_EQ(scriptOf<fruitGround>("Plot3").moneyNeeded, 125.0f);
}

// Three money an apple; an empty pocket sells for +0 and still stores the wallet.
TEST_F(FruitFarmTest, SaleStoresMoneyAndEmptiedPocketAtOnce) {
    struct Case {
        int pocket;
        const char* shown;
        float wallet;
    };
    // A stored pocket far past seven (another tool, an old bug) sells without overflowing.
    const Case cases[] = {
        {4, "+12", 22.0f}, {0, "+0", 10.0f}, {2147483647, "+2147483647", 2147483657.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pocket << " apples");
        store().clear();
        startFarm();
        farmer().money = 10.0f;
        farmer().appleInPocket = c.pocket;
        farmerTo("SellZone");
        fx.frames(3);
        EXPECT_EQ(farmer().money, c.wallet);
        EXPECT_EQ(farmer().appleInPocket, 0);
        EXPECT_EQ(named("Canvas/SellText").get<pa::UiText>()->text, c.shown);
        // Well before the once-a-second pocket save: a restart now must not sell them again.
        EXPECT_EQ(store().getFloat("money", -1.0f), c.wallet);
        EXPECT_EQ(store().getInt("appleInPocket", -1), 0);

        restartFarm();
        EXPECT_EQ(farmer().money, c.wallet);
        EXPECT_EQ(farmer().appleInPocket, 0);
    }
}

TEST_F(FruitFarmTest, PocketIsSavedEverySecond) {
    startFarm();
    farmer().appleInPocket = 5;
    fx.seconds(1.1f);
    restartFarm();
    EXPECT_EQ(farmer().appleInPocket, 5);
    EXPECT_TRUE(named("Farmer/Pocket5").active());
    EXPECT_FALSE(named("Farmer/Pocket6").active());
}

// Plots come back by count, in the order 2, 3, 4, 5, and are sold in that order, so the plot
// bought is the one a restart gives back.
TEST_F(FruitFarmTest, BoughtPlotKeepsItsTreeAndTheWalletThatPaidIt) {
    startFarm();
    farmer().money = 130.0f;
    farmerTo("Plot2");
    fx.seconds(2.5f);
    auto& plot = scriptOf<fruitGround>("Plot2");
    ASSERT_TRUE(plot.done);
    EXPECT_EQ(plot.moneyNeeded, 0.0f);
    EXPECT_EQ(named("Plot2/PriceText").get<pa::WorldText>()->text, "$0");
    EXPECT_FALSE(named("Plot2/PriceText").active());
    EXPECT_FALSE(named("Plot2/Soil").active());
    EXPECT_EQ(fx.scene().findAllNamed("Tree").size(), 1u);
    EXPECT_EQ(store().getInt("tree", -1), 2);
    EXPECT_EQ(store().getFloat("money", -1.0f), 5.0f);

    restartFarm();
    EXPECT_EQ(farmer().money, 5.0f);
    EXPECT_TRUE(named("Tree2").active());
    EXPECT_FALSE(named("Plot2").active());
    EXPECT_TRUE(named("Plot3").active());
    EXPECT_FALSE(named("Plot4").active());
    EXPECT_EQ(scriptOf<fruitGround>("Plot3").moneyNeeded, 125.0f);
}

// One plot is for sale at a time: the next one shows once the last is paid off, and the
// others cannot be paid into meanwhile.
TEST_F(FruitFarmTest, PlotsAreForSaleOneAtATimeInTheOrderTheyComeBack) {
    startFarm();
    farmer().money = 300.0f;
    for (const char* later : {"Plot3", "Plot4", "Plot5"})
        EXPECT_FALSE(named(later).active()) << later;
    farmerTo(named("Plot4").position());
    fx.seconds(1.0f);
    EXPECT_EQ(farmer().money, 300.0f);

    farmerTo("Plot2");
    fx.seconds(2.5f);
    ASSERT_TRUE(scriptOf<fruitGround>("Plot2").done);
    EXPECT_TRUE(named("Plot2").active());
    EXPECT_TRUE(named("Plot3").active());
    EXPECT_FALSE(named("Plot4").active());
    EXPECT_EQ(scriptOf<fruitGround>("Plot3").moneyNeeded, 125.0f);
}

// The frame after the last unit is paid shows $0, stands the tree and counts the plot; each
// plot counts on from the stored value.
TEST_F(FruitFarmTest, LastUnitStandsTheTreeInTheFrameThatShowsZero) {
    startFarm();
    farmer().money = 300.0f;
    auto& plot = scriptOf<fruitGround>("Plot2");
    auto* label = named("Plot2/PriceText").get<pa::WorldText>();
    farmerTo("Plot2");
    for (int i = 0; i < 60 * 4 && plot.moneyNeeded > 0.0f; ++i)
        fx.frames(1);
    ASSERT_EQ(plot.moneyNeeded, 0.0f);
    EXPECT_EQ(label->text, "$1");
    EXPECT_TRUE(fx.scene().findAllNamed("Tree").empty());
    fx.frames(1);
    EXPECT_TRUE(plot.done);
    EXPECT_EQ(label->text, "$0");
    EXPECT_FALSE(named("Plot2/PriceText").active());
    EXPECT_EQ(fx.scene().findAllNamed("Tree").size(), 1u);
    EXPECT_EQ(store().getInt("tree", -1), 2);

    // Off the paid plot first, as the farm's layout makes the farmer do.
    farmerTo(kAway);
    fx.frames(2);
    farmerTo("Plot3");
    fx.seconds(3.0f);
    EXPECT_TRUE(scriptOf<fruitGround>("Plot3").done);
    EXPECT_EQ(store().getInt("tree", -1), 3);
    EXPECT_EQ(store().getFloat("money", -1.0f), 50.0f);
}

// "tree" is one more than the plots bought: plots 2 to n come back owned, in that order,
// the next is for sale and the rest wait; a count outside 1 to 5 restores and orders none.
TEST_F(FruitFarmTest, StoredTreeCountRestoresPlotsTwoToN) {
    struct Case {
        int stored;
        int lastOwned;
        int lastShown;
    };
    const Case cases[] = {{-1, 1, 5}, {0, 1, 5}, {1, 1, 2}, {2, 2, 3},
                          {3, 3, 4},  {5, 5, 5}, {6, 1, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tree " << c.stored);
        store().clear();
        store().setInt("tree", c.stored);
        startFarm();
        EXPECT_EQ(farmer().treeCount, c.stored);
        for (int n = 2; n <= 5; ++n) {
            const bool owned = n <= c.lastOwned;
            EXPECT_EQ(named("Tree" + std::to_string(n)).active(), owned) << "tree " << n;
            EXPECT_EQ(named("Plot" + std::to_string(n)).active(), !owned && n <= c.lastShown)
                << "plot " << n;
        }
    }
}

TEST_F(FruitFarmTest, HalfPaidPlotStopsAtContactEndAndStartsOverAfterRestart) {
    startFarm();
    farmer().money = 47.0f;
    farmer().appleInPocket = 1;
    farmerTo("SellZone");
    fx.frames(3);
    farmerTo("Plot2");
    fx.frames(30);
    farmerTo(kAway);
    fx.frames(2);
    auto& plot = scriptOf<fruitGround>("Plot2");
    const float paid = 125.0f - plot.moneyNeeded;
    EXPECT_GT(paid, 20.0f);
    EXPECT_EQ(farmer().money, 50.0f - paid);
    EXPECT_EQ(farmer().curGround, nullptr);
    fx.seconds(1.0f);
    EXPECT_EQ(plot.moneyNeeded, 125.0f - paid);

    // Plot payments reach the store with the next sale or hire payment; there was none.
    restartFarm();
    EXPECT_EQ(farmer().money, 50.0f);
    EXPECT_EQ(scriptOf<fruitGround>("Plot2").moneyNeeded, 125.0f);
}

TEST_F(FruitFarmTest, HiresCoolDownAndReturnAroundTheHirePoint) {
    startFarm();
    farmer().money = 450.0f;
    farmerTo("HirePoint");
    fx.seconds(4.0f);
    auto& hire = scriptOf<fruitEmploy>("HirePoint");
    EXPECT_EQ(fx.scene().countWithTag("picker"), 1u);
    EXPECT_EQ(hire.neededMoney, 200.0f);
    EXPECT_EQ(farmer().money, 250.0f);
    EXPECT_EQ(store().getInt("employee", -1), 1);
    EXPECT_EQ(store().getFloat("employNeeded", -1.0f), 200.0f);
    EXPECT_EQ(store().getFloat("money", -1.0f), 250.0f);
    // The hire ended the chain: standing on, the farmer pays nothing more.
    fx.seconds(2.0f);
    EXPECT_EQ(farmer().money, 250.0f);

    farmerTo(kAway);
    fx.frames(3);
    farmerTo("HirePoint");
    fx.seconds(4.0f);
    EXPECT_EQ(fx.scene().countWithTag("picker"), 2u);
    EXPECT_EQ(store().getInt("employee", -1), 2);
    // A price left half paid comes back from the store. (Past the cooldown of the hire.)
    farmerTo(kAway);
    fx.seconds(1.0f);
    farmerTo("HirePoint");
    fx.frames(12);
    farmerTo(kAway);
    fx.frames(3);
    const float left = hire.neededMoney;
    EXPECT_LT(left, 200.0f);
    // Every hire payment stores the wallet (the pickers' sales add to it meanwhile).
    const float wallet = farmer().money;

    restartFarm();
    EXPECT_EQ(scriptOf<fruitEmploy>("HirePoint").neededMoney, left);
    EXPECT_EQ(farmer().money, wallet);
    EXPECT_EQ(fx.scene().countWithTag("picker"), 2u);
}

TEST_F(FruitFarmTest, AtMostEightPickersComeBackAndHiringCountsOn) {
    store().setInt("employee", 11);
    startFarm();
    EXPECT_EQ(scriptOf<fruitEmploy>("HirePoint").employeeCount, 8);
    EXPECT_EQ(fx.scene().countWithTag("picker"), 8u);
    farmer().money = 200.0f;
    farmerTo("HirePoint");
    fx.seconds(4.0f);
    EXPECT_EQ(store().getInt("employee", -1), 12);
    EXPECT_EQ(fx.scene().findAllWithTag("picker").size(), 9u);
}

// A hire point whose pickers stand still, so that they stay where they were put.
const char* const kHireYard = R"({"scene": "hireyard",
  "templates": {"picker": {"name": "Picker", "tag": "picker"}},
  "objects": [{"name": "HirePoint", "position": [5, 0.5, -10],
               "scripts": {"fruitEmploy": {"employee": "template:picker"}}}]})";

TEST_F(FruitFarmTest, ReturningPickersStandAtTheirOffsets) {
    struct Case {
        int stored;
        std::vector<pa::Vec2> offsets;
    };
    const std::vector<pa::Vec2> ring = {{0, 0},     {-0.5f, 0}, {0.5f, 0}, {0, 0.5f},
                                        {0, -0.5f}, {-1, 0},    {1, 0},    {0, -1}};
    const Case cases[] = {
        {-2, {}},
        {0, {}},
        {1, {{0.5f, 0}}},
        {2, {{0.5f, 0}, {-0.5f, 0}}},
        {3, {{0.5f, 0}, {-0.5f, 0}, {0, 0.5f}}},
        {4, {ring.begin(), ring.begin() + 4}},
        {8, ring},
        {11, ring},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "employee " << c.stored);
        store().setInt("employee", c.stored);
        fx.loadSceneText("hireyard", kHireYard);
        fx.frames(1);
        std::vector<pa::GameObject*> pickers = fx.scene().findAllWithTag("picker");
        ASSERT_EQ(pickers.size(), c.offsets.size());
        for (std::size_t i = 0; i < pickers.size(); ++i) {
            const pa::Vec3 expected = pa::Vec3(5 + c.offsets[i].x, 0.5f, -10 + c.offsets[i].y);
            EXPECT_EQ(pickers[i]->position(), expected) << "picker " << i;
        }
    }
}

// A purchase is stored as one write with what it cost: when its second value cannot be
// stored, neither is, and a restart finds the farm as it was before.
TEST_F(FruitFarmTest, PurchaseThatCannotBeStoredKeepsNeitherPriceNorGoods) {
    const struct {
        const char* name;
        const char* refusedKey;
        // Completes the purchase in the running farm, as the last unit paid would.
        std::function<void()> complete;
    } cases[] = {
        {"a plot", "tree",
         [this] {
             farmer().money = 75.0f;
             scriptOf<fruitGround>("Plot2").moneyNeeded = 0.0f;
         }},
        {"a picker", "employee", [this] { scriptOf<fruitEmploy>("HirePoint").neededMoney = 0.0f; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store().clear();
        store().setFloat("money", 200.0f);
        store().setFloat("employNeeded", 5.0f);
        startFarm();
        {
            pa::test::RefusedSaveKey refused(fx.dataDir(), c.refusedKey);
            c.complete();
            // The frame's error is the refused write, reported as the player would see it.
            fx.engine().frame(1.0f / 60.0f);
            const std::vector<std::string> errors = fx.engine().takeErrors();
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find(c.refusedKey), std::string::npos) << errors[0];
        }
        restartFarm();
        EXPECT_EQ(farmer().money, 200.0f);
        EXPECT_EQ(farmer().treeCount, 1);
        EXPECT_EQ(scriptOf<fruitEmploy>("HirePoint").neededMoney, 5.0f);
        EXPECT_EQ(store().getInt("employee", 0), 0);
    }
}

}  // namespace
}  // namespace fruit::test
