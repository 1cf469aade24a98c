#pragma once

#include "engine/modules/ModuleKit.h"

// Modulates pitch by reading the driven signal from a delay line whose delay follows a sine LFO
// between 0 and Depth / 2 milliseconds. Rate, Depth, Mix, Input and Output sweep along the
// followed cycle.
struct VibratoModule
{
    float sampleRate = 44100.0f;
    fx::Setting<int> follow = fx::followStutter;

    fx::Setting<float> rate = 1.0f, rateRange = 1.0f;
    fx::Setting<float> mix = 0.0f, mixRange = 0.0f;
    fx::Setting<float> depth = 50.0f, depthRange = 50.0f;
    fx::Setting<float> input = 0.0f, inputRange = 0.0f;
    fx::Setting<float> output = 0.0f, outputRange = 0.0f;

    // Always two delay lines (channels above 1 share the second), so a mono host that later
    // sends a second channel never makes the audio thread allocate.
    juce::AudioBuffer<float> delayBuffer;
    int writeIndex = 0; // next write position, shared by the channels
    int bufferLength = 0;
    float phase = 0.0f; // LFO phase in radians

    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset() noexcept;

    // After a prepare whose allocation failed: JUCE's buffer freed its old memory first and
    // keeps sizes that no longer hold, so it is replaced by an empty one that the next prepare
    // sizes afresh.
    void releaseMemory() noexcept { delayBuffer = {}; }

    float processSample (float x, int channel, int cyclePosition, int stutterLength,
                         int refreshPosition, int refreshLength) noexcept;

private:
    static constexpr int delayChannels = 2;

    // Results that change only when their argument moves.
    fx::CachedDecibelGain inputGain, outputGain;
    fx::LastResult lfoSine, phaseIncrement;

    float followValue (float base, float range, int cyclePosition, int stutterLength,
                       int refreshPosition, int refreshLength) const noexcept
    {
        return fx::followValue (follow, base, range, cyclePosition, stutterLength, refreshPosition, refreshLength);
    }
};
