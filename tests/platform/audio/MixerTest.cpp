#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/Mixer.h"

namespace pa {
namespace {

std::shared_ptr<const Pcm> constant(float level, std::size_t samples) {
    return std::make_shared<const Pcm>(samples, level);
}

// Two plays sum (clipped to [-1, 1]) until each runs out; their PCM is let go only once
// the callback is done with it.
TEST(Mixer, SumsVoicesAndFreesWhatFinished) {
    Mixer mixer;
    auto quiet = constant(0.25f, 100);
    std::weak_ptr<const Pcm> watch = quiet;
    mixer.play(quiet);
    mixer.play(constant(0.9f, 300));
    quiet.reset();
    std::vector<float> out(128);
    mixer.mix(out.data(), 128);
    EXPECT_FLOAT_EQ(out[0], 1.0f);
    EXPECT_FLOAT_EQ(out[99], 1.0f);
    EXPECT_FLOAT_EQ(out[100], 0.9f);
    mixer.collect();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(mixer.held(), 1u);
    mixer.mix(out.data(), 128);
    mixer.mix(out.data(), 128);
    EXPECT_FLOAT_EQ(out[127], 0.0f);
    mixer.collect();
    EXPECT_EQ(mixer.held(), 0u);
}

// Silenced, what sounds stops, plays are dropped, and the output is silence.
TEST(Mixer, SilencedPlaysNothing) {
    Mixer mixer;
    mixer.play(constant(0.5f, 1000));
    std::vector<float> out(64);
    mixer.mix(out.data(), 64);
    mixer.setSilenced(true);
    mixer.play(constant(0.5f, 1000));
    mixer.mix(out.data(), 64);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_EQ(mixer.voices(), 0);
    mixer.setSilenced(false);
    mixer.mix(out.data(), 64);
    EXPECT_EQ(out[0], 0.0f);
    mixer.collect();
    EXPECT_EQ(mixer.held(), 0u);
}

// Past the voice limit the newest play takes the oldest one's place.
TEST(Mixer, NewestPlayReplacesTheOldestPastTheVoiceLimit) {
    Mixer mixer;
    for (int i = 0; i <= kMixerVoices; ++i)
        mixer.play(constant(0.001f * static_cast<float>(i + 1), i == 0 ? 10 : 1000));
    std::vector<float> out(8);
    mixer.mix(out.data(), 8);
    EXPECT_EQ(mixer.voices(), kMixerVoices);
    float expected = 0.0f;
    for (int i = 1; i <= kMixerVoices; ++i)
        expected += 0.001f * static_cast<float>(i + 1);
    EXPECT_NEAR(out[0], expected, 1e-5f);
}

}  // namespace
}  // namespace pa
