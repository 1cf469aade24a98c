/*
 * Implements the bitcrusher's sample path. prepare stores the rate and channel count, then clears
 * the held values and counters. processSample drives and clamps the input. While the mix is
 * audible, every holdLength samples per channel it quantises the driven value, with dither, to a
 * grid set by the followed bit depth and holds it. It then blends the held and driven values by
 * the mix percentage before the output gain.
 */
#include "engine/modules/BitcrusherModule.h"

void BitcrusherModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = (float) spec.sampleRate;
    numChannels = (int) spec.numChannels;
    reset();
}

void BitcrusherModule::reset() noexcept
{
    held = {};
    counter = {};
}

int BitcrusherModule::holdLength (float bitDepth) noexcept
{
    // A depth above 16 makes the product negative; max then keeps the hold at one sample.
    return std::max (1, (int) ((16.0f - bitDepth) * 0.3f + 1.0f));
}

float BitcrusherModule::processSample (float x, int channel, int cyclePosition, int stutterLength,
                                       int refreshPosition, int refreshLength) noexcept
{
    // A module switched off by its follow mode returns the raw sample, skipping even the input and
    // output gain.
    if (follow == fx::followInactive)
        return x;

    const float mixNow = followValue (mix, mixRange, cyclePosition, stutterLength, refreshPosition, refreshLength);
    const float driven = fx::clampUnit (x) * inputGain (input);
    const float outputGain = outputGainCache (output);

    // A silent mix skips crushing, and the counter does not advance here, so the hold grid pauses
    // rather than drifts.
    if (std::abs (mixNow) < 0.001f)
        return fx::clampUnit (driven * outputGain);

    const float bitDepth = followValue (bits, bitsRange, cyclePosition, stutterLength, refreshPosition, refreshLength);
    // Channels past the second share channel 1's held value and counter.
    const auto i = (size_t) std::clamp (channel, 0, 1);

    // At 8 bits the hold is 3, so counts 0, 3 and 6 take a new value and the others repeat it.
    if (counter[i] % (uint32_t) holdLength (bitDepth) == 0)
    {
        if (bitDepth >= 16.0f)
        {
            held[i] = driven;
        }
        else
        {
            // powf keeps swept, fractional depths between the whole-bit grids.
            const float step = 2.0f / powerOfTwo (bitDepth, [] (float b) { return std::pow (2.0f, b); });
            // The dither spans about a quarter step either way: at 8 bits the step is 2/256, so
            // roughly ±0.002.
            const float dither = ((float) fx::Noise::next() / (float) fx::Noise::maximum - 0.5f) * step * 0.5f;
            held[i] = fx::clampUnit (std::round ((driven + dither) / step) * step);
        }
    }

    ++counter[i];

    // Mix is a percentage: 100 gives the held value alone, and 50 gives the midpoint of held and
    // driven.
    return fx::clampUnit ((driven + mixNow / 100.0f * (held[i] - driven)) * outputGain);
}
