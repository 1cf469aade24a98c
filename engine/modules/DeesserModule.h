#pragma once

// Splits the driven signal at a crossover into a low and a high band and compresses the high
// band 4:1 above a threshold (0.75 dB down per dB over), then sums the bands again.

#include "engine/modules/ModuleKit.h"

// The outputs of a juce::dsp::LinkwitzRileyFilter<float> low-pass and a high-pass fed the same
// input at the same cutoff, computed as those filters compute them (the same coefficients and
// operations, so the same bits), inline, and with the first section, which both filters ran
// identically, run once.
struct LinkwitzRileyPair
{
    double sampleRate = 44100.0;
    float cutoffFrequency = 2000.0f;
    float g = 0.0f, R2 = 0.0f, h = 0.0f;
    float s1 = 0.0f, s2 = 0.0f, lowS3 = 0.0f, lowS4 = 0.0f, highS3 = 0.0f, highS4 = 0.0f;

    LinkwitzRileyPair() { update(); }

    void prepare (double newSampleRate) noexcept
    {
        sampleRate = newSampleRate;
        update();
        reset();
    }

    void reset() noexcept { s1 = s2 = lowS3 = lowS4 = highS3 = highS4 = 0.0f; }

    float getCutoffFrequency() const noexcept { return cutoffFrequency; }

    void setCutoffFrequency (float newCutoffFrequency) noexcept
    {
        cutoffFrequency = newCutoffFrequency;
        update();
    }

    void processSample (float x, float& low, float& high) noexcept
    {
        const auto yH = (x - (R2 + g) * s1 - s2) * h;
        const auto yB = g * yH + s1;
        s1 = g * yH + yB;
        const auto yL = g * yB + s2;
        s2 = g * yB + yL;

        const auto lowH2 = (yL - (R2 + g) * lowS3 - lowS4) * h;
        const auto lowB2 = g * lowH2 + lowS3;
        lowS3 = g * lowH2 + lowB2;
        const auto lowL2 = g * lowB2 + lowS4;
        lowS4 = g * lowB2 + lowL2;
        low = lowL2;

        const auto highH2 = (yH - (R2 + g) * highS3 - highS4) * h;
        const auto highB2 = g * highH2 + highS3;
        highS3 = g * highH2 + highB2;
        const auto highL2 = g * highB2 + highS4;
        highS4 = g * highB2 + highL2;
        high = highH2;
    }

private:
    void update() noexcept
    {
        g = (float) std::tan (juce::MathConstants<double>::pi * cutoffFrequency / sampleRate);
        R2 = (float) std::sqrt (2.0);
        h = (float) (1.0 / (1.0 + R2 * g + g * g));
    }
};

struct DeesserChannel
{
    LinkwitzRileyPair crossover;
    float envelope = 0.0f;
    float attackCoefficient = 0.0f;
    float releaseCoefficient = 0.0f;
    juce::SmoothedValue<float> frequencySmoothed, thresholdSmoothed;
};

struct DeesserModule
{
    float sampleRate = 44100.0f;
    int numChannels = 0; // at most 2
    fx::Setting<int> follow = fx::followStutter;
    fx::Setting<float> frequency = 5000.0f, frequencyRange = 5000.0f;
    fx::Setting<float> mix = 0.0f, mixRange = 0.0f;
    fx::Setting<float> threshold = -20.0f, thresholdRange = -20.0f;
    fx::Setting<float> input = 0.0f, inputRange = 0.0f;
    fx::Setting<float> output = 0.0f, outputRange = 0.0f;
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
