#pragma once

// Adds saturated high-frequency content: the driven signal is high-passed, boosted, clipped and
// shaped with tanh, and the result is added on top of the driven signal in proportion to the mix.

#include "engine/modules/ModuleKit.h"

#include <vector>

struct ExciterModule
{
    float sampleRate = 44100.0f;
    juce::uint32 blockSize = 0;
    int numChannels = 0;
    fx::Setting<int> follow = fx::followStutter;
    fx::Setting<float> frequency = 8000.0f, frequencyRange = 8000.0f;
    fx::Setting<float> mix = 50.0f, mixRange = 50.0f;
    fx::Setting<float> amount = 60.0f, amountRange = 60.0f; // stored for the editor; the sound does not use it
    fx::Setting<float> input = 0.0f, inputRange = 0.0f;
    fx::Setting<float> output = 0.0f, outputRange = 0.0f;

    std::vector<fx::Biquad> filters;
    fx::CachedDecibelGain inputGain, outputGain; // kept while Input and Output hold still

    // Cutoff of the coefficients now installed (shared by every channel); 0 when they must be rebuilt.
    float installedCutoff = 0.0f;

    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset() noexcept;
    float processSample (float x, int channel, int cyclePosition, int stutterLength, int refreshPosition, int refreshLength) noexcept;
    void updateFilter (int channel, float cutoff) noexcept;

    // The high-pass cutoff actually used for a requested one at this sample rate.
    float usableCutoff (float requested) const noexcept;
};
