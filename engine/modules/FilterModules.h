#pragma once

// Twin resonant filters with a selectable slope: the low-pass and the high-pass modules.

#include "engine/modules/ModuleKit.h"

#include <array>
#include <type_traits>

namespace fx
{
// One stage's coefficients in one precision: b0, b1, (b2), a1, (a2), divided by a0 the way
// juce::dsp::IIR::Coefficients stores them, and the order (1 or 2).
template <typename T>
struct StageDesign
{
    std::array<T, 5> values { T (1), T (0), T (0), T (0), T (0) };
    int order = 2;
};

// The design of b0, b1, a0, a1 (first order) or b0, b1, b2, a0, a1, a2 (second order) as
// juce::dsp::IIR::ArrayCoefficients<T> makes them.
template <typename T, size_t N>
StageDesign<T> stageDesign (const std::array<T, N>& values) noexcept
{
    static_assert (N == 4 || N == 6);
    const auto a0 = values[N / 2];
    const auto a0Inverse = a0 != T (0) ? T (1) / a0 : T (0);

    if constexpr (N == 4)
        return { { values[0] * a0Inverse, values[1] * a0Inverse, values[3] * a0Inverse, T (0), T (0) }, 1 };
    else
        return { { values[0] * a0Inverse, values[1] * a0Inverse, values[2] * a0Inverse,
                   values[4] * a0Inverse, values[5] * a0Inverse }, 2 };
}

// One IIR stage of the slope chain, first or second order, in the same transposed direct form
// as juce::dsp::IIR::Filter. juce's filter reallocates its state whenever the order of its
// coefficients changes, which a slope change does on the audio thread; this stage keeps room
// for the larger order and, like juce's, clears its state when the order changes.
// A cutoff too low for single precision (needsDoublePrecision) runs the stage in double
// precision, coefficients and state; a sweep across that line carries the state over.
struct SlopeFilterStage
{
    std::array<float, 5> coefficients { 1.0f, 0.0f, 0.0f, 0.0f, 0.0f };
    int order = 2;
    int stateOrder = 2;
    std::array<float, 2> state {};

    bool precise = false;
    std::array<double, 5> preciseCoefficients { 1.0, 0.0, 0.0, 0.0, 0.0 };
    std::array<double, 2> preciseState {};

    // Takes a design, keeping the state, carried into the design's precision if it differs.
    template <typename T>
    void take (const StageDesign<T>& design) noexcept
    {
        constexpr bool inDouble = std::is_same_v<T, double>;

        if (inDouble != precise)
            carryStateTo (inDouble);

        if constexpr (inDouble)
            preciseCoefficients = design.values;
        else
            coefficients = design.values;

        order = design.order;
    }

    template <typename T, size_t N>
    void setCoefficients (const std::array<T, N>& values) noexcept { take (stageDesign (values)); }

    void reset() noexcept;

    float processSample (float x) noexcept
    {
        if (stateOrder != order)
            reset();

        if (precise)
            return (float) runStage (preciseCoefficients, preciseState, (double) x);

        return runStage (coefficients, state, x);
    }

private:
    // One sample of the transposed direct form II of this stage's order, in T, advancing the
    // state s (one of this stage's own).
    template <typename T>
    T runStage (const std::array<T, 5>& c, std::array<T, 2>& s, T x) noexcept
    {
        if (order == 1)
        {
            const auto y = (c[0] * x) + s[0];
            s[0] = (c[1] * x) - (c[2] * y);
            return y;
        }

        const auto y = (c[0] * x) + s[0];
        s[0] = (c[1] * x) - (c[3] * y) + s[1];
        s[1] = (c[2] * x) - (c[4] * y);
        return y;
    }

    void carryStateTo (bool inDouble) noexcept;
};

using SlopeFilterChain = std::array<SlopeFilterStage, 4>;

// Tames the resonant peak before the blend. The cubic 1.5|y| - 0.5|y|^3 is 1 at |y| = 1 but
// turns down beyond it and flips sign above sqrt(3), so a loud resonance would come out as
// polarity-inverted full-scale squares; holding |y| at 1 first keeps the curve monotonic.
float resonanceSoftClip (float y) noexcept;
} // namespace fx

struct LopassModule
{
    float sampleRate = 44100.0f;
    fx::Setting<float> frequency = 8000.0f, frequencyRange = 8000.0f;
    fx::Setting<float> mix = 0.0f, mixRange = 0.0f;
    fx::Setting<float> q = 0.707f, qRange = 0.707f;
    fx::Setting<float> slope = 2.0f;
    fx::Setting<float> input = 0.0f, inputRange = 0.0f;
    fx::Setting<float> output = 0.0f, outputRange = 0.0f;
    fx::Setting<int> follow = fx::followStutter;

    std::array<fx::SlopeFilterChain, 2> chains {};
    juce::SmoothedValue<float> frequencySmoothed, qSmoothed;
    float lastFrequency = 0.0f, lastQ = 0.0f;
    int lastSlope = -1; // slope index of the coefficients now in the chains
    fx::CachedDecibelGain inputGain, outputGain; // kept while Input and Output hold still

    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset() noexcept;
    float processSample (float x, int channel, int cyclePosition, int stutterLength, int refreshPosition, int refreshLength) noexcept;
    void updateCoefficients (float cutoff, float resonance, int slopeIndex) noexcept;
};

struct HipassModule
{
    float sampleRate = 44100.0f;
    fx::Setting<float> frequency = 80.0f, frequencyRange = 80.0f;
    fx::Setting<float> mix = 0.0f, mixRange = 0.0f;
    fx::Setting<float> q = 0.707f, qRange = 0.707f;
    fx::Setting<float> slope = 2.0f;
    fx::Setting<float> input = 0.0f, inputRange = 0.0f; // the Range twins of Input and Output have no effect here
    fx::Setting<float> output = 0.0f, outputRange = 0.0f;
    fx::Setting<int> follow = fx::followStutter;

    std::array<fx::SlopeFilterChain, 2> chains {};
    juce::SmoothedValue<float> frequencySmoothed, qSmoothed;
    float lastFrequency = 0.0f, lastQ = 0.0f;
    int lastSlope = -1;
    fx::CachedDecibelGain inputGain, outputGain; // kept while Input and Output hold still

    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset() noexcept;
    float processSample (float x, int channel, int cyclePosition, int stutterLength, int refreshPosition, int refreshLength) noexcept;
    void updateCoefficients (float cutoff, float resonance, int slopeIndex) noexcept;
};
