#pragma once

// Splits the driven signal at a crossover into a low and a high band and compresses the high
// band 4:1 above a threshold (0.75 dB down per dB over), then sums the bands again.

#include "engine/modules/ModuleKit.h"

struct DeesserChannel
{
    juce::dsp::LinkwitzRileyFilter<float> lowPass, highPass;
    float envelope = 0.0f;
    float attackCoefficient = 0.0f;
    float releaseCoefficient = 0.0f;
    juce::SmoothedValue<float> frequencySmoothed, thresholdSmoothed;
};

struct DeesserModule
{
    float sampleRate = 44100.0f;
    int numChannels = 0; // at most 2
    int follow = fx::followStutter;
    float frequency = 5000.0f, frequencyRange = 5000.0f;
    float mix = 0.0f, mixRange = 0.0f;
    float threshold = -20.0f, thresholdRange = -20.0f;
    float input = 0.0f, inputRange = 0.0f;
    float output = 0.0f, outputRange = 0.0f;
    DeesserChannel channelStates[2];
    float ratioFactor = 0.75f;

    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset() noexcept;
    float processSample (float x, int channel, int cyclePosition, int stutterLength, int refreshPosition, int refreshLength) noexcept;
    void setCrossover (int channel, float crossoverFrequency) noexcept;

private:
    // Gains kept while Input and Output hold still.
    fx::CachedDecibelGain inputGain, outputGain;

    // Gain of the high band for its envelope and the threshold in decibels.
    float highBandGain (float envelope, float thresholdDb) noexcept;
    fx::LastResult thresholdGainCache;
};
