/*
 * Tests a limiter that processes whole juce::AudioBuffer blocks. Each instance is prepared at 44.1
 * kHz for stereo blocks of at most 256 samples and is fed seeded noise. Results are checked bit
 * for bit against a copy of the input, for finite full-scale output, or against a wet-only twin
 * for the mix and output gain.
 */
#include "engine/modules/LimiterModule.h"
#include "support/SignalMeasure.h"

#include <gtest/gtest.h>

namespace
{
// Also the block size given to prepare; the pass-through case feeds one sample more than this.
constexpr int maxBlock = 256;

LimiterModule preparedLimiter (float mix)
{
    LimiterModule limiter;
    limiter.mix = limiter.mixRange = mix;
    limiter.prepare ({ 44100.0, (juce::uint32) maxBlock, 2 });
    return limiter;
}

// Each sample is uniform in [-amplitude, amplitude) on both channels, drawn from the caller's
// seeded generator so runs repeat exactly.
juce::AudioBuffer<float> noiseBlock (juce::Random& random, float amplitude, int samples = maxBlock)
{
    juce::AudioBuffer<float> block (2, samples);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < samples; ++i)
            block.setSample (ch, i, amplitude * (random.nextFloat() * 2.0f - 1.0f));
    return block;
}

// memcmp compares bit patterns, so a NaN sample counts as unchanged, where == would report a
// difference.
bool identical (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    for (int ch = 0; ch < a.getNumChannels(); ++ch)
        if (std::memcmp (a.getReadPointer (ch), b.getReadPointer (ch), sizeof (float) * (size_t) a.getNumSamples()) != 0)
            return false;
    return true;
}

// Uses position 0 of a 1000-sample stutter and refresh cycle; with each setting equal to its Range
// twin, nothing sweeps.
void process (LimiterModule& limiter, juce::AudioBuffer<float>& block) { limiter.processBlock (block, 0, 1000, 0, 1000); }
} // namespace

TEST (LimiterModule, LeavesBlocksUntouchedWhenItHasNothingToDo)
{
    juce::Random random (3);

    struct Case { const char* what; int follow; float mix; int samples; };
    const Case cases[] = {
        { "mix 0, unity gains", 0, 0.0f, maxBlock },
        { "inactive", 2, 100.0f, maxBlock },
        { "block longer than prepared", 0, 100.0f, maxBlock + 1 },
    };

    for (const auto& c : cases)
    {
        auto limiter = preparedLimiter (c.mix);
        limiter.follow = c.follow;
        auto block = noiseBlock (random, 4.0f, c.samples);
        // A NaN carries through any arithmetic on it, so the block stays identical only if the
        // limiter leaves it alone.
        block.setSample (0, 3, std::numeric_limits<float>::quiet_NaN());
        juce::AudioBuffer<float> original;
        original.makeCopyOf (block);

        process (limiter, block);
        EXPECT_TRUE (identical (block, original)) << c.what;
    }
}

TEST (LimiterModule, OutputStaysFiniteAndWithinFullScaleForAnyInput)
{
    const float special[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity(), 3.0e38f, -3.0e38f, 1.0e20f };
    auto limiter = preparedLimiter (100.0f);
    limiter.input = limiter.inputRange = 24.0f;
    juce::Random random (5);

    for (int blockIndex = 0; blockIndex < 20; ++blockIndex)
    {
        auto block = noiseBlock (random, 1.0e6f);
        // Every seventh sample, on alternating channels, becomes the next special value, cycling
        // through all six.
        for (int i = 0; i < maxBlock; i += 7)
            block.setSample (i % 2, i, special[(size_t) (i / 7) % std::size (special)]);

        process (limiter, block);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < maxBlock; ++i)
            {
                const auto y = block.getSample (ch, i);
                ASSERT_TRUE (std::isfinite (y));
                ASSERT_LE (std::abs (y), 1.0f);
            }
    }

    // NaN and infinite samples come out as silence in the limited part.
    auto quiet = preparedLimiter (100.0f);
    juce::AudioBuffer<float> block (1, 4);
    block.clear();
    block.setSample (0, 1, std::numeric_limits<float>::infinity());
    block.setSample (0, 2, std::numeric_limits<float>::quiet_NaN());
    process (quiet, block);
    // Both bad samples must read exactly 0, not merely be finite.
    EXPECT_EQ (block.getSample (0, 1), 0.0f);
    EXPECT_EQ (block.getSample (0, 2), 0.0f);

    // After a burst of the largest finite samples the limiter's detectors decay back: within four
    // seconds normal levels pass again.
    auto recovering = preparedLimiter (100.0f);
    for (int i = 0; i < 10; ++i)
    {
        auto burst = noiseBlock (random, 3.0e38f);
        process (recovering, burst);
    }
    float peak = 0.0f;
    // 4 * 44100 / 256 rounds down to 689 blocks, about four seconds; only the last block's peak is
    // kept.
    for (int i = 0; i < 4 * 44100 / maxBlock; ++i)
    {
        auto normal = noiseBlock (random, 0.25f);
        process (recovering, normal);
        peak = normal.getMagnitude (0, maxBlock);
    }
    // Noise of amplitude 0.25 must come back above 0.1, so the gain reduction from the burst has
    // largely released.
    EXPECT_GT (peak, 0.1f);
}

TEST (LimiterModule, MixBlendsTheLimitedBlockWithTheDryCopyThenAppliesOutputGain)
{
    juce::Random random (11);
    // All three limiters see the same input; the wet-only one supplies the limited samples that
    // the blended expectations are built from.
    auto wetOnly = preparedLimiter (100.0f);
    auto half = preparedLimiter (50.0f);
    auto quieter = preparedLimiter (50.0f);
    quieter.output = quieter.outputRange = -6.0f;

    for (int blockIndex = 0; blockIndex < 50; ++blockIndex)
    {
        auto dry = noiseBlock (random, 1.5f);
        juce::AudioBuffer<float> wet, blended, reduced;
        wet.makeCopyOf (dry);
        blended.makeCopyOf (dry);
        reduced.makeCopyOf (dry);

        process (wetOnly, wet);
        process (half, blended);
        process (quieter, reduced);

        const auto gain = std::pow (10.0f, -6.0f * 0.05f);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < maxBlock; ++i)
            {
                // At half mix the wet and dry samples get equal shares, and the -6 dB twin scales
                // that whole sum, dry part included.
                const auto expected = 0.5f * wet.getSample (ch, i) + 0.5f * dry.getSample (ch, i);
                ASSERT_FLOAT_EQ (blended.getSample (ch, i), expected);
                ASSERT_FLOAT_EQ (reduced.getSample (ch, i), expected * gain);
            }
    }

    // The limited block alone keeps a loud signal within full scale.
    EXPECT_LE (wetOnly.dryBuffer.getMagnitude (0, maxBlock), 1.5f);
}

TEST (LimiterModule, SettingsSweepOncePerBlockAtThePositionAfterIt)
{
    // Mix 0 at the start of the cycle, 100 at its end: at the cycle's start the block passes dry;
    // near its end it is limited.
    juce::Random random (13);
    auto limiter = preparedLimiter (0.0f);
    limiter.mixRange = 100.0f;
    // A -24 dB threshold sits far below noise of amplitude 0.9, so any limiting visibly changes
    // the samples.
    limiter.threshold = limiter.thresholdRange = -24.0f;

    auto atStart = noiseBlock (random, 0.9f);
    juce::AudioBuffer<float> original;
    original.makeCopyOf (atStart);
    // At position 0 of the cycle the block must come back bit-identical, as it would at mix 0.
    limiter.processBlock (atStart, 0, 1000, 0, 1000);
    EXPECT_TRUE (identical (atStart, original));

    auto nearEnd = noiseBlock (random, 0.9f);
    original.makeCopyOf (nearEnd);
    limiter.processBlock (nearEnd, 999, 1000, 0, 1000);
    EXPECT_FALSE (identical (nearEnd, original));
}
