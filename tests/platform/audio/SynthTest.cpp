#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/SoundEffect.h"
#include "platform/core/Constants.h"

namespace pa {
namespace {

float peakOf(const Pcm& pcm) {
    float peak = 0.0f;
    for (float s : pcm)
        peak = std::max(peak, std::abs(s));
    return peak;
}

// A square wave at half volume for a tenth of a second: 4410 samples whose loudest is the
// volume, rising from silence and falling back to it.
TEST(Synth, SquareWaveHasItsLengthPeakAndSilentEnd) {
    SoundParams p;
    p.wave = Wave::Square;
    p.startHz = 440.0f;
    p.endHz = 880.0f;
    p.length = 0.1f;
    p.attack = 0.01f;
    p.release = 0.05f;
    p.volume = 0.5f;
    const Pcm pcm = synthesize(p, kAudioSampleRate);
    ASSERT_EQ(pcm.size(), 4410u);
    EXPECT_NEAR(peakOf(pcm), 0.5f, 1e-6f);
    EXPECT_EQ(pcm.front(), 0.0f);
    EXPECT_EQ(pcm.back(), 0.0f);
    // Half-way through the release the level is about half the peak.
    const std::size_t mid = pcm.size() - static_cast<std::size_t>(0.025f * kAudioSampleRate);
    EXPECT_NEAR(std::abs(pcm[mid]), 0.25f, 0.01f);
    // The same parameters give the same samples.
    EXPECT_EQ(synthesize(p, kAudioSampleRate), pcm);
}

// Every wave stays within its volume, noise mixed in or not, and a rising glide crosses
// zero more often in its second half than in its first.
TEST(Synth, EveryWaveStaysWithinItsVolume) {
    for (Wave w : {Wave::Square, Wave::Saw, Wave::Triangle, Wave::Sine, Wave::Noise}) {
        for (float noise : {0.0f, 0.5f}) {
            SoundParams p;
            p.wave = w;
            p.startHz = 200.0f;
            p.endHz = 2000.0f;
            p.length = 0.2f;
            p.volume = 0.3f;
            p.noise = noise;
            const Pcm pcm = synthesize(p, kAudioSampleRate);
            EXPECT_LE(peakOf(pcm), 0.3f + 1e-6f) << waveName(w) << " noise " << noise;
            EXPECT_GT(peakOf(pcm), 0.1f) << waveName(w) << " noise " << noise;
            if (w == Wave::Noise || noise > 0.0f) continue;
            auto crossings = [&](std::size_t from, std::size_t to) {
                int n = 0;
                for (std::size_t i = from + 1; i < to; ++i)
                    n += (pcm[i - 1] < 0.0f) != (pcm[i] < 0.0f);
                return n;
            };
            EXPECT_GT(crossings(pcm.size() / 2, pcm.size()), 2 * crossings(0, pcm.size() / 2))
                << waveName(w);
        }
    }
}

}  // namespace
}  // namespace pa
