#include "fruit/fruitTree.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Services.h"

namespace {

// Growth: one step of kGrowStep in scale every kGrowInterval seconds up to kFullScale.
constexpr float kFullScale = 0.75f;
constexpr float kGrowStep = 0.01f;
constexpr float kGrowInterval = 0.3f;
// Sixty-five float additions of 0.01 to 0.1 end a hair below 0.75; without this slack the
// tree would take one step more than the 65 (19.5 s) it is meant to.
constexpr float kScaleSlack = 1e-4f;
// Seconds between two apples, drawn afresh for each, both ends included.
constexpr float kFruitDelayMin = 1.0f;
constexpr float kFruitDelayMax = 2.75f;
// Apples land within this distance of the trunk along x and z.
constexpr float kDropSpread = 1.2f;
constexpr float kDropHeight = 3.0f;

}  // namespace

void fruitTree::bind(pa::ScriptBinder<fruitTree>& b) {
    b.field("apple", &fruitTree::apple);
    b.method("grow", &fruitTree::grow);
    b.method("fruit", &fruitTree::fruit);
}

void fruitTree::onStart() {
    invoke(&fruitTree::grow, 0.1f);
}

void fruitTree::grow() {
    const pa::Vec3 scale = object().localScale();
    if (scale.x < kFullScale - kScaleSlack) {
        object().setLocalScale(scale + pa::Vec3(kGrowStep));
        invoke(&fruitTree::grow, kGrowInterval);
        return;
    }
    invoke(&fruitTree::fruit, services().random().range(kFruitDelayMin, kFruitDelayMax));
}

void fruitTree::fruit() {
    invoke(&fruitTree::fruit, services().random().range(kFruitDelayMin, kFruitDelayMax));
    const float x = services().random().range(-kDropSpread, kDropSpread);
    const float z = services().random().range(-kDropSpread, kDropSpread);
    if (apple)
        services().spawn(*apple, object().position() + pa::Vec3(x, kDropHeight, z),
                         pa::identityRotation());
}
