// Mixes the effects that are sounding into a device's buffer. Two threads meet here and
// neither waits for the other: the game thread queues plays (play, setSilenced,
// collect), the audio device's callback thread mixes (mix). Between them is a fixed
// ring of requests and a few atomics; the callback takes no lock and allocates nothing.
//
// The callback reads PCM that the game thread owns. The game thread keeps every queued
// effect's PCM alive until the callback reports that no voice started from that play,
// or from any earlier one, is still sounding.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <utility>

#include "platform/audio/SoundEffect.h"
#include "platform/core/Constants.h"

namespace pa {

class Mixer {
public:
    // --- Game thread --------------------------------------------------------------
    // Queues `pcm` to start at the next callback. Dropped while silenced, or when the
    // queue is full (more than kMixerQueue plays between two callbacks).
    void play(std::shared_ptr<const Pcm> pcm);
    // Silenced (paused, muted, out of focus): what sounds stops and new plays are
    // dropped until it is lifted.
    void setSilenced(bool silenced);
    bool silenced() const { return silenced_.load(std::memory_order_relaxed); }
    // Lets go of PCM the callback is done with. play calls it; the player also calls it
    // each frame so that a quiet stretch frees what the last sounds held.
    void collect();
    // Plays whose PCM is still held.
    std::size_t held() const { return held_.size(); }

    // --- Audio thread ---------------------------------------------------------------
    // Fills `out` with `frames` mono samples in [-1, 1] at kAudioSampleRate.
    void mix(float* out, int frames);
    // Voices sounding after the last mix (for tests and the benchmark).
    int voices() const { return voiceCount_; }

private:
    struct Request {
        const float* samples = nullptr;
        std::uint32_t length = 0;
    };
    struct Voice {
        const float* samples = nullptr;
        std::uint32_t length = 0;
        std::uint32_t position = 0;
        // The number of the play that started it.
        std::uint64_t play = 0;
    };

    void startQueued(bool drop);

    // Written by the game thread (head) and the callback (tail); counts, not indices.
    std::array<Request, kMixerQueue> ring_{};
    std::atomic<std::uint64_t> head_{0};
    std::atomic<std::uint64_t> tail_{0};
    std::atomic<bool> silenced_{false};
    // The oldest play the callback may still read: every play numbered below it is done.
    std::atomic<std::uint64_t> oldestInUse_{0};

    // Callback thread only.
    std::array<Voice, kMixerVoices> voices_{};
    int voiceCount_ = 0;

    // Game thread only: each queued play's number and the PCM it reads.
    std::deque<std::pair<std::uint64_t, std::shared_ptr<const Pcm>>> held_;
};

}  // namespace pa
