/*
 * Checks an exciter module through the shared tone-module helpers: each case builds it with one
 * fixed cutoff and full mix, runs a generated signal through it and judges the output by level or
 * sample bounds. Tones below the cutoff must pass unchanged, tones above it must gain level in
 * step with the mix, and a high cutoff must stay stable.
 */
#include "engine/modules/ExciterModule.h"
#include "engine/modules/ToneModuleTesting.h"

#include <gtest/gtest.h>

using namespace ToneModuleTesting;

namespace
{
ExciterModule makeExciter (double rate, float cutoff)
{
    ExciterModule m;
    // Setting each value equal to its Range twin keeps the cutoff and mix from sweeping along the
    // cycle.
    m.frequency = m.frequencyRange = cutoff;
    m.mix = m.mixRange = 100.0f;
    m.prepare (spec (rate));
    return m;
}
} // namespace

TEST (ExciterModule, LowFrequenciesPassUnchanged)
{
    auto m = makeExciter (48000.0, 5000.0f);
    const auto in = SignalMeasure::sine (100.0, 48000.0, 9600, 0.5f);
    const auto out = run (m, in);

    // Starts at 480 samples, 10 ms at 48 kHz, past the filter's onset.
    for (size_t i = 480; i < in.size(); ++i)
        ASSERT_NEAR (out[i], in[i], 3.0e-3f) << "sample " << i;
}

TEST (ExciterModule, HighFrequenciesAreLifted)
{
    for (float mix : { 50.0f, 100.0f })
    {
        auto m = makeExciter (48000.0, 5000.0f);
        m.mix = m.mixRange = mix;
        const auto out = run (m, SignalMeasure::sine (10000.0, 48000.0, 9600, 0.2f));
        // At mix 50 the tone must exceed about -13.98 + 2 dB, and at mix 100 about -13.98 + 4 dB.
        EXPECT_GT (settledLevelDb (out, 10000.0, 48000.0), SignalMeasure::toDecibels (0.2) + 0.04 * mix) << "mix " << mix;

        // The added band is at most 0.5 x mix, on top of the driven signal.
        for (auto v : out)
            ASSERT_LE (std::abs (v), 0.2f + 0.5f * mix / 100.0f + 1.0e-4f);
    }
}

TEST (ExciterModule, TopCutoffStaysStableAtLowSampleRates)
{
    // A 20 kHz cutoff lies at or above the Nyquist frequency here; the filter must not blow up.
    for (double rate : { 32000.0, 40000.0, 44100.0 })
    {
        auto m = makeExciter (rate, 20000.0f);
        juce::Random random (29);
        std::vector<float> noise ((size_t) rate);

        for (auto& v : noise)
            v = random.nextFloat() * 1.6f - 0.8f;

        for (int channel = 0; channel < 2; ++channel)
        {
            const auto out = run (m, noise, channel);
            ASSERT_TRUE (allFinite (out)) << rate << " Hz";
            EXPECT_LT (SignalMeasure::rms (out, 0, (int) out.size()), 1.0) << rate << " Hz";
        }
    }
}

TEST (ExciterModule, ChannelsBeyondThePreparedOnesPassUntouched)
{
    ExciterModule unprepared;
    EXPECT_EQ (unprepared.processSample (0.3f, 0, 0, 0, 0, 0), 0.3f);

    auto mono = makeExciter (48000.0, 5000.0f);
    // Re-preparing with one channel puts channel 1 out of range, while channel 0 is still
    // processed.
    mono.prepare (spec (48000.0, 1));
    EXPECT_EQ (mono.processSample (0.3f, 1, 0, 0, 0, 0), 0.3f);
    EXPECT_NE (mono.processSample (0.3f, 0, 0, 0, 0, 0), 0.3f);
}
