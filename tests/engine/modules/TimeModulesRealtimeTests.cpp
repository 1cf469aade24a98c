/*
 * Typed tests run the same three checks over the six time-based modules. First, random settings
 * swept along random cycles, at five sample rates and with one or two channels, must keep the
 * output finite and allocate nothing during processing or reset. Second, an inactive module must
 * return its input bit for bit. Third, with the mix off a module must return the gain-scaled,
 * clamped sample, and every module but the spread must keep no trace of that input. The randomise
 * overloads draw each setting and its range independently, then the shared gains and follow mode.
 * All draws come from one generator, so the sequence depends on the order of calls.
 */
#include "engine/modules/ChorusModule.h"
#include "engine/modules/DelayModule.h"
#include "engine/modules/FlangerModule.h"
#include "engine/modules/PhaserModule.h"
#include "engine/modules/ReverbModule.h"
#include "engine/modules/SpreadModule.h"
#include "engine/modules/TimeModuleTestKit.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

using namespace timeModuleTests;

namespace
{
using Random = std::mt19937;

// Each call builds a new distribution over [low, high) but draws from the shared generator, so it
// advances the same sequence.
float uniform (Random& random, float low, float high) { return std::uniform_real_distribution<float> (low, high) (random); }

// Follow mode: mostly one of the two cycles, sometimes inactive.
int randomFollow (Random& random) { return std::uniform_int_distribution<int> (0, 5) (random) == 0 ? 2 : std::uniform_int_distribution<int> (0, 1) (random); }

// Input and Output gain, then the follow mode: drawn last for every module.
template <typename Module>
void randomiseGainsAndFollow (Module& m, Random& r)
{
    // The value and range of both gains are drawn independently over ±24 dB.
    m.input = uniform (r, -24, 24); m.inputRange = uniform (r, -24, 24);
    m.output = uniform (r, -24, 24); m.outputRange = uniform (r, -24, 24);
    // randomFollow returns 2 with a one-in-six chance, otherwise 0 or 1 with equal odds.
    m.follow = randomFollow (r);
}

// Random settings inside the engine's bounds, stored the way the engine's setters store them.
void randomise (ChorusModule& m, Random& r)
{
    m.depth = uniform (r, 0, 100); m.depthRange = uniform (r, 0, 100);
    m.mix = uniform (r, 0, 100); m.mixRange = uniform (r, 0, 100);
    m.rate = uniform (r, 0.1f, 10); m.rateRange = uniform (r, 0.1f, 10);
    randomiseGainsAndFollow (m, r);
}

void randomise (FlangerModule& m, Random& r)
{
    m.depth = uniform (r, 0, 100); m.depthRange = uniform (r, 0, 100);
    m.mix = uniform (r, 0, 100); m.mixRange = uniform (r, 0, 100);
    m.rate = uniform (r, 0.1f, 20); m.rateRange = uniform (r, 0.1f, 20);
    // The rate is written straight into the field, so the flanger's rate increments are recomputed
    // from it here.
    m.updateRateIncrements();
    // Feedback stays within ±0.95, both as a value and as a range.
    m.feedback = uniform (r, -0.95f, 0.95f); m.feedbackRange = uniform (r, -0.95f, 0.95f);
    randomiseGainsAndFollow (m, r);
}

void randomise (PhaserModule& m, Random& r)
{
    m.depth = uniform (r, 0, 100); m.depthRange = uniform (r, 0, 100);
    m.mix = uniform (r, 0, 100); m.mixRange = uniform (r, 0, 100);
    m.rate = uniform (r, 0.1f, 10); m.rateRange = uniform (r, 0.1f, 10);
    // The order is drawn as a whole number from 1 to 6 and stored as a float.
    m.order = (float) std::uniform_int_distribution<int> (1, 6) (r);
    randomiseGainsAndFollow (m, r);
}

void randomise (DelayModule& m, Random& r)
{
    m.time = uniform (r, 10, 2000); m.timeRange = uniform (r, 10, 2000);
    m.mix = uniform (r, 0, 100); m.mixRange = uniform (r, 0, 100);
    m.feedback = uniform (r, 0, 0.95f); m.feedbackRange = uniform (r, 0, 0.95f);
    // Each of the two switches is on with a half chance.
    m.pingPong = uniform (r, 0, 1) > 0.5f;
    m.pingPongDirection = uniform (r, 0, 1) > 0.5f;
    randomiseGainsAndFollow (m, r);
}

void randomise (ReverbModule& m, Random& r)
{
    // The reverb settings go through its setters; only mixRange is written directly.
    m.setTail (uniform (r, 0.1f, 10)); m.setTailRange (uniform (r, 0.1f, 10));
    m.setMix (uniform (r, 0, 100)); m.mixRange = uniform (r, 0, 100);
    m.setPreDelay (uniform (r, 0, 100)); m.setPreDelayRange (uniform (r, 0, 100));
    m.setDiffuse (uniform (r, 0, 100)); m.setDiffuseRange (uniform (r, 0, 100));
    randomiseGainsAndFollow (m, r);
}

void randomise (SpreadModule& m, Random& r)
{
    m.width = uniform (r, 0, 100); m.widthRange = uniform (r, 0, 100);
    m.mix = uniform (r, 0, 100); m.mixRange = uniform (r, 0, 100);
    randomiseGainsAndFollow (m, r);
}

// Settings that make every module process: mix on, gains at 0 dB.
template <typename Module>
void setAudible (Module& m)
{
    m.mix = m.mixRange = 100.0f;
    m.input = m.inputRange = 0.0f;
    m.output = m.outputRange = 0.0f;
    // A following mode, so the module is not left inactive by the follow setting.
    m.follow = fx::followStutter;
}

template <typename Module>
class TimeModules : public testing::Test {};

using Modules = testing::Types<ChorusModule, FlangerModule, PhaserModule, DelayModule, ReverbModule, SpreadModule>;
// The suite is instantiated once for each of the six module types.
TYPED_TEST_SUITE (TimeModules, Modules);
} // namespace

// Random settings swept along random cycles, at every supported sample rate, with resets in
// between (as the engine does on a restart): the output stays finite and nothing allocates.
TYPED_TEST (TimeModules, RandomSettingsStayFiniteWithoutAllocating)
{
    // A fixed seed makes every run draw the same settings, lengths and noise.
    Random random (2024);
    std::uniform_real_distribution<float> noise (-1.2f, 1.2f);

    for (double sampleRate : { 32000.0, 44100.0, 48000.0, 96000.0, 192000.0 })
    {
        for (juce::uint32 channels : { 1u, 2u })
        {
            SCOPED_TRACE (testing::Message() << sampleRate << " Hz, " << channels << " channels");
            auto module = std::make_unique<TypeParam>();
            // The module is randomised before prepare and again for each block (below), so
            // settings change while it runs without a new prepare.
            randomise (*module, random);
            module->prepare (makeSpec (sampleRate, channels));

            // A quarter second at 48 kHz is 12000 frames. That needs six blocks of 2048, and the
            // last block runs on to frame 12288.
            const int frames = (int) (sampleRate * 0.25);
            const int blockFrames = 2048;
            std::size_t allocations = 0;
            bool finite = true;

            for (int start = 0; start < frames; start += blockFrames)
            {
                randomise (*module, random);
                // Either length may be 0. The positions below fall back to 0 in that case rather
                // than take a modulo by zero.
                const int stutterLength = std::uniform_int_distribution<int> (0, 20000) (random);
                const int refreshLength = std::uniform_int_distribution<int> (0, 80000) (random);

                // The counter covers the whole block, including the reset that may happen inside
                // it.
                ScopedAllocationCount counter;

                // A single reset lands in the block holding the midpoint frame.
                if (start <= frames / 2 && frames / 2 < start + blockFrames)
                    module->reset();

                for (int frame = start; frame < start + blockFrames; ++frame)
                {
                    const int cyclePosition = stutterLength > 0 ? frame % stutterLength : 0;
                    const int refreshPosition = refreshLength > 0 ? frame % refreshLength : 0;

                    for (int channel = 0; channel < (int) channels; ++channel)
                    {
                        const float y = module->processSample (noise (random), channel, cyclePosition, stutterLength, refreshPosition, refreshLength);
                        // finite stays false once any sample is NaN or infinite. It is checked
                        // once, after all blocks.
                        finite = finite && std::isfinite (y);
                    }
                }

                allocations += counter.count();
            }

            EXPECT_TRUE (finite);
            // Allocation counts are only asserted while AllocationCounter is counting; finiteness
            // is asserted regardless.
            if (AllocationCounter::isCounting)
            {
                EXPECT_EQ (allocations, 0u);
            }

            // A final reset after processing is counted on its own.
            ScopedAllocationCount resetCounter;
            module->reset();
            if (AllocationCounter::isCounting)
            {
                EXPECT_EQ (resetCounter.count(), 0u);
            }
        }
    }
}

// An inactive module passes its input through bit for bit, whatever else is set.
TYPED_TEST (TimeModules, InactivePassesInputUnchanged)
{
    Random random (5);
    auto module = std::make_unique<TypeParam>();
    module->prepare (makeSpec (48000.0));

    // The inputs include negative zero and a tiny value. memcmp compares bits, so returning +0 for
    // -0 would fail.
    const float inputs[] = { 0.0f, -0.0f, 0.3f, -1.0f, 3.5f, -7.25f, 1.0e-20f };

    for (int round = 0; round < 20; ++round)
    {
        randomise (*module, random);
        // The follow mode is forced to inactive after randomise, overriding whatever mode was
        // drawn.
        module->follow = fx::followInactive;

        for (float x : inputs)
            for (int channel = 0; channel < 3; ++channel)
            {
                const float y = module->processSample (x, channel, 10, 100, 20, 400);
                ASSERT_EQ (std::memcmp (&x, &y, sizeof (float)), 0) << x << " on channel " << channel;
            }
    }
}

// With the mix off the module returns the driven sample times the output gain, clamped. All but
// the spread (which has no bypass and always runs its line) also advance nothing: a later mix
// hears no trace of what came in meanwhile.
TYPED_TEST (TimeModules, MixOffBypassesWithoutAdvancing)
{
    constexpr bool isSpread = std::is_same_v<TypeParam, SpreadModule>;
    // The flanger, phaser and spread clamp the input to ±1 before applying the input gain.
    constexpr bool clampsInput = isSpread || std::is_same_v<TypeParam, FlangerModule> || std::is_same_v<TypeParam, PhaserModule>;

    auto module = std::make_unique<TypeParam>();
    setAudible (*module);
    module->prepare (makeSpec (48000.0));
    module->mix = module->mixRange = 0.0f;
    module->input = module->inputRange = 6.0f;
    module->output = module->outputRange = -12.0f;
    module->reset();

    for (float x : { 0.5f, -0.9f, 1.5f, 4.0f, -6.0f })
    {
        // Worked case for x = 4: a clamping module gives 1 × 1.995 × 0.251 ≈ 0.50, while the
        // others give 4 × 1.995 × 0.251 ≈ 2.0, which the final clamp cuts to 1.
        const float driven = (clampsInput ? std::clamp (x, -1.0f, 1.0f) : x) * fx::decibelsToGain (6.0f);
        EXPECT_FLOAT_EQ (module->processSample (x, 0, 0, 0, 0, 0),
                         std::clamp (driven * fx::decibelsToGain (-12.0f), -1.0f, 1.0f));
    }

    if constexpr (! isSpread)
    {
        // A thousand samples of 0.8 are fed in with the mix off.
        runMono (*module, std::vector<float> (1000, 0.8f));

        module->mix = module->mixRange = 100.0f;
        module->input = module->inputRange = 0.0f;
        module->output = module->outputRange = 0.0f;
        // The mix is then turned up and a second of silence is fed in. Any non-zero output would
        // have to come from the earlier 0.8 samples.
        const auto after = runMono (*module, std::vector<float> (48000, 0.0f));
        // With a threshold of 0, firstAbove returns -1 only when every sample is exactly zero.
        EXPECT_EQ (firstAbove (after, 0.0f), -1);
    }
}
