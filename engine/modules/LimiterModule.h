#pragma once

#include "engine/modules/ModuleKit.h"

// Brick-wall limiter over whole blocks, run once per block after the per-sample chain: input
// gain, JUCE's two-stage limiter, a dry/wet blend against a copy of the block and output gain.
// Non-finite samples never reach the limiter and never leave it.
struct LimiterModule
{
    juce::dsp::Limiter<float> limiter;
    juce::AudioBuffer<float> dryBuffer;
    float sampleRate = 44100.0f;
    int numChannels = 0;
    int latency = 0;
    fx::Setting<float> threshold = -3.0f, thresholdRange = -3.0f; // dB
    fx::Setting<float> mix = 0.0f, mixRange = 0.0f;               // percent
    fx::Setting<float> release = 10.0f, releaseRange = 10.0f;     // ms
    fx::Setting<float> input = 0.0f, inputRange = 0.0f;           // dB
    fx::Setting<float> output = 0.0f, outputRange = 0.0f;         // dB
    fx::Setting<int> follow = 0;

    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset();

    // After a prepare whose allocation failed: JUCE's buffer freed its old memory first and
    // keeps sizes that no longer hold, so it is replaced by an empty one that the next prepare
    // sizes afresh.
    void releaseMemory() noexcept { dryBuffer = {}; }

    // What prepare does besides sizing: the state of a fresh prepare, without allocating. Only
    // after a prepare with the current channel count and block size.
    void resetToPrepared();

    void setThresholdAndRelease (float thresholdDb, float releaseMs);

    // The cycle arguments are the positions after the block; the settings sweep once per block.
    void processBlock (juce::AudioBuffer<float>& buffer, int cyclePosition, int stutterLength, int refreshPosition, int refreshLength);
};
