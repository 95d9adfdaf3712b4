// A case level loaded from the shipped scenes, with typed access to script fields by
// their registered names (private runtime fields included).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cases/CasesScripts.h"
#include "cases/csPlayer.h"
#include "cases/csSkinMove.h"
#include "cases/skinParent.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Fields.h"

namespace cases::test {

using pa::test::fieldOf;
using pa::test::setFieldOf;

class CasesFixture : public ::testing::Test {
protected:
    CasesFixture() : fx([](pa::ScriptRegistry& r) { cases::registerCasesScripts(r); }) {}

    void loadLevel(const std::string& scene = "cs") {
        fx.load(scene);
        ASSERT_TRUE(fx.engine().loadWarnings().empty());
        fx.frames(1);
        run = fx.scene().find("Player")->script<csPlayer>();
        reelObject = fx.scene().find("Canvas/SkinParent");
        reel = reelObject->script<skinParent>();
        ASSERT_NE(run, nullptr);
        ASSERT_NE(reel, nullptr);
    }

    // The state the coin run hands over with `cases` containers bought: icons shown and
    // the reel woken.
    void openReelWith(int cases) {
        run->done = true;
        run->caseCount = cases;
        for (int i = 0; i < cases; ++i)
            run->caseIcon[i]->show();
        reelObject->show();
        fx.frames(1);
    }

    // Shown reel items in creation order (the strip of the latest spins, left to right).
    std::vector<pa::GameObject*> items() const {
        std::vector<pa::GameObject*> out;
        for (pa::GameObject* o : const_cast<CasesFixture*>(this)->fx.scene().objects())
            if (o->active() && o->script<csSkinMove>()) out.push_back(o);
        return out;
    }

    // Runs frames until the spin's strip exists (the "spawn" call at 0.4 s).
    void runUntilSpawned() {
        for (int i = 0; i < 60 && items().empty(); ++i)
            fx.frames(1);
        ASSERT_EQ(items().size(), 10u);
    }

    // Runs frames until the reel has awarded `count` prizes in all.
    void runUntilAwarded(int count) {
        for (int i = 0; i < 60 * 15 && fieldOf<int>(*reel, "totalCount") < count; ++i)
            fx.frames(1);
        ASSERT_EQ(fieldOf<int>(*reel, "totalCount"), count);
    }

    pa::test::EngineFixture fx;
    csPlayer* run = nullptr;
    pa::GameObject* reelObject = nullptr;
    skinParent* reel = nullptr;
};

}  // namespace cases::test
