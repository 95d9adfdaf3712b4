// The harvester: its first start, the sale, the grain clamp, the two upgrade tracks with
// the wallet stored alongside, and the fence bounces.
#include <string>

#include "platform/analytics/Analytics.h"
#include "platform/core/Error.h"
#include "platform/core/GlmConvert.h"
#include "platform/core/Scene.h"
#include "platform/ui/Joystick.h"
#include "tests/harvester/HarvesterFixture.h"
#include "tests/support/SaveFault.h"

namespace harvester::test {
namespace {

// Nothing is stored yet, so the level, capacity and wallet checked here are the values the game
// falls back on without a save.
TEST_F(HarvesterTest, FirstStartIsLevelOneWithCapacityHundredAndAnEmptyWallet) {
    startField();
    EXPECT_EQ(tractor().blade, 1);
    EXPECT_EQ(tractor().capacity, 100.0f);
    EXPECT_EQ(tractor().money, 0.0f);
    EXPECT_TRUE(named("Harvester/Blade1").active());
    // Only the model of the current level may show; the names go along so that a failure says
    // which blade was left on.
    for (const char* other : {"Harvester/Blade2", "Harvester/Blade3", "Harvester/Blade4"})
        EXPECT_FALSE(named(other).active()) << other;
    EXPECT_FALSE(named("Canvas/BuyMenu").activeSelf());
    // The menu is still hidden here, yet its texts can be read, because `named` also finds objects
    // that are switched off.
    EXPECT_EQ(textOf("Canvas/BuyMenu/BladeText"), "Harvester Level: 1");
    EXPECT_EQ(textOf("Canvas/BuyMenu/BladePrice"), "Cost: $750");
    EXPECT_EQ(textOf("Canvas/BuyMenu/CapacityText"), "Tractor Capacity: 100");
    EXPECT_EQ(textOf("Canvas/BuyMenu/CapacityPrice"), "Cost: $600");
    EXPECT_EQ(textOf("Canvas/BuyMenu/MoneyText"), "Your Money: 0");
    EXPECT_EQ(textOf("Canvas/MoneyText"), "0");
    EXPECT_EQ(textOf("Canvas/GrainText"), "Capacity: 0/100");
    const auto& events = fx.engine().analytics().events();
    // A hard stop, since the lines below index the list; it also fixes that the start sends one
    // event and nothing else.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, "levelStarted");
    EXPECT_FALSE(events[0].text.has_value());
}

// A full load of 100 grain at 2.5 each makes 250. The sale goes into the wallet and into the
// store, and standing in the zone opens the menu.
TEST_F(HarvesterTest, SaleZoneSellsAllGrainAtTwoAndAHalfAndShowsTheMenu) {
    startField();
    tractor().grain = 100.0f;
    // Kept by value before the move, so that the harvester can be put back outside the zone later.
    const pa::Vec3 field = tractor().object().position();
    tractor().object().setPosition(named("SaleZone").position());
    fx.frames(2);
    EXPECT_EQ(tractor().money, 250.0f);
    EXPECT_EQ(tractor().grain, 0.0f);
    // The default of -1 is no possible wallet here, so a missing key cannot pass for a stored
    // amount.
    EXPECT_EQ(store().getFloat("money", -1.0f), 250.0f);
    EXPECT_TRUE(named("Canvas/BuyMenu").active());
    EXPECT_EQ(textOf("Canvas/BuyMenu/MoneyText"), "Your Money: 250");

    // Leaving the zone closes the menu and must not touch the wallet, which still holds the 250.
    tractor().object().setPosition(field);
    fx.frames(2);
    EXPECT_FALSE(named("Canvas/BuyMenu").active());
    EXPECT_EQ(tractor().money, 250.0f);
}

TEST_F(HarvesterTest, GrainOverCapacityIsCutBackAtTheNextFrameAfterItsTextShowsIt) {
    startField();
    // 100.25 is exact in a float, so both the printed text and the later comparison with 100 can
    // be strict.
    tractor().grain = 100.25f;
    fx.frames(1);
    EXPECT_EQ(textOf("Canvas/GrainText"), "Capacity: 100.25/100");
    EXPECT_EQ(tractor().grain, 100.0f);
    // The first frame wrote its text from 100.25 and cut the grain afterwards. The second one
    // writes from the clamped value, so the text trails the clamp by a frame.
    fx.frames(1);
    EXPECT_EQ(textOf("Canvas/GrainText"), "Capacity: 100/100");
}

// Each row starts the field from a stored level and wallet and presses the button once.
TEST_F(HarvesterTest, BladeTrackBuysEachLevelAtItsPriceUpToFour) {
    struct Case {
        int level;
        float money;
        int levelAfter;
        float moneyAfter;
        const char* levelText;
        const char* priceText;
    };
    // The steps cost 750, 2100 and 5000. The first row pays with its last dollar and the second is
    // half a dollar short and buys nothing, so the price must be covered in full. From level 3,
    // 5100 - 5000 leaves 100. At level 4 the press takes no money. The price text names the step
    // after the one just bought.
    const Case cases[] = {
        {1, 750.0f, 2, 0.0f, "Harvester Level: 2", "Cost: $2100"},
        {1, 749.5f, 1, 749.5f, "Harvester Level: 1", "Cost: $750"},
        {2, 2100.0f, 3, 0.0f, "Harvester Level: 3", "Cost: $5000"},
        {3, 5100.0f, 4, 100.0f, "Harvester Level: 4 - Max", "Max Level"},
        {4, 9000.0f, 4, 9000.0f, "Harvester Level: 4 - Max", "Max Level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Both keys are written before the field loads, because the tractor takes its level and
        // wallet from the store at its start. Each row overwrites both, so nothing carries over
        // from the row before.
        store().setInt("blade", c.level);
        store().setFloat("money", c.money);
        startField();
        tractor().upgradeBlade();
        // Texts and models are read after a frame, so the test does not depend on whether the
        // press or the frame brings them up to date.
        fx.frames(1);
        EXPECT_EQ(tractor().blade, c.levelAfter);
        EXPECT_EQ(tractor().money, c.moneyAfter);
        EXPECT_EQ(store().getInt("blade", -1), c.levelAfter);
        EXPECT_EQ(store().getFloat("money", -1.0f), c.moneyAfter);
        EXPECT_EQ(textOf("Canvas/BuyMenu/BladeText"), c.levelText);
        EXPECT_EQ(textOf("Canvas/BuyMenu/BladePrice"), c.priceText);
        // Levels 1 to 4 match Blade1 to Blade4, and just the one for the level reached may show.
        // After a refused purchase that is the old one.
        for (int level = 1; level <= 4; ++level)
            EXPECT_EQ(named("Harvester/Blade" + std::to_string(level)).active(),
                      level == c.levelAfter)
                << level;
    }
}

TEST_F(HarvesterTest, CapacityTrackBuysEachStepAtItsPriceUpToEightHundred) {
    struct Case {
        float capacity;
        float money;
        float capacityAfter;
        float moneyAfter;
        const char* capacityText;
        const char* priceText;
    };
    // The steps cost 600, 1600 and 4700, so 5000 at capacity 400 leaves 300. One dollar short, at
    // 599, changes nothing. All the amounts are whole numbers that a float holds exactly, hence
    // the strict comparisons below.
    const Case cases[] = {
        {100.0f, 600.0f, 250.0f, 0.0f, "Tractor Capacity: 250", "Cost: $1600"},
        {100.0f, 599.0f, 100.0f, 599.0f, "Tractor Capacity: 100", "Cost: $600"},
        {250.0f, 1600.0f, 400.0f, 0.0f, "Tractor Capacity: 400", "Cost: $4700"},
        {400.0f, 5000.0f, 800.0f, 300.0f, "Tractor Capacity: 800 - Max", "Max Level"},
        {800.0f, 9000.0f, 800.0f, 9000.0f, "Tractor Capacity: 800 - Max", "Max Level"},
        // A capacity off the track is neither shown nor upgraded: the scene's texts stay.
        {300.0f, 9000.0f, 300.0f, 9000.0f, "Tractor Capacity: 100", "Cost: $600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.capacity);
        store().setFloat("capacity", c.capacity);
        store().setFloat("money", c.money);
        startField();
        tractor().upgradeCapacity();
        fx.frames(1);
        EXPECT_EQ(tractor().capacity, c.capacityAfter);
        EXPECT_EQ(tractor().money, c.moneyAfter);
        EXPECT_EQ(store().getFloat("capacity", -1.0f), c.capacityAfter);
        EXPECT_EQ(store().getFloat("money", -1.0f), c.moneyAfter);
        EXPECT_EQ(textOf("Canvas/BuyMenu/CapacityText"), c.capacityText);
        EXPECT_EQ(textOf("Canvas/BuyMenu/CapacityPrice"), c.priceText);
    }
}

// Bought in the zone and quit before another step there: the wallet is already stored, so
// the restart keeps the upgrades without their price.
TEST_F(HarvesterTest, RestartRightAfterAnUpgradeKeepsThePricePaid) {
    startField();
    tractor().grain = 100.0f;
    tractor().object().setPosition(named("SaleZone").position());
    fx.frames(2);
    // This changes the wallet in memory only; the store still has the 250 from the sale. The
    // upgrades take 750 and 600, leaving 50. Had they stored their levels without the wallet, the
    // restart would come back with 250.
    tractor().money = 1400.0f;
    tractor().upgradeBlade();
    tractor().upgradeCapacity();
    // No frame runs between the purchases and the restart, so only the upgrades themselves can
    // have stored the wallet.
    restartField();
    EXPECT_EQ(tractor().blade, 2);
    EXPECT_EQ(tractor().capacity, 250.0f);
    EXPECT_EQ(tractor().money, 50.0f);
}

// The wallet and the upgrade it paid for are one write: when the upgrade cannot be stored,
// neither is, and a restart finds the money and the old level.
TEST_F(HarvesterTest, UpgradeThatCannotBeStoredKeepsNeitherPriceNorLevel) {
    // Each row pairs the key whose write is refused with the upgrade that needs it, held as a
    // pointer to member.
    const struct {
        const char* key;
        void (playerTractor::*upgrade)();
    } cases[] = {{"blade", &playerTractor::upgradeBlade},
                 {"capacity", &playerTractor::upgradeCapacity}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Without this the second row would start from what the first one left. The 1000 stored
        // next covers either price, so a purchase can fail only at the store.
        store().clear();
        store().setFloat("money", 1000.0f);
        startField();
        {
            // The refusal is limited to this block, so the restart below works on an ordinary
            // store again.
            pa::test::RefusedSaveKey refused(fx.dataDir(), c.key);
            EXPECT_THROW((tractor().*c.upgrade)(), pa::EngineError);
        }
        // The restart drops the values in memory and shows what was really stored. A wallet
        // written on its own would come back as 250 or 400 instead of 1000.
        restartField();
        EXPECT_EQ(tractor().money, 1000.0f);
        EXPECT_EQ(tractor().blade, 1);
        EXPECT_EQ(tractor().capacity, 100.0f);
    }
}

// A second of full stick is 50 physics steps of 4 x 0.02; a harvester marked done stays.
TEST_F(HarvesterTest, StickDrivesFourUnitsASecondFacingTheWayItGoes) {
    for (const bool done : {false, true}) {
        SCOPED_TRACE(done);
        startField();
        // Set after the start, so both rows begin from the same field and differ in this flag
        // alone.
        tractor().done = done;
        const pa::Vec3 start = tractor().object().position();
        named("Canvas/Joystick").get<pa::Joystick>()->setAxes({1.0f, 0.0f});
        fx.seconds(1.0f);
        const pa::Vec3 moved = tractor().object().position() - start;
        EXPECT_NEAR(moved.x, done ? 0.0f : 4.0f, 1e-4f);
        EXPECT_NEAR(moved.z, 0.0f, 1e-6f);
        // Full stick to the right turns the harvester to +x. One that is done keeps its starting
        // direction, which has no x part.
        const pa::Vec3 facing = tractor().object().forward();
        EXPECT_NEAR(facing.x, done ? 0.0f : 1.0f, 1e-5f);
    }
}

TEST_F(HarvesterTest, SpinningPartTurnsOnlyWhileThereIsRoomForGrain) {
    // With the starting capacity of 100, 99 is just below full and 100 is exactly full, where the
    // part has to stand still.
    for (const float grain : {99.0f, 100.0f}) {
        SCOPED_TRACE(grain);
        startField();
        tractor().grain = grain;
        pa::GameObject& spinner = named("Harvester/Spinner");
        const pa::Quat before = spinner.rotation();
        fx.frames(6);
        // Six frames of 1/60 s at 250 degrees a second: 25 degrees about world up.
        const float turned =
            glm::degrees(glm::angle(pa::toGlm(spinner.rotation() * pa::inverse(before))));
        // The angle is a size without direction, so this fixes how far the part turned; the
        // tolerance takes up rounding over the six frames.
        EXPECT_NEAR(turned, grain < 100.0f ? 25.0f : 0.0f, 0.05f);
    }
}

TEST_F(HarvesterTest, FenceHoldsTheHarvesterThenBouncesItBack) {
    struct Case {
        const char* fence;
        pa::Vec3 touch;
        pa::Vec3 bounce;
    };
    // The left fence hands it back one unit, the others two.
    const Case cases[] = {
        {"FenceLeft", {-7.4f, 0, 0}, {1, 0, 0}},
        {"FenceRight", {7.4f, 0, 0}, {-2, 0, 0}},
        {"FenceUp", {0, 0, 12.0f}, {0, 0, -2}},
        {"FenceDown", {0, 0, -12.0f}, {0, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fence);
        startField();
        // The stick is centred, so the contact and the bounce are the only things that can move
        // the harvester.
        named("Canvas/Joystick").get<pa::Joystick>()->setAxes({0.0f, 0.0f});
        tractor().object().setPosition(c.touch);
        fx.frames(1);
        EXPECT_TRUE(tractor().collided);
        // Held while the bounce waits, whatever the stick says.
        named("Canvas/Joystick").get<pa::Joystick>()->setAxes({0.3f, 0.3f});
        // Three frames are 0.05 s, which is still inside the wait. The position must match
        // exactly, because a held harvester takes no step at all.
        fx.frames(3);
        EXPECT_EQ(tractor().object().position(), c.touch);
        named("Canvas/Joystick").get<pa::Joystick>()->setAxes({0.0f, 0.0f});
        // Long enough for the wait to end and the bounce to happen once. From the right fence at
        // 7.4 the harvester lands at 5.4, from the left one at -7.4 at -6.4.
        fx.seconds(0.2f);
        EXPECT_FALSE(tractor().collided);
        const pa::Vec3 moved = tractor().object().position() - c.touch;
        EXPECT_NEAR(moved.x, c.bounce.x, 1e-5f);
        EXPECT_NEAR(moved.z, c.bounce.z, 1e-5f);
    }
}

}  // namespace
}  // namespace harvester::test
