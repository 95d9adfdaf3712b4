// Plays the running scene's sound cues: hears objects shown, spawned and hidden through
// the scene's listener interface, and is told of contacts, clicks and level ends by the
// engine at the point in the frame where they happen.
#pragma once

#include "platform/core/Scene.h"

namespace pa {

class SoundBoard;

class SoundCues : public SceneListener {
public:
    // Listens from now on: start it after the scene's load, which stays silent.
    SoundCues(Scene& scene, SoundBoard& board);
    ~SoundCues() override;
    SoundCues(const SoundCues&) = delete;
    SoundCues& operator=(const SoundCues&) = delete;

    void onObjectShown(GameObject& object) override;
    void onObjectHidden(GameObject& object) override;

    // A contact of `self` with `other` began (3D or 2D).
    void contactBegan(GameObject& self, GameObject& other);
    // `object`'s button was clicked.
    void clicked(GameObject& object);
    // The level ended: every shown object's win or loss cue plays.
    void levelFinished(bool completed);

private:
    Scene& scene_;
    SoundBoard& board_;
};

}  // namespace pa
