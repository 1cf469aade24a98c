// The filter and tone modules together: random settings at every common sample rate must give
// finite output without a single heap allocation, and Inactive must mean untouched.

#include "engine/modules/DeesserModule.h"
#include "engine/modules/DistortionModule.h"
#include "engine/modules/ExciterModule.h"
#include "engine/modules/FilterModules.h"
#include "engine/modules/SaturationModule.h"
#include "engine/modules/TelephoneModule.h"
#include "engine/modules/ToneModuleTesting.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

using namespace ToneModuleTesting;

namespace
{
float between (juce::Random& r, float lo, float hi) { return lo + r.nextFloat() * (hi - lo); }

// A value and its Range twin; now and then equal, so that the setting holds still.
void pair (juce::Random& r, fx::Setting<float>& value, fx::Setting<float>& range, float lo, float hi)
{
    const float drawn = between (r, lo, hi);
    value = drawn;
    // nextInt (4) returns 0 to 3, so one draw in four copies the value into its Range twin.
    // Otherwise the twin gets its own draw, which may lie below or above the value.
    range = r.nextInt (4) == 0 ? drawn : between (r, lo, hi);
}

// Each module gets what the engine's setters can store: its engine bounds where they clamp,
// its parameter ranges where they store unchanged.
// Input and Output gain, drawn last for every module.
template <typename Module>
void pairGains (Module& m, juce::Random& r)
{
    // The gains are drawn after each module's own settings, so for a given seed every randomise
    // call uses the generator in a fixed order.
    pair (r, m.input, m.inputRange, -24.0f, 24.0f);
    pair (r, m.output, m.outputRange, -24.0f, 24.0f);
}

// Lopass and Hipass have the same settings.
template <typename Filter>
void randomiseFilter (Filter& m, juce::Random& r)
{
    pair (r, m.frequency, m.frequencyRange, 20.0f, 20000.0f);
    pair (r, m.mix, m.mixRange, 0.0f, 100.0f);
    pair (r, m.q, m.qRange, 0.1f, 18.0f);
    // nextInt (5) gives a whole slope of 0 to 4, stored as a float.
    m.slope = (float) r.nextInt (5);
    pairGains (m, r);
}

// sweepRandomly and expectInactivePassesUntouched choose the overload by module type, so a module
// without a randomise overload cannot be tested here.
void randomise (LopassModule& m, juce::Random& r) { randomiseFilter (m, r); }
void randomise (HipassModule& m, juce::Random& r) { randomiseFilter (m, r); }

void randomise (TelephoneModule& m, juce::Random& r)
{
    pair (r, m.peak, m.peakRange, 0.0f, 100.0f);
    pair (r, m.mix, m.mixRange, 0.0f, 100.0f);
    pairGains (m, r);
}

void randomise (SaturationModule& m, juce::Random& r)
{
    pair (r, m.drive, m.driveRange, 0.0f, 100.0f);
    pair (r, m.warmth, m.warmthRange, 0.0f, 100.0f);
    pair (r, m.mix, m.mixRange, 0.0f, 100.0f);
    pairGains (m, r);
}

void randomise (DistortionModule& m, juce::Random& r)
{
    pair (r, m.drive, m.driveRange, 0.0f, 100.0f);
    pair (r, m.tone, m.toneRange, 0.0f, 100.0f);
    pair (r, m.mix, m.mixRange, 0.0f, 100.0f);
    pairGains (m, r);
}

void randomise (ExciterModule& m, juce::Random& r)
{
    pair (r, m.frequency, m.frequencyRange, 1000.0f, 20000.0f);
    pair (r, m.mix, m.mixRange, 0.0f, 100.0f);
    pair (r, m.amount, m.amountRange, 0.0f, 100.0f);
    pairGains (m, r);
}

void randomise (DeesserModule& m, juce::Random& r)
{
    pair (r, m.frequency, m.frequencyRange, 1000.0f, 10000.0f);
    pair (r, m.mix, m.mixRange, 0.0f, 100.0f);
    pair (r, m.threshold, m.thresholdRange, -50.0f, 0.0f);
    pairGains (m, r);
}

struct SweepResult
{
    // Counts only the heap allocations made after prepare, because the counter is created once the
    // module is prepared.
    std::size_t allocations = 0;
    // Starts true and stays true only while every output of every draw and channel is finite.
    bool finite = true;
};

// Prepares once, then redraws every setting, the follow mode and the cycle lengths eight times
// while stereo noise (at times far above full scale) runs through; one restart in between.
template <typename Module>
SweepResult sweepRandomly (double rate, int seed)
{
    // The generator is seeded, so a seed reported by a failure replays the same settings and
    // noise.
    juce::Random r (seed);
    Module m;
    // The first draw happens before prepare, so prepare sees drawn settings. Later draws happen
    // inside the counted scope, where storing a setting must not allocate.
    randomise (m, r);
    m.prepare (spec (rate));

    SweepResult result;
    ScopedAllocationCount allocations;

    for (int draw = 0; draw < 8; ++draw)
    {
        randomise (m, r);
        // One draw in ten makes the module inactive. Otherwise nextInt (2) stores a follow value
        // of 0 or 1.
        m.follow = r.nextInt (10) == 0 ? fx::followInactive : r.nextInt (2);

        // A reset halfway through the eight draws runs inside the counted scope, so it must not
        // allocate either, and the output after it must stay finite.
        if (draw == 4)
            m.reset();

        // One draw in eight has no cycle (length 0). Otherwise the length is 1 to 4096 samples, so
        // a one-sample cycle is possible.
        const auto stutterLength = r.nextInt (8) == 0 ? 0 : 1 + r.nextInt (4096);
        // The refresh cycle is 1 to 4 stutter lengths: a stutter of 1000 and a draw of 2 give
        // 3000. A stutter of 0 gives a refresh of 0.
        const auto refreshLength = stutterLength * (1 + r.nextInt (4));
        const auto level = r.nextInt (4) == 0 ? 4.0f : 1.0f;

        for (int i = 0; i < 4096; ++i)
        {
            // The guards keep the modulo away from a zero length when there is no cycle.
            const auto cyclePosition = stutterLength > 0 ? i % stutterLength : 0;
            const auto refreshPosition = refreshLength > 0 ? i % refreshLength : 0;

            // Each frame calls channel 0 and then channel 1 with the same positions, but each call
            // gets its own noise sample.
            for (int channel = 0; channel < 2; ++channel)
            {
                const auto x = level * (r.nextFloat() * 2.0f - 1.0f);
                const auto y = m.processSample (x, channel, cyclePosition, stutterLength, refreshPosition, refreshLength);
                result.finite = result.finite && std::isfinite (y);
            }
        }
    }

    result.allocations = allocations.count();
    return result;
}

template <typename Module>
void expectSoundAtEveryRate (const char* name)
{
    // seed runs from 1 to 15 across the five rates and three runs. The messages print seed - 1
    // because seed++ has already advanced it.
    int seed = 1;

    for (double rate : { 32000.0, 44100.0, 48000.0, 96000.0, 192000.0 })
    {
        for (int run = 0; run < 3; ++run)
        {
            const auto result = sweepRandomly<Module> (rate, seed++);
            EXPECT_TRUE (result.finite) << name << " at " << rate << " Hz, seed " << seed - 1;
            // The allocation count is checked only when the counter is active in this build.
            // Finiteness is always checked.
            if (AllocationCounter::isCounting)
            {
                EXPECT_EQ (result.allocations, 0u) << name << " at " << rate << " Hz, seed " << seed - 1;
            }
        }
    }
}

template <typename Module>
void expectInactivePassesUntouched (const char* name)
{
    juce::Random r (41);
    Module m;
    randomise (m, r);
    // The mix is forced fully wet after randomise, so an unchanged output cannot come from the dry
    // path.
    m.mix = m.mixRange = 100.0f;
    m.prepare (spec (48000.0));
    m.follow = fx::followInactive;

    for (int i = 0; i < 1000; ++i)
    {
        const auto x = 3.0f * (r.nextFloat() * 2.0f - 1.0f);
        // The check uses exact equality. Inputs reach 3 times full scale, channels alternate with
        // i & 1, and positions run from 0 to 999 in a cycle of 1000.
        ASSERT_EQ (m.processSample (x, i & 1, i, 1000, i, 1000), x) << name;
    }
}
} // namespace

// Runs all seven modules through the random sweep, in turn: fifteen sweeps for each, three at each
// of five rates.
TEST (ToneModules, RandomSettingsStayFiniteWithoutAllocating)
{
    expectSoundAtEveryRate<LopassModule> ("lopass");
    expectSoundAtEveryRate<HipassModule> ("hipass");
    expectSoundAtEveryRate<TelephoneModule> ("telephone");
    expectSoundAtEveryRate<SaturationModule> ("saturation");
    expectSoundAtEveryRate<DistortionModule> ("distortion");
    expectSoundAtEveryRate<ExciterModule> ("exciter");
    expectSoundAtEveryRate<DeesserModule> ("deesser");
}

// Checks that each of the seven modules returns its input unchanged once follow is set to
// followInactive.
TEST (ToneModules, InactivePassesTheInputBitForBit)
{
    expectInactivePassesUntouched<LopassModule> ("lopass");
    expectInactivePassesUntouched<HipassModule> ("hipass");
    expectInactivePassesUntouched<TelephoneModule> ("telephone");
    expectInactivePassesUntouched<SaturationModule> ("saturation");
    expectInactivePassesUntouched<DistortionModule> ("distortion");
    expectInactivePassesUntouched<ExciterModule> ("exciter");
    expectInactivePassesUntouched<DeesserModule> ("deesser");
}
