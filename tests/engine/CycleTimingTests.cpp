/*
 * Pins down the tempo arithmetic that sizes the stutter and refresh cycles. It covers the 23-entry
 * table of note divisions in beats, the rule that turns sync, division index, free time, tempo and
 * sample rate into a whole number of samples, and the twelve-second capture capacity. The length
 * rule is probed at each of its clamps and truncations, including degenerate tempos and sample
 * rates.
 */
#include "engine/CycleTiming.h"

#include <gtest/gtest.h>
#include <limits>

TEST (CycleTiming, NoteDivisionBeats)
{
    const auto& beats = CycleTiming::noteDivisionBeats;

    // Index 0 is the 1/128 triplet: 1/32 beat times 2/3 gives 1/48.
    EXPECT_EQ (beats[0], 1.0f / 48.0f);
    EXPECT_EQ (beats[1], 1.0f / 32.0f);
    EXPECT_EQ (beats[14], 0.75f); // default stutter division, "1/8 D"
    EXPECT_EQ (beats[16], 1.0f);  // default refresh division, "1/4"
    EXPECT_EQ (beats[21], 4.0f);
    EXPECT_EQ (beats[22], 8.0f);

    // Triplet, straight, dotted for each note value, each straight value twice the one before.
    for (int note = 0; note < 7; ++note)
    {
        // Entries come in threes per note value, so 3 * note + 1 is the straight one. The triplet
        // is two thirds of it and the dotted one and a half times it.
        const float straight = beats[(size_t) (3 * note + 1)];
        EXPECT_FLOAT_EQ (beats[(size_t) (3 * note)], straight * 2.0f / 3.0f) << note;
        EXPECT_FLOAT_EQ (beats[(size_t) (3 * note + 2)], straight * 1.5f) << note;

        if (note > 0)
            EXPECT_EQ (straight, 2.0f * beats[(size_t) (3 * note - 2)]) << note;
    }
}

TEST (CycleTiming, LengthRule)
{
    struct Case { float sync, division, milliseconds, bpm, sampleRate; int expected; const char* what; };

    // Worked case: 1/16 at 120 bpm is 0.25 beat of 0.5 s, so 0.125 s × 44100 = 5512.5, truncated
    // to 5512. Sync needs more than 0.5. The index is truncated and clamped to 0..22, a tempo
    // below 1 counts as 1, and every result is at least one sample. Lengths beyond the capture
    // time are not cut, while the absurd case stops at 2 to the 30th.
    const Case cases[] {
        { 1.0f, 10.0f, 375.0f, 120.0f, 44100.0f, 5512, "1/16 at 120: 5512.5 truncated" },
        { 1.0f, 14.0f, 375.0f, 120.0f, 48000.0f, 18000, "default 1/8 D at 120" },
        { 1.0f, 16.0f, 500.0f, 120.0f, 48000.0f, 24000, "default 1/4 at 120" },
        { 0.0f, 10.0f, 375.0f, 120.0f, 44100.0f, 16537, "free 375 ms" },
        { 0.0f, 10.0f, 5.0f, 120.0f, 44100.0f, 220, "free minimum 5 ms" },
        { 0.0f, 10.0f, 10000.0f, 120.0f, 48000.0f, 480000, "free maximum 10 s" },
        { 0.5f, 10.0f, 375.0f, 120.0f, 44100.0f, 16537, "sync exactly 0.5 is free" },
        { 0.51f, 10.0f, 375.0f, 120.0f, 44100.0f, 5512, "sync just above 0.5 is synchronised" },
        { 1.0f, 22.9f, 0.0f, 120.0f, 44100.0f, 176400, "22.9 uses index 22 (8 beats)" },
        { 1.0f, 99.0f, 0.0f, 120.0f, 44100.0f, 176400, "index above 22 clamped" },
        { 1.0f, -3.0f, 0.0f, 120.0f, 44100.0f, 459, "negative index uses 0 (1/48 beat)" },
        { 1.0f, 0.99f, 0.0f, 120.0f, 44100.0f, 459, "index truncated toward zero" },
        { 1.0f, 22.0f, 0.0f, 30.0f, 44100.0f, 705600, "2 BARS at 30 exceeds 12 s" },
        { 1.0f, 16.0f, 0.0f, 0.5f, 44100.0f, 2646000, "tempo below 1 counts as 1" },
        { 1.0f, 16.0f, 0.0f, 0.0f, 44100.0f, 2646000, "tempo 0 counts as 1" },
        { 1.0f, 16.0f, 0.0f, -60.0f, 44100.0f, 2646000, "negative tempo counts as 1" },
        { 1.0f, 0.0f, 0.0f, 1.0e6f, 44100.0f, 1, "vanishing slice is one sample" },
        { 0.0f, 0.0f, 5.0f, 120.0f, 100.0f, 1, "half a sample is one sample" },
        { 0.0f, 0.0f, 375.0f, 120.0f, 0.0f, 1, "no sample rate still gives one sample" },
        { 1.0f, 22.0f, 0.0f, 1.0f, 1.0e9f, 1073741824, "absurd lengths stay representable" },
        { 1.0f, 16.0f, 0.0f, std::numeric_limits<float>::infinity(), 48000.0f, 1, "infinite tempo" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (CycleTiming::lengthInSamples (c.sync, c.division, c.milliseconds, c.bpm, c.sampleRate), c.expected) << c.what;
}

// The capacity is twelve seconds of samples, for example 12 × 44100 = 529200. A zero or negative
// rate gives 0.
TEST (CycleTiming, CaptureCapacityIsTwelveSeconds)
{
    struct Case { float sampleRate; int expected; };
    const Case cases[] { { 44100.0f, 529200 }, { 48000.0f, 576000 }, { 96000.0f, 1152000 },
                         { 22050.0f, 264600 }, { 0.0f, 0 }, { -48000.0f, 0 } };

    for (const auto& c : cases)
        EXPECT_EQ (CycleTiming::captureCapacity (c.sampleRate), c.expected) << c.sampleRate;
}
