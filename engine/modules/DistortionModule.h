#pragma once

// A hard distortion: pre-emphasis high-pass, gain, wave folding, an exponential knee, two
// polynomial shapers and a small-signal expander, then a tone peak and a low-pass.

#include "engine/modules/ModuleKit.h"

struct DistortionModule
{
    float sampleRate = 44100.0f;
    fx::Setting<int> follow = fx::followStutter;
    fx::Setting<float> drive = 0.0f, driveRange = 0.0f;
    fx::Setting<float> tone = 50.0f, toneRange = 50.0f;
    fx::Setting<float> mix = 0.0f, mixRange = 0.0f;
    fx::Setting<float> input = 0.0f, inputRange = 0.0f;   // Input and Output are used as stored: their
    fx::Setting<float> output = 0.0f, outputRange = 0.0f; // Range twins have no effect

    fx::LowCornerBiquad highPass[2]; // 80 Hz and up: in double precision at the highest rates
    fx::Biquad peakFilter[2];
    fx::Biquad lowPass[2];
    fx::CachedDecibelGain inputGain, outputGain; // Input and Output as stored, still between moves

    // Tone (0..1) of the coefficients now installed; -1 when they must be rebuilt.
    float installedTone = -1.0f;

    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset() noexcept;
    float processSample (float x, int channel, int cyclePosition, int stutterLength, int refreshPosition, int refreshLength) noexcept;
    void updateCoefficients (float tonePercent) noexcept;

    // The waveshaping chain between the pre-emphasis and the tone filters, for drive v (0..1).
    static float shape (float u, float v) noexcept;
};
