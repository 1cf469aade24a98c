// Runs the gate, sidechain, fade, compressor and limiter with random settings (within the
// engine's bounds) at every supported sample rate: every output must stay finite and processing,
// resets and setting changes must not touch the heap.

#include "engine/modules/CompressorModule.h"
#include "engine/modules/FadeModule.h"
#include "engine/modules/GateModule.h"
#include "engine/modules/LimiterModule.h"
#include "engine/modules/SidechainModule.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace
{
// Owns its Random by value and is seeded per sample rate in the test, so each rate replays the
// same draws.
struct Randomiser
{
    juce::Random random;

    float between (float lo, float hi) { return lo + (hi - lo) * random.nextFloat(); }
    // The value is uniform in [lo, hi); half the time the Range twin repeats it and otherwise gets
    // its own draw.
    void pair (fx::Setting<float>& value, fx::Setting<float>& range, float lo, float hi)
    {
        const float drawn = between (lo, hi);
        value = drawn;
        range = random.nextBool() ? drawn : between (lo, hi);
    }
    // Draws 0, 1 or 2 with equal odds.
    int follow() { return random.nextInt (3); }
};

void randomise (Randomiser& r, GateModule& m)
{
    m.follow = r.follow();
    r.pair (m.threshold, m.thresholdRange, -80.0f, 0.0f);
    r.pair (m.mix, m.mixRange, 0.0f, 100.0f);
    r.pair (m.attack, m.attackRange, 0.1f, 10000.0f);
    r.pair (m.release, m.releaseRange, 0.1f, 10000.0f);
    r.pair (m.input, m.inputRange, -60.0f, 24.0f);
    r.pair (m.output, m.outputRange, -60.0f, 24.0f);
}

void randomise (Randomiser& r, SidechainModule& m)
{
    // Sidechain follow goes through setFollow rather than a plain field.
    m.setFollow (r.follow());
    r.pair (m.volume, m.volumeRange, -60.1f, 0.0f);
    r.pair (m.mix, m.mixRange, 0.0f, 100.0f);
    // Shape has no Range twin and is drawn in [0, 6).
    m.shape = r.between (0.0f, 6.0f);
    r.pair (m.input, m.inputRange, -24.0f, 24.0f);
    r.pair (m.output, m.outputRange, -24.0f, 24.0f);
}

void randomise (Randomiser& r, FadeModule& m)
{
    m.follow = r.follow();
    r.pair (m.volume, m.volumeRange, -60.1f, 0.0f);
    r.pair (m.mix, m.mixRange, 0.0f, 100.0f);
    // Curve has no Range twin and is drawn in [0, 2).
    m.curve = r.between (0.0f, 2.0f);
    r.pair (m.input, m.inputRange, -24.0f, 24.0f);
    r.pair (m.output, m.outputRange, -24.0f, 24.0f);
}

void randomise (Randomiser& r, CompressorModule& m)
{
    m.follow = r.follow();
    r.pair (m.threshold, m.thresholdRange, -60.0f, 0.0f);
    r.pair (m.mix, m.mixRange, 0.0f, 100.0f);
    r.pair (m.ratio, m.ratioRange, 1.0f, 20.0f);
    r.pair (m.attack, m.attackRange, 0.1f, 100.0f);
    r.pair (m.release, m.releaseRange, 1.0f, 1000.0f);
    r.pair (m.input, m.inputRange, -24.0f, 24.0f);
    r.pair (m.output, m.outputRange, -24.0f, 24.0f);
    // The engine's setters store these with the threshold and the ratio.
    m.thresholdGain = std::pow (10.0f, m.threshold * 0.05f);
    m.inverseRatio = 1.0f / m.ratio;
}

void randomise (Randomiser& r, LimiterModule& m)
{
    m.follow = r.follow();
    r.pair (m.threshold, m.thresholdRange, -24.0f, 0.0f);
    r.pair (m.mix, m.mixRange, 0.0f, 100.0f);
    r.pair (m.release, m.releaseRange, 1.0f, 100.0f);
    r.pair (m.input, m.inputRange, -24.0f, 24.0f);
    r.pair (m.output, m.outputRange, -24.0f, 24.0f);
}
} // namespace

TEST (DynamicsModules, RandomSettingsAtEverySampleRateStayFiniteWithoutAllocating)
{
    // Decoding the shapes is construction work; it happens once, outside the counted region.
    auto sidechain = std::make_unique<SidechainModule>();

    for (const double rate : { 32000.0, 44100.0, 48000.0, 96000.0, 192000.0 })
    {
        SCOPED_TRACE (testing::Message() << rate << " Hz");

        constexpr int maxBlock = 512;
        const juce::dsp::ProcessSpec spec { rate, (juce::uint32) maxBlock, 2 };
        // The rate is the seed, so 48000 Hz always replays the same settings and inputs.
        Randomiser r { juce::Random ((juce::int64) rate) };

        GateModule gate;
        FadeModule fade;
        CompressorModule compressor;
        LimiterModule limiter;

        // The modules are randomised before prepare, so prepare sees drawn settings; each round
        // randomises them again inside the counted region.
        randomise (r, gate);
        randomise (r, *sidechain);
        randomise (r, fade);
        randomise (r, compressor);
        randomise (r, limiter);

        gate.prepare (spec);
        sidechain->prepare (spec);
        fade.prepare (spec);
        compressor.prepare (spec);
        limiter.prepare (spec);

        // Allocated before counting starts and reused by every block, so the buffer adds nothing
        // to the count.
        juce::AudioBuffer<float> block (2, maxBlock);
        int nonFinite = 0;
        size_t allocations = 0;

        {
            ScopedAllocationCount count;

            for (int round = 0; round < 8; ++round)
            {
                randomise (r, gate);
                randomise (r, *sidechain);
                randomise (r, fade);
                randomise (r, compressor);
                randomise (r, limiter);

                // Rounds 2 and 5 of the eight reset every module.
                if (round % 3 == 2)
                {
                    // A restart of the cycles resets the active modules on the audio thread.
                    gate.reset();
                    sidechain->reset();
                    fade.reset();
                    compressor.reset();
                    limiter.reset();
                }

                // In one round out of ten a length is 0; otherwise the stutter lasts up to one
                // second and the refresh up to two.
                const int stutterLength = r.random.nextInt (10) == 0 ? 0 : 1 + r.random.nextInt ((int) rate);
                const int refreshLength = r.random.nextInt (10) == 0 ? 0 : 1 + r.random.nextInt (2 * (int) rate);
                // The inputs reach up to ±2, beyond full scale.
                const float amplitude = r.between (0.0f, 2.0f);
                int position = 0, refreshPosition = 0;

                // Each round runs at least half a second of frames; because blocks are random, the
                // last block may overshoot.
                for (int done = 0; done < (int) rate / 2;)
                {
                    const int samples = 1 + r.random.nextInt (maxBlock);

                    for (int i = 0; i < samples; ++i)
                    {
                        for (int ch = 0; ch < 2; ++ch)
                        {
                            auto x = amplitude * (r.random.nextFloat() * 2.0f - 1.0f);
                            // The order is gate, sidechain, fade, then compressor. Only the gate
                            // and the compressor take the channel index.
                            x = gate.processSample (x, ch, position, stutterLength, refreshPosition, refreshLength);
                            x = sidechain->processSample (x, position, stutterLength, refreshPosition, refreshLength, true, stutterLength, refreshLength);
                            x = fade.processSample (x, position, stutterLength, refreshPosition, refreshLength);
                            x = compressor.processSample (x, ch, position, stutterLength, refreshPosition, refreshLength);
                            nonFinite += std::isfinite (x) ? 0 : 1;
                            block.setSample (ch, i, x);
                        }

                        // Both positions advance only after both channels have run, so the two
                        // channels of a frame share one position.
                        position = stutterLength > 0 ? (position + 1) % stutterLength : 0;
                        refreshPosition = refreshLength > 0 ? (refreshPosition + 1) % refreshLength : 0;
                    }

                    // Wraps the first samples frames of block through its pointers, so the limiter
                    // sees exactly this block without a copy.
                    juce::AudioBuffer<float> view (block.getArrayOfWritePointers(), 2, samples);
                    // The limiter runs once per block, after the per-sample modules, and gets the
                    // positions as they stand at the block's end.
                    limiter.processBlock (view, position, stutterLength, refreshPosition, refreshLength);

                    for (int ch = 0; ch < 2; ++ch)
                        for (int i = 0; i < samples; ++i)
                            nonFinite += std::isfinite (view.getSample (ch, i)) ? 0 : 1;

                    done += samples;
                }
            }

            // Read while the counter is still in scope, before its destructor runs.
            allocations = count.count();
        }

        EXPECT_EQ (nonFinite, 0);
        // The allocation count is checked only when counting is actually active; the finite check
        // above always runs.
        if (AllocationCounter::isCounting)
        {
            EXPECT_EQ (allocations, 0u);
        }
    }
}
