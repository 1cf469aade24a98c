#include "engine/modules/DistortionModule.h"
#include "engine/modules/ToneModuleTesting.h"

#include <gtest/gtest.h>

using namespace ToneModuleTesting;

namespace
{
constexpr double rate = 48000.0;

DistortionModule makeDistortion (float drive, float tone, float inputDb = 0.0f, float outputDb = 0.0f)
{
    DistortionModule m;
    m.drive = m.driveRange = drive;
    m.tone = m.toneRange = tone;
    prepareFullyWet (m, inputDb, outputDb, rate);
    return m;
}
} // namespace

TEST (DistortionModule, ShapesBothPolaritiesAlike)
{
    const auto in = SignalMeasure::noise (9600, 0.8f, 5);
    auto negated = in;

    for (auto& v : negated)
        v = -v;

    for (float drive : { 0.0f, 40.0f, 100.0f })
    {
        auto a = makeDistortion (drive, 30.0f, 6.0f);
        auto b = makeDistortion (drive, 30.0f, 6.0f);
        const auto outA = run (a, in);
        const auto outB = run (b, negated);

        for (size_t i = 0; i < in.size(); ++i)
            ASSERT_NEAR (outB[i], -outA[i], 1.0e-6f) << "drive " << drive << " sample " << i;
    }
}

TEST (DistortionModule, HarmonicsRiseWithDrive)
{
    // A 375 Hz tone at -20 dBFS passes the knee almost clean at Drive 0; the gain stage, the
    // folds and the shapers add harmonics as Drive rises, until the fundamental itself is
    // folded away near full drive.
    double previous = -1.0;

    for (float drive : { 0.0f, 25.0f, 50.0f, 75.0f })
    {
        auto m = makeDistortion (drive, 50.0f);
        const auto ratio = harmonicRatio (run (m, SignalMeasure::sine (375.0, rate, 19200, 0.1f)), 375.0, rate);
        EXPECT_GT (ratio, previous) << "drive " << drive;
        previous = ratio;
    }

    EXPECT_GT (previous, 1.0);
}

TEST (DistortionModule, FoldsAndKneeMatchTheirShapes)
{
    struct Case { float in, drive, out; };
    const Case cases[] = {
        { 0.2f, 0.0f, 0.2f },         // below the knee, above the expander: unchanged
        { 0.005f, 0.0f, 0.000625f },  // expander: (0.005 / 0.01)^3 x 0.005
        { 1.0f, 0.0f, 0.34661f },     // folded once to 0.6, then the knee from 0.3 with k = 5
        { 2.0f, 0.0f, -0.30787f },    // two folds past 0.8 flip the sign: -0.4, then the knee
        { 0.1f, 100.0f, -0.14439f },  // gain 13 gives 1.3, folded at 0.5 to -0.2, then both shapers
    };

    for (const auto& c : cases)
    {
        const auto v = c.drive * 0.01f;
        EXPECT_NEAR (DistortionModule::shape (c.in, v), c.out, 1.0e-3f) << c.in << " at drive " << c.drive;
        EXPECT_NEAR (DistortionModule::shape (-c.in, v), -c.out, 1.0e-3f) << -c.in << " at drive " << c.drive;
    }
}

TEST (DistortionModule, StaysFiniteDrivenHard)
{
    for (float tone : { 0.0f, 100.0f })
    {
        auto m = makeDistortion (100.0f, tone, 24.0f, 24.0f);

        for (int channel = 0; channel < 2; ++channel)
        {
            const auto out = run (m, SignalMeasure::noise (48000, 1.0f, 17 + channel), channel);
            ASSERT_TRUE (allFinite (out));

            for (auto v : out)
                ASSERT_LT (std::abs (v), 200.0f);
        }
    }
}

TEST (DistortionModule, LowSampleRateHostsStayStable)
{
    // At Tone 0 the output low-pass sits at 12 kHz, above the Nyquist frequency of 22.05 kHz.
    DistortionModule m;
    m.drive = m.driveRange = 50.0f;
    m.tone = m.toneRange = 0.0f;
    m.mix = m.mixRange = 100.0f;
    m.prepare (spec (22050.0));

    const auto out = run (m, SignalMeasure::noise (22050, 0.5f, 23));
    ASSERT_TRUE (allFinite (out));
    EXPECT_LT (SignalMeasure::rms (out, 11025, 11025), 2.0);
}
