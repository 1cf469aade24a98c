#include "engine/modules/FadeModule.h"

#include <gtest/gtest.h>

namespace
{
FadeModule preparedFade (int curve)
{
    FadeModule fade;
    fade.curve = (float) curve;
    fade.mix = fade.mixRange = 100.0f;
    fade.prepare ({ 44100.0, 512, 2 });
    return fade;
}
} // namespace

TEST (FadeModule, CurveAndPhaseGiveTheBentSweep)
{
    struct Case { int curve; float phase, bent; };
    const Case cases[] = {
        { 0, 0.0f, 0.0f }, { 0, 0.25f, 0.25f },   { 0, 0.5f, 0.5f },  { 0, 0.75f, 0.75f },
        { 1, 0.0f, 0.0f }, { 1, 0.25f, 0.0625f }, { 1, 0.5f, 0.25f }, { 1, 0.75f, 0.5625f },
        { 2, 0.0f, 0.0f }, { 2, 0.25f, 0.1464466f }, { 2, 0.5f, 0.5f }, { 2, 0.75f, 0.8535534f },
    };

    const int length = 1000;

    for (const auto& c : cases)
    {
        auto fade = preparedFade (c.curve);
        const int position = (int) (c.phase * length);

        SCOPED_TRACE (testing::Message() << "curve " << c.curve << ", phase " << c.phase);
        EXPECT_NEAR (fade.curvedFollowValue (0.0f, 1.0f, position, length, 0, 1), c.bent, 1e-6f);

        // The same bend, followed along the refresh cycle.
        fade.follow = 1;
        EXPECT_NEAR (fade.curvedFollowValue (0.0f, 1.0f, 0, 1, position, length), c.bent, 1e-6f);

        // A Range twin within 0.001 of the value holds still.
        EXPECT_EQ (fade.curvedFollowValue (-6.0f, -6.0009f, position, length, position, length), -6.0f);
    }
}

TEST (FadeModule, VolumeFallsAcrossTheSliceWithEdgeFades)
{
    // 0 dB to -60.1 dB, linear, following the stutter slice: full level at the start (after the
    // 10 ms fade-in), -30.05 dB half-way, silent at position 0 and near the end.
    auto fade = preparedFade (0);
    fade.volume = 0.0f;
    fade.volumeRange = -60.1f;

    const int length = 44100;
    const float x = 0.5f;
    auto at = [&] (int position) { return fade.processSample (x, position, length, position, length * 4); };

    EXPECT_EQ (at (0), 0.0f);
    EXPECT_NEAR (at (441), x * std::pow (10.0f, -60.1f * 0.01f / 20.0f), 1e-6f);
    EXPECT_NEAR (at (length / 2), x * std::pow (10.0f, -30.05f / 20.0f), 1e-6f);
    EXPECT_LT (std::abs (at (length - 1)), 1e-5f);

    // Following the refresh cycle, the last 10 ms fall with the square of the cosine.
    fade.follow = 1;
    fade.volume = fade.volumeRange = 0.0f;
    const int refreshLength = 44100, f = 441;
    const int position = refreshLength - f / 2;
    const auto c = std::cos ((float) (position - (refreshLength - f)) / (float) f * 1.5707964f);
    EXPECT_NEAR (fade.processSample (x, 0, 100, position, refreshLength), x * c * c, 1e-6f);
}

TEST (FadeModule, MixAndCycleEdges)
{
    struct Case { const char* what; float mix, volume, inputDb, outputDb, x; int stutterLength, refreshLength; float expected; };
    const Case cases[] = {
        // Mix below 0.001 still applies the gains and the clamp, but no volume and no fades.
        { "dry gains", 0.0f, -60.1f, 6.0f, -6.0f, 0.3f, 1000, 1000, 0.3f },
        { "dry clamp", 0.0f, -60.1f, 24.0f, 0.0f, 0.5f, 1000, 1000, 1.0f },
        // Silent wet signal: the mix decides how much dry remains.
        { "half mix", 50.0f, -60.1f, 0.0f, 0.0f, 0.8f, 1000, 1000, 0.4f },
        // A cycle length of 0 passes x through untouched, even above full scale.
        { "no slice", 100.0f, -60.1f, 24.0f, 0.0f, 3.0f, 0, 1000, 3.0f },
        { "no refresh", 100.0f, -60.1f, 24.0f, 0.0f, 3.0f, 1000, 0, 3.0f },
    };

    for (const auto& c : cases)
    {
        auto fade = preparedFade (2);
        fade.mix = fade.mixRange = c.mix;
        fade.volume = fade.volumeRange = c.volume;
        fade.input = fade.inputRange = c.inputDb;
        fade.output = fade.outputRange = c.outputDb;

        SCOPED_TRACE (c.what);
        EXPECT_NEAR (fade.processSample (c.x, 500, c.stutterLength, 500, c.refreshLength), c.expected, 1e-6f);
    }

    auto inactive = preparedFade (0);
    inactive.follow = 2;
    EXPECT_EQ (inactive.processSample (3.0f, 0, 100, 0, 100), 3.0f);
}
