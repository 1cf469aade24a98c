// Placeholder record: processing arrives with the module's own implementation.
#pragma once

#include <juce_dsp/juce_dsp.h>

struct SpreadModule
{
    float sampleRate = 44100.0f;
    int numChannels = 2;
    float width = 0.0f, widthRange = 0.0f;
    float mix = 0.0f, mixRange = 0.0f;
    float input = 0.0f, inputRange = 0.0f;
    float output = 0.0f, outputRange = 0.0f;
    int follow = 0;
    juce::SmoothedValue<float> widthSmoothed, mixSmoothed;
    juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear> delayLine;
    juce::dsp::IIR::Filter<float> highPass;
    float lastInput[2] { 0.0f, 0.0f };
    int inputSeen[2] { 0, 0 };

    void prepare (const juce::dsp::ProcessSpec& spec) { sampleRate = (float) spec.sampleRate; }
    void reset() noexcept {}
    float processSample (float x, int /*channel*/, int /*cyclePosition*/, int /*stutterLength*/, int /*refreshPosition*/, int /*refreshLength*/) noexcept { return x; }
};
