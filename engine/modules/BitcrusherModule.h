#pragma once

#include "engine/modules/ModuleKit.h"

#include <array>
#include <cstdint>

// Reduces resolution and sample rate together: the driven signal is quantised to a bit depth with
// a little dither and held for several samples, the hold growing as the bit depth falls. Bits and
// Mix sweep along the followed cycle; Input and Output are used as stored.
struct BitcrusherModule
{
    float sampleRate = 44100.0f;
    int numChannels = 0;

    fx::Setting<float> bits = 16.0f, bitsRange = 16.0f;
    fx::Setting<float> mix = 0.0f, mixRange = 0.0f;
    fx::Setting<float> input = 0.0f, inputRange = 0.0f;
    fx::Setting<float> output = 0.0f, outputRange = 0.0f;
    fx::Setting<int> follow = fx::followStutter;

    std::array<float, 2> held {};
    // Samples processed per channel since the last reset. Not cleared when the mix or the bit
    // depth changes, so the hold grid keeps its phase.
    std::array<uint32_t, 2> counter {};

    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset() noexcept;

    float processSample (float x, int channel, int cyclePosition, int stutterLength,
                         int refreshPosition, int refreshLength) noexcept;

    // Samples each crushed value is held for at a bit depth: 5 at 1 bit, 3 at 8, 1 at 16.
    static int holdLength (float bitDepth) noexcept;

private:
    // Per-sample results kept while their arguments hold still.
    fx::CachedDecibelGain inputGain, outputGainCache;
    fx::LastResult powerOfTwo;
    float followValue (float base, float range, int cyclePosition, int stutterLength,
                       int refreshPosition, int refreshLength) const noexcept
    {
        return fx::followValue (follow, base, range, cyclePosition, stutterLength, refreshPosition, refreshLength);
    }
};
