// `next` on a shipped level scene, as a player meets it after a win: the level played at
// `level`, the counter already one higher, the run begun, then `next`.
#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/save/SaveStore.h"
#include "tests/support/EngineFixture.h"

namespace pa::test {

// The scene running a frame after `next` of the `Player` script on the object tagged
// "Player" in `scene`; "" when no scene was loaded (a begun run tells a reload of the same
// scene from no load at all) or the scene has no such player.
template <class Player>
std::string sceneAfterNext(EngineFixture& fx, const std::string& scene, int level) {
    fx.engine().save().setInt("level", level);
    fx.load(scene);
    fx.frames(1);
    // The counter moves on at a win; `next` still goes by the level played.
    fx.engine().save().setInt("level", level + 1);
    GameObject* hub = fx.scene().findWithTag("Player");
    Player* player = hub ? hub->script<Player>() : nullptr;
    if (!player) return "";
    player->begin();
    player->next();
    fx.frames(1);
    hub = fx.scene().findWithTag("Player");
    player = hub ? hub->script<Player>() : nullptr;
    if (!player || player->began) return "";
    return fx.engine().sceneName();
}

}  // namespace pa::test
