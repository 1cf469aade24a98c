#pragma once

// What every effect module shares: settings shared between threads, the cycle sweep, decibel
// rules, clamps, the noise source and allocation-free coefficient installation.

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>

namespace fx
{
constexpr int followStutter = 0;
constexpr int followRefresh = 1;
constexpr int followInactive = 2;

// Position within the followed cycle as a fraction 0..1 (single-precision division).
inline float followPhase (int follow, int cyclePosition, int stutterLength, int refreshPosition, int refreshLength) noexcept
{
    float phase = 0.0f;

    if (follow == followStutter)
        phase = stutterLength > 0 ? (float) cyclePosition / (float) stutterLength : 0.0f;
    else if (follow == followRefresh)
        phase = refreshLength > 0 ? (float) refreshPosition / (float) refreshLength : 0.0f;

    return std::clamp (phase, 0.0f, 1.0f);
}

// Moves a setting from its value towards its Range twin by the given phase; a twin within
// the tolerance of the value holds the setting still.
inline float sweep (float base, float range, float phase, float tolerance = 0.001f) noexcept
{
    if (std::abs (range - base) < tolerance)
        return base;

    return base + (range - base) * phase;
}

inline float followValue (int follow, float base, float range,
                          int cyclePosition, int stutterLength, int refreshPosition, int refreshLength) noexcept
{
    return sweep (base, range, followPhase (follow, cyclePosition, stutterLength, refreshPosition, refreshLength));
}

// Departures of single modules from the common sweep -------------------------------------------

// The sidechain follows the stutter cycle for follow 0 and the refresh cycle for any other index.
inline float sidechainFollowPhase (int follow, int cyclePosition, int stutterLength, int refreshPosition, int refreshLength) noexcept
{
    return followPhase (follow == followStutter ? followStutter : followRefresh,
                        cyclePosition, stutterLength, refreshPosition, refreshLength);
}

// The exciter treats a Range twin as equal to its value only within 0.000001.
constexpr float exciterSweepTolerance = 0.000001f;

// The fade bends the phase by its curve: 1 quadratic, 2 S-shaped, anything else linear.
inline float curvedPhase (int curve, float phase) noexcept
{
    if (curve == 1)
        return phase * phase;

    if (curve == 2)
        return (std::sin ((phase - 0.5f) * juce::MathConstants<float>::pi) + 1.0f) * 0.5f;

    return phase;
}
// ----------------------------------------------------------------------------------------------

// juce::Decibels::decibelsToGain with its default -100 dB floor, in single precision.
inline float decibelsToGain (float decibels) noexcept
{
    return decibels > -100.0f ? std::pow (10.0f, decibels * 0.05f) : 0.0f;
}

// 10^(dB / 20) with no floor.
inline float decibelsToGainNoFloor (float decibels) noexcept
{
    return std::pow (10.0f, decibels / 20.0f);
}

// 10^(dB × 0.05) with no floor. 0.05 is not exact in binary, so this differs from
// decibelsToGainNoFloor in the last bit for some decibels; each module keeps its own rule.
inline float decibelsToGainByProduct (float decibels) noexcept
{
    return std::pow (10.0f, decibels * 0.05f);
}

// A value that one thread stores while another reads it: a module setting, written by whichever
// thread sets a parameter while the audio thread reads it, or a level both the setters and the
// module store. Every access is one whole relaxed atomic load or store (on x86-64 a plain move):
// a reader sees the old or the new value, never a torn one, and the compiler neither splits nor
// repeats an access; nothing else is ordered by it. Reads convert implicitly, so module code uses
// a setting like the float or int it holds; where two uses must agree, read it once.
template <typename T>
class Setting
{
public:
    static_assert (std::atomic<T>::is_always_lock_free);

    constexpr Setting (T initial = T {}) noexcept : value (initial) {}
    Setting (const Setting& other) noexcept : value (other.load()) {}

    Setting& operator= (const Setting& other) noexcept { store (other.load()); return *this; }
    Setting& operator= (T newValue) noexcept { store (newValue); return *this; }

    operator T() const noexcept { return load(); }

    T load() const noexcept { return value.load (std::memory_order_relaxed); }
    void store (T newValue) noexcept { value.store (newValue, std::memory_order_relaxed); }

private:
    std::atomic<T> value;
};

inline float clampUnit (float x) noexcept { return std::clamp (x, -1.0f, 1.0f); }

// A stepped selector stored as a float, truncated toward zero and kept within [lowest, highest].
// Clamping before the conversion keeps NaN and huge values away from the float-to-int cast.
inline int stepIndex (float value, int lowest, int highest) noexcept
{
    if (! (value > (float) lowest))
        return lowest;

    if (value >= (float) highest)
        return highest;

    return (int) value;
}

// Remembers the result of an expression of one float, so a per-sample caller pays for it (a
// division, say) only when the argument changes; the result is the same as computing it every
// time. Audio thread only.
struct LastResult
{
    template <typename Compute>
    float operator() (float argument, Compute&& compute) noexcept
    {
        if (argument != lastArgument)
        {
            lastArgument = argument;
            result = compute (argument);
        }

        return result;
    }

    void invalidate() noexcept { lastArgument = std::numeric_limits<float>::quiet_NaN(); }

private:
    float lastArgument = std::numeric_limits<float>::quiet_NaN();
    float result = 0.0f;
};

// tanh of a float, evaluated in double precision and rounded once: the correctly rounded result
// (std::tanh(float) here is one ulp off for about 5 % of arguments) at a third of its cost, which
// matters for the saturators that run once per sample and channel.
inline float roundedTanh (float x) noexcept
{
    const double d = x;

    if (std::abs (d) < 1.0e-4)
        return (float) (d - d * d * d / 3.0);   // e^2x - 1 would cancel; the series is exact here

    if (d > 20.0)
        return 1.0f;                            // e^2x would overflow; tanh is 1 in float long before

    const double e = std::exp (2.0 * d);
    return (float) ((e - 1.0) / (e + 1.0));
}

// decibelsToGain for a setting that mostly holds still: pow runs only when the decibels change,
// so a module pays for it per sample only while its Input or Output sweeps. Audio thread only.
struct CachedDecibelGain
{
    float operator() (float decibels) noexcept
    {
        if (decibels != lastDecibels)
        {
            lastDecibels = decibels;
            gain = decibelsToGain (decibels);
        }

        return gain;
    }

    // Forgets the cached pair (NaN never compares equal, so the next call recomputes).
    void invalidate() noexcept { lastDecibels = std::numeric_limits<float>::quiet_NaN(); }

private:
    float lastDecibels = std::numeric_limits<float>::quiet_NaN();
    float gain = 0.0f;
};

// Engine-wide noise source returning 0..32767, standing in for the C library's rand(): that one
// takes a lock here and spans 0..2147483647, while the modules scale noise by 32767. One
// relaxed atomic state, so concurrent callers never block; a lost update only changes the noise.
struct Noise
{
    static constexpr int maximum = 32767;

    static int next() noexcept
    {
        auto s = state().load (std::memory_order_relaxed);
        s = s * 214013u + 2531011u;
        state().store (s, std::memory_order_relaxed);
        return (int) ((s >> 16) & 0x7fffu);
    }

    static void seed (uint32_t value) noexcept { state().store (value, std::memory_order_relaxed); }

private:
    static std::atomic<uint32_t>& state() noexcept
    {
        static std::atomic<uint32_t> s { 1u };
        return s;
    }
};

// Installs new coefficients into existing storage. Coefficients::makeX allocates on every call;
// ArrayCoefficients::makeX returns a std::array that is copied into the existing object.
// Size the coefficient object for the largest order it will hold in prepare.
template <size_t N>
inline void installCoefficients (juce::dsp::IIR::Coefficients<float>& target, const std::array<float, N>& values) noexcept
{
    target = values;
}

// A biquad doing exactly what juce::dsp::IIR::Filter<float> does with biquad coefficients
// (the same a0 division, the same transposed direct form II in the same order of operations, so
// the same bits), but inline and without the reference-counted coefficient object: that filter's
// out-of-line per-sample call was a large share of the tone modules' cost. Plain data, so it
// never allocates.
template <typename T>
struct BasicBiquad
{
    std::array<T, 5> coefficients { T (1), T (0), T (0), T (0), T (0) }; // b0, b1, b2, a1, a2 over a0
    T state0 = T (0), state1 = T (0);

    // Takes b0, b1, b2, a0, a1, a2 as juce::dsp::IIR::ArrayCoefficients<T> makes them.
    void setCoefficients (const std::array<T, 6>& values) noexcept
    {
        const auto a0 = values[3];
        const auto a0Inverse = a0 != T (0) ? T (1) / a0 : T (0);
        coefficients = { values[0] * a0Inverse, values[1] * a0Inverse, values[2] * a0Inverse,
                         values[4] * a0Inverse, values[5] * a0Inverse };
    }

    void reset() noexcept { state0 = state1 = T (0); }

    T processSample (T x) noexcept
    {
        const auto& c = coefficients;
        const auto y = (c[0] * x) + state0;
        state0 = (c[1] * x) - (c[3] * y) + state1;
        state1 = (c[2] * x) - (c[4] * y);
        return y;
    }
};

using Biquad = BasicBiquad<float>;

// A biquad's poles lie about 2 pi f / fs from z = 1 for a corner f far below the sample rate fs.
// Single-precision coefficients are rounded by up to 6e-8, and near z = 1 that moves the poles
// by about the square root of the rounding (some 2.4e-4), a large share of that distance for a
// low corner: below fs / 10000 the poles land on the unit circle or outside it (a 10 Hz
// high-pass is on it at 192 kHz and outside it at 352.8 kHz), and up to fs / 2500 the response
// near the corner can be off by decibels at high Q. Such filters run in double precision. Up to
// 192 kHz, single precision is kept down to fs / 10000, where its poles stay inside the circle
// for any Q from 0.1 to 18, so what the modules always did at those rates stays as it was;
// above 192 kHz it is kept down to fs / 2500, where at Q 18 it was measured within about 0.5 dB
// of exact for a low-pass and 0.9 dB for a high-pass.
inline bool needsDoublePrecision (double corner, double sampleRate) noexcept
{
    const auto lowestSinglePrecisionCorner = sampleRate > 192000.0 ? 4.0e-4 : 1.0e-4; // of the rate
    return corner < lowestSinglePrecisionCorner * sampleRate;
}

// Coefficients and state in double precision, for a corner that needsDoublePrecision.
using PreciseBiquad = BasicBiquad<double>;

// A biquad in the precision its corner needs: a Biquad (the same bits) wherever single
// precision holds it, a PreciseBiquad below that. A new corner across that line carries the
// state over.
struct LowCornerBiquad
{
    Biquad single;
    PreciseBiquad precise;
    bool inDouble = false;

    // A high-pass at the given corner and Q, as juce::dsp::IIR::ArrayCoefficients makes it in
    // the precision the corner needs.
    void setHighPass (float corner, double sampleRate, double q) noexcept
    {
        const auto toDouble = needsDoublePrecision (corner, sampleRate);

        if (toDouble)
            precise.setCoefficients (juce::dsp::IIR::ArrayCoefficients<double>::makeHighPass (sampleRate, (double) corner, q));
        else
            single.setCoefficients (juce::dsp::IIR::ArrayCoefficients<float>::makeHighPass (sampleRate, corner, (float) q));

        carryStateTo (toDouble);
    }

    // Takes another filter's design, keeping this one's state.
    void takeDesign (const LowCornerBiquad& other) noexcept
    {
        if (other.inDouble)
            precise.coefficients = other.precise.coefficients;
        else
            single.coefficients = other.single.coefficients;

        carryStateTo (other.inDouble);
    }

    void reset() noexcept
    {
        single.reset();
        precise.reset();
    }

    float processSample (float x) noexcept
    {
        return inDouble ? (float) precise.processSample (x) : single.processSample (x);
    }

private:
    void carryStateTo (bool toDouble) noexcept
    {
        if (toDouble == inDouble)
            return;

        if (toDouble)
        {
            precise.state0 = single.state0;
            precise.state1 = single.state1;
        }
        else
        {
            single.state0 = (float) precise.state0;
            single.state1 = (float) precise.state1;
        }

        inDouble = toDouble;
    }
};

// A coefficient object with room for a biquad, made once in prepare.
inline juce::dsp::IIR::Coefficients<float>::Ptr makeBiquadStorage()
{
    return new juce::dsp::IIR::Coefficients<float> (1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f);
}
} // namespace fx
