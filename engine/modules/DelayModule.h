// Placeholder record: processing arrives with the module's own implementation.
#pragma once

#include <juce_dsp/juce_dsp.h>

struct DelayModule
{
    float sampleRate = 44100.0f;
    int numChannels = 0;
    int follow = 0;
    float time = 250.0f, timeRange = 250.0f;
    float mix = 0.0f, mixRange = 0.0f;
    float feedback = 0.3f, feedbackRange = 0.3f;
    bool pingPong = false;
    bool pingPongDirection = false;
    float input = 0.0f, inputRange = 0.0f;
    float output = 0.0f, outputRange = 0.0f;
    juce::dsp::DelayLine<float> delayLines[2];
    float lastOutput[2] { 0.0f, 0.0f };

    void prepare (const juce::dsp::ProcessSpec& spec) { sampleRate = (float) spec.sampleRate; }
    void reset() noexcept {}
    float processSample (float x, int /*channel*/, int /*cyclePosition*/, int /*stutterLength*/, int /*refreshPosition*/, int /*refreshLength*/) noexcept { return x; }
};
