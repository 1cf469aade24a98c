#pragma once

#include <algorithm>
#include <cmath>

// Short sine/cosine fades at the edges of a slice, so repeated slices never click.
struct SegmentFade
{
    int fadeLengthSamples = 0;

    void prepare (double sampleRate, double milliseconds) noexcept
    {
        fadeLengthSamples = std::max (1, (int) (milliseconds / 1000.0 * sampleRate));
    }

    // Fade in over the first and out over the last fadeLengthSamples of a slice, then clamp.
    float applyToSlice (float x, int position, int length) const noexcept
    {
        const int f = fadeLengthSamples;

        if (position < f)
            x *= std::sin (ratio (position, f) * halfPi);
        else if (position > length - f)
            x *= std::cos (ratio (position - (length - f), f) * halfPi);

        return std::clamp (x, -1.0f, 1.0f);
    }

    // Fade out over the last fadeLengthSamples only; no clamp.
    float fadeOutTail (float x, int position, int length) const noexcept
    {
        const int f = fadeLengthSamples;

        if (position > length - f)
            x *= std::cos (ratio (position - (length - f), f) * halfPi);

        return x;
    }

private:
    static constexpr float halfPi = 1.5707964f;

    static float ratio (int numerator, int denominator) noexcept
    {
        return std::clamp ((float) numerator / (float) denominator, 0.0f, 1.0f);
    }
};
