// Sound cues as data: which effect an object plays when it is hidden, shown, spawned,
// clicked, touches something of a tag, or when the level is won or lost.
//   "sound": {"hide": "coin", "contact": {"Obstacle": "hit"}, "click": "tap",
//             "win": "fanfare", "loss": "buzz"}
// Scene loading is silent: objects shown by the load itself play nothing.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/audio/SoundEffect.h"
#include "platform/core/Component.h"

namespace pa {

class ComponentTable;

class SoundCue : public ComponentOf<SoundCue> {
public:
    // Each null when the object plays nothing then.
    const SoundEffect* onHide = nullptr;
    // When an object that was hidden is shown again (or a scene object first shown).
    const SoundEffect* onShow = nullptr;
    // When a spawned copy first appears; a later show plays onShow.
    const SoundEffect* onSpawn = nullptr;
    // When the object's button is clicked.
    const SoundEffect* onClick = nullptr;
    // When a contact of this object with an object of the tag begins (3D or 2D), in
    // the order written.
    std::vector<std::pair<std::string, const SoundEffect*>> onContact;
    // When the level ends won or lost, while this object is shown.
    const SoundEffect* onWin = nullptr;
    const SoundEffect* onLoss = nullptr;

    bool hearsContacts() const override { return !onContact.empty(); }
    // The effect for a contact with `tag`, or nullptr.
    const SoundEffect* contactWith(const std::string& tag) const;

    // Set by the engine once a spawned copy has appeared.
    bool appeared = false;
};

// Reader for "sound", and the "sounds" asset section, rendered to PCM as it is read.
void registerAudioComponents(ComponentTable& table);

}  // namespace pa
