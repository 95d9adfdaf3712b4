// The player's sound output: an SDL2 audio device whose callback pulls from a mixer.
// Only SDL's own audio API is used, so the same code plays in the web build, where the
// browser keeps audio locked until the page's first touch or key (SDL resumes the
// device then). A machine without sound plays silently: the game never waits on it.
#pragma once

#include <SDL.h>

#include <string>

#include "platform/audio/Mixer.h"

namespace app {

class AudioDevice {
public:
    // Opens the default output device (SDL_AUDIODRIVER chooses the driver). When none
    // opens, error() says why and the mixer still takes plays, which nobody hears.
    AudioDevice();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool open() const { return device_ != 0; }
    const std::string& error() const { return error_; }
    pa::Mixer& mixer() { return mixer_; }

private:
    static void callback(void* self, Uint8* stream, int bytes);

    // Declared first: it outlives the device whose callback reads it.
    pa::Mixer mixer_;
    SDL_AudioDeviceID device_ = 0;
    std::string error_;
};

}  // namespace app
