#pragma once

// Drives one effect module record sample by sample, the way the engine's chain does, for the
// tests of the filter and tone modules.

#include "support/SignalMeasure.h"

#include <juce_dsp/juce_dsp.h>

#include <cmath>
#include <vector>

namespace ToneModuleTesting
{
inline juce::dsp::ProcessSpec spec (double sampleRate, int channels = 2)
{
    return { sampleRate, 512, (juce::uint32) channels };
}

// Sets the gains, turns the mix fully wet and prepares the module: the set-up the shaper tests
// share once their own settings are in.
template <typename Module>
void prepareFullyWet (Module& module, float inputDb, float outputDb, double sampleRate)
{
    module.input = module.inputRange = inputDb;
    module.output = module.outputRange = outputDb;
    module.mix = module.mixRange = 100.0f;
    module.prepare (spec (sampleRate));
}

// Runs the samples through one channel. With a cycle length the position runs through the
// stutter and the refresh cycle together, so either follow mode sweeps the same way.
template <typename Module>
std::vector<float> run (Module& module, const std::vector<float>& in, int channel = 0, int cycleLength = 0)
{
    std::vector<float> out (in.size());

    for (size_t i = 0; i < in.size(); ++i)
    {
        const auto position = cycleLength > 0 ? (int) i % cycleLength : 0;
        out[i] = module.processSample (in[i], channel, position, cycleLength, position, cycleLength);
    }

    return out;
}

// Runs the samples through one channel with the cycle held at one position.
template <typename Module>
std::vector<float> runHeld (Module& module, const std::vector<float>& in, int position, int cycleLength, int channel = 0)
{
    std::vector<float> out (in.size());

    for (size_t i = 0; i < in.size(); ++i)
        out[i] = module.processSample (in[i], channel, position, cycleLength, position, cycleLength);

    return out;
}

// Level in dB of one frequency over the second half of a signal (after filters have settled).
inline double settledLevelDb (const std::vector<float>& samples, double frequency, double sampleRate)
{
    const auto half = (int) samples.size() / 2;
    return SignalMeasure::toDecibels (SignalMeasure::levelAt (samples, half, half, frequency, sampleRate));
}

inline bool allFinite (const std::vector<float>& samples)
{
    for (auto s : samples)
        if (! std::isfinite (s))
            return false;

    return true;
}

// Harmonics 2..9 relative to the fundamental, as an amplitude ratio, over the second half.
inline double harmonicRatio (const std::vector<float>& samples, double fundamental, double sampleRate)
{
    const auto half = (int) samples.size() / 2;
    double harmonics = 0.0;

    for (int h = 2; h <= 9; ++h)
    {
        const auto level = SignalMeasure::levelAt (samples, half, half, fundamental * h, sampleRate);
        harmonics += level * level;
    }

    return std::sqrt (harmonics) / SignalMeasure::levelAt (samples, half, half, fundamental, sampleRate);
}
} // namespace ToneModuleTesting
