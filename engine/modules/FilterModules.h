// Placeholder record: processing arrives with the module's own implementation.
#pragma once

#include <juce_dsp/juce_dsp.h>

struct LopassModule
{
    float sampleRate = 44100.0f;
    float frequency = 8000.0f, frequencyRange = 8000.0f;
    float mix = 0.0f, mixRange = 0.0f;
    float q = 0.707f, qRange = 0.707f;
    float slope = 2.0f;
    float input = 0.0f, inputRange = 0.0f;
    float output = 0.0f, outputRange = 0.0f;
    int follow = 0;
    using FilterChain = juce::dsp::ProcessorChain<juce::dsp::IIR::Filter<float>, juce::dsp::IIR::Filter<float>, juce::dsp::IIR::Filter<float>, juce::dsp::IIR::Filter<float>>;
    FilterChain chains[2];
    juce::SmoothedValue<float> frequencySmoothed, qSmoothed;
    float lastFrequency = 0.0f, lastQ = 0.0f;

    void prepare (const juce::dsp::ProcessSpec& spec) { sampleRate = (float) spec.sampleRate; }
    void reset() noexcept {}
    float processSample (float x, int /*channel*/, int /*cyclePosition*/, int /*stutterLength*/, int /*refreshPosition*/, int /*refreshLength*/) noexcept { return x; }
};

struct HipassModule
{
    float sampleRate = 44100.0f;
    float frequency = 80.0f, frequencyRange = 80.0f;
    float mix = 0.0f, mixRange = 0.0f;
    float q = 0.707f, qRange = 0.707f;
    float slope = 2.0f;
    float input = 0.0f, inputRange = 0.0f;
    float output = 0.0f, outputRange = 0.0f;
    int follow = 0;
    using FilterChain = juce::dsp::ProcessorChain<juce::dsp::IIR::Filter<float>, juce::dsp::IIR::Filter<float>, juce::dsp::IIR::Filter<float>, juce::dsp::IIR::Filter<float>>;
    FilterChain chains[2];
    juce::SmoothedValue<float> frequencySmoothed, qSmoothed;
    float lastFrequency = 0.0f, lastQ = 0.0f;

    void prepare (const juce::dsp::ProcessSpec& spec) { sampleRate = (float) spec.sampleRate; }
    void reset() noexcept {}
    float processSample (float x, int /*channel*/, int /*cyclePosition*/, int /*stutterLength*/, int /*refreshPosition*/, int /*refreshLength*/) noexcept { return x; }
};
