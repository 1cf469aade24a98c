#include "engine/modules/FlangerModule.h"
#include "engine/modules/TimeModuleTestKit.h"
#include "support/SignalMeasure.h"

#include <gtest/gtest.h>

#include <memory>

using namespace timeModuleTests;

namespace
{
std::unique_ptr<FlangerModule> makeFlanger (double sampleRate, float depth, float feedback)
{
    auto flanger = std::make_unique<FlangerModule>();
    flanger->depth = flanger->depthRange = depth;
    flanger->feedback = flanger->feedbackRange = feedback;
    flanger->mix = flanger->mixRange = 100.0f;
    flanger->prepare (makeSpec (sampleRate));
    return flanger;
}

// The delay in samples at depth 0, in the module's own single-precision steps.
float depthZeroDelay (float sampleRate) { return 5.05f / 1000.0f * sampleRate; }
} // namespace

// At depth 0 the delay is fixed at 5.05 ms = D samples. The first echo comes D - 1 samples late
// (a delay of 1 reads the sample just written); every trip round the loop adds D samples (the
// fed-back sample is written on the next call) and scales the echo by the feedback. The DC
// blocker leaves a small negative tail after every echo, hence the loose tolerances.
TEST (FlangerModule, DepthZeroEchoSpacingAndFeedbackRatio)
{
    for (double sampleRate : { 44100.0, 48000.0 })
    {
        for (float feedback : { 0.5f, -0.5f, 0.9f, -0.7f })
        {
            SCOPED_TRACE (testing::Message() << sampleRate << " Hz, feedback " << feedback);
            auto flanger = makeFlanger (sampleRate, 0.0f, feedback);
            const auto out = runMono (*flanger, impulse ((int) (sampleRate * 0.05), 0, 0.5f));
            const double delay = depthZeroDelay ((float) sampleRate);

            double previousArea = 0.0;

            for (int echo = 0; echo < 4; ++echo)
            {
                const double centre = delay - 1.0 + echo * delay;
                const int middle = (int) std::lround (centre);
                const double area = windowSum (out, middle - 4, middle + 4);

                EXPECT_NEAR (centroid (out, middle - 4, middle + 4), centre, 0.2) << "echo " << echo;

                if (echo == 0)
                    EXPECT_NEAR (area, 0.5, 0.015);
                else
                    EXPECT_NEAR (area / previousArea, feedback, 0.08 * std::abs (feedback)) << "echo " << echo;

                previousArea = area;
            }

            // Nothing between the dry impulse and the first echo.
            EXPECT_EQ (firstAbove (out, 0.0f, 1), (int) std::floor (delay - 1.0));
        }
    }
}

// writeIndex - D can land a hair below zero; wrapped by adding the ring length it rounds to
// exactly 4096 in single precision. That read must wrap to slot 0, not run past the ring.
TEST (FlangerModule, ReadPositionRoundingToTheRingLengthWrapsToSlotZero)
{
    // A sample rate that makes the depth-0 delay the first float above 223.
    float sampleRate = 44158.0f;
    while (! (depthZeroDelay (sampleRate) > 223.0f && (223.0f - depthZeroDelay (sampleRate)) + 4096.0f == 4096.0f))
        sampleRate = std::nextafter (sampleRate, 50000.0f);

    auto flanger = makeFlanger (sampleRate, 0.0f, 0.0f);
    auto& line = flanger->delays[0];
    line.writeIndex = 222; // advanced to 223 before the read
    line.buffer[0] = 0.5f;
    line.buffer[1] = 0.25f;

    // Silence in: the output is the wet read alone, which must be slot 0 exactly.
    EXPECT_FLOAT_EQ (flanger->processSample (0.0f, 0, 0, 0, 0, 0), 0.5f);
}

// The DC blocker removes any lasting offset from the flanged signal, so a constant input
// settles to the dry level.
TEST (FlangerModule, ConstantInputSettlesToTheDryLevel)
{
    auto flanger = makeFlanger (48000.0, 50.0f, 0.5f);
    const auto out = runMono (*flanger, std::vector<float> (96000, 0.5f));
    EXPECT_NEAR (out.back(), 0.5f, 2.0e-3f);
}

// Whatever the feedback and level, the value written into the ring stays inside [-1, 1].
TEST (FlangerModule, RingNeverLeavesUnitRange)
{
    for (float feedback : { 0.95f, -0.95f })
    {
        auto flanger = makeFlanger (44100.0, 100.0f, feedback);
        flanger->input = flanger->inputRange = 24.0f;
        runMono (*flanger, SignalMeasure::sine (220.0, 44100.0, 20000));

        for (float value : flanger->delays[0].buffer)
            ASSERT_LE (std::abs (value), 1.0f);
    }
}

// prepare calls updateRateIncrements: both LFOs take the base rate.
TEST (FlangerModule, UpdateRateIncrementsUsesTheBaseRateForBothChannels)
{
    auto flanger = makeFlanger (48000.0, 25.0f, 0.0f);

    for (float baseRate : { 0.1f, 7.5f, 20.0f })
    {
        flanger->rate = baseRate;
        flanger->rateRange = 3.0f;
        flanger->updateRateIncrements();

        for (const auto& lfo : flanger->lfos)
        {
            EXPECT_EQ (lfo.rate, baseRate);
            EXPECT_FLOAT_EQ (lfo.increment, baseRate * juce::MathConstants<float>::twoPi / 48000.0f);
        }
    }

    // After a reset the two channels sweep in opposite directions.
    flanger->reset();
    EXPECT_EQ (flanger->lfos[0].phase, 0.0f);
    EXPECT_FLOAT_EQ (flanger->lfos[1].phase, juce::MathConstants<float>::pi);
}
