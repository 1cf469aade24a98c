// Placeholder record: processing arrives with the module's own implementation.
#pragma once

#include <juce_dsp/juce_dsp.h>

struct LimiterModule
{
    juce::dsp::Limiter<float> limiter;
    juce::AudioBuffer<float> dryBuffer;
    float sampleRate = 44100.0f;
    int numChannels = 0;
    int latency = 0;
    float threshold = -3.0f, thresholdRange = -3.0f;
    float mix = 0.0f, mixRange = 0.0f;
    float release = 10.0f, releaseRange = 10.0f;
    float input = 0.0f, inputRange = 0.0f;
    float output = 0.0f, outputRange = 0.0f;
    int follow = 0;

    void prepare (const juce::dsp::ProcessSpec& spec) { sampleRate = (float) spec.sampleRate; }
    void reset() noexcept {}
    void processBlock (juce::AudioBuffer<float>& /*block*/, int /*cyclePosition*/, int /*stutterLength*/, int /*refreshPosition*/, int /*refreshLength*/) noexcept {}
};
