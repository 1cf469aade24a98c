// Placeholder record: processing arrives with the module's own implementation.
#pragma once

#include <juce_dsp/juce_dsp.h>
#include <vector>

struct ExciterModule
{
    float sampleRate = 44100.0f;
    juce::uint32 blockSize = 0;
    int numChannels = 0;
    int follow = 0;
    float frequency = 8000.0f, frequencyRange = 8000.0f;
    float mix = 50.0f, mixRange = 50.0f;
    float amount = 60.0f, amountRange = 60.0f;
    float input = 0.0f, inputRange = 0.0f;
    float output = 0.0f, outputRange = 0.0f;
    std::vector<juce::dsp::IIR::Filter<float>> filters;

    void prepare (const juce::dsp::ProcessSpec& spec) { sampleRate = (float) spec.sampleRate; }
    void reset() noexcept {}
    float processSample (float x, int /*channel*/, int /*cyclePosition*/, int /*stutterLength*/, int /*refreshPosition*/, int /*refreshLength*/) noexcept { return x; }
};
