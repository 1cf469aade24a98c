#include "engine/modules/ChorusModule.h"
#include "engine/modules/TimeModuleTestKit.h"

#include <gtest/gtest.h>

#include <memory>

using namespace timeModuleTests;

namespace
{
std::unique_ptr<ChorusModule> makeChorus (double sampleRate, float depth, juce::uint32 channels = 2)
{
    auto chorus = std::make_unique<ChorusModule>();
    chorus->depth = chorus->depthRange = depth;
    chorus->mix = chorus->mixRange = 100.0f;
    chorus->prepare (makeSpec (sampleRate, channels));
    return chorus;
}
} // namespace

// With Mix 100 the output is the wet signal alone, so the impulse's first echo is the first
// non-zero sample. A voice reads one sample behind its write index at delay 1, so an echo at the
// base delay B first touches the output at sample floor(B - 2) + 1.
TEST (ChorusModule, ImpulseArrivesAtTheBaseDelayNeverEarlier)
{
    for (double sampleRate : { 32000.0, 44100.0, 48000.0, 96000.0, 192000.0 })
    {
        for (float depth : { 0.0f, 100.0f })
        {
            SCOPED_TRACE (testing::Message() << sampleRate << " Hz, depth " << depth);
            auto chorus = makeChorus (sampleRate, depth);
            chorus->rate = chorus->rateRange = 10.0f;

            const float baseDelay = (float) sampleRate * 15.0f / 1000.0f;
            const float swing = (float) sampleRate * 8.0f / 1000.0f * depth / 100.0f;
            const int earliest = (int) std::floor (baseDelay - swing - 2.0f) + 1;

            const auto out = runMono (*chorus, impulse ((int) (sampleRate * 0.05), 0, 0.5f));
            const int first = firstAbove (out, 0.0f);

            ASSERT_GE (first, earliest);
            if (depth == 0.0f)
            {
                EXPECT_EQ (first, earliest);
            }
        }
    }
}

// At depth 0 the three voices read at 15, 15.3 and 15.6 ms; each echo carries its voice weight
// over the sum of the weights (the smoothing keeps the area, tanh is linear at small levels).
TEST (ChorusModule, DepthZeroGivesThreeWeightedEchoes)
{
    struct Case { juce::uint32 channels; int channel; float gains[3]; };
    const Case cases[] = { { 1, 0, { 0.8f, 0.3f, 0.3f } },
                           { 2, 0, { 0.8f, 0.255f, 0.21f } },
                           { 2, 1, { 0.56f, 0.255f, 0.3f } } };

    for (double sampleRate : { 44100.0, 96000.0 })
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE (testing::Message() << sampleRate << " Hz, channels " << c.channels << ", channel " << c.channel);
            auto chorus = makeChorus (sampleRate, 0.0f, c.channels);

            const float amplitude = 0.01f;
            const auto out = runMono (*chorus, impulse ((int) (sampleRate * 0.03), 0, amplitude), c.channel);
            const double totalGain = c.gains[0] + c.gains[1] + c.gains[2];
            const double smallSignalGain = 1.3 / 1.15 * amplitude;
            const double voiceSpacing = sampleRate * 0.3 / 1000.0;

            for (int v = 0; v < 3; ++v)
            {
                const int start = (int) std::floor (sampleRate * 15.0 / 1000.0 + v * voiceSpacing - 2.0) + 1;
                const double area = windowSum (out, start, start + (int) voiceSpacing - 2);
                EXPECT_NEAR (area / smallSignalGain, c.gains[v] / totalGain, 0.01) << "voice " << v;
            }

            EXPECT_EQ (firstAbove (out, 0.0f), (int) std::floor (sampleRate * 15.0 / 1000.0 - 2.0) + 1);
        }
    }
}

// While the mix is off nothing enters the voices and the LFOs stand still; the old (empty)
// contents play on when it rises again.
TEST (ChorusModule, MixOffFreezesTheVoices)
{
    auto chorus = makeChorus (48000.0, 50.0f);
    chorus->mix = chorus->mixRange = 0.0f;
    chorus->input = chorus->inputRange = 6.0f;
    chorus->output = chorus->outputRange = -6.0f;

    const auto bypassed = runMono (*chorus, impulse (100, 0, 0.9f));
    EXPECT_FLOAT_EQ (bypassed[0], juce::jlimit (-1.0f, 1.0f, 0.9f * fx::decibelsToGain (6.0f) * fx::decibelsToGain (-6.0f)));
    EXPECT_EQ (chorus->voices[0][0].phase, 0.0f);
    EXPECT_EQ (chorus->voices[0][0].writeIndex, 0);

    chorus->mix = chorus->mixRange = 100.0f;
    const auto after = runMono (*chorus, std::vector<float> (2000, 0.0f));
    EXPECT_EQ (firstAbove (after, 0.0f), -1);
}

// The LFO of each voice runs at 0.8, 1 and 1.2 times the swept rate, clamped to 0.01..50 Hz.
TEST (ChorusModule, VoiceRatesFollowTheSweptRate)
{
    auto chorus = makeChorus (48000.0, 50.0f);
    chorus->rate = 2.0f;
    chorus->rateRange = 10.0f;
    chorus->follow = fx::followStutter;

    // Half way through the stutter cycle the rate is 6 Hz.
    chorus->processSample (0.1f, 0, 50, 100, 0, 0);
    EXPECT_FLOAT_EQ (chorus->voices[0][0].rate, 0.8f * 6.0f);
    EXPECT_FLOAT_EQ (chorus->voices[0][1].rate, 6.0f);
    EXPECT_FLOAT_EQ (chorus->voices[0][2].rate, 1.2f * 6.0f);
    EXPECT_FLOAT_EQ (chorus->voices[0][2].phase, 0.0f + 1.2f * 6.0f * juce::MathConstants<float>::twoPi / 48000.0f);
}
