#pragma once

#include "engine/modules/ModuleKit.h"

// Modulates amplitude with a sine LFO; the gain swings between 1 - Depth and 1, never above unity.
// Speed, Depth, Mix, Input and Output sweep along the followed cycle.
struct TremoloModule
{
    float sampleRate = 44100.0f;
    fx::Setting<int> follow = fx::followStutter;

    fx::Setting<float> speed = 4.0f, speedRange = 4.0f;
    fx::Setting<float> mix = 0.0f, mixRange = 0.0f;
    fx::Setting<float> depth = 50.0f, depthRange = 50.0f;
    fx::Setting<float> input = 0.0f, inputRange = 0.0f;
    fx::Setting<float> output = 0.0f, outputRange = 0.0f;

    float phase = 0.0f; // LFO phase in cycles, 0 to 1

    void prepare (const juce::dsp::ProcessSpec& spec) noexcept;
    void reset() noexcept { phase = 0.0f; }

    float processSample (float x, int channel, int cyclePosition, int stutterLength,
                         int refreshPosition, int refreshLength) noexcept;

private:
    // Per-sample results kept while their arguments hold still.
    fx::CachedDecibelGain inputGain, outputGainCache;
    fx::LastResult lfoSine;
    float followValue (float base, float range, int cyclePosition, int stutterLength,
                       int refreshPosition, int refreshLength) const noexcept
    {
        return fx::followValue (follow, base, range, cyclePosition, stutterLength, refreshPosition, refreshLength);
    }
};
