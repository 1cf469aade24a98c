#include "engine/modules/PhaserModule.h"
#include "engine/modules/TimeModuleTestKit.h"
#include "support/SignalMeasure.h"

#include <gtest/gtest.h>

#include <random>

using namespace timeModuleTests;

namespace
{
PhaserModule makePhaser (double sampleRate, float depth, float rate, float order)
{
    PhaserModule phaser;
    phaser.depth = phaser.depthRange = depth;
    phaser.rate = phaser.rateRange = rate;
    phaser.order = order;
    phaser.mix = phaser.mixRange = 100.0f;
    phaser.prepare (makeSpec (sampleRate));
    return phaser;
}

// Level of one frequency in consecutive windows: the envelope the LFO imprints on a steady tone.
std::vector<double> toneEnvelope (const std::vector<float>& signal, double frequency, double sampleRate, int window)
{
    std::vector<double> envelope;
    for (int start = 0; start + window <= (int) signal.size(); start += window)
        envelope.push_back (SignalMeasure::levelAt (signal, start, window, frequency, sampleRate));
    return envelope;
}
} // namespace

// Loud noise through every number of stages, at the extremes of depth and rate: the output and
// the fed-back state stay finite and bounded.
TEST (PhaserModule, FiniteAndBoundedForEveryOrder)
{
    std::mt19937 random (7);
    std::uniform_real_distribution<float> noise (-1.5f, 1.5f);
    std::vector<float> input (48000);
    for (auto& sample : input)
        sample = noise (random);

    for (float order : { 0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f })
    {
        for (float depth : { 0.0f, 100.0f })
        {
            for (float rate : { 0.1f, 10.0f })
            {
                SCOPED_TRACE (testing::Message() << "order " << order << ", depth " << depth << ", rate " << rate);
                auto phaser = makePhaser (48000.0, depth, rate, order);
                phaser.input = phaser.inputRange = 24.0f;

                const auto [left, right] = runStereo (phaser, input, input);

                for (size_t i = 0; i < input.size(); ++i)
                {
                    ASSERT_TRUE (std::isfinite (left[i]) && std::isfinite (right[i]));
                    ASSERT_LE (std::abs (left[i]), 1.0f);
                    ASSERT_LE (std::abs (right[i]), 1.0f);
                }

                // The all-pass chain passes a signal bounded by the tanh at unity gain; its
                // transients stay within a few times that.
                for (float state : phaser.feedbackSample)
                    EXPECT_LT (std::abs (state), 4.0f);
            }
        }
    }
}

// A steady tone's level rises and falls with the LFO: the envelope repeats after one LFO period
// and varies within it; at depth 0 the colouring stands still.
TEST (PhaserModule, ToneLevelMovesAtTheLfoRate)
{
    const double sampleRate = 48000.0;
    const int window = 480; // 10 ms
    const float rate = 2.0f;
    const int periodWindows = (int) (sampleRate / rate) / window;
    const auto tone = SignalMeasure::sine (1000.0, sampleRate, (int) sampleRate * 2, 0.25f);

    for (float order : { 1.0f, 4.0f })
    {
        SCOPED_TRACE (testing::Message() << "order " << order);
        auto moving = makePhaser (sampleRate, 100.0f, rate, order);
        const auto envelope = toneEnvelope (runMono (moving, tone), 1000.0, sampleRate, window);

        double sameDifference = 0.0, halfDifference = 0.0;
        int count = 0;

        for (int k = 2; k + periodWindows < (int) envelope.size(); ++k)
        {
            sameDifference += std::abs (envelope[(size_t) k] - envelope[(size_t) (k + periodWindows)]);
            halfDifference += std::abs (envelope[(size_t) k] - envelope[(size_t) (k + periodWindows / 2)]);
            ++count;
        }

        const auto [low, high] = std::minmax_element (envelope.begin() + 2, envelope.end());
        EXPECT_GT (*high - *low, 0.05) << "the tone level should swing with the LFO";
        EXPECT_LT (sameDifference / count, 0.2 * halfDifference / count) << "one LFO period later the level should repeat";

        auto still = makePhaser (sampleRate, 0.0f, rate, order);
        const auto stillEnvelope = toneEnvelope (runMono (still, tone), 1000.0, sampleRate, window);
        const auto [stillLow, stillHigh] = std::minmax_element (stillEnvelope.begin() + 2, stillEnvelope.end());
        EXPECT_LT (*stillHigh - *stillLow, 0.005);
    }
}

// At 96 kHz the lower end of the sweep would give a coefficient of 0.9917; it is held at 0.99.
TEST (PhaserModule, CoefficientIsHeldInsideUnitRange)
{
    auto phaser = makePhaser (96000.0, 0.0f, 1.0f, 2.0f);
    EXPECT_NEAR (phaser.sweepMin, 200.0f / 48000.0f, 1.0e-7f);
    phaser.processSample (0.1f, 0, 0, 0, 0, 0);
    EXPECT_FLOAT_EQ (phaser.stages[0][0].coefficient, 0.99f);

    // After a reset channel 1's LFO leads channel 0's by a quarter cycle.
    phaser.reset();
    EXPECT_EQ (phaser.lfos[0].phase, 0.0f);
    EXPECT_FLOAT_EQ (phaser.lfos[1].phase, juce::MathConstants<float>::halfPi);
}
