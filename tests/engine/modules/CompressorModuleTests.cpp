#include "engine/modules/CompressorModule.h"

#include <gtest/gtest.h>

namespace
{
constexpr double rate = 44100.0;

CompressorModule preparedCompressor (float thresholdDb, float ratio)
{
    CompressorModule c;
    c.threshold = c.thresholdRange = thresholdDb;
    c.ratio = c.ratioRange = ratio;
    c.mix = c.mixRange = 100.0f;
    c.prepare ({ rate, 512, 2 });
    return c;
}

double toDb (double gain) { return 20.0 * std::log10 (gain); }

float process (CompressorModule& c, float x, int channel = 0) { return c.processSample (x, channel, 0, 1000, 0, 1000); }
} // namespace

TEST (CompressorModule, CurveKneeAndMakeupFromThresholdAndRatio)
{
    // k: the knee constant and kneeEndDb: the curve's output at the knee's end (2 dB above the
    // threshold), both checked where known (NaN: only the shape rules apply).
    const auto unknown = std::numeric_limits<float>::quiet_NaN();
    struct Case { float thresholdDb, ratio, k, kneeEndDb; };
    const Case cases[] = {
        { -12.0f, 4.0f, 22.92f, -10.90f },
        { -6.0f, 1.0f, 0.1f, -4.01f }, // ratio 1 drives k to its lower bound: close to unity
        { -24.0f, 4.0f, unknown, unknown },
        { -30.0f, 10.0f, unknown, unknown },
        { -60.0f, 20.0f, unknown, unknown },
        { 0.0f, 20.0f, unknown, unknown },
    };

    for (const auto& c : cases)
    {
        auto comp = preparedCompressor (c.thresholdDb, c.ratio);
        SCOPED_TRACE (testing::Message() << "threshold " << c.thresholdDb << " dB, ratio " << c.ratio);

        if (! std::isnan (c.k))
        {
            EXPECT_NEAR (comp.kneeShape, c.k, 0.01f * c.k);
        }

        const auto kneeEnd = std::pow (10.0f, (c.thresholdDb + 2.0f) / 20.0f);
        EXPECT_FLOAT_EQ (comp.kneeEndGain, kneeEnd);

        // Unity below the threshold, and the knee never raises the level.
        EXPECT_EQ (comp.transferCurve (comp.thresholdGain * 0.5f), comp.thresholdGain * 0.5f);
        const auto atKneeEndDb = toDb (comp.transferCurve (kneeEnd));
        EXPECT_LE (atKneeEndDb, c.thresholdDb + 2.0f + 1e-4);

        if (! std::isnan (c.kneeEndDb))
        {
            EXPECT_NEAR (atKneeEndDb, c.kneeEndDb, 0.02);
        }

        if (c.thresholdDb < 0.0f)
        {
            // Above the knee the curve has slope 1 / ratio in dB per dB.
            const auto louder = kneeEnd * 4.0f;
            EXPECT_NEAR (toDb (comp.transferCurve (louder)) - atKneeEndDb, toDb (4.0) / c.ratio, 1e-3);
        }

        // Make-up restores 60 % of the reduction at full scale; threshold 0 dB needs none.
        const auto reductionDb = -toDb (comp.transferCurve (1.0f));
        EXPECT_NEAR (toDb (comp.makeupGain), 0.6 * reductionDb, 1e-3);

        if (c.thresholdDb == 0.0f)
        {
            EXPECT_EQ (comp.transferCurve (1.0f), 1.0f);
            EXPECT_EQ (comp.makeupGain, 1.0f);
        }
    }
}

TEST (CompressorModule, ReducesLevelsAboveThresholdAsTheCurveSays)
{
    // Threshold -12 dB, ratio 4: a steady -6 dB input settles at the curve's -9.90 dB plus the
    // make-up of 0.6 x 8.40 dB; a -20 dB input below the threshold gets the make-up only.
    struct Case { float inputDb, expectedDb; };
    const Case cases[] = {
        { -6.0f, -9.90f + 0.6f * 8.40f },
        { -20.0f, -20.0f + 0.6f * 8.40f },
    };

    for (const auto& c : cases)
    {
        auto comp = preparedCompressor (-12.0f, 4.0f);
        const auto x = std::pow (10.0f, c.inputDb / 20.0f);
        float out = 0.0f;

        for (int i = 0; i < 44100; ++i)
            out = process (comp, x);

        EXPECT_NEAR (toDb (out), c.expectedDb, 0.05) << "input " << c.inputDb << " dB";
        EXPECT_NEAR (toDb (std::abs (process (comp, -x))), c.expectedDb, 0.05) << "negative half";
    }

    // After a loud burst the gain recovers at about 5 dB per release time.
    auto comp = preparedCompressor (-30.0f, 10.0f);
    comp.release = comp.releaseRange = 10.0f;
    for (int i = 0; i < 4410; ++i)
        process (comp, 1.0f);
    const auto reduced = process (comp, 1.0f) / comp.makeupGain;
    for (int i = 0; i < 441; ++i)
        process (comp, 0.00001f); // below 0.0001: no reduction wanted
    const auto gainStateDb = toDb (comp.gainState[0]);
    EXPECT_LT (reduced, 0.1f);
    EXPECT_NEAR (gainStateDb - toDb (std::asin (reduced) / juce::MathConstants<float>::halfPi), 5.0, 0.3);
}

TEST (CompressorModule, CachedCurveGivesTheSameOutputAsSolvingEverySample)
{
    // One compressor keeps its cached curve; the other is forced to solve the knee on every
    // sample. Their outputs must agree bit for bit, also when the engine's setters overwrite the
    // derived threshold gain and inverse ratio between samples.
    auto cached = preparedCompressor (-20.0f, 6.0f);
    auto solved = preparedCompressor (-20.0f, 6.0f);

    for (auto* c : { &cached, &solved })
    {
        c->thresholdRange = -40.0f; // sweeps along the cycle
        c->attack = c->attackRange = 5.0f;
        c->input = c->inputRange = 6.0f;
    }

    juce::Random random (7);
    const int length = 4000;

    for (int i = 0; i < 3 * length; ++i)
    {
        const auto x = random.nextFloat() * 2.0f - 1.0f;
        const int position = (i / 3) % length; // the sweep holds still for three samples at a time
        const int channel = i % 2;

        if (i % 97 == 0)
        {
            cached.thresholdGain = 0.5f;
            cached.inverseRatio = 0.9f;
        }

        solved.setParams (1.0f, 2.0f, 0.0f); // different inputs: the next call solves again
        const auto a = cached.processSample (x, channel, position, length, 0, 1);
        const auto b = solved.processSample (x, channel, position, length, 0, 1);
        ASSERT_EQ (a, b) << "sample " << i;
    }
}

// The last step in its own order: 10^(out x 0.05) x d x (sin(D x pi / 2) x mix / 100 x make-up
// + (1 - mix / 100)) with d = 10^(in x 0.05) x x and D the smoothed gain the sample left behind.
// Another grouping, or 10^(dB / 20), moves the last bit of many samples (the decibels here are
// ones where the two powers differ).
TEST (CompressorModule, OutputFollowsTheGainAndMixArithmetic)
{
    struct Case { float inputDb, outputDb, mix; };
    const Case cases[] = { { 3.1f, -6.6f, 37.0f }, { -2.2f, 6.3f, 62.5f }, { 12.4f, -13.2f, 12.3f }, { 0.0f, 8.4f, 99.9f } };
    constexpr float halfPi = juce::MathConstants<float>::halfPi;
    int compressedSamples = 0;

    for (const auto& c : cases)
    {
        auto comp = preparedCompressor (-24.0f, 8.0f);
        comp.input = comp.inputRange = c.inputDb;
        comp.output = comp.outputRange = c.outputDb;
        comp.mix = comp.mixRange = c.mix;
        juce::Random random (11);

        for (int i = 0; i < 2000; ++i)
        {
            const int channel = i % 2;
            const auto x = random.nextFloat() * 2.0f - 1.0f;
            const auto y = process (comp, x, channel);

            const auto gain = comp.gainState[channel];
            compressedSamples += gain < 1.0f ? 1 : 0;
            const auto d = std::pow (10.0f, c.inputDb * 0.05f) * x;
            const auto expected = std::pow (10.0f, c.outputDb * 0.05f) * d
                                  * (std::sin (gain * halfPi) * c.mix / 100.0f * comp.makeupGain + (1.0f - c.mix / 100.0f));
            ASSERT_EQ (y, expected) << "in " << c.inputDb << " out " << c.outputDb << " mix " << c.mix << " sample " << i;
        }
    }

    EXPECT_GT (compressedSamples, 4000);
}

TEST (CompressorModule, BypassesAndDryPath)
{
    auto comp = preparedCompressor (-40.0f, 20.0f);

    // Inactive: bit for bit.
    comp.follow = 2;
    EXPECT_EQ (process (comp, 5.0f), 5.0f);

    // Mix below 0.001: input and output gains (no floor) and the clamp, nothing else moves.
    comp.follow = 0;
    comp.mix = comp.mixRange = 0.0f;
    comp.input = comp.inputRange = 6.0f;
    comp.output = comp.outputRange = -120.0f;
    const auto expected = 0.5 * std::pow (10.0, -114.0 / 20.0);
    EXPECT_NEAR (process (comp, 0.5f), expected, expected * 1e-5);
    comp.output = comp.outputRange = 0.0f;
    EXPECT_EQ (process (comp, 0.9f), 1.0f);
    EXPECT_EQ (comp.gainState[0], 1.0f);

    // The wet result is not clamped: make-up can push a quiet signal past full scale.
    comp.mix = comp.mixRange = 100.0f;
    comp.input = comp.inputRange = 0.0f;
    comp.output = comp.outputRange = 24.0f;
    EXPECT_GT (process (comp, 0.009f), 1.0f);

    // A third channel shares channel 1's state.
    comp.reset();
    process (comp, 1.0f, 2);
    EXPECT_LT (comp.detectorEnvelope[1], 1.0f);
    EXPECT_EQ (comp.detectorEnvelope[0], 1.0f);
}
