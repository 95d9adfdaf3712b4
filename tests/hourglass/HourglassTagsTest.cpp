// Every tag the race looks for is carried by something in each hourglass scene.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "hourglass/HourglassScripts.h"
#include "hourglass/HourglassTags.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "tests/support/EngineFixture.h"

namespace {

void collectTags(const pa::GameObject& o, std::set<std::string>& out) {
    out.insert(o.tag());
    for (const pa::GameObject* c : o.children())
        collectTags(*c, out);
}

TEST(HourglassTags, EveryTagIsCarriedInTheScenes) {
    for (const char* scene : {"hour", "hour2"}) {
        SCOPED_TRACE(scene);
        pa::test::EngineFixture fx(hourglass::registerHourglassScripts);
        fx.load(scene);
        std::set<std::string> carried;
        for (const pa::GameObject* o : fx.scene().objects())
            carried.insert(o->tag());
        for (const auto& [name, t] : fx.scene().templates())
            collectTags(t->root(), carried);
        for (std::string_view tag : hourglass::tags::kAll)
            EXPECT_TRUE(carried.count(std::string(tag))) << tag;
    }
}

}  // namespace
