/*
 * These tests pin down the fx helpers that module processing uses. They turn a follow index and
 * the stutter or refresh position into a phase, sweep a value towards its Range twin by that
 * phase, and shape a phase into a fade curve. The sidechain's phase and the exciter's sweep
 * tolerance depart from the common rules.
 */
#include "engine/modules/ModuleKit.h"

#include <gtest/gtest.h>
#include <cmath>

TEST (ModuleFrame, FollowPhase)
{
    // Follow 0 gives cyclePosition / stutterLength and follow 1 gives refreshPosition /
    // refreshLength, each clamped to [0, 1]; any other index, or a length of zero or below, gives
    // 0. For example, 25 / 100 = 0.25 and 199 / 200 = 0.995.
    struct Case { int follow, cyclePosition, stutterLength, refreshPosition, refreshLength; float expected; const char* what; };

    const Case cases[] {
        { 0, 0, 100, 50, 200, 0.0f, "stutter cycle start" },
        { 0, 25, 100, 50, 200, 0.25f, "stutter follows the cycle position" },
        { 0, 99, 100, 50, 200, 0.99f, "last sample is (length - 1) / length, never 1" },
        { 0, 150, 100, 50, 200, 1.0f, "clamped to 1" },
        { 0, -5, 100, 50, 200, 0.0f, "clamped to 0" },
        { 0, 25, 0, 50, 200, 0.0f, "stutter length 0" },
        { 0, 25, -3, 50, 200, 0.0f, "negative stutter length" },
        { 1, 25, 100, 50, 200, 0.25f, "refresh follows the refresh position" },
        { 1, 25, 100, 199, 200, 0.995f, "last refresh sample" },
        { 1, 25, 100, 50, 0, 0.0f, "refresh length 0" },
        { 2, 25, 100, 50, 200, 0.0f, "inactive" },
        { 7, 25, 100, 50, 200, 0.0f, "any other index" },
        { -1, 25, 100, 50, 200, 0.0f, "negative index" },
    };

    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (fx::followPhase (c.follow, c.cyclePosition, c.stutterLength, c.refreshPosition, c.refreshLength), c.expected) << c.what;

    // The division is single precision.
    EXPECT_EQ (fx::followPhase (0, 1, 3, 0, 0), 1.0f / 3.0f);
}

TEST (ModuleFrame, FollowValue)
{
    // The value moves from base towards range by the phase: 10 + (20 − 10) × 50 / 100 = 15. A twin
    // within 0.001 of the base holds still, while 10.002 sweeps to 10 + 0.002 × 0.5 = 10.001.
    struct Case { int follow; float base, range; int cyclePosition, stutterLength; float expected; const char* what; };

    const Case cases[] {
        { 0, 10.0f, 20.0f, 0, 100, 10.0f, "starts at the value" },
        { 0, 10.0f, 20.0f, 50, 100, 15.0f, "half-way" },
        { 0, 10.0f, 20.0f, 99, 100, 19.9f, "range reached only in the limit" },
        { 0, 20.0f, 10.0f, 50, 100, 15.0f, "sweeps downwards too" },
        { 0, 10.0f, 10.0009f, 50, 100, 10.0f, "twin within 0.001 holds still" },
        { 0, 10.0f, 10.002f, 50, 100, 10.001f, "twin beyond 0.001 sweeps" },
        { 2, 10.0f, 20.0f, 50, 100, 10.0f, "inactive holds the value" },
        { 0, 10.0f, 20.0f, 50, 0, 10.0f, "length 0 holds the value" },
    };

    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (fx::followValue (c.follow, c.base, c.range, c.cyclePosition, c.stutterLength, 0, 0), c.expected) << c.what;
}

TEST (ModuleFrame, ModuleDepartures)
{
    // The sidechain takes the refresh phase for every follow index but 0.
    EXPECT_FLOAT_EQ (fx::sidechainFollowPhase (0, 25, 100, 50, 200), 0.25f);
    EXPECT_FLOAT_EQ (fx::sidechainFollowPhase (1, 25, 100, 50, 200), 0.25f);
    // With follow 2 the sidechain still follows the refresh phase, 100 / 200 = 0.5, where
    // followPhase would give 0.
    EXPECT_FLOAT_EQ (fx::sidechainFollowPhase (2, 25, 100, 100, 200), 0.5f);
    EXPECT_FLOAT_EQ (fx::sidechainFollowPhase (5, 25, 100, 150, 200), 0.75f);

    // The exciter's tolerance is 0.000001.
    EXPECT_FLOAT_EQ (fx::sweep (10.0f, 10.0005f, 1.0f, fx::exciterSweepTolerance), 10.0005f);
    // A gap of 0.0000005 is inside the tolerance, so the base 1.0 comes back exactly; the gap of
    // 0.0005 above sweeps to the full twin at phase 1.
    EXPECT_EQ (fx::sweep (1.0f, 1.0000005f, 1.0f, fx::exciterSweepTolerance), 1.0f);

    // The fade's curves: all but the quadratic give 0.5 at half-way; the S-curve holds the ends.
    struct Case { int curve; float phase, expected; };
    // Curve 0 leaves the phase as it is and curve 1 squares it (0.1 → 0.01). Curve 2 is
    // (sin((phase − 0.5)π) + 1) / 2, giving 0 and 1 at the ends, and curve 9 gives 0.5 at
    // half-way.
    const Case cases[] {
        { 0, 0.5f, 0.5f }, { 1, 0.5f, 0.25f }, { 2, 0.5f, 0.5f }, { 9, 0.5f, 0.5f },
        { 0, 0.1f, 0.1f }, { 1, 0.1f, 0.01f }, { 2, 0.1f, (float) ((std::sin (-0.4 * M_PI) + 1.0) / 2.0) },
        { 2, 0.0f, 0.0f }, { 2, 1.0f, 1.0f }, { 1, 1.0f, 1.0f },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (fx::curvedPhase (c.curve, c.phase), c.expected, 1.0e-6f) << c.curve << " at " << c.phase;

    // The S-curve lies below the straight line near the start and above it near the end.
    EXPECT_LT (fx::curvedPhase (2, 0.1f), 0.1f);
    EXPECT_GT (fx::curvedPhase (2, 0.9f), 0.9f);
}
