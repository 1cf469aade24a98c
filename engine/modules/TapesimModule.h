#pragma once

#include "engine/modules/ModuleKit.h"

#include <array>
#include <vector>

// Tape: a 35 Hz high-pass and 15 kHz low-pass band limit, soft saturation, pitch wobble from a
// short modulated delay (0.5 Hz wow, 15 Hz flutter) and a little modulated noise. Wow, Flutter,
// Mix, Input and Output sweep along the followed cycle.
struct TapesimModule
{

    float sampleRate = 44100.0f;
    fx::Setting<int> follow = fx::followStutter;

    fx::Setting<float> wow = 25.0f, wowRange = 25.0f;
    fx::Setting<float> mix = 0.0f, mixRange = 0.0f;
    fx::Setting<float> flutter = 25.0f, flutterRange = 25.0f;
    fx::Setting<float> input = 0.0f, inputRange = 0.0f;
    fx::Setting<float> output = 0.0f, outputRange = 0.0f;

    // A one-channel linearly interpolating delay doing exactly what
    // juce::dsp::DelayLine<float, Linear> does with one push and one pop per sample (same
    // clamping, indices and arithmetic, so the same bits), inline and without its per-sample
    // modulo operations.
    struct WobbleLine
    {
        std::vector<float> buffer = std::vector<float> (4, 0.0f); // resized in prepare
        int totalSize = 4;
        int writePosition = 0, readPosition = 0;
        int delayWhole = 0;
        float delayFraction = 0.0f;

        void prepare (int maximumDelayInSamples)
        {
            totalSize = std::max (4, maximumDelayInSamples + 1);
            buffer.assign ((size_t) totalSize, 0.0f);
            reset();
        }

        void reset() noexcept
        {
            writePosition = readPosition = 0;
            std::fill (buffer.begin(), buffer.end(), 0.0f);
        }

        void pushSample (float sample) noexcept
        {
            buffer[(size_t) writePosition] = sample;
            writePosition = writePosition == 0 ? totalSize - 1 : writePosition - 1;
        }

        // A negative (or NaN) delay keeps the previous one, as juce's does.
        float popSample (float delayInSamples) noexcept
        {
            if (delayInSamples >= 0.0f)
            {
                const auto upperLimit = (float) (totalSize - 1);
                const auto delay = juce::jlimit (0.0f, upperLimit, delayInSamples);
                delayWhole = static_cast<int> (std::floor (delay));
                delayFraction = delay - (float) delayWhole;
            }

            auto index1 = readPosition + delayWhole;
            auto index2 = index1 + 1;

            if (index2 >= totalSize)
            {
                index1 %= totalSize;
                index2 %= totalSize;
            }

            const auto value1 = buffer[(size_t) index1];
            const auto value2 = buffer[(size_t) index2];
            readPosition = readPosition == 0 ? totalSize - 1 : readPosition - 1;
            return value1 + delayFraction * (value2 - value1);
        }
    };

    // One wobble delay per channel.
    std::array<WobbleLine, 2> delayLine;
    std::array<fx::Biquad, 2> lowPass;
    std::array<fx::LowCornerBiquad, 2> highPass;
    float wowPhase = 0.0f, flutterPhase = 0.0f; // LFO phases in cycles, 0 to 1
    std::array<float, 2> noisePhase {};

    void prepare (const juce::dsp::ProcessSpec& spec);
    void updateCoefficients() noexcept;
    void reset() noexcept;

    float processSample (float x, int channel, int cyclePosition, int stutterLength,
                         int refreshPosition, int refreshLength) noexcept;

private:
    // Per-sample results kept while their arguments hold still.
    fx::CachedDecibelGain inputGain, outputGainCache;
    fx::LastResult wowSine, flutterShape;
    float wowIncrement = 0.5f / 44100.0f, flutterIncrement = 15.0f / 44100.0f; // LFO phase steps, set in prepare

    float followValue (float base, float range, int cyclePosition, int stutterLength,
                       int refreshPosition, int refreshLength) const noexcept
    {
        return fx::followValue (follow, base, range, cyclePosition, stutterLength, refreshPosition, refreshLength);
    }
};
