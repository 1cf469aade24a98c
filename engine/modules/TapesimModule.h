#pragma once

#include "engine/modules/ModuleKit.h"

#include <array>

// Tape: a 35 Hz high-pass and 15 kHz low-pass band limit, soft saturation, pitch wobble from a
// short modulated delay (0.5 Hz wow, 15 Hz flutter) and a little modulated noise. Wow, Flutter,
// Mix, Input and Output sweep along the followed cycle.
struct TapesimModule
{

    float sampleRate = 44100.0f;
    int follow = fx::followStutter;

    float wow = 25.0f, wowRange = 25.0f;
    float mix = 0.0f, mixRange = 0.0f;
    float flutter = 25.0f, flutterRange = 25.0f;
    float input = 0.0f, inputRange = 0.0f;
    float output = 0.0f, outputRange = 0.0f;

    // One wobble delay per channel, each using its own channel 0.
    std::array<juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear>, 2> delayLine;
    std::array<fx::Biquad, 2> lowPass;
    std::array<fx::Biquad, 2> highPass;
    float wowPhase = 0.0f, flutterPhase = 0.0f; // LFO phases in cycles, 0 to 1
    std::array<float, 2> noisePhase {};

    void prepare (const juce::dsp::ProcessSpec& spec);
    void updateCoefficients() noexcept;
    void reset() noexcept;

    float processSample (float x, int channel, int cyclePosition, int stutterLength,
                         int refreshPosition, int refreshLength) noexcept;

private:
    // Per-sample results kept while their arguments hold still.
    fx::CachedDecibelGain inputGain, outputGainCache;
    fx::LastResult wowSine, flutterShape;
    float wowIncrement = 0.0f, flutterIncrement = 0.0f; // LFO phase steps, set in prepare

    float followValue (float base, float range, int cyclePosition, int stutterLength,
                       int refreshPosition, int refreshLength) const noexcept
    {
        return fx::followValue (follow, base, range, cyclePosition, stutterLength, refreshPosition, refreshLength);
    }
};
