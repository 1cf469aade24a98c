// Placeholder record: processing arrives with the module's own implementation.
#pragma once

#include <juce_dsp/juce_dsp.h>

struct LofiModule
{
    float sampleRate = 44100.0f;
    int numChannels = 2;
    int follow = 0;
    float degrade = 0.0f, degradeRange = 0.0f;
    float mix = 0.0f, mixRange = 0.0f;
    float input = 0.0f, inputRange = 0.0f;
    float output = 0.0f, outputRange = 0.0f;
    float held[2] { 0.0f, 0.0f };
    int countdown[2] { 0, 0 };

    void prepare (const juce::dsp::ProcessSpec& spec) { sampleRate = (float) spec.sampleRate; }
    void reset() noexcept {}
    float processSample (float x, int /*channel*/, int /*cyclePosition*/, int /*stutterLength*/, int /*refreshPosition*/, int /*refreshLength*/) noexcept { return x; }
};
