#include "engine/modules/DeesserModule.h"
#include "engine/modules/ToneModuleTesting.h"

#include <gtest/gtest.h>

using namespace ToneModuleTesting;

namespace
{
constexpr double rate = 48000.0;

DeesserModule makeDeesser (float crossover, float threshold)
{
    DeesserModule m;
    m.frequency = m.frequencyRange = crossover;
    m.threshold = m.thresholdRange = threshold;
    m.mix = m.mixRange = 100.0f;
    m.prepare (spec (rate));
    return m;
}
} // namespace

TEST (DeesserModule, LoudSibilanceIsTurnedDownAndMidsAreLeftAlone)
{
    struct Case { double frequency, lowestChangeDb, highestChangeDb; };
    const Case cases[] = {
        { 1000.0, -0.2, 0.2 },    // far below the crossover: the bands sum back to the input
        { 10000.0, -30.0, -10.0 }, // high band 23 dB over the threshold, cut 0.75 dB per dB
    };

    for (const auto& c : cases)
    {
        auto m = makeDeesser (5000.0f, -30.0f);
        const auto out = run (m, SignalMeasure::sine (c.frequency, rate, 24000, 0.5f));
        const auto change = settledLevelDb (out, c.frequency, rate) - SignalMeasure::toDecibels (0.5);
        EXPECT_GE (change, c.lowestChangeDb) << c.frequency << " Hz";
        EXPECT_LE (change, c.highestChangeDb) << c.frequency << " Hz";
    }
}

TEST (DeesserModule, EightDecibelsOverTheThresholdLoseSix)
{
    // Measure the high band's detected level with the threshold out of reach, then set the
    // threshold 8 dB below it.
    const auto in = SignalMeasure::sine (6000.0, rate, 24000, 0.5f);
    auto open = makeDeesser (1000.0f, 0.0f);
    const auto reference = settledLevelDb (run (open, in), 6000.0, rate);
    const auto detected = 20.0 * std::log10 (open.channelStates[0].envelope);

    auto m = makeDeesser (1000.0f, (float) detected - 8.0f);
    EXPECT_NEAR (settledLevelDb (run (m, in), 6000.0, rate) - reference, -6.0, 0.5);
}

TEST (DeesserModule, EveryChannelOfAMonoHostSharesOneDetector)
{
    DeesserModule m;
    m.mix = m.mixRange = 100.0f;
    m.prepare (spec (rate, 1));

    m.processSample (0.9f, 3, 0, 0, 0, 0);
    EXPECT_GT (m.channelStates[0].envelope, 0.0f);
    EXPECT_EQ (m.channelStates[1].envelope, 0.0f);
}
