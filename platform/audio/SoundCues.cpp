/*
 * Turns scene and engine events into plays on the board, by way of the SoundCue an object carries.
 * Objects without a cue are passed over.
 */
#include "platform/audio/SoundCues.h"

#include "platform/audio/SoundBoard.h"
#include "platform/audio/SoundComponents.h"
#include "platform/core/GameObject.h"

namespace pa {

SoundCues::SoundCues(Scene& scene, SoundBoard& board) : scene_(scene), board_(board) {
    scene_.addListener(this);
}

// The scene holds a pointer to this listener, so the scene must still exist here.
SoundCues::~SoundCues() {
    scene_.removeListener(this);
}

void SoundCues::onObjectShown(GameObject& o) {
    auto* cue = o.get<SoundCue>();
    if (!cue) return;
    // The flag is set on the first show even when there is no effect to play, so onSpawn gets one
    // chance per copy. Objects that were not spawned use onShow from the start.
    const bool firstSpawn = o.spawned() && !cue->appeared;
    cue->appeared = true;
    const SoundEffect* effect = firstSpawn ? cue->onSpawn : cue->onShow;
    if (effect) board_.play(*effect);
}

void SoundCues::onObjectHidden(GameObject& o) {
    if (auto* cue = o.get<SoundCue>(); cue && cue->onHide) board_.play(*cue->onHide);
}

void SoundCues::contactBegan(GameObject& self, GameObject& other) {
    auto* cue = self.get<SoundCue>();
    if (!cue) return;
    if (const SoundEffect* effect = cue->contactWith(other.tag())) board_.play(*effect);
}

void SoundCues::clicked(GameObject& o) {
    if (auto* cue = o.get<SoundCue>(); cue && cue->onClick) board_.play(*cue->onClick);
}

void SoundCues::levelFinished(bool completed) {
    for (GameObject* o : scene_.objects()) {
        auto* cue = o->get<SoundCue>();
        if (!cue || !o->active()) continue;
        if (const SoundEffect* effect = completed ? cue->onWin : cue->onLoss) board_.play(*effect);
    }
}

}  // namespace pa
