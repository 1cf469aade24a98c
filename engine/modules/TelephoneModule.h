// Placeholder record: processing arrives with the module's own implementation.
#pragma once

#include <juce_dsp/juce_dsp.h>

struct TelephoneModule
{
    float sampleRate = 44100.0f;
    int follow = 0;
    float peak = 50.0f, peakRange = 50.0f;
    float mix = 0.0f, mixRange = 0.0f;
    float input = 0.0f, inputRange = 0.0f;
    float output = 0.0f, outputRange = 0.0f;
    juce::dsp::IIR::Filter<float> highPass[2];
    juce::dsp::IIR::Filter<float> peakFilter[2];
    juce::dsp::IIR::Filter<float> lowPass[2];

    void prepare (const juce::dsp::ProcessSpec& spec) { sampleRate = (float) spec.sampleRate; }
    void reset() noexcept {}
    float processSample (float x, int /*channel*/, int /*cyclePosition*/, int /*stutterLength*/, int /*refreshPosition*/, int /*refreshLength*/) noexcept { return x; }
};
