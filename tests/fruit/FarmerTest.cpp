// The farmer: the pocket, the one-unit payment chains and the fence bounces.
#include "fruit/fruitEmploy.h"
#include "fruit/fruitGround.h"
#include "platform/core/Scene.h"
#include "tests/fruit/FarmFixture.h"

namespace fruit::test {
namespace {

// Eight apples lie on the farmer at once to test the limit. The first seven in spawn order are
// taken and hidden, and the eighth stays active until a sale makes room.
TEST_F(FruitFarmTest, PocketHoldsSevenAndEmptiesAtTheSale) {
    startFarm();
    const pa::Template* apple = fx.scene().findTemplate("apple");
    ASSERT_NE(apple, nullptr);
    const pa::Vec3 spot = farmer().object().position();
    std::vector<pa::GameObject*> apples;
    for (int i = 0; i < 8; ++i)
        apples.push_back(
            &fx.scene().spawn(*apple, spot + pa::Vec3(0, 0.5f, 0), pa::identityRotation()));
    fx.frames(3);
    EXPECT_EQ(farmer().appleInPocket, 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_FALSE(apples[i]->active()) << "apple " << i;
    EXPECT_TRUE(apples[7]->active());
    EXPECT_TRUE(named("Farmer/Pocket7").active());
    // The label is read one frame later than the count, because it need not follow the pocket
    // within the same frame.
    fx.frames(1);
    EXPECT_EQ(named("Canvas/AppleText").get<pa::UiText>()->text, "7");

    farmerTo("SellZone");
    fx.frames(3);
    EXPECT_EQ(farmer().appleInPocket, 0);
    // Seven apples at three money each on an empty wallet make 21.
    EXPECT_EQ(farmer().money, 21.0f);
    EXPECT_FALSE(named("Farmer/Pocket1").active());
    // Coming back starts a new contact with the eighth apple, which now fits, so the pocket ends
    // at 1.
    farmerTo(spot);
    fx.frames(3);
    EXPECT_EQ(farmer().appleInPocket, 1);
    EXPECT_FALSE(apples[7]->active());
}

// Each call pays exactly one unit and asks for the next.
TEST_F(FruitFarmTest, PaymentChainPaysOneWholeUnitPerCall) {
    startFarm();
    // The target is set by hand and no frame runs, so each call stands alone: the plot goes from
    // 125 to 124 and the wallet from 10 to 9.
    farmer().curGround = &named("Plot2");
    farmer().money = 10.0f;
    farmer().payGround();
    EXPECT_EQ(scriptOf<fruitGround>("Plot2").moneyNeeded, 124.0f);
    EXPECT_EQ(farmer().money, 9.0f);

    farmer().curGround = &named("HirePoint");
    farmer().payEmploy();
    EXPECT_EQ(scriptOf<fruitEmploy>("HirePoint").neededMoney, 199.0f);
    EXPECT_EQ(farmer().money, 8.0f);
    // A hire payment stores price and wallet together. The stored 8 also holds the unit the plot
    // took before it.
    EXPECT_EQ(store().getFloat("employNeeded", -1.0f), 199.0f);
    EXPECT_EQ(store().getFloat("money", -1.0f), 8.0f);
}

// A wallet above 0 pays whole units until it is 0 or below: a fraction (the harvester's
// sales leave them) pays one more unit and leaves the wallet below 0.
TEST_F(FruitFarmTest, WalletAboveZeroPaysWholeUnitsIntoTheNegative) {
    struct Case {
        const char* target;
        float wallet;
        float paid;
    };
    // For example, 3.5 pays four units and ends at -0.5, and 2.75 pays three and ends at -0.25.
    // These fractions are exact in a float, so the checks can use plain equality.
    const Case cases[] = {{"Plot2", 0.5f, 1.0f},     {"Plot2", 3.5f, 4.0f},
                          {"Plot2", 0.0f, 0.0f},     {"Plot2", -0.5f, 0.0f},
                          {"HirePoint", 0.5f, 1.0f}, {"HirePoint", 2.75f, 3.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " with " + std::to_string(c.wallet));
        // Hire payments are stored, so without this the second hire case would start from the 199
        // the first one left.
        store().clear();
        startFarm();
        farmer().money = c.wallet;
        farmerTo(c.target);
        fx.seconds(1.0f);
        EXPECT_EQ(farmer().money, c.wallet - c.paid);
        const bool plot = std::string(c.target) == "Plot2";
        const float price = plot ? scriptOf<fruitGround>(c.target).moneyNeeded
                                 : scriptOf<fruitEmploy>(c.target).neededMoney;
        EXPECT_EQ(price, (plot ? 125.0f : 200.0f) - c.paid);
    }
}

TEST_F(FruitFarmTest, FencesBounceTheFarmerBackAfterATenthOfASecond) {
    struct Case {
        pa::Vec3 at;
        pa::Vec3 moved;
    };
    // Each fence moves the farmer one unit back towards the middle, and in the corner the two
    // moves add up.
    const Case cases[] = {{{-7.5f, 0, 0}, {1, 0, 0}},
                          {{7.5f, 0, 0}, {-1, 0, 0}},
                          {{0, 0, 13.5f}, {0, 0, -1}},
                          {{0, 0, -13.5f}, {0, 0, 1}},
                          // A corner asks for both bounces.
                          {{-7.5f, 0, -13.5f}, {1, 0, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.at.x << ", " << c.at.z);
        startFarm();
        farmerTo(c.at);
        // The contact is already noted here, but the bounce is still to come.
        fx.frames(2);
        EXPECT_TRUE(farmer().collided);
        fx.seconds(0.2f);
        EXPECT_FALSE(farmer().collided);
        const pa::Vec3 p = farmer().object().position();
        EXPECT_NEAR(p.x, c.at.x + c.moved.x, 1e-4f);
        EXPECT_NEAR(p.z, c.at.z + c.moved.z, 1e-4f);
    }
}

}  // namespace
}  // namespace fruit::test
