#pragma once

#include "engine/modules/ModuleKit.h"

#include <array>

// Lowers the effective sample rate: above 1 % Degrade each captured sample is held for a number of
// samples that grows with Degrade, like a sample-rate reducer without filtering. Degrade, Mix,
// Input and Output sweep along the followed cycle; the gains have no silence floor.
struct LofiModule
{
    float sampleRate = 44100.0f;
    int numChannels = 2;
    fx::Setting<int> follow = fx::followStutter;

    fx::Setting<float> degrade = 0.0f, degradeRange = 0.0f;
    fx::Setting<float> mix = 0.0f, mixRange = 0.0f;
    fx::Setting<float> input = 0.0f, inputRange = 0.0f;
    fx::Setting<float> output = 0.0f, outputRange = 0.0f;

    // The hold state starts at zero with the record and is deliberately never cleared: it
    // survives prepares, restarts and mix changes.
    std::array<float, 2> held {};
    std::array<int, 2> countdown {};

    void prepare (const juce::dsp::ProcessSpec& spec) noexcept;
    void reset() noexcept {}

    float processSample (float x, int channel, int cyclePosition, int stutterLength,
                         int refreshPosition, int refreshLength) noexcept;

    // Samples left to hold after each capture at a Degrade in percent (0 below 1 %): a new sample
    // is captured every holdCount + 1 samples, every 3rd at 50 %, every 21st at 95 % and above.
    static int holdCount (float degradePercent) noexcept;

private:
    // Gains kept while Input and Output hold still.
    fx::LastResult inputGainCache, outputGainCache;
    float followValue (float base, float range, int cyclePosition, int stutterLength,
                       int refreshPosition, int refreshLength) const noexcept
    {
        return fx::followValue (follow, base, range, cyclePosition, stutterLength, refreshPosition, refreshLength);
    }

    // The kept fraction of samples, 0.05 to 1. Computed in double: in single precision 0.05 lies
    // just above 1/20, so the hold at 95 % would come out one sample short.
    static double keptFraction (float degradePercent) noexcept
    {
        return std::clamp ((100.0 - (double) degradePercent) / 100.0, 0.05, 1.0);
    }

    static constexpr double holdThreshold = 0.99;
};
