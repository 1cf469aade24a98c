// Placeholder record: processing arrives with the module's own implementation.
#pragma once

#include <juce_dsp/juce_dsp.h>

struct GateModule
{
    float sampleRate = 44100.0f;
    int follow = 0;
    float threshold = -30.0f, thresholdRange = -30.0f;
    float mix = 0.0f, mixRange = 0.0f;
    float attack = 1.0f, attackRange = 1.0f;
    float release = 50.0f, releaseRange = 50.0f;
    float input = 0.0f, inputRange = 0.0f;
    float output = 0.0f, outputRange = 0.0f;
    float envelope[2] { 0.0f, 0.0f };
    float attackCoefficient = 0.0f;
    float releaseCoefficient = 0.0f;

    void prepare (const juce::dsp::ProcessSpec& spec) { sampleRate = (float) spec.sampleRate; }
    void reset() noexcept {}
    float processSample (float x, int /*channel*/, int /*cyclePosition*/, int /*stutterLength*/, int /*refreshPosition*/, int /*refreshLength*/) noexcept { return x; }
};
