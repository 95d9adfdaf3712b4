// Sound effects as data: a handful of synthesis parameters per effect, the kind small
// arcade games have always used, rendered to PCM once when the scene loads. No audio
// files: a scene's "assets"/"sounds" section is the whole of its sound.
//   "sounds": {"coin": {"wave": "square", "from": 880, "to": 1320, "length": 0.12,
//                       "attack": 0.005, "release": 0.08, "volume": 0.5, "noise": 0}}
// An effect may also name a short vibration that goes with it ("vibrate": seconds), felt
// where the player's device has a vibrator.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Asset.h"

namespace pa {

// The oscillator. Noise is white noise held for half a period of the pitch, so a
// falling pitch gives a rumble and a high one a hiss.
enum class Wave { Square, Saw, Triangle, Sine, Noise };

const char* waveName(Wave wave);

struct SoundParams {
    Wave wave = Wave::Square;
    // Pitch at the start and at the end, in Hz; it glides between them exponentially
    // (equal musical steps per second). [Limit: 20 .. 20000]
    float startHz = 440.0f;
    float endHz = 440.0f;
    // Seconds. [Limit: > 0, <= kMaxSoundSeconds]
    float length = 0.2f;
    // The envelope, in seconds: a linear rise from silence, a hold at full volume, and
    // a linear fall that reaches silence at the very end. [Limit: attack + release <= length]
    float attack = 0.0f;
    float release = 0.1f;
    // Peak amplitude of the rendered effect, in [0, 1].
    float volume = 0.5f;
    // Share of white noise mixed over the wave, in [0, 1].
    float noise = 0.0f;
};

// Mono float samples at kAudioSampleRate, in [-volume, volume].
using Pcm = std::vector<float>;

// Longest vibration an effect may ask for, in seconds: a buzz, not an alarm.
inline constexpr float kMaxVibrateSeconds = 0.5f;

struct SoundEffect : Asset {
    SoundParams params;
    // Seconds of vibration played with the effect; 0 for none. [Limit: 0 .. kMaxVibrateSeconds]
    float vibrateSeconds = 0.0f;
    // Rendered at load and shared with the mixer, which may still be playing it after
    // the scene that made it has gone.
    std::shared_ptr<const Pcm> pcm;
};

// The effect's samples: length × sampleRate of them (rounded), the last one silent.
// Deterministic: the same parameters give the same samples.
Pcm synthesize(const SoundParams& params, int sampleRate);

}  // namespace pa
