// Where every cue's effect goes: counted and remembered (the console's `sounds` and
// `sound.last`), then handed to the mixer when a player has one, and its vibration to the
// vibrator when it names one and the player has one. Headless runs have neither: they
// record what would sound and play nothing. Lives across scene loads.
#pragma once

#include <cstdint>
#include <string>

namespace pa {

class Mixer;
struct SoundEffect;

// The device's vibrator, as the player offers it (the page's, in the browser).
class Vibrator {
public:
    virtual ~Vibrator() = default;
    virtual void vibrate(float seconds) = 0;
};

class SoundBoard {
public:
    void play(const SoundEffect& effect);

    // Effects played since start.
    std::uint64_t played() const { return played_; }
    // The last effect's name, "" before the first.
    const std::string& last() const { return last_; }

    // The player's mixer, or nullptr to only record. The mixer outlives its attachment.
    void attach(Mixer* mixer) { mixer_ = mixer; }
    // The player's vibrator, or nullptr for none; it outlives its attachment.
    void attachVibrator(Vibrator* vibrator) { vibrator_ = vibrator; }

private:
    Mixer* mixer_ = nullptr;
    Vibrator* vibrator_ = nullptr;
    std::uint64_t played_ = 0;
    std::string last_;
};

}  // namespace pa
