#include "engine/modules/BitcrusherModule.h"
#include "support/SignalMeasure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
constexpr int longCycle = 1 << 30; // keeps the followed phase at 0

BitcrusherModule makeCrusher (float bits, float mix)
{
    BitcrusherModule crusher;
    crusher.prepare ({ 48000.0, 512, 2 });
    crusher.bits = crusher.bitsRange = bits;
    crusher.mix = crusher.mixRange = mix;
    return crusher;
}
} // namespace

TEST (BitcrusherModule, OutputsLieOnTheGridAndAreHeldForTheHoldLength)
{
    struct Case { float bits; int hold; };
    const Case cases[] = { { 1.0f, 5 }, { 2.0f, 5 }, { 4.0f, 4 }, { 8.0f, 3 }, { 12.0f, 2 }, { 15.0f, 1 }, { 16.0f, 1 } };

    const auto input = SignalMeasure::noise (600, 0.95f, 7);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.bits);
        EXPECT_EQ (BitcrusherModule::holdLength (c.bits), c.hold);

        auto crusher = makeCrusher (c.bits, 100.0f);
        const float step = 2.0f / std::pow (2.0f, c.bits);

        std::vector<float> out;
        for (int n = 0; n < (int) input.size(); ++n)
            out.push_back (crusher.processSample (input[(size_t) n], 0, n, longCycle, n, longCycle));

        for (int n = 0; n < (int) out.size(); ++n)
        {
            const int windowStart = n - n % c.hold;
            const float value = out[(size_t) windowStart];

            // Held: every sample of a window repeats the value taken at its start.
            ASSERT_NEAR (out[(size_t) n], value, 1.0e-6) << "sample " << n;

            if (c.bits >= 16.0f)
            {
                ASSERT_NEAR (value, input[(size_t) n], 1.0e-6);
                continue;
            }

            // On the grid, and the quantised (dithered by at most a quarter step) window start.
            ASSERT_NEAR (value / step, std::round (value / step), 1.0e-3) << "sample " << n;
            ASSERT_LE (std::abs (value - input[(size_t) windowStart]), 0.75f * step + 1.0e-6f) << "sample " << n;
        }
    }
}

TEST (BitcrusherModule, ChannelsKeepTheirOwnHoldAndExtraChannelsShareTheSecond)
{
    auto crusher = makeCrusher (1.0f, 100.0f);

    // Frame by frame: channel 0 gets +0.9, channel 1 gets -0.9, then a third channel.
    for (int n = 0; n < 20; ++n)
    {
        EXPECT_EQ (crusher.processSample (0.9f, 0, n, longCycle, n, longCycle), 1.0f);
        EXPECT_EQ (crusher.processSample (-0.9f, 1, n, longCycle, n, longCycle), -1.0f);
    }

    EXPECT_EQ (crusher.counter[0], 20u);
    EXPECT_EQ (crusher.counter[1], 20u);
    crusher.processSample (0.0f, 2, 20, longCycle, 20, longCycle);
    EXPECT_EQ (crusher.counter[1], 21u);
}

TEST (BitcrusherModule, SilenceInGivesSilenceOut)
{
    for (const float bits : { 1.0f, 3.5f, 8.0f, 16.0f })
        for (const float mix : { 30.0f, 100.0f })
        {
            auto crusher = makeCrusher (bits, mix);
            for (int n = 0; n < 2000; ++n)
                ASSERT_EQ (crusher.processSample (0.0f, n % 2, n, longCycle, n, longCycle), 0.0f) << bits << " bits, mix " << mix;
        }
}

TEST (BitcrusherModule, BitDepthAndMixSweepWhileInputAndOutputStayAsStored)
{
    auto crusher = makeCrusher (16.0f, 100.0f);
    crusher.bitsRange = 1.0f;
    crusher.input = 6.0f;
    crusher.inputRange = -24.0f;
    crusher.output = -6.0f;
    crusher.outputRange = 24.0f;

    const int length = 1000;
    const float inputGain = std::pow (10.0f, 6.0f * 0.05f);
    const float outputGain = std::pow (10.0f, -6.0f * 0.05f);

    // Start of the cycle: 16 bits, transparent apart from the stored gains.
    EXPECT_NEAR (crusher.processSample (0.3f, 0, 0, length, 0, length), 0.3f * inputGain * outputGain, 1.0e-6);

    // Near the end: about 1 bit, so the output sits on that coarse grid scaled by the stored Output.
    const float lateBits = fx::sweep (16.0f, 1.0f, (float) (length - 1) / (float) length);
    const float lateStep = 2.0f / std::pow (2.0f, lateBits);
    const float late = crusher.processSample (0.3f, 1, length - 1, length, 0, length) / outputGain / lateStep;
    EXPECT_LT (lateBits, 1.1f);
    EXPECT_NEAR (late, std::round (late), 1.0e-4);

    // With the mix swept to 0 the stored gains still apply.
    crusher.mixRange = 0.0f;
    crusher.mix = 0.0f;
    EXPECT_NEAR (crusher.processSample (0.3f, 0, length / 2, length, 0, length), 0.3f * inputGain * outputGain, 1.0e-6);
}
