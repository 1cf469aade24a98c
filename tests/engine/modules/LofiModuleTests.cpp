/*
 * Tests a sample-and-hold degrader one sample at a time. Inputs are a ramp of distinct values, so
 * each output shows which input it holds, and the hold period is checked across degrade settings
 * from 0 to 100. Other cases cover input and output gains without floor or clamp, the dry share of
 * the mix, exact pass-through when inactive, muted or on an unprepared channel, and hold state
 * that outlives reset and prepare.
 */
#include "engine/modules/LofiModule.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A cycle this long never completes within a test, so positions simply count samples.
constexpr int longCycle = 1 << 30;

LofiModule makeLofi (float degrade, float mix = 100.0f)
{
    LofiModule lofi;
    lofi.prepare ({ 44100.0, 512, 2 });
    lofi.degrade = lofi.degradeRange = degrade;
    lofi.mix = lofi.mixRange = mix;
    return lofi;
}

// A ramp of distinct values, so every output names the input sample it came from.
float ramp (int n) { return 0.001f * (float) (n + 1); }

std::vector<float> run (LofiModule& lofi, int length, int channel = 0)
{
    std::vector<float> out;
    for (int n = 0; n < length; ++n)
        out.push_back (lofi.processSample (ramp (n), channel, n, longCycle, n, longCycle));
    return out;
}
} // namespace

TEST (LofiModule, HoldsEachCapturedSampleForThePeriodOfItsDegrade)
{
    struct Case { float degrade; int period; };
    const Case cases[] = {
        { 0.0f, 1 }, { 0.5f, 1 }, { 1.0f, 1 },  // below the holding threshold
        { 1.5f, 2 }, { 30.0f, 2 }, { 49.0f, 2 }, // every second sample held once
        { 50.0f, 3 }, { 75.0f, 5 }, { 80.0f, 6 }, { 90.0f, 11 },
        { 95.0f, 21 }, { 97.0f, 21 }, { 100.0f, 21 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.degrade);
        auto lofi = makeLofi (c.degrade);
        const auto out = run (lofi, 200);

        // Each output is the first sample of its period: with period 3, sample 5 gives ramp(3) =
        // 0.004.
        for (int n = 0; n < (int) out.size(); ++n)
            ASSERT_EQ (out[(size_t) n], ramp (n - n % c.period)) << "sample " << n;
    }
}

TEST (LofiModule, Degrade95CapturesEvery21stSample)
{
    auto lofi = makeLofi (95.0f);
    // 20 held repeats after each capture make the period 21.
    EXPECT_EQ (LofiModule::holdCount (95.0f), 20);

    const auto out = run (lofi, 64);
    EXPECT_EQ (out[0], ramp (0));
    EXPECT_EQ (out[20], ramp (0));
    EXPECT_EQ (out[21], ramp (21));
    EXPECT_EQ (out[41], ramp (21));
    EXPECT_EQ (out[42], ramp (42));
}

TEST (LofiModule, GainsHaveNoFloorAndTheMixBlendsTheRawInput)
{
    struct Case { float input, output, mix, degrade, expected; };
    const float x = 0.5f;
    // +6 dB is 10^0.3, about 1.995. With degrade 0 the wet path only changes the gain, so at mix
    // 25 with +6 dB output the whole sample scales by 10^0.3, and +24 dB input scales it by about
    // 15.85, past full scale.
    const Case cases[] = {
        { 0.0f, -100.0f, 100.0f, 0.0f, x * 1.0e-5f },       // no silence floor on the output
        { -120.0f, 0.0f, 100.0f, 0.0f, x * 1.0e-6f },       // nor on the input
        { 6.0f, 0.0f, 50.0f, 0.0f, 0.5f * x + 0.5f * x * std::pow (10.0f, 0.3f) },
        { 0.0f, 6.0f, 25.0f, 0.0f, x * std::pow (10.0f, 0.3f) }, // output gain applies to the dry part too
        { 0.0f, 0.0f, 150.0f, 0.0f, x },                    // mix share clamped to 1
        { 24.0f, 0.0f, 100.0f, 0.0f, x * std::pow (10.0f, 1.2f) }, // no clamp
    };

    for (const auto& c : cases)
    {
        auto lofi = makeLofi (c.degrade, c.mix);
        lofi.input = lofi.inputRange = c.input;
        lofi.output = lofi.outputRange = c.output;
        EXPECT_NEAR (lofi.processSample (x, 0, 0, longCycle, 0, longCycle), c.expected, std::abs (c.expected) * 1.0e-5f)
            << c.input << " / " << c.output << " dB, mix " << c.mix;
    }
}

TEST (LofiModule, PassesThroughWhenInactiveMutedOrOnAMissingChannel)
{
    auto inactive = makeLofi (90.0f);
    inactive.follow = fx::followInactive;
    // A mix of 0.0005 is treated as muted: even with +12 dB output the sample must pass exactly.
    auto muted = makeLofi (90.0f, 0.0005f);
    muted.output = muted.outputRange = 12.0f;
    LofiModule mono;
    mono.prepare ({ 44100.0, 512, 1 });
    mono.mix = mono.mixRange = 100.0f;
    mono.output = mono.outputRange = 12.0f;

    for (int n = 0; n < 50; ++n)
    {
        ASSERT_EQ (inactive.processSample (ramp (n), 0, n, longCycle, n, longCycle), ramp (n));
        ASSERT_EQ (muted.processSample (ramp (n), 1, n, longCycle, n, longCycle), ramp (n));
        ASSERT_EQ (mono.processSample (ramp (n), 1, n, longCycle, n, longCycle), ramp (n));
    }

    EXPECT_EQ (muted.countdown[1], 0); // a muted module does not advance its hold
}

TEST (LofiModule, HoldStateSurvivesResetAndPrepare)
{
    auto lofi = makeLofi (50.0f); // period 3
    run (lofi, 4);                // captures at 0 and 3; 3 is being held
    lofi.reset();
    lofi.prepare ({ 48000.0, 256, 2 });
    // Neither reset nor a prepare at a new rate clears the held 0.004, which the next call returns
    // instead of the 1.0 it is given.
    EXPECT_EQ (lofi.processSample (1.0f, 0, 0, longCycle, 0, longCycle), ramp (3));
}
