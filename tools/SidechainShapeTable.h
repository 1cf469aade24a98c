#pragma once

// The sidechain module's seven pumping curves as breakpoint tables, and the writer that turns one
// curve into the one-second WAV file the plug-in embeds. Plain C++ with no JUCE, so the generator
// tool and the tests build the same bytes.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace SidechainShapeTable
{
constexpr int numShapes = 7;
constexpr int sampleRate = 44100;
constexpr int numFrames = 44100;
constexpr int numChannels = 2;
constexpr int bytesPerSample = 2;
constexpr int junkBytes = 28;
constexpr int dataBytes = numFrames * numChannels * bytesPerSample;          // 176400
constexpr int fileBytes = 12 + (8 + junkBytes) + (8 + 16) + (8 + dataBytes); // 176480

// The phase of the last sample frame, where each curve has almost returned to its start so that
// a looped slice joins without a step.
constexpr double lastFramePhase = (double) (numFrames - 1) / (double) numFrames;

struct Breakpoint
{
    double phase;
    std::array<double, numShapes> gain;
};

// Gain of each shape at a fraction of its length; straight lines in between.
inline const std::vector<Breakpoint>& breakpoints()
{
    static const std::vector<Breakpoint> table {
        { 0.0,            { 0.392, 0.130, 0.137, 0.070, 0.066, 0.244, 0.062 } },
        { 0.001,          { 0.312, 0.108, 0.106, 0.040, 0.036, 0.145, 0.037 } },
        { 0.002,          { 0.232, 0.097, 0.094, 0.026, 0.023, 0.086, 0.025 } },
        { 0.003,          { 0.152, 0.091, 0.088, 0.019, 0.016, 0.062, 0.018 } },
        { 0.005,          { 0.040, 0.084, 0.081, 0.010, 0.010, 0.039, 0.009 } },
        { 0.0075,         { 0.008, 0.080, 0.076, 0.005, 0.008, 0.025, 0.004 } },
        { 0.01,           { 0.002, 0.077, 0.072, 0.002, 0.008, 0.017, 0.002 } },
        { 0.015,          { 0.000, 0.072, 0.065, 0.000, 0.010, 0.009, 0.000 } },
        { 0.02,           { 0.000, 0.067, 0.057, 0.000, 0.014, 0.005, 0.000 } },
        { 0.03,           { 0.000, 0.057, 0.043, 0.000, 0.022, 0.001, 0.000 } },
        { 0.05,           { 0.000, 0.039, 0.019, 0.006, 0.050, 0.000, 0.000 } },
        { 0.075,          { 0.000, 0.020, 0.038, 0.030, 0.130, 0.000, 0.000 } },
        { 0.1,            { 0.000, 0.032, 0.125, 0.080, 0.396, 0.002, 0.000 } },
        { 0.125,          { 0.004, 0.093, 0.228, 0.169, 0.755, 0.007, 0.000 } },
        { 0.15,           { 0.015, 0.185, 0.332, 0.312, 0.883, 0.017, 0.000 } },
        { 0.175,          { 0.037, 0.292, 0.434, 0.482, 0.940, 0.031, 0.003 } },
        { 0.2,            { 0.074, 0.402, 0.532, 0.637, 0.972, 0.052, 0.012 } },
        { 0.225,          { 0.130, 0.510, 0.623, 0.757, 0.990, 0.083, 0.033 } },
        { 0.25,           { 0.211, 0.613, 0.706, 0.842, 0.998, 0.131, 0.075 } },
        { 0.275,          { 0.318, 0.707, 0.781, 0.898, 1.000, 0.212, 0.160 } },
        { 0.3,            { 0.444, 0.790, 0.844, 0.936, 1.000, 0.360, 0.359 } },
        { 0.325,          { 0.577, 0.858, 0.894, 0.963, 1.000, 0.558, 0.666 } },
        { 0.35,           { 0.707, 0.910, 0.934, 0.981, 1.000, 0.708, 0.848 } },
        { 0.375,          { 0.817, 0.949, 0.963, 0.992, 1.000, 0.801, 0.928 } },
        { 0.4,            { 0.897, 0.975, 0.983, 0.998, 1.000, 0.859, 0.969 } },
        { 0.45,           { 0.980, 0.999, 0.999, 1.000, 1.000, 0.927, 0.999 } },
        { 0.5,            { 1.000, 1.000, 1.000, 1.000, 1.000, 0.964, 1.000 } },
        { 0.55,           { 1.000, 1.000, 1.000, 1.000, 1.000, 0.985, 1.000 } },
        { 0.6,            { 1.000, 1.000, 1.000, 1.000, 1.000, 0.996, 1.000 } },
        { 0.65,           { 1.000, 1.000, 1.000, 1.000, 1.000, 1.000, 1.000 } },
        { 0.99,           { 1.000, 1.000, 1.000, 1.000, 1.000, 1.000, 1.000 } },
        { 0.991,          { 1.000, 0.908, 1.000, 1.000, 1.000, 1.000, 1.000 } },
        { 0.992,          { 1.000, 0.817, 1.000, 1.000, 1.000, 1.000, 1.000 } },
        { 0.993,          { 0.955, 0.726, 1.000, 1.000, 1.000, 0.944, 0.926 } },
        { 0.994,          { 0.875, 0.635, 1.000, 1.000, 1.000, 0.844, 0.794 } },
        { 0.995,          { 0.793, 0.542, 0.998, 0.998, 0.998, 0.742, 0.659 } },
        { 0.996,          { 0.713, 0.451, 0.815, 0.797, 0.797, 0.643, 0.527 } },
        { 0.997,          { 0.633, 0.360, 0.633, 0.598, 0.598, 0.543, 0.395 } },
        { 0.998,          { 0.552, 0.269, 0.451, 0.399, 0.399, 0.443, 0.264 } },
        { 0.999,          { 0.472, 0.182, 0.269, 0.199, 0.199, 0.344, 0.133 } },
        { lastFramePhase, { 0.394, 0.131, 0.139, 0.071, 0.067, 0.246, 0.063 } },
    };
    return table;
}

// The curve of one shape at a phase, by straight lines between the breakpoints.
inline double gainAt (int shape, double phase)
{
    const auto& table = breakpoints();

    if (phase <= table.front().phase)
        return table.front().gain[(size_t) shape];

    for (size_t i = 1; i < table.size(); ++i)
    {
        const auto& left = table[i - 1];
        const auto& right = table[i];

        if (phase <= right.phase)
        {
            const double t = (phase - left.phase) / (right.phase - left.phase);
            return left.gain[(size_t) shape] + t * (right.gain[(size_t) shape] - left.gain[(size_t) shape]);
        }
    }

    return table.back().gain[(size_t) shape];
}

// 16-bit value whose decoded gain (value / 32768) is nearest the curve; full gain stays at 32767.
inline int16_t quantise (double gain)
{
    const long value = std::lround (gain * 32768.0);
    return (int16_t) std::clamp (value, 0L, 32767L);
}

// One shape as a RIFF WAVE file: 16-bit PCM, two identical channels, 44100 Hz, one second,
// chunks JUNK (filler), "fmt " and "data".
inline std::vector<uint8_t> makeWavFile (int shape)
{
    std::vector<uint8_t> bytes;
    bytes.reserve ((size_t) fileBytes);

    auto tag = [&bytes] (const char* fourCharacters) { bytes.insert (bytes.end(), fourCharacters, fourCharacters + 4); };
    auto u16 = [&bytes] (uint32_t v) { bytes.push_back ((uint8_t) (v & 0xff)); bytes.push_back ((uint8_t) ((v >> 8) & 0xff)); };
    auto u32 = [&u16] (uint32_t v) { u16 (v & 0xffff); u16 (v >> 16); };

    tag ("RIFF");
    u32 ((uint32_t) fileBytes - 8);
    tag ("WAVE");

    tag ("JUNK");
    u32 ((uint32_t) junkBytes);
    bytes.insert (bytes.end(), (size_t) junkBytes, (uint8_t) 0);

    tag ("fmt ");
    u32 (16);
    u16 (1); // PCM
    u16 ((uint32_t) numChannels);
    u32 ((uint32_t) sampleRate);
    u32 ((uint32_t) (sampleRate * numChannels * bytesPerSample));
    u16 ((uint32_t) (numChannels * bytesPerSample));
    u16 (16);

    tag ("data");
    u32 ((uint32_t) dataBytes);

    for (int frame = 0; frame < numFrames; ++frame)
    {
        const auto value = (uint16_t) quantise (gainAt (shape, (double) frame / (double) numFrames));

        for (int channel = 0; channel < numChannels; ++channel)
            u16 (value);
    }

    return bytes;
}

inline std::string fileName (int shape)
{
    return "SidechainShape" + std::to_string (shape) + ".wav";
}
} // namespace SidechainShapeTable
