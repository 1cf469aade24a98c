// Placeholder record: processing arrives with the module's own implementation.
#pragma once

#include <juce_dsp/juce_dsp.h>

struct ChorusModule
{
    struct ChorusVoice
    {
        float buffer[8192] {};
        int writeIndex = 0;
        float baseDelay = 0.0f;
        float sampleRate = 44100.0f;
        float rate = 1.0f;
        float phase = 0.0f;
        float increment = 0.0f;
        float gain = 1.0f;
        float offset = 0.0f;
    };

    struct OnePole
    {
        float state = 0.0f, coefficient = 0.0f;
    };

    float sampleRate = 44100.0f;
    int numChannels = 2;
    float depth = 30.0f, depthRange = 30.0f;
    float mix = 0.0f, mixRange = 0.0f;
    float rate = 0.6f, rateRange = 0.6f;
    float input = 0.0f, inputRange = 0.0f;
    float output = 0.0f, outputRange = 0.0f;
    int follow = 0;
    ChorusVoice voices[2][3];
    OnePole smoothing[2];

    void prepare (const juce::dsp::ProcessSpec& spec) { sampleRate = (float) spec.sampleRate; }
    void reset() noexcept {}
    float processSample (float x, int /*channel*/, int /*cyclePosition*/, int /*stutterLength*/, int /*refreshPosition*/, int /*refreshLength*/) noexcept { return x; }
};
