// Placeholder record: processing arrives with the module's own implementation.
#pragma once

#include <juce_dsp/juce_dsp.h>

struct CompressorModule
{
    float sampleRate = 44100.0f;
    int numChannels = 0;
    float threshold = -12.0f, thresholdRange = -12.0f;
    float mix = 0.0f, mixRange = 0.0f;
    float ratio = 4.0f, ratioRange = 4.0f;
    float attack = 1.0f, attackRange = 1.0f;
    float release = 100.0f, releaseRange = 100.0f;
    float input = 0.0f, inputRange = 0.0f;
    float output = 0.0f, outputRange = 0.0f;
    int follow = 0;
    float kneeWidth = 2.0f;
    float thresholdGain = 0.25118864f; // 10^(-12 / 20)
    float inverseRatio = 0.25f;
    float attackExponent = 0.0f, detectorCoefficient = 0.0f, kneeShape = 0.0f, kneeEndLevel = 0.0f, kneeEndGain = 0.0f, makeupGain = 0.0f;
    float detectorEnvelope[2] { 1.0f, 1.0f };
    float gainState[2] { 1.0f, 1.0f };
    float attackPeak[2] { -1.0f, -1.0f };

    void prepare (const juce::dsp::ProcessSpec& spec) { sampleRate = (float) spec.sampleRate; }
    void reset() noexcept {}
    float processSample (float x, int /*channel*/, int /*cyclePosition*/, int /*stutterLength*/, int /*refreshPosition*/, int /*refreshLength*/) noexcept { return x; }
};
