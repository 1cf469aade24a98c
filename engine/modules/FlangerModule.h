// Placeholder record: processing arrives with the module's own implementation.
#pragma once

#include <juce_dsp/juce_dsp.h>

struct FlangerModule
{
    struct RingBuffer
    {
        float buffer[4096] {};
        int writeIndex = 0;
    };

    struct Lfo
    {
        float sampleRate = 44100.0f, rate = 1.0f, phase = 0.0f, increment = 0.0f;
    };

    struct DcBlocker
    {
        float lastInput = 0.0f, lastOutput = 0.0f;
    };

    float sampleRate = 44100.0f;
    int numChannels = 0;
    int follow = 0;
    float depth = 25.0f, depthRange = 25.0f;
    float mix = 0.0f, mixRange = 0.0f;
    float rate = 1.0f, rateRange = 1.0f;
    float feedback = 0.0f, feedbackRange = 0.0f;
    float input = 0.0f, inputRange = 0.0f;
    float output = 0.0f, outputRange = 0.0f;
    RingBuffer delays[2];
    Lfo lfos[2];
    float feedbackSample[2] { 0.0f, 0.0f };
    DcBlocker dcBlocker[2];

    void prepare (const juce::dsp::ProcessSpec& spec) { sampleRate = (float) spec.sampleRate; }
    void reset() noexcept {}
    float processSample (float x, int /*channel*/, int /*cyclePosition*/, int /*stutterLength*/, int /*refreshPosition*/, int /*refreshLength*/) noexcept { return x; }

    // Both LFOs take the base Rate (the hand-over calls this after each Rate store).
    void updateRateIncrements() noexcept
    {
        for (auto& lfo : lfos)
        {
            lfo.rate = juce::jlimit (0.01f, 50.0f, rate);
            lfo.increment = lfo.rate * juce::MathConstants<float>::twoPi / lfo.sampleRate;
        }
    }
};
