// The harvester's field on a fresh save store, with short ways to the harvester, objects
// by name and label texts.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "harvester/HarvesterScripts.h"
#include "harvester/playerTractor.h"
#include "platform/core/GameObject.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/UiComponents.h"
#include "tests/support/EngineFixture.h"

namespace harvester::test {

class HarvesterTest : public ::testing::Test {
protected:
    // Loads the field and runs the frame in which every script starts.
    void startField() {
        fx.load("harvester");
        ASSERT_TRUE(fx.engine().loadWarnings().empty()) << fx.engine().loadWarnings().front();
        fx.frames(1);
    }
    // A restart of the game: a new engine on the same save store, the field loaded again.
    void restartField() {
        fx.restartEngine();
        startField();
    }

    pa::GameObject& named(const std::string& name) {
        pa::GameObject* o = fx.scene().find(name);
        if (!o) ADD_FAILURE() << "no object " << name;
        return *o;
    }
    std::string textOf(const std::string& name) { return named(name).get<pa::UiText>()->text; }
    playerTractor& tractor() { return *fx.scene().findWithTag("Player")->script<playerTractor>(); }
    pa::SaveStore& store() { return fx.engine().saveStore(); }

    pa::test::EngineFixture fx{[](pa::ScriptRegistry& r) { registerHarvesterScripts(r); }};
};

}  // namespace harvester::test
