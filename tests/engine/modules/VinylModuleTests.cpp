/*
 * Checks the vinyl module. At age zero it only fades the slice edges, matching a separately
 * prepared SegmentFade. At full age it turns silence into noise within set bounds. In stereo it
 * draws noise once per frame, while mono draws on every call. It passes input through when
 * inactive or without a valid cycle.
 */
#include "engine/modules/VinylModule.h"
#include "support/SignalMeasure.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
constexpr double rate = 48000.0;

VinylModule makeVinyl (float age, int channels = 2)
{
    VinylModule vinyl;
    vinyl.prepare ({ rate, 512, (juce::uint32) channels });
    vinyl.age = vinyl.ageRange = age;
    vinyl.mix = vinyl.mixRange = 100.0f;
    // A fixed seed makes the noise the same on every run.
    vinyl.random.setSeed (1234);
    return vinyl;
}
} // namespace

TEST (VinylModule, AgeZeroOnlyFadesTheSliceEdges)
{
    struct Case { int follow, stutterLength, refreshLength; };
    const Case cases[] = {
        { fx::followStutter, 2400, 9600 },
        { fx::followRefresh, 2400, 9600 }, // refresh fades, with the tail faded twice
        { fx::followRefresh, 9600, 9600 }, // stutter not shorter than refresh: no fades
    };

    SegmentFade fade;
    // The expected fades come from a SegmentFade prepared at the test rate with 10.0.
    fade.prepare (rate, 10.0);
    const auto input = SignalMeasure::sine (440.0, rate, 9600, 0.8f);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.follow);
        auto vinyl = makeVinyl (0.0f);
        vinyl.follow = c.follow;

        for (int n = 0; n < 9600; ++n)
        {
            const int stutterPosition = n % c.stutterLength;
            float expected = input[(size_t) n];

            // With stutter follow, each stutter slice is faded by its own position. With refresh
            // follow and a shorter stutter, the refresh slice is faded and then its tail is faded
            // again. In the third case the input is expected unchanged.
            if (c.follow == fx::followStutter)
                expected = fade.applyToSlice (expected, stutterPosition, c.stutterLength);
            else if (c.stutterLength < c.refreshLength)
                expected = fade.fadeOutTail (fade.applyToSlice (expected, n, c.refreshLength), n, c.refreshLength);

            for (int channel = 0; channel < 2; ++channel)
                ASSERT_NEAR (vinyl.processSample (input[(size_t) n], channel, stutterPosition, c.stutterLength, n, c.refreshLength, n % 512),
                             expected, 1.0e-6) << "sample " << n;
        }
    }
}

TEST (VinylModule, SilenceAtFullAgeGivesPlausibleNoise)
{
    for (const int channels : { 1, 2 })
    {
        SCOPED_TRACE (channels);
        auto vinyl = makeVinyl (100.0f, channels);
        // The run lasts two seconds at 48 kHz.
        const int length = (int) rate * 2;
        std::vector<float> left, right;

        for (int n = 0; n < length; ++n)
        {
            left.push_back (vinyl.processSample (0.0f, 0, n, length, n, length, n % 512));
            if (channels == 2)
                right.push_back (vinyl.processSample (0.0f, 1, n, length, n, length, n % 512));
        }

        const double level = SignalMeasure::rms (left, 0, length);
        float peak = 0.0f;
        for (auto s : left)
            peak = std::max (peak, std::abs (s));

        // The noise RMS must lie between 0.02 and 0.3, and no sample may reach 0.6.
        EXPECT_GT (level, 0.02);
        EXPECT_LT (level, 0.3);
        EXPECT_LT (peak, 0.6f);

        if (channels == 2)
        {
            EXPECT_GT (SignalMeasure::rms (right, 0, length), 0.02);
            // In stereo, both channels must carry noise, and the noise must differ between them.
            EXPECT_NE (left, right);
        }
    }
}

TEST (VinylModule, StereoNoiseAdvancesOncePerFrameAndMonoOnEveryCall)
{
    const int length = 48000;

    auto stereo = makeVinyl (100.0f, 2);
    const float first = stereo.processSample (0.0f, 0, 1000, length, 1000, length, 7);
    stereo.processSample (0.0f, 1, 1000, length, 1000, length, 7);
    // Calling channel 0 again with the same frame arguments returns the first value, so channel
    // 1's call did not advance the noise.
    EXPECT_EQ (stereo.processSample (0.0f, 0, 1000, length, 1000, length, 7), first); // same frame, same noise

    // A mono record draws on every call, so repeated calls give fresh noise.
    auto mono = makeVinyl (100.0f, 1);
    std::vector<float> draws;
    for (int i = 0; i < 8; ++i)
        draws.push_back (mono.processSample (0.0f, 0, 1000, length, 1000, length, 7));
    // Of the eight mono draws, not all may equal the first.
    EXPECT_NE (std::count (draws.begin(), draws.end(), draws.front()), (long) draws.size());
}

TEST (VinylModule, PassesThroughWhenInactiveOrWithoutACycle)
{
    auto vinyl = makeVinyl (100.0f);

    for (int n = 0; n < 100; ++n)
    {
        const float x = 0.01f * (float) n - 0.5f;
        vinyl.follow = fx::followInactive;
        // With followInactive, the input must come back exactly.
        ASSERT_EQ (vinyl.processSample (x, 0, n, 4800, n, 4800, n), x);
        vinyl.follow = fx::followStutter;
        // A stutter length of 0 means there is no cycle, so the input passes through.
        ASSERT_EQ (vinyl.processSample (x, 0, n, 0, n, 4800, n), x);
        // A refresh length of -1 also passes the input through, here on channel 1.
        ASSERT_EQ (vinyl.processSample (x, 1, n, 4800, n, -1, n), x);
    }
}
