// Placeholder record: processing arrives with the module's own implementation.
#pragma once

#include <juce_dsp/juce_dsp.h>

struct ReverbModule
{
    struct ReverbComb
    {
        float buffer[4096] {};
        float feedback = 0.0f, filterStore = 0.0f, damp1 = 0.0f, damp2 = 1.0f;
        int size = 0, index = 0;
    };

    struct ReverbAllPass
    {
        float buffer[2048] {};
        float feedback = 0.5f;
        int size = 0, index = 0;
    };

    struct ReverbPreDelay
    {
        float buffer[22050] {};
        int delay = 0, index = 0;
    };

    float sampleRate = 44100.0f;
    int preDelaySamples = 0;
    int follow = 0;
    float tail = 2.0f, tailRange = 2.0f;
    float mix = 0.0f, mixRange = 0.0f;
    float preDelay = 0.0f, preDelayRange = 0.0f;
    float diffuse = 70.0f, diffuseRange = 70.0f;
    float input = 0.0f, inputRange = 0.0f;
    float output = 0.0f, outputRange = 0.0f;
    float roomTarget = 0.2f, dampTarget = 0.3f, preDelayTarget = 0.0f;
    bool settingsChanged = true;
    float gain = 0.015f;
    float roomSize = 0.5f, damp = 0.5f;
    float wet = 1.0f / 3.0f;
    float wetGain = 0.0f;
    float dry = 0.0f;
    ReverbComb combsLeft[8], combsRight[8];
    ReverbAllPass allPasses[8];
    ReverbPreDelay preDelayLine;
    juce::SmoothedValue<float> roomSmoothed, dampSmoothed, preDelaySmoothed;

    void prepare (const juce::dsp::ProcessSpec& spec) { sampleRate = (float) spec.sampleRate; }
    void reset() noexcept {}
    float processSample (float x, int /*channel*/, int /*cyclePosition*/, int /*stutterLength*/, int /*refreshPosition*/, int /*refreshLength*/) noexcept { return x; }
};
