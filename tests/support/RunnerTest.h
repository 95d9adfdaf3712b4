// Test support: a level of a runner game from a small scene text, loaded at a level and run
// past its first frame, with the object tagged "Player" and its script `Player` at hand.
// Contacts are handed straight to the script; the .play scenarios run them through physics.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/ScriptRegistry.h"
#include "platform/render/RenderComponents.h"
#include "tests/support/EngineFixture.h"

namespace pa::test {

template <class Player>
class RunnerTest : public ::testing::Test {
protected:
    // `sceneText` is loaded as the scene `sceneName` (the name `restart` loads again).
    RunnerTest(const std::function<void(ScriptRegistry&)>& registerScripts, std::string sceneName,
               std::string sceneText)
        : fx_(registerScripts),
          sceneName_(std::move(sceneName)),
          sceneText_(std::move(sceneText)) {}

    // A fresh scene with the level counter at `level`, past its first frame.
    void reload(int level) {
        fx_.engine().save().setInt("level", level);
        reloadAsStored();
    }
    // A fresh scene on whatever the store holds, past its first frame.
    void reloadAsStored() {
        fx_.loadSceneText(sceneName_, sceneText_);
        fx_.frames(1);
        player_ = fx_.scene().find("Player");
        ASSERT_NE(player_, nullptr) << "the scene has no object named Player";
        script_ = player_->template script<Player>();
        ASSERT_NE(script_, nullptr) << "Player carries no script of the runner's class";
    }

    GameObject& obj(const std::string& name) { return *fx_.scene().find(name); }
    // A contact begin of the player with `name`, as physics would report it.
    void touch(const std::string& name) { script_->onContactBegin(obj(name)); }
    // The controller the animator at or below `name` plays, "" for none.
    std::string anim(const std::string& name = "Player") {
        const Animator* a = findAnimator(obj(name));
        return a && a->controller() ? a->controller()->name : "";
    }

    EngineFixture fx_;
    GameObject* player_ = nullptr;
    Player* script_ = nullptr;

private:
    std::string sceneName_;
    std::string sceneText_;
};

}  // namespace pa::test
