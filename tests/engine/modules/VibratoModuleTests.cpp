/*
 * Checks the vibrato's delay line. Depth zero must pass the input through from the first sample.
 * The pitch, tracked from zero crossings, must swing by the amount the delay formula predicts. A
 * record prepared for one channel must accept a second channel without allocating and give both
 * channels the same delay.
 */
#include "engine/modules/VibratoModule.h"
#include "support/AllocationCounter.h"
#include "support/SignalMeasure.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A cycle of 2^30 samples is one the tests never finish, so positions n never wrap.
constexpr int longCycle = 1 << 30;

// Each value is set equal to its Range twin, so the setting holds still across the cycle.
VibratoModule makeVibrato (double sampleRate, float rate, float depth, float mix, int channels = 2)
{
    VibratoModule vibrato;
    vibrato.prepare ({ sampleRate, 512, (juce::uint32) channels });
    vibrato.rate = vibrato.rateRange = rate;
    vibrato.depth = vibrato.depthRange = depth;
    vibrato.mix = vibrato.mixRange = mix;
    return vibrato;
}

// Frequency of each period between upward zero crossings, at the time of the period's middle.
struct FrequencyPoint { double time, frequency; };

std::vector<FrequencyPoint> trackFrequency (const std::vector<float>& s, double sampleRate)
{
    std::vector<FrequencyPoint> points;
    double lastCrossing = -1.0;

    for (size_t n = 1; n < s.size(); ++n)
    {
        if (s[n - 1] < 0.0f && s[n] >= 0.0f)
        {
            // The crossing is placed by linear interpolation: s[n-1] of -0.2 and s[n] of 0.6 put
            // it at n - 1 + 0.25.
            const double crossing = (double) (n - 1) + (double) s[n - 1] / (double) (s[n - 1] - s[n]);
            if (lastCrossing >= 0.0)
                points.push_back ({ 0.5 * (crossing + lastCrossing) / sampleRate, sampleRate / (crossing - lastCrossing) });
            lastCrossing = crossing;
        }
    }
    return points;
}
} // namespace

TEST (VibratoModule, DepthZeroIsTransparentFromTheFirstSample)
{
    // Both a partly wet and a fully wet mix are checked, at a slow and a fast rate, so neither
    // path may shift the signal.
    for (const float mix : { 40.0f, 100.0f })
        for (const float rate : { 0.1f, 10.0f })
        {
            auto vibrato = makeVibrato (48000.0, rate, 0.0f, mix);
            const auto input = SignalMeasure::sine (997.0, 48000.0, 4000, 0.7f);

            for (int n = 0; n < (int) input.size(); ++n)
                for (int channel = 0; channel < 2; ++channel)
                    ASSERT_NEAR (vibrato.processSample (input[(size_t) n], channel, n, longCycle, n, longCycle), input[(size_t) n], 1.0e-6)
                        << "mix " << mix << ", rate " << rate << ", sample " << n;
        }
}

TEST (VibratoModule, PitchSwingsAtTheLfoRate)
{
    // delay(t) = (sin(2 pi r t) + 1) / 2 * depth / 2 ms, so the heard frequency is
    // f0 * (1 - pi r D cos(2 pi r t)) with D the largest delay in seconds.
    struct Case { double sampleRate; float rate, depth; };
    const Case cases[] = { { 48000.0, 2.0f, 10.0f }, { 44100.0, 5.0f, 4.0f }, { 96000.0, 1.0f, 40.0f } };
    const double f0 = 1000.0;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.rate);
        auto vibrato = makeVibrato (c.sampleRate, c.rate, c.depth, 100.0f, 1);
        const int length = (int) (c.sampleRate * 2.0);
        const auto input = SignalMeasure::sine (f0, c.sampleRate, length, 0.8f);

        std::vector<float> out;
        for (int n = 0; n < length; ++n)
            out.push_back (vibrato.processSample (input[(size_t) n], 0, n, longCycle, n, longCycle));

        // Depth is read in milliseconds and halved: depth 10 gives a largest delay of 0.005 s.
        const double maximumDelay = c.depth / 2.0 / 1000.0;
        // The first case gives pi × 2 × 0.005 × 1000, about 31.4 Hz of swing either side of 1000
        // Hz.
        const double swing = M_PI * c.rate * maximumDelay * f0;
        double lowest = f0, highest = f0;

        for (const auto& p : trackFrequency (out, c.sampleRate))
        {
            if (p.time < 0.1)
                continue; // the line starts empty

            const double expected = f0 * (1.0 - M_PI * c.rate * maximumDelay * std::cos (2.0 * M_PI * c.rate * p.time));
            // The tolerance is 5 percent of the swing plus 0.5 Hz, which is about 2.07 Hz in the
            // first case.
            ASSERT_NEAR (p.frequency, expected, 0.05 * swing + 0.5) << "at " << p.time << " s";
            lowest = std::min (lowest, p.frequency);
            highest = std::max (highest, p.frequency);
        }

        EXPECT_NEAR (highest - f0, swing, 0.05 * swing + 0.5);
        EXPECT_NEAR (f0 - lowest, swing, 0.05 * swing + 0.5);
    }
}

TEST (VibratoModule, MonoPreparedRecordTakesASecondChannelWithoutAllocating)
{
    auto vibrato = makeVibrato (44100.0, 1.0f, 20.0f, 100.0f, 1);
    const auto input = SignalMeasure::sine (440.0, 44100.0, 8000, 0.5f);
    std::vector<float> left, right;
    // Reserving the space first keeps push_back from allocating inside the counted scope.
    left.reserve (input.size());
    right.reserve (input.size());

    ScopedAllocationCount steady;
    for (int n = 0; n < (int) input.size(); ++n)
    {
        left.push_back (vibrato.processSample (input[(size_t) n], 0, n, longCycle, n, longCycle));
        right.push_back (vibrato.processSample (input[(size_t) n], 1, n, longCycle, n, longCycle));
    }
    if (AllocationCounter::isCounting)
    {
        EXPECT_EQ (steady.count(), 0u);
    }

    // Both channels hear the same delay (the second reads the LFO one step later).
    for (size_t n = 0; n < input.size(); ++n)
        ASSERT_NEAR (left[n], right[n], 2.0e-3) << "sample " << n;
}
