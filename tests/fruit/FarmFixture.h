// A fruit farm on a fresh save store: the shipped "fruit" scene, or a scene written by the
// test, with short ways to reach the farmer, objects and scripts by name.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "fruit/FruitScripts.h"
#include "fruit/playerFruit.h"
#include "platform/core/GameObject.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/UiComponents.h"
#include "tests/support/EngineFixture.h"

namespace fruit::test {

class FruitFarmTest : public ::testing::Test {
protected:
    // Loads the farm and runs the frame in which every script starts.
    void startFarm(const std::string& scene = "fruit") {
        fx.load(scene);
        fx.frames(1);
    }
    // A restart of the game: a new engine on the same save store, the farm loaded again.
    void restartFarm() {
        fx.restartEngine();
        startFarm();
    }

    pa::GameObject& named(const std::string& name) {
        pa::GameObject* o = fx.scene().find(name);
        if (!o) ADD_FAILURE() << "no object " << name;
        return *o;
    }
    template <class T>
    T& scriptOf(const std::string& name) {
        T* s = named(name).script<T>();
        if (!s) ADD_FAILURE() << "no such script on " << name;
        return *s;
    }
    playerFruit& farmer() { return *fx.scene().findWithTag("Player")->script<playerFruit>(); }
    // Puts the farmer where `name` stands; contacts follow at the next physics step.
    void farmerTo(const std::string& name) { farmerTo(named(name).position()); }
    void farmerTo(pa::Vec3 p) { farmer().object().setPosition(p); }
    pa::SaveStore& store() { return fx.engine().saveStore(); }

    pa::test::EngineFixture fx{[](pa::ScriptRegistry& r) { registerFruitScripts(r); }};
};

}  // namespace fruit::test
