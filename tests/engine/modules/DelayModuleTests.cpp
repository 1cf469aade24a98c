#include "engine/modules/DelayModule.h"
#include "engine/modules/TimeModuleTestKit.h"

#include <gtest/gtest.h>

#include <memory>

using namespace timeModuleTests;

namespace
{
std::unique_ptr<DelayModule> makeDelay (double sampleRate, float timeMs, float feedback, juce::uint32 channels = 2)
{
    auto delay = std::make_unique<DelayModule>();
    delay->time = delay->timeRange = timeMs;
    delay->feedback = delay->feedbackRange = feedback;
    delay->mix = delay->mixRange = 100.0f;
    delay->prepare (makeSpec (sampleRate, channels));
    return delay;
}

// Samples other than the listed ones must be exactly silent.
void expectSilentExcept (const std::vector<float>& signal, std::initializer_list<int> allowed)
{
    for (int i = 0; i < (int) signal.size(); ++i)
    {
        if (std::find (allowed.begin(), allowed.end(), i) == allowed.end())
        {
            ASSERT_EQ (signal[(size_t) i], 0.0f) << "sample " << i;
        }
    }
}
} // namespace

// The echo comes exactly Time x rate samples late, as tanh(0.7 x d); with feedback 0 there is one.
TEST (DelayModule, FirstEchoAtExactlyTheSetTime)
{
    struct Case { double sampleRate; float timeMs; int samples; };
    const Case cases[] = { { 44100.0, 10.0f, 441 }, { 48000.0, 250.0f, 12000 }, { 32000.0, 125.0f, 4000 },
                           { 96000.0, 2000.0f, 192000 }, { 192000.0, 2000.0f, 384000 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.sampleRate << " Hz, " << c.timeMs << " ms");
        auto delay = makeDelay (c.sampleRate, c.timeMs, 0.0f);
        const auto out = runMono (*delay, impulse (c.samples * 2 + 10, 0, 0.1f));

        EXPECT_FLOAT_EQ (out[0], 0.1f); // the dry signal at full level
        EXPECT_FLOAT_EQ (out[(size_t) c.samples], std::tanh (0.07f));
        expectSilentExcept (out, { 0, c.samples });
    }
}

// A time between two samples splits the echo between them by linear interpolation.
TEST (DelayModule, FractionalTimeInterpolates)
{
    auto delay = makeDelay (40000.0, 2.50625f, 0.0f); // 100.25 samples
    const auto out = runMono (*delay, impulse (300, 0, 0.1f));

    EXPECT_NEAR (out[100], 0.75f * std::tanh (0.07f), 1.0e-5f);
    EXPECT_NEAR (out[101], 0.25f * std::tanh (0.07f), 1.0e-5f);
    expectSilentExcept (out, { 0, 100, 101 });
}

// Each further echo is scaled by about 0.7 x feedback (tanh is linear at small levels).
TEST (DelayModule, FeedbackRatioBetweenEchoes)
{
    for (float feedback : { 0.3f, 0.6f, 0.95f })
    {
        SCOPED_TRACE (testing::Message() << "feedback " << feedback);
        auto delay = makeDelay (48000.0, 10.0f, feedback);
        const int m = 480;
        const auto out = runMono (*delay, impulse (m * 6 + 1, 0, 0.01f));

        for (int echo = 1; echo < 5; ++echo)
            EXPECT_NEAR (out[(size_t) ((echo + 1) * m)] / out[(size_t) (echo * m)], 0.7f * feedback, 0.002f) << "echo " << echo;

        expectSilentExcept (out, { 0, m, 2 * m, 3 * m, 4 * m, 5 * m, 6 * m });
    }
}

// Ping-pong: the input enters one line; each line is fed from the other's output. Channel 0 runs
// first in every frame, so it hears channel 1 one frame late: the echoes alternate sides and every
// crossing into channel 0 adds one frame.
TEST (DelayModule, PingPongAlternatesChannels)
{
    const int m = 480;

    struct Case { bool direction; std::initializer_list<int> left, right; };
    const Case cases[] = { { false, { 0, m, 3 * m + 1 }, { 0, 2 * m, 4 * m + 1 } },
                           { true, { 0, 2 * m + 1, 4 * m + 2 }, { 0, m, 3 * m + 1 } } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "direction " << c.direction);
        auto delay = makeDelay (48000.0, 10.0f, 0.5f);
        delay->pingPong = true;
        delay->pingPongDirection = c.direction;

        const auto in = impulse (4 * m + 3, 0, 0.01f);
        const auto [left, right] = runStereo (*delay, in, in);

        expectSilentExcept (left, c.left);
        expectSilentExcept (right, c.right);

        // Every crossing scales the echo by about 0.7 x feedback.
        const auto& first = c.direction ? right : left;
        const auto& second = c.direction ? left : right;
        const int firstEcho = *std::next (c.direction ? c.right.begin() : c.left.begin());
        const int secondEcho = *std::next (c.direction ? c.left.begin() : c.right.begin());
        EXPECT_NEAR (first[(size_t) firstEcho], std::tanh (0.007f), 1.0e-6f);
        EXPECT_NEAR (second[(size_t) secondEcho] / first[(size_t) firstEcho], 0.35f, 0.002f);
    }
}

// With one channel, channel 1's line never runs: direction false gives one echo and no repeats,
// direction true feeds channel 0's line only zeros.
TEST (DelayModule, PingPongWithOneChannel)
{
    for (bool direction : { false, true })
    {
        auto delay = makeDelay (48000.0, 10.0f, 0.9f, 1);
        delay->pingPong = true;
        delay->pingPongDirection = direction;

        const auto out = runMono (*delay, impulse (2000, 0, 0.1f));

        if (direction)
            expectSilentExcept (out, { 0 });
        else
            expectSilentExcept (out, { 0, 480 });
    }
}

// While the mix is off the lines neither advance nor take input; then the old contents play on.
TEST (DelayModule, MixOffHoldsTheLines)
{
    auto delay = makeDelay (48000.0, 10.0f, 0.0f);
    runMono (*delay, impulse (100, 0, 0.1f)); // the impulse is 100 samples into the line

    delay->mix = delay->mixRange = 0.0f;
    const auto held = runMono (*delay, std::vector<float> (1000, 0.0f));
    EXPECT_EQ (firstAbove (held, 0.0f), -1);

    delay->mix = delay->mixRange = 100.0f;
    const auto resumed = runMono (*delay, std::vector<float> (1000, 0.0f));
    EXPECT_EQ (firstAbove (resumed, 0.0f), 380);
}
