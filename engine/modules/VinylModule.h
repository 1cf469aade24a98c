// Placeholder record: processing arrives with the module's own implementation.
#pragma once

#include <juce_dsp/juce_dsp.h>
#include "engine/SegmentFade.h"

struct VinylModule
{
    // Band-limited random steps (the rumble).
    struct SteppedNoise
    {
        float phase = 0.0f, last = 0.0f, offset = 0.0f, rate = 0.001f, sampleRate = 44100.0f;
    };

    float sampleRate = 44100.0f;
    juce::uint32 blockSize = 512;
    int numChannels = 2;
    int follow = 0;
    float age = 50.0f, ageRange = 50.0f;
    float mix = 0.0f, mixRange = 0.0f;
    float input = 0.0f, inputRange = 0.0f;
    float output = 0.0f, outputRange = 0.0f;
    SegmentFade segmentFade;
    SteppedNoise rumbleA, rumbleB;
    float stepEnvelope[2] { 0.0f, 0.0f };
    float crackleEnvelope[2] { 0.0f, 0.0f };
    float decay = 0.0f;
    juce::dsp::IIR::Filter<float> hissFilter[2];
    juce::Random random;
    int lastSampleIndex = -1;
    float noise[2] { 0.0f, 0.0f };
    float lastRumble[2] { 0.0f, 0.0f };

    void prepare (const juce::dsp::ProcessSpec& spec) { sampleRate = (float) spec.sampleRate; }
    void reset() noexcept {}
    float processSample (float x, int /*channel*/, int /*cyclePosition*/, int /*stutterLength*/, int /*refreshPosition*/, int /*refreshLength*/, int /*sampleIndex*/) noexcept { return x; }
};
