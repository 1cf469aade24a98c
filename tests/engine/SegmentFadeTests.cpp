/*
 * Tests a fade helper that is sized by prepare from a sample rate and a duration in milliseconds,
 * then shapes samples by position within a slice. applyToSlice rises on a sine curve over the
 * first fade length and falls on a cosine curve over the last fade length, then clamps to ±1.
 * fadeOutTail applies only the fall and never clamps.
 */
#include "engine/SegmentFade.h"

#include <gtest/gtest.h>
#include <cmath>

namespace
{
// Expected fade-in gain, which rises from 0 at position 0 toward 1 at position fade; at 330 of 661
// it is sin(0.784) ≈ 0.706.
double sinePart (int position, int fade) { return std::sin ((double) position / fade * M_PI / 2.0); }
// Expected fade-out gain, measured from length - fade; with 5512 and 661 that point is 4851, where
// cos(0) = 1, so the fall begins on the next sample.
double cosinePart (int position, int length, int fade) { return std::cos ((double) (position - (length - fade)) / fade * M_PI / 2.0); }
} // namespace

TEST (SegmentFade, LengthFromSampleRate)
{
    struct Case { double sampleRate, milliseconds; int expected; };
    // At 44100 Hz, 15 ms is 661.5 samples and 661 is expected, so the fraction is dropped. Rates
    // of 10 Hz (0.15 samples) and 0 Hz must still give one sample.
    const Case cases[] { { 44100.0, 15.0, 661 }, { 48000.0, 15.0, 720 }, { 96000.0, 15.0, 1440 },
                         { 44100.0, 10.0, 441 }, { 48000.0, 10.0, 480 }, { 10.0, 15.0, 1 }, { 0.0, 15.0, 1 } };

    for (const auto& c : cases)
    {
        SegmentFade fade;
        fade.prepare (c.sampleRate, c.milliseconds);
        EXPECT_EQ (fade.fadeLengthSamples, c.expected) << c.sampleRate << " Hz, " << c.milliseconds << " ms";
    }
}

TEST (SegmentFade, ShapeOnDirectCurrent)
{
    SegmentFade fade;
    fade.prepare (44100.0, 15.0); // 661 samples
    const int length = 5512;

    struct Case { int position; double expected; const char* what; };
    const Case cases[] {
        { 0, 0.0, "slice start is silent" },
        { 1, sinePart (1, 661), "sine rise" },
        { 330, sinePart (330, 661), "half-way up" },
        { 660, sinePart (660, 661), "last faded-in sample" },
        { 661, 1.0, "full level after the fade-in" },
        { 2756, 1.0, "middle" },
        { 4851, 1.0, "last full-level sample" },
        { 4852, cosinePart (4852, length, 661), "first faded-out sample" },
        { 5200, cosinePart (5200, length, 661), "cosine fall" },
        { 5511, cosinePart (5511, length, 661), "last sample of the slice" },
    };

    for (const auto& c : cases)
    {
        EXPECT_NEAR (fade.applyToSlice (1.0f, c.position, length), c.expected, 1.0e-6) << c.what;
        // A negative input must give the mirrored value, so the gain is the same for both signs.
        EXPECT_NEAR (fade.applyToSlice (-1.0f, c.position, length), -c.expected, 1.0e-6) << c.what;
    }

    // Between the fades the sample passes bit-exact.
    EXPECT_EQ (fade.applyToSlice (0.123456f, 3000, length), 0.123456f);
}

TEST (SegmentFade, ClampsAfterFadingButTailDoesNot)
{
    SegmentFade fade;
    fade.prepare (44100.0, 15.0);

    // At position 3000 the gain is 1, so the clamp alone brings 2.5 down to 1.
    EXPECT_EQ (fade.applyToSlice (2.5f, 3000, 5512), 1.0f);
    EXPECT_EQ (fade.applyToSlice (-7.0f, 3000, 5512), -1.0f);
    // The clamp comes after the gain: 3.0 × 0.706 ≈ 2.12 still ends at 1.
    EXPECT_NEAR (fade.applyToSlice (3.0f, 330, 5512), std::min (1.0, 3.0 * sinePart (330, 661)), 1.0e-6);

    EXPECT_EQ (fade.fadeOutTail (2.5f, 3000, 5512), 2.5f);
    EXPECT_NEAR (fade.fadeOutTail (2.0f, 5200, 5512), 2.0 * cosinePart (5200, 5512, 661), 1.0e-5);
    EXPECT_EQ (fade.fadeOutTail (2.0f, 0, 5512), 2.0f); // the tail never fades in
}

TEST (SegmentFade, SliceShorterThanTheFadeOnlyRises)
{
    SegmentFade fade;
    fade.prepare (44100.0, 15.0);

    float previous = -1.0f;

    // Each of the 300 positions must be strictly louder than the one before, so no falling curve
    // may shape a slice this short.
    for (int position = 0; position < 300; ++position)
    {
        const float y = fade.applyToSlice (1.0f, position, 300);
        EXPECT_GT (y, previous) << position;
        EXPECT_LT (y, 0.66f) << position; // sin (299 / 661 × π/2) ≈ 0.652: never full level
        previous = y;
    }
}
