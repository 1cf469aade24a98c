// Placeholder record: processing arrives with the module's own implementation.
#pragma once

#include <juce_dsp/juce_dsp.h>

struct TapesimModule
{
    float sampleRate = 44100.0f;
    int follow = 0;
    float wow = 25.0f, wowRange = 25.0f;
    float mix = 0.0f, mixRange = 0.0f;
    float flutter = 25.0f, flutterRange = 25.0f;
    float input = 0.0f, inputRange = 0.0f;
    float output = 0.0f, outputRange = 0.0f;
    juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear> delayLine[2];
    juce::dsp::IIR::Filter<float> lowPass[2];
    juce::dsp::IIR::Filter<float> highPass[2];
    float wowPhase = 0.0f, flutterPhase = 0.0f;
    float noisePhase[2] { 0.0f, 0.0f };

    void prepare (const juce::dsp::ProcessSpec& spec) { sampleRate = (float) spec.sampleRate; }
    void reset() noexcept {}
    float processSample (float x, int /*channel*/, int /*cyclePosition*/, int /*stutterLength*/, int /*refreshPosition*/, int /*refreshLength*/) noexcept { return x; }
};
