#pragma once

#include <algorithm>
#include <array>
#include <cmath>

// Lengths of the stutter slice and the refresh period. Everything here is pure so that the
// rule can be tested apart from the engine; the arithmetic is single precision on purpose,
// because lengths are truncated to whole samples and double precision would move some of
// them by one sample.
namespace CycleTiming
{
constexpr int numNoteDivisions = 23;

// Length in quarter-note beats of each note division index: 1/128 to 1/2 as triplet,
// straight and dotted, then one and two bars of four beats whatever the time signature.
inline constexpr std::array<float, numNoteDivisions> noteDivisionBeats {
    1.0f / 48.0f, 1.0f / 32.0f, 3.0f / 64.0f, // 1/128 T, 1/128, 1/128 D
    1.0f / 24.0f, 1.0f / 16.0f, 3.0f / 32.0f, // 1/64
    1.0f / 12.0f, 1.0f / 8.0f,  3.0f / 16.0f, // 1/32
    1.0f / 6.0f,  1.0f / 4.0f,  3.0f / 8.0f,  // 1/16
    1.0f / 3.0f,  1.0f / 2.0f,  3.0f / 4.0f,  // 1/8
    2.0f / 3.0f,  1.0f,         3.0f / 2.0f,  // 1/4
    4.0f / 3.0f,  2.0f,         3.0f,         // 1/2
    4.0f,         8.0f                        // 1 BAR, 2 BARS
};

// A length the engine can hold as an int whatever the tempo and sample rate give.
constexpr float maximumLengthSamples = 1073741824.0f; // 2^30

// The division parameter truncated toward zero and clamped to a valid index.
inline int divisionIndex (float divisionValue) noexcept
{
    if (! (divisionValue > 0.0f)) // also catches NaN
        return 0;

    return (int) std::min (std::trunc (divisionValue), (float) (numNoteDivisions - 1));
}

// Sync above 0.5 measures the cycle in note divisions of the tempo (below 1 BPM counts as 1),
// otherwise in milliseconds; the result is truncated to whole samples and is at least one.
inline int lengthInSamples (float sync, float divisionValue, float milliseconds, float bpm, float sampleRate) noexcept
{
    const float seconds = sync > 0.5f
                            ? (60.0f / std::max (bpm, 1.0f)) * noteDivisionBeats[(size_t) divisionIndex (divisionValue)]
                            : milliseconds / 1000.0f;

    const float samples = seconds * sampleRate;

    if (! (samples >= 1.0f)) // below one sample, or NaN
        return 1;

    return (int) std::min (samples, maximumLengthSamples);
}

// Samples per channel of the capture buffer after a prepare: twelve seconds.
inline int captureCapacity (float sampleRate) noexcept
{
    const double samples = (double) sampleRate * 12.0;

    if (! (samples >= 1.0))
        return 0;

    return (int) std::min (samples, (double) maximumLengthSamples);
}
} // namespace CycleTiming
