// The crop field: the blade cuts plants while the harvester can take grain, and a bed
// grows back whole only after its last plant is cut and its own delay has passed.
#include <algorithm>
#include <string>
#include <vector>

#include "harvester/tractorBulk.h"
#include "harvester/tractorPlant.h"
#include "platform/core/Scene.h"
#include "tests/harvester/HarvesterFixture.h"

namespace harvester::test {
namespace {

class CropFieldTest : public HarvesterTest {
protected:
    int cutEffects() {
        int n = 0;
        for (const pa::GameObject* o : fx.scene().objects())
            if (o->name() == "CutEffect") ++n;
        return n;
    }
    // Puts the harvester so that the first blade lies over plants P1 to P3 of bed 1.
    void bladeOverFirstRow() {
        const pa::GameObject& bed = named("Bed1");
        const pa::Vec3 bladeOffset = named("Harvester/Blade1").localPosition();
        const pa::Vec3 middle = named("Bed1/P2").position();
        tractor().object().setPosition({middle.x, 0.0f, bed.position().z - 1.6f - bladeOffset.z});
    }
};

TEST_F(CropFieldTest, PlantIsCutOnlyByTheBladeWhileTheHarvesterHasRoom) {
    struct Case {
        const char* what;
        float grain;
        const char* cutter;
        bool cut;
        float grainAfter;
    };
    const Case cases[] = {
        {"empty harvester", 0.0f, "Harvester/Blade1", true, 0.75f},
        // Half a plant short: cut, and over the capacity until the next frame.
        {"nearly full", 99.5f, "Harvester/Blade1", true, 100.25f},
        {"full", 100.0f, "Harvester/Blade1", false, 100.0f},
        {"touched by the body", 0.0f, "Harvester", false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startField();
        pa::GameObject& plant = named("Bed1/P13");
        tractor().grain = c.grain;
        plant.script<tractorPlant>()->onContactBegin(named(c.cutter));
        EXPECT_EQ(tractor().grain, c.grainAfter);
        EXPECT_EQ(plant.active(), !c.cut);
        EXPECT_EQ(cutEffects(), c.cut ? 1 : 0);
    }
}

TEST_F(CropFieldTest, DrivingTheBladeOverTheCropCutsWhatItTouches) {
    startField();
    bladeOverFirstRow();
    fx.frames(2);
    EXPECT_EQ(tractor().grain, 3 * 0.75f);
    for (int i = 1; i <= 25; ++i)
        EXPECT_EQ(named("Bed1/P" + std::to_string(i)).active(), i > 3) << i;
    EXPECT_EQ(cutEffects(), 3);
}

TEST_F(CropFieldTest, FullHarvesterDrivesThroughTheCropWithoutCutting) {
    startField();
    tractor().grain = 100.0f;
    bladeOverFirstRow();
    fx.frames(2);
    EXPECT_EQ(tractor().grain, 100.0f);
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(named("Bed1/P" + std::to_string(i)).active()) << i;
    EXPECT_EQ(cutEffects(), 0);
}

TEST_F(CropFieldTest, BedGrowsBackWholeOnlyAfterItsLastPlantAndItsDelay) {
    startField();
    tractorBulk& bed = *named("Bed1").script<tractorBulk>();
    EXPECT_GE(bed.r, 5.0f);
    EXPECT_LE(bed.r, 14.0f);
    auto plant = [&](int i) -> pa::GameObject& { return named("Bed1/P" + std::to_string(i)); };

    // One plant left standing: the bed waits for it however long it takes.
    for (int i = 1; i <= 24; ++i)
        plant(i).hide();
    fx.seconds(15.0f);
    EXPECT_FALSE(bed.done);
    EXPECT_FALSE(plant(1).active());

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        for (int i = 1; i <= 25; ++i)
            plant(i).hide();
        fx.frames(1);
        EXPECT_TRUE(bed.done);
        fx.seconds(bed.r - 0.1f);
        EXPECT_FALSE(plant(25).active());
        fx.seconds(0.2f);
        EXPECT_FALSE(bed.done);
        for (int i = 1; i <= 25; ++i)
            EXPECT_TRUE(plant(i).active()) << i;
    }
}

TEST_F(CropFieldTest, EachBedKeepsADelayOfItsOwn) {
    startField();
    std::vector<float> delays;
    for (int b = 1; b <= 6; ++b)
        delays.push_back(named("Bed" + std::to_string(b)).script<tractorBulk>()->r);
    std::sort(delays.begin(), delays.end());
    EXPECT_LT(delays.front(), delays.back());
}

}  // namespace
}  // namespace harvester::test
