// Checks shared by the bit crusher, lo-fi, vinyl, vibrato, tremolo and tape modules: random
// settings at every supported sample rate, and bypass when inactive.
#include "engine/modules/BitcrusherModule.h"
#include "engine/modules/LofiModule.h"
#include "engine/modules/TapesimModule.h"
#include "engine/modules/TremoloModule.h"
#include "engine/modules/VibratoModule.h"
#include "engine/modules/VinylModule.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Holds a reference to the caller's Random, so the settings drawn here and the inputs drawn in
// runRandomBlocks come from one sequence, and each seed repeats exactly.
struct Randomiser
{
    juce::Random& random;

    // nextFloat lies in [0, 1), so the result lies in [lo, hi); for example, lo -24, hi 24 and a
    // draw of 0.25 give -12.
    float pick (float lo, float hi) const { return lo + (hi - lo) * random.nextFloat(); }

    // A setting and its Range twin; often equal, so some settings hold still.
    void pair (fx::Setting<float>& value, fx::Setting<float>& range, float lo, float hi) const
    {
        // On a false coin the twin gets a second independent draw, which may lie above or below
        // the value, so no ordering between the two is assumed.
        const float picked = pick (lo, hi);
        value = picked;
        range = random.nextBool() ? picked : pick (lo, hi);
    }

    void mix (fx::Setting<float>& value, fx::Setting<float>& range) const
    {
        pair (value, range, 0.0f, 100.0f);
        // This runs after pair, so in one call out of eight the zero overrides whatever pair drew.
        if (random.nextInt (8) == 0)
            value = range = 0.0f; // the muted path
    }

    // One draw in eight gives fx::followInactive; the rest split evenly between 0 and 1.
    int follow() const { return random.nextInt (8) == 0 ? fx::followInactive : random.nextInt (2); }

    // Input and Output gain within +-bound dB, then the follow mode: drawn last for every module.
    template <typename Module>
    void gainsAndFollow (Module& m, float bound) const
    {
        pair (m.input, m.inputRange, -bound, bound);
        pair (m.output, m.outputRange, -bound, bound);
        m.follow = follow();
    }

    // Bounds are the engine's stored bounds (the parameter ranges where it stores unclamped).
    void operator() (BitcrusherModule& m) const
    {
        pair (m.bits, m.bitsRange, 1.0f, 16.0f);
        mix (m.mix, m.mixRange);
        gainsAndFollow (m, 24.0f);
    }

    void operator() (LofiModule& m) const
    {
        pair (m.degrade, m.degradeRange, 0.0f, 100.0f);
        mix (m.mix, m.mixRange);
        gainsAndFollow (m, 24.0f);
    }

    void operator() (VinylModule& m) const
    {
        pair (m.age, m.ageRange, 0.0f, 100.0f);
        mix (m.mix, m.mixRange);
        // Vinyl gains are drawn within ±60 dB; every other module here uses ±24 dB.
        gainsAndFollow (m, 60.0f);
    }

    void operator() (VibratoModule& m) const
    {
        // The draw order within each overload fixes which random value lands in which setting;
        // reordering changes every later draw for a given seed.
        pair (m.rate, m.rateRange, 0.1f, 10.0f);
        mix (m.mix, m.mixRange);
        pair (m.depth, m.depthRange, 0.0f, 100.0f);
        gainsAndFollow (m, 24.0f);
    }

    void operator() (TremoloModule& m) const
    {
        pair (m.speed, m.speedRange, 0.1f, 20.0f);
        mix (m.mix, m.mixRange);
        pair (m.depth, m.depthRange, 0.0f, 100.0f);
        gainsAndFollow (m, 24.0f);
    }

    void operator() (TapesimModule& m) const
    {
        pair (m.wow, m.wowRange, 0.0f, 100.0f);
        mix (m.mix, m.mixRange);
        pair (m.flutter, m.flutterRange, 0.0f, 100.0f);
        gainsAndFollow (m, 24.0f);
    }
};

// The cycle positions and lengths that processSample takes, kept together so one value serves
// every channel of a frame.
struct Cycle { int position, stutterLength, refreshPosition, refreshLength; };

// The sample index is ignored for every module but vinyl.
template <typename Module>
float process (Module& m, float x, int channel, const Cycle& c, int)
{
    return m.processSample (x, channel, c.position, c.stutterLength, c.refreshPosition, c.refreshLength);
}

// As an exact non-template match, this overload wins over the template for VinylModule and also
// passes the sample index.
float process (VinylModule& m, float x, int channel, const Cycle& c, int sampleIndex)
{
    return m.processSample (x, channel, c.position, c.stutterLength, c.refreshPosition, c.refreshLength, sampleIndex);
}

// Blocks of random length with settings changed between blocks and an occasional restart, over
// three channels whatever the record was prepared for. Returns the number of non-finite outputs.
template <typename Module>
int runRandomBlocks (Module& module, double sampleRate, juce::Random& random)
{
    const Randomiser randomise { random };
    int nonFinite = 0;
    // The positions persist across blocks, and each is advanced before use, so the modulo keeps it
    // in [0, length) even when a new block shortens the length; a length of 0 pins it at 0.
    int stutterPosition = 0, refreshPosition = 0;

    for (int block = 0; block < 24; ++block)
    {
        randomise (module);

        // About one block in six restarts the module after its settings change, so reset is
        // exercised with fresh settings.
        if (random.nextInt (6) == 0)
            module.reset();

        // In one block out of eight a length is 0; otherwise the stutter lasts up to one second
        // and the refresh up to four. At 48 kHz these give 1..48000 and 1..192000 samples.
        const int stutterLength = random.nextInt (8) == 0 ? 0 : 1 + random.nextInt ((int) sampleRate);
        const int refreshLength = random.nextInt (8) == 0 ? 0 : 1 + random.nextInt ((int) sampleRate * 4);
        // Lengths run from 1 to 1024 samples, so some blocks are longer than the 512 given to
        // prepare.
        const int blockLength = 1 + random.nextInt (1024);

        for (int i = 0; i < blockLength; ++i)
        {
            stutterPosition = stutterLength > 0 ? (stutterPosition + 1) % stutterLength : 0;
            refreshPosition = refreshLength > 0 ? (refreshPosition + 1) % refreshLength : 0;
            const Cycle cycle { stutterPosition, stutterLength, refreshPosition, refreshLength };

            for (int channel = 0; channel < 3; ++channel)
            {
                // The inputs are uniform in [-1.5, 1.5). The block's sample counter i serves as
                // the sample index, so the index restarts with each block.
                const float y = process (module, 3.0f * (random.nextFloat() - 0.5f), channel, cycle, i);
                nonFinite += std::isfinite (y) ? 0 : 1;
            }
        }
    }

    return nonFinite;
}

template <typename Module>
void checkRandomSettings (const char* name)
{
    for (const double sampleRate : { 32000.0, 44100.0, 48000.0, 96000.0, 192000.0 })
        for (const juce::uint32 channels : { 1u, 2u, 3u })
        {
            SCOPED_TRACE (testing::Message() << name << " at " << sampleRate << " Hz, " << channels << " channels");
            // The seed is the rate plus the channel count (44100 Hz and 2 channels give 44102), so
            // each combination repeats and differs from the others.
            juce::Random random ((juce::int64) sampleRate + channels);
            Module module;
            module.prepare ({ sampleRate, 512, channels });

            // Only runRandomBlocks is counted; whatever prepare allocates above does not count.
            ScopedAllocationCount allocations;
            const int nonFinite = runRandomBlocks (module, sampleRate, random);
            if (AllocationCounter::isCounting)
            {
                EXPECT_EQ (allocations.count(), 0u);
            }
            EXPECT_EQ (nonFinite, 0);
        }
}

template <typename Module>
void checkInactivePassesThrough (const char* name)
{
    SCOPED_TRACE (name);
    juce::Random random (99);
    // A fixed seed of 99 keeps this sequence identical on every run.
    const Randomiser randomise { random };
    Module module;
    module.prepare ({ 48000.0, 512, 2 });

    for (int n = 0; n < 2000; ++n)
    {
        randomise (module);
        // Set after randomise, which also draws follow, so every sample runs inactive whatever the
        // other settings are.
        module.follow = fx::followInactive;
        const float x = 4.0f * (random.nextFloat() - 0.5f);
        // The stutter position wraps at 500. Since n stays below 2000, the refresh position never
        // reaches its length of 4000.
        const Cycle cycle { n % 500, 500, n, 4000 };
        // Exact float equality demands that the input come back bit for bit, and ASSERT stops at
        // the first sample that differs.
        ASSERT_EQ (process (module, x, n % 2, cycle, n % 256), x);
    }
}
} // namespace

TEST (CrushAndModulationModules, RandomSettingsGiveFiniteOutputWithoutAllocating)
{
    checkRandomSettings<BitcrusherModule> ("bitcrusher");
    checkRandomSettings<LofiModule> ("lofi");
    checkRandomSettings<VinylModule> ("vinyl");
    checkRandomSettings<VibratoModule> ("vibrato");
    checkRandomSettings<TremoloModule> ("tremolo");
    checkRandomSettings<TapesimModule> ("tapesim");
}

TEST (CrushAndModulationModules, InactiveModulesPassTheInputBitForBit)
{
    checkInactivePassesThrough<BitcrusherModule> ("bitcrusher");
    checkInactivePassesThrough<LofiModule> ("lofi");
    checkInactivePassesThrough<VinylModule> ("vinyl");
    checkInactivePassesThrough<VibratoModule> ("vibrato");
    checkInactivePassesThrough<TremoloModule> ("tremolo");
    checkInactivePassesThrough<TapesimModule> ("tapesim");
}
