// Placeholder record: processing arrives with the module's own implementation.
#pragma once

#include <juce_dsp/juce_dsp.h>

struct DeesserModule
{
    struct DeesserChannel
    {
        juce::dsp::LinkwitzRileyFilter<float> lowPass, highPass;
        float envelope = 0.0f, attackCoefficient = 0.0f, releaseCoefficient = 0.0f;
        juce::SmoothedValue<float> frequencySmoothed, thresholdSmoothed;
    };

    float sampleRate = 44100.0f;
    int numChannels = 0;
    int follow = 0;
    float frequency = 5000.0f, frequencyRange = 5000.0f;
    float mix = 0.0f, mixRange = 0.0f;
    float threshold = -20.0f, thresholdRange = -20.0f;
    float input = 0.0f, inputRange = 0.0f;
    float output = 0.0f, outputRange = 0.0f;
    DeesserChannel channelStates[2];
    float ratioFactor = 0.75f;

    void prepare (const juce::dsp::ProcessSpec& spec) { sampleRate = (float) spec.sampleRate; }
    void reset() noexcept {}
    float processSample (float x, int /*channel*/, int /*cyclePosition*/, int /*stutterLength*/, int /*refreshPosition*/, int /*refreshLength*/) noexcept { return x; }
};
