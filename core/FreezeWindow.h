#pragma once

// Index of the first sample of a block whose host position is at or after the freeze start,
// or -1 when the whole block lies before it. Computed in double precision.
inline int firstFrozenIndex (double blockStartInSamples, int numSamples, double freezeStartSample) noexcept
{
    for (int k = 0; k < numSamples; ++k)
        if ((double) k + blockStartInSamples >= freezeStartSample)
            return k;

    return -1;
}
