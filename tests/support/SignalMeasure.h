#pragma once

#include <juce_core/juce_core.h>

#include <cmath>
#include <vector>

// Small measurements for tests that judge sound rather than compare whole buffers.
namespace SignalMeasure
{
// RMS of samples [start, start + length).
inline double rms (const float* samples, int start, int length)
{
    double sum = 0.0;
    for (int i = start; i < start + length; ++i)
        sum += (double) samples[i] * samples[i];
    return length > 0 ? std::sqrt (sum / length) : 0.0;
}

inline double rms (const std::vector<float>& samples, int start, int length)
{
    return rms (samples.data(), start, length);
}

// Amplitude of the component at one frequency (Goertzel), scaled so a full-scale sine reads 1.
inline double levelAt (const float* samples, int start, int length, double frequency, double sampleRate)
{
    const double w = 2.0 * M_PI * frequency / sampleRate;
    const double coeff = 2.0 * std::cos (w);
    double s1 = 0.0, s2 = 0.0;

    for (int i = start; i < start + length; ++i)
    {
        const double s0 = samples[i] + coeff * s1 - s2;
        s2 = s1;
        s1 = s0;
    }

    const double power = s1 * s1 + s2 * s2 - coeff * s1 * s2;
    return 2.0 * std::sqrt (std::max (0.0, power)) / length;
}

inline double levelAt (const std::vector<float>& samples, int start, int length, double frequency, double sampleRate)
{
    return levelAt (samples.data(), start, length, frequency, sampleRate);
}

inline double toDecibels (double gain) { return gain > 0.0 ? 20.0 * std::log10 (gain) : -200.0; }

inline std::vector<float> sine (double frequency, double sampleRate, int length, float amplitude = 1.0f)
{
    std::vector<float> s ((size_t) length);
    for (int i = 0; i < length; ++i)
        s[(size_t) i] = amplitude * (float) std::sin (2.0 * M_PI * frequency * i / sampleRate);
    return s;
}

// Reproducible white noise in [-amplitude, amplitude].
inline std::vector<float> noise (int length, float amplitude, int seed)
{
    juce::Random random (seed);
    std::vector<float> s ((size_t) length);
    for (auto& v : s)
        v = amplitude * (random.nextFloat() * 2.0f - 1.0f);
    return s;
}
} // namespace SignalMeasure
