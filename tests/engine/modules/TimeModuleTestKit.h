#pragma once

#include <juce_dsp/juce_dsp.h>

#include <utility>
#include <vector>

// Drivers for the time-based module tests. The cycle arguments are all 0, so every swept setting
// sits at its value (phase 0) unless a test passes its own.
namespace timeModuleTests
{
inline juce::dsp::ProcessSpec makeSpec (double sampleRate, juce::uint32 numChannels = 2)
{
    return { sampleRate, 512, numChannels };
}

inline std::vector<float> impulse (int length, int at, float amplitude)
{
    std::vector<float> signal ((size_t) length, 0.0f);
    signal[(size_t) at] = amplitude;
    return signal;
}

// Runs one channel, one call per sample.
template <typename Module>
std::vector<float> runMono (Module& module, const std::vector<float>& input, int channel = 0)
{
    std::vector<float> out (input.size());
    for (size_t i = 0; i < input.size(); ++i)
        out[i] = module.processSample (input[i], channel, 0, 0, 0, 0);
    return out;
}

// Runs two channels the way the engine does: channel 0, then channel 1, for every frame.
template <typename Module>
std::pair<std::vector<float>, std::vector<float>> runStereo (Module& module, const std::vector<float>& left, const std::vector<float>& right)
{
    std::vector<float> outLeft (left.size()), outRight (right.size());
    for (size_t i = 0; i < left.size(); ++i)
    {
        outLeft[i] = module.processSample (left[i], 0, 0, 0, 0, 0);
        outRight[i] = module.processSample (right[i], 1, 0, 0, 0, 0);
    }
    return { outLeft, outRight };
}

// Index of the first sample whose magnitude exceeds the threshold, or -1.
inline int firstAbove (const std::vector<float>& signal, float threshold, int from = 0)
{
    for (int i = from; i < (int) signal.size(); ++i)
        if (std::abs (signal[(size_t) i]) > threshold)
            return i;
    return -1;
}

// Sum of samples [start, end].
inline double windowSum (const std::vector<float>& signal, int start, int end)
{
    double sum = 0.0;
    for (int i = std::max (0, start); i <= end && i < (int) signal.size(); ++i)
        sum += signal[(size_t) i];
    return sum;
}

// Centre of mass of |signal| over [start, end].
inline double centroid (const std::vector<float>& signal, int start, int end)
{
    double weighted = 0.0, total = 0.0;
    for (int i = std::max (0, start); i <= end && i < (int) signal.size(); ++i)
    {
        weighted += i * std::abs ((double) signal[(size_t) i]);
        total += std::abs ((double) signal[(size_t) i]);
    }
    return total > 0.0 ? weighted / total : -1.0;
}
} // namespace timeModuleTests
