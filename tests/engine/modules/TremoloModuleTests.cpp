/*
 * Checks the tremolo's gain envelope. With a constant input and a fully wet mix, output divided by
 * input is the gain. That gain must swing between one minus the depth fraction and unity at the
 * set speed. When depth and its Range differ, the depth must change along the stutter cycle.
 */
#include "engine/modules/TremoloModule.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A cycle of 2^30 samples is longer than any test here, so position n never wraps.
constexpr int longCycle = 1 << 30;
}

TEST (TremoloModule, EnvelopeSwingsFromOneMinusDepthToUnityAtTheSpeed)
{
    struct Case { double sampleRate; float depth, speed; };
    const Case cases[] = {
        { 44100.0, 0.0f, 4.0f }, { 48000.0, 50.0f, 4.0f }, { 96000.0, 100.0f, 10.0f },
        { 32000.0, 25.0f, 1.5f }, { 192000.0, 75.0f, 20.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.depth);
        TremoloModule tremolo;
        tremolo.prepare ({ c.sampleRate, 512, 2 });
        tremolo.depth = tremolo.depthRange = c.depth;
        tremolo.speed = tremolo.speedRange = c.speed;
        tremolo.mix = tremolo.mixRange = 100.0f;

        // A constant input makes the output the gain envelope itself.
        const float level = 0.5f;
        const int length = (int) (c.sampleRate * 2.0);
        std::vector<float> envelope;
        for (int n = 0; n < length; ++n)
        {
            envelope.push_back (tremolo.processSample (level, 0, n, longCycle, n, longCycle) / level);
            // Channel 1 at the same frame must give exactly channel 0's gain, so a second call in
            // one frame must not move the envelope.
            ASSERT_EQ (tremolo.processSample (level, 1, n, longCycle, n, longCycle) / level, envelope.back()); // same frame, same gain
        }

        // The depth percentage becomes a fraction: depth 75 gives k 0.75, a lowest gain of 0.25
        // and a middle of 0.625.
        const float k = c.depth / 100.0f;
        const auto [low, high] = std::minmax_element (envelope.begin(), envelope.end());
        EXPECT_NEAR (*high, 1.0f, 1.0e-4f);
        EXPECT_NEAR (*low, 1.0f - k, 1.0e-3f);

        if (k == 0.0f)
            continue;

        // Count rising passes through the middle of the swing: speed per second.
        const float middle = 1.0f - 0.5f * k;
        int rises = 0;
        for (size_t n = 1; n < envelope.size(); ++n)
            rises += envelope[n - 1] < middle && envelope[n] >= middle;
        // The run lasts two seconds, so the expected rise count is twice the speed: speed 1.5
        // expects 3 rises, give or take one.
        EXPECT_NEAR (rises, c.speed * 2.0f, 1.0f);
    }
}

TEST (TremoloModule, SpeedAndDepthSweepAlongTheCycle)
{
    TremoloModule tremolo;
    tremolo.prepare ({ 48000.0, 512, 1 });
    tremolo.mix = tremolo.mixRange = 100.0f;
    tremolo.depth = 0.0f;
    tremolo.depthRange = 100.0f;
    tremolo.speed = tremolo.speedRange = 10.0f;

    // Depth rises across the 2-second stutter cycle: the first tenth barely moves, the last
    // tenth reaches almost to silence.
    const int length = 96000;
    float earlyLow = 1.0f, lateLow = 1.0f;
    for (int n = 0; n < length; ++n)
    {
        // The stutter cycle is 96000 samples, two seconds at 48 kHz. Position n walks it once, so
        // depth moves from 0 toward 100.
        const float gain = tremolo.processSample (1.0f, 0, n, length, 0, 1);
        if (n < length / 10)
            earlyLow = std::min (earlyLow, gain);
        if (n >= length - length / 10)
            lateLow = std::min (lateLow, gain);
    }
    EXPECT_GT (earlyLow, 0.89f);
    EXPECT_LT (lateLow, 0.12f);
}
