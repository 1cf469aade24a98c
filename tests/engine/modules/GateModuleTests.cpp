#include "engine/modules/GateModule.h"
#include "support/SignalMeasure.h"

#include <gtest/gtest.h>

namespace
{
constexpr double rate = 44100.0;

GateModule preparedGate()
{
    GateModule gate;
    gate.mix = gate.mixRange = 100.0f;
    gate.prepare ({ rate, 512, 2 });
    return gate;
}

// Runs a signal through one channel with a cycle long enough that nothing sweeps.
std::vector<float> run (GateModule& gate, const std::vector<float>& in, int channel = 0)
{
    std::vector<float> out (in.size());
    for (size_t i = 0; i < in.size(); ++i)
        out[i] = gate.processSample (in[i], channel, (int) i, 1 << 30, (int) i, 1 << 30);
    return out;
}
} // namespace

TEST (GateModule, SilencesQuietSignalsAndPassesLoudOnesAfterTheAttack)
{
    struct Case { float amplitudeDb, thresholdDb, inputDb; bool open; };
    const Case cases[] = {
        { -40.0f, -30.0f,  0.0f, false },
        { -10.0f, -30.0f,  0.0f, true  },
        { -20.0f, -10.0f,  0.0f, false },
        { -20.0f, -10.0f, 15.0f, true  }, // detection runs on the input-gained signal
        {  -3.0f,  -6.0f,  0.0f, true  },
    };

    for (const auto& c : cases)
    {
        auto gate = preparedGate();
        gate.threshold = gate.thresholdRange = c.thresholdDb;
        gate.input = gate.inputRange = c.inputDb;

        const auto amplitude = juce::Decibels::decibelsToGain (c.amplitudeDb);
        const auto in = SignalMeasure::sine (441.0, rate, 22050, amplitude);
        const auto out = run (gate, in);

        // Measure after the 1 ms attack has settled.
        const int start = 4410, length = 17640;
        const auto expected = c.open ? SignalMeasure::rms (in, start, length) * juce::Decibels::decibelsToGain (c.inputDb) : 0.0;
        const auto measured = SignalMeasure::rms (out, start, length);

        SCOPED_TRACE (testing::Message() << "level " << c.amplitudeDb << " dB, threshold " << c.thresholdDb);

        if (c.open)
            EXPECT_NEAR (SignalMeasure::toDecibels (measured), SignalMeasure::toDecibels (expected), 1.0);
        else
            EXPECT_LT (measured, 1e-6);
    }
}

TEST (GateModule, EnvelopeEdgesAndMix)
{
    // A level exactly at the threshold counts as below it and closes the gate.
    {
        auto gate = preparedGate();
        gate.envelope[0] = 1.0f;
        gate.threshold = gate.thresholdRange = 20.0f * std::log10 (0.5f);
        const auto out = run (gate, std::vector<float> (20000, 0.5f));
        EXPECT_LT (std::abs (out.back()), 1e-4f);
    }

    // Digital silence reads as -100 dB and closes even the lowest threshold.
    {
        auto gate = preparedGate();
        gate.threshold = gate.thresholdRange = -60.0f;
        gate.envelope[0] = 1.0f;
        run (gate, std::vector<float> (20000, 0.0f));
        EXPECT_LT (gate.envelope[0], 1e-4f);
    }

    // Mix 50 with a closed envelope lets the raw signal through at half level.
    {
        auto gate = preparedGate();
        gate.mix = gate.mixRange = 50.0f;
        gate.input = gate.inputRange = -12.0f; // the dry half never carries the input gain
        EXPECT_FLOAT_EQ (gate.processSample (0.001f, 0, 0, 100, 0, 100), 0.0005f);
    }

    // Channels keep their own envelopes; a third channel passes untouched.
    {
        auto gate = preparedGate();
        gate.threshold = gate.thresholdRange = -30.0f;
        run (gate, std::vector<float> (4410, 0.5f), 1);
        EXPECT_GT (gate.envelope[1], 0.99f);
        EXPECT_EQ (gate.envelope[0], 0.0f);
        EXPECT_EQ (gate.processSample (0.25f, 2, 0, 100, 0, 100), 0.25f);
    }

    // Inactive or mix below 0.001: untouched, and the envelope does not move.
    for (auto [follow, mix] : { std::pair { 2, 100.0f }, std::pair { 0, 0.0009f } })
    {
        auto gate = preparedGate();
        gate.follow = follow;
        gate.mix = gate.mixRange = mix;
        EXPECT_EQ (gate.processSample (0.7f, 0, 0, 100, 0, 100), 0.7f);
        EXPECT_EQ (gate.envelope[0], 0.0f);
    }
}

TEST (GateModule, CoefficientsStayWithinTheirBounds)
{
    struct Case { float attackMs, releaseMs, expectedAttack, expectedRelease; };
    const Case cases[] = {
        { 0.01f, 0.1f, std::exp (-1.0f / (0.1f * 0.001f * 44100.0f)), std::exp (-1.0f / (0.1f * 0.001f * 44100.0f)) },
        { 1.0f, 20.0f, std::exp (-1.0f / 44.1f), std::exp (-1.0f / (20.0f * 44.1f)) },
        { 1.0f, 50.0f, std::exp (-1.0f / 44.1f), 0.999f }, // beyond about 22.7 ms at 44.1 kHz
        { 10000.0f, 10000.0f, 0.999f, 0.999f },
    };

    for (const auto& c : cases)
    {
        auto gate = preparedGate();
        gate.updateCoefficients (c.attackMs, c.releaseMs);
        EXPECT_FLOAT_EQ (gate.attackCoefficient, c.expectedAttack);
        EXPECT_FLOAT_EQ (gate.releaseCoefficient, c.expectedRelease);
    }
}

TEST (GateModule, ThresholdSweepsAlongTheFollowedCycle)
{
    // Threshold from -60 dB to 0 dB across the stutter slice on a -20 dB signal: open in the first
    // two thirds of the slice, closed in the last third.
    auto gate = preparedGate();
    gate.threshold = -60.0f;
    gate.thresholdRange = 0.0f;
    gate.release = gate.releaseRange = 1.0f;

    const int length = 44100;
    const float level = juce::Decibels::decibelsToGain (-20.0f);
    std::vector<float> out ((size_t) length);

    for (int i = 0; i < length; ++i)
        out[(size_t) i] = gate.processSample (level, 0, i, length, 0, 0);

    EXPECT_NEAR (out[(size_t) (length * 0.6)], level, 1e-4f);
    EXPECT_LT (out[(size_t) (length * 0.72)], 1e-4f);

    // Following the refresh cycle with a refresh length of 0 keeps the threshold at -60 dB.
    gate.follow = 1;
    gate.reset();
    for (int i = 0; i < 4410; ++i)
        out[(size_t) i] = gate.processSample (level, 0, length - 1, length, i, 0);
    EXPECT_NEAR (out[4409], level, 1e-4f);
}
