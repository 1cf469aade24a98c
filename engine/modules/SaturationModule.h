#pragma once

// A soft, program-dependent saturator: a low shelf lifted by Warmth, four waveshaping stages
// whose strength follows Drive and a slow level envelope, then a fixed make-up gain.

#include "engine/modules/ModuleKit.h"

struct SaturationModule
{
    float sampleRate = 44100.0f;
    fx::Setting<int> follow = fx::followStutter;
    fx::Setting<float> drive = 0.0f, driveRange = 0.0f;
    fx::Setting<float> warmth = 0.0f, warmthRange = 0.0f;
    fx::Setting<float> mix = 0.0f, mixRange = 0.0f;
    fx::Setting<float> input = 0.0f, inputRange = 0.0f;
    fx::Setting<float> output = 0.0f, outputRange = 0.0f;

    fx::Biquad lowShelf[2];
    fx::CachedDecibelGain inputGain, outputGain; // kept while Input and Output hold still
    float envelope[2] { 0.0f, 0.0f };

    // Warmth (0..1) of the shelf now installed; -1 when it must be rebuilt.
    float installedWarmth = -1.0f;

    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset() noexcept;
    float processSample (float x, int channel, int cyclePosition, int stutterLength, int refreshPosition, int refreshLength) noexcept;
    void updateCoefficients (float warmthPercent) noexcept;
};
