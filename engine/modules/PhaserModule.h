// Placeholder record: processing arrives with the module's own implementation.
#pragma once

#include <juce_dsp/juce_dsp.h>

struct PhaserModule
{
    struct AllPassStage
    {
        float coefficient = 0.0f, state = 0.0f;
    };

    struct Lfo
    {
        float sampleRate = 44100.0f, rate = 1.0f, phase = 0.0f, increment = 0.0f;
    };

    float sampleRate = 44100.0f;
    int numChannels = 0;
    float depth = 25.0f, depthRange = 25.0f;
    float mix = 0.0f, mixRange = 0.0f;
    float rate = 1.0f, rateRange = 1.0f;
    float order = 2.0f;
    float input = 0.0f, inputRange = 0.0f;
    float output = 0.0f, outputRange = 0.0f;
    int follow = 0;
    AllPassStage stages[2][6];
    Lfo lfos[2];
    float feedbackSample[2] { 0.0f, 0.0f };
    float sweepMin = 0.0f, sweepMax = 0.0f;

    void prepare (const juce::dsp::ProcessSpec& spec) { sampleRate = (float) spec.sampleRate; }
    void reset() noexcept {}
    float processSample (float x, int /*channel*/, int /*cyclePosition*/, int /*stutterLength*/, int /*refreshPosition*/, int /*refreshLength*/) noexcept { return x; }
};
