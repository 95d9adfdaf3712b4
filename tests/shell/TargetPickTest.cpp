// The pick from a long list: the last target in range wins, read back to front a batch of
// positions at a time.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Scene.h"
#include "shell/TargetPick.h"

namespace shell {
namespace {

TEST(TargetPick, LastInRangeWinsAcrossBatchesAndPastEmptyReferences) {
    pa::Clock clock;
    pa::Scene scene{"test", nullptr, &clock};
    // 150 targets in a row along x, one unit apart; every tenth reference is empty.
    std::vector<pa::Ref<pa::GameObject>> targets;
    std::vector<pa::GameObject*> objects;
    for (int i = 0; i < 150; ++i) {
        pa::GameObject& o = scene.createObject("T" + std::to_string(i));
        o.setLocalPosition({static_cast<float>(i), 0.0f, 0.0f});
        objects.push_back(&o);
        targets.push_back(i % 10 == 9 ? pa::Ref<pa::GameObject>() : pa::Ref<pa::GameObject>(o));
    }
    scene.finishLoading();
    struct Case {
        const char* what;
        float fromX;
        float range;
        int expected;  // -1: none in range, the old choice kept
    };
    const Case cases[] = {
        {"the last one, past the empty reference after it", 149.0f, 1.5f, 148},
        {"in the first batch read", 100.0f, 10.5f, 110},
        {"two batches back", 5.0f, 2.5f, 7},
        {"the first one", 0.0f, 0.5f, 0},
        {"an empty reference is passed over", 19.0f, 0.5f, -1},
        {"nothing in range", -50.0f, 1.0f, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pa::Ref<pa::GameObject> closest(*objects[42]);
        const bool found =
            pickLastInRange(targets, {c.fromX, 0.0f, 0.0f}, c.range * c.range, closest);
        EXPECT_TRUE(found);
        EXPECT_EQ(closest.get(), objects[c.expected < 0 ? 42 : c.expected]);
    }
}

}  // namespace
}  // namespace shell
