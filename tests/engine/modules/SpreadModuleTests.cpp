#include "engine/modules/SpreadModule.h"
#include "engine/modules/TimeModuleTestKit.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

using namespace timeModuleTests;

namespace
{
SpreadModule makeSpread (double sampleRate, float width, juce::uint32 channels)
{
    SpreadModule spread;
    spread.width = spread.widthRange = width;
    spread.mix = spread.mixRange = 100.0f;
    spread.prepare (makeSpec (sampleRate, channels));
    return spread;
}

// The delay in calls for a width, in the module's single-precision steps.
double delayCalls (float width, double sampleRate)
{
    return (width / 100.0f * 0.5f * 0.013f + 0.002f) * (float) sampleRate;
}
} // namespace

// Stereo, identical channels, Mix 100: left = g + v and right = g - v, with v the high-passed mid
// signal delayed by 2 to 8.5 ms of calls. Both channels share the line, so an impulse in frame F
// enters it over calls 2F..2F+2 (mid values g/2, g, g/2, centred on call 2F + 1) and leaves it
// D calls later: half as many frames.
TEST (SpreadModule, DelayedSideAtTheWidthOffset)
{
    for (double sampleRate : { 44100.0, 48000.0, 96000.0 })
    {
        for (float width : { 0.0f, 50.0f, 100.0f })
        {
            SCOPED_TRACE (testing::Message() << sampleRate << " Hz, width " << width);
            auto spread = makeSpread (sampleRate, width, 2);
            const int frames = (int) (sampleRate * 0.1);
            const int at = frames / 2; // after the 20 ms ramps from 0 have finished
            const auto in = impulse (frames, at, 0.4f);
            const auto [left, right] = runStereo (spread, in, in);

            std::vector<float> delayed ((size_t) frames * 2);
            for (int f = 0; f < frames; ++f)
            {
                delayed[(size_t) (2 * f)] = left[(size_t) f] - in[(size_t) f];
                delayed[(size_t) (2 * f + 1)] = in[(size_t) f] - right[(size_t) f];
            }

            const double expected = 2 * at + 1 + delayCalls (width, sampleRate);
            const int middle = (int) std::lround (expected);
            EXPECT_NEAR (centroid (delayed, middle - 6, middle + 6), expected, 0.05);
            EXPECT_NEAR (windowSum (delayed, middle - 6, middle + 6), 0.8, 0.02); // 2g less the 10 Hz high-pass undershoot
            EXPECT_EQ (firstAbove (delayed, 1.0e-3f, 2 * at), (int) std::floor (expected - 1.0));
        }
    }
}

// Mono: the mid signal is the channel itself, so the output is g plus g delayed by the full
// delay in samples.
TEST (SpreadModule, MonoAddsTheDelayedChannel)
{
    auto spread = makeSpread (48000.0, 100.0f, 1);
    const int at = 2400;
    const auto in = impulse (4000, at, 0.4f);
    const auto out = runMono (spread, in);

    std::vector<float> added (out.size());
    for (size_t i = 0; i < out.size(); ++i)
        added[i] = out[i] - in[i];

    const double expected = at + delayCalls (100.0f, 48000.0);
    const int middle = (int) std::lround (expected);
    EXPECT_NEAR (centroid (added, middle - 4, middle + 4), expected, 0.05);
    EXPECT_NEAR (windowSum (added, middle - 4, middle + 4), 0.4, 0.01);
}

// After prepare and after every reset the width and mix glide up from where they were heading
// over 20 ms of calls: the very first call adds almost nothing.
TEST (SpreadModule, MixRampsInAfterPrepare)
{
    auto spread = makeSpread (48000.0, 0.0f, 1);
    EXPECT_NEAR (spread.mixSmoothed.getCurrentValue(), 0.0f, 1.0e-6f);
    EXPECT_FLOAT_EQ (spread.mixSmoothed.getTargetValue(), 100.0f);

    runMono (spread, std::vector<float> (480, 0.0f)); // 10 ms: half way
    EXPECT_NEAR (spread.mixSmoothed.getCurrentValue(), 50.0f, 0.5f);
}

// The engine may call reset on the audio thread to activate the module: setting up the filter
// and the line again must reuse the memory prepare gave them.
TEST (SpreadModule, ResetDoesNotAllocate)
{
    for (double sampleRate : { 32000.0, 192000.0 })
    {
        auto spread = makeSpread (sampleRate, 60.0f, 2);
        auto* coefficients = spread.highPass.coefficients.get();
        auto* raw = coefficients->getRawCoefficients();

        ScopedAllocationCount allocations;
        spread.reset();
        if (AllocationCounter::isCounting)
        {
            EXPECT_EQ (allocations.count(), 0u);
        }
        EXPECT_EQ (spread.highPass.coefficients.get(), coefficients);
        EXPECT_EQ (spread.highPass.coefficients->getRawCoefficients(), raw);
    }
}
