/*
 * Records each effect before the null checks, so the count and last name are the same with or
 * without devices.
 */
#include "platform/audio/SoundBoard.h"

#include "platform/audio/Mixer.h"
#include "platform/audio/SoundEffect.h"

namespace pa {

void SoundBoard::play(const SoundEffect& effect) {
    ++played_;
    last_ = effect.name;
    if (mixer_) mixer_->play(effect.pcm);
    if (vibrator_ && effect.vibrateSeconds > 0.0f) vibrator_->vibrate(effect.vibrateSeconds);
}

}  // namespace pa
