/*
 * Checks the saturation module against a symmetric response, harmonic content that grows with
 * drive, bounded output under extreme settings, and the make-up gain at rest. Each check builds a
 * fully wet module through makeSaturation and runs plain sample vectors through it. Every run
 * starts from a newly prepared module.
 */
#include "engine/modules/SaturationModule.h"
#include "engine/modules/ToneModuleTesting.h"

#include <gtest/gtest.h>

using namespace ToneModuleTesting;

namespace
{
constexpr double rate = 48000.0;

SaturationModule makeSaturation (float drive, float warmth, float inputDb = 0.0f, float outputDb = 0.0f)
{
    SaturationModule m;
    // The value and its range are set equal, so a swept setting has nothing to sweep between and
    // stays at that value.
    m.drive = m.driveRange = drive;
    m.warmth = m.warmthRange = warmth;
    prepareFullyWet (m, inputDb, outputDb, rate);
    return m;
}
} // namespace

TEST (SaturationModule, ShapesBothPolaritiesAlike)
{
    const auto in = SignalMeasure::noise (9600, 0.8f, 3);
    auto negated = in;

    for (auto& v : negated)
        v = -v;

    for (float warmth : { 0.0f, 60.0f })
    {
        // Two separate modules start from the same prepared state. Reusing one module would carry
        // its filter memory from the first run into the second.
        auto a = makeSaturation (70.0f, warmth, 6.0f);
        auto b = makeSaturation (70.0f, warmth, 6.0f);
        const auto outA = run (a, in);
        const auto outB = run (b, negated);

        for (size_t i = 0; i < in.size(); ++i)
            ASSERT_NEAR (outB[i], -outA[i], 1.0e-6f) << "warmth " << warmth << " sample " << i;
    }
}

TEST (SaturationModule, HarmonicsRiseWithDrive)
{
    // A 375 Hz tone at -20 dBFS: the shaping stages add more harmonics with every step of Drive.
    double previous = -1.0;

    for (float drive : { 0.0f, 25.0f, 50.0f, 75.0f, 100.0f })
    {
        auto m = makeSaturation (drive, 0.0f);
        const auto ratio = harmonicRatio (run (m, SignalMeasure::sine (375.0, rate, 19200, 0.1f)), 375.0, rate);
        // Each drive step must strictly raise the ratio. Since previous starts at -1, drive 0
        // passes with any non-negative ratio.
        EXPECT_GT (ratio, previous) << "drive " << drive;
        previous = ratio;
    }

    // At full drive the harmonics must reach at least 2 % of the fundamental, not merely exceed
    // the previous step.
    EXPECT_GT (previous, 0.02);
}

TEST (SaturationModule, StaysFiniteDrivenHard)
{
    // Everything is at its maximum here, with input and output both at +24 dB. Each channel gets
    // its own noise seed, 11 and 12.
    auto m = makeSaturation (100.0f, 100.0f, 24.0f, 24.0f);

    for (int channel = 0; channel < 2; ++channel)
    {
        const auto out = run (m, SignalMeasure::noise (48000, 1.0f, 11 + channel), channel);
        ASSERT_TRUE (allFinite (out));

        // Worked bound: +24 dB is a gain of about 15.85, and 1.01 × 2.6 × 15.85 ≈ 41.6, which
        // stays under the 50 checked here.
        for (auto v : out)
            ASSERT_LT (std::abs (v), 50.0f); // shaped below 1.01, make-up at most 2.6, output +24 dB
    }
}

TEST (SaturationModule, MakeUpAppliesAtRestAndSilenceStaysSilent)
{
    // Drive and Warmth at 0 leave a quiet signal linear, lifted by the 3 dB make-up.
    auto m = makeSaturation (0.0f, 0.0f);
    // An amplitude of 0.1 is -20 dB, so the settled level must be -17 dB to within 0.05 dB.
    EXPECT_NEAR (settledLevelDb (run (m, SignalMeasure::sine (1000.0, rate, 9600, 0.1f)), 1000.0, rate),
                 SignalMeasure::toDecibels (0.1) + 3.0, 0.05);

    auto hot = makeSaturation (100.0f, 100.0f, 24.0f);
    // Even at the hottest settings a zero input must give exact zeros, with no offset or noise
    // added.
    for (auto v : run (hot, std::vector<float> (4800, 0.0f)))
        ASSERT_EQ (v, 0.0f);
}
