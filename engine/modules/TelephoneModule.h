#pragma once

// Narrows the signal to a telephone-like band: a resonant high-pass, a gentle dip at 1200 Hz and
// a resonant low-pass in series. Peak moves the band inwards and sharpens its resonance.

#include "engine/modules/ModuleKit.h"

struct TelephoneModule
{
    float sampleRate = 44100.0f;
    fx::Setting<int> follow = fx::followStutter;
    fx::Setting<float> peak = 50.0f, peakRange = 50.0f;
    fx::Setting<float> mix = 0.0f, mixRange = 0.0f;
    fx::Setting<float> input = 0.0f, inputRange = 0.0f;   // Input and Output are used as stored: their
    fx::Setting<float> output = 0.0f, outputRange = 0.0f; // Range twins have no effect

    fx::Biquad highPass[2];
    fx::Biquad peakFilter[2];
    fx::Biquad lowPass[2];
    fx::CachedDecibelGain inputGain, outputGain; // Input and Output as stored, still between moves

    // Peak (0..1) of the coefficients now installed; -1 when they must be rebuilt.
    float installedPeak = -1.0f;

    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset() noexcept;
    float processSample (float x, int channel, int cyclePosition, int stutterLength, int refreshPosition, int refreshLength) noexcept;
    void updateCoefficients (float peakPercent) noexcept;
};
