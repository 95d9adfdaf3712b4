/*
 * Each play gets a number from a count that only grows. The game thread fills the ring slot of
 * that number and publishes it by moving the head; the callback turns slots into voices and moves
 * the tail. The lowest number still sounding then travels back, which lets collect() release the
 * samples.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>

namespace pa {

void Mixer::play(std::shared_ptr<const Pcm> pcm) {
    collect();
    if (!pcm || pcm->empty() || silenced()) return;
    // Only this thread writes the head, so a relaxed read is enough. The acquire on the tail makes
    // sure the callback has finished reading a slot before it is filled again.
    const std::uint64_t head = head_.load(std::memory_order_relaxed);
    if (head - tail_.load(std::memory_order_acquire) >= ring_.size()) return;
    ring_[head % ring_.size()] = {pcm->data(), static_cast<std::uint32_t>(pcm->size())};
    // The samples must be held before the head moves, since the callback may read them from then
    // on.
    held_.emplace_back(head, std::move(pcm));
    head_.store(head + 1, std::memory_order_release);
}

void Mixer::setSilenced(bool silenced) {
    silenced_.store(silenced, std::memory_order_relaxed);
}

void Mixer::collect() {
    const std::uint64_t done = oldestInUse_.load(std::memory_order_acquire);
    while (!held_.empty() && held_.front().first < done)
        held_.pop_front();
}

void Mixer::startQueued(bool drop) {
    std::uint64_t tail = tail_.load(std::memory_order_relaxed);
    const std::uint64_t head = head_.load(std::memory_order_acquire);
    for (; tail < head; ++tail) {
        // Dropped requests still move the tail, so their samples can be released too.
        if (drop) continue;
        const Request& r = ring_[tail % ring_.size()];
        Voice v{r.samples, r.length, 0, tail};
        if (voiceCount_ < static_cast<int>(voices_.size())) {
            voices_[voiceCount_++] = v;
        } else {
            // Full: the oldest sound gives way to the newest.
            std::move(voices_.begin() + 1, voices_.end(), voices_.begin());
            voices_.back() = v;
        }
    }
    tail_.store(tail, std::memory_order_release);
}

void Mixer::mix(float* out, int frames) {
    const bool quiet = silenced();
    startQueued(quiet);
    if (quiet) voiceCount_ = 0;
    std::fill(out, out + frames, 0.0f);
    for (int v = 0; v < voiceCount_; ++v) {
        Voice& voice = voices_[v];
        const std::uint32_t n = std::min<std::uint32_t>(static_cast<std::uint32_t>(frames),
                                                        voice.length - voice.position);
        const float* from = voice.samples + voice.position;
        for (std::uint32_t i = 0; i < n; ++i)
            out[i] += from[i];
        voice.position += n;
    }
    // Finished voices leave; the rest keep their order (oldest first).
    auto end = std::remove_if(voices_.begin(), voices_.begin() + voiceCount_,
                              [](const Voice& v) { return v.position >= v.length; });
    voiceCount_ = static_cast<int>(end - voices_.begin());
    for (int i = 0; i < frames; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    // Starting from the tail covers the case of no voices. With the tail at 7 and plays 4 and 6
    // sounding the result is 4, and collect() frees 0 to 3.
    std::uint64_t oldest = tail_.load(std::memory_order_relaxed);
    for (int v = 0; v < voiceCount_; ++v)
        oldest = std::min(oldest, voices_[v].play);
    oldestInUse_.store(oldest, std::memory_order_release);
}

}  // namespace pa
