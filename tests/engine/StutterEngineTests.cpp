#include "EngineHarness.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>
#include <cmath>

namespace
{
using Signal = std::vector<std::vector<float>>;

Signal stereoNoise (int length)
{
    return { noise (length, 1), noise (length, 2) };
}

// A signal whose every sample is different, so a replayed sample tells where it came from.
std::vector<float> ramp (int length)
{
    std::vector<float> samples ((size_t) length);

    for (int i = 0; i < length; ++i)
        samples[(size_t) i] = -0.9f + 1.8f * (float) i / (float) length;

    return samples;
}

juce::AudioBuffer<float> bufferOf (const Signal& signal)
{
    juce::AudioBuffer<float> b ((int) signal.size(), (int) signal[0].size());

    for (int ch = 0; ch < b.getNumChannels(); ++ch)
        b.copyFrom (ch, 0, signal[(size_t) ch].data(), b.getNumSamples());

    return b;
}

bool equalBits (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    for (int ch = 0; ch < a.getNumChannels(); ++ch)
        if (std::memcmp (a.getReadPointer (ch), b.getReadPointer (ch), sizeof (float) * (size_t) a.getNumSamples()) != 0)
            return false;

    return true;
}
} // namespace

TEST (StutterEngine, ConstructedEngineHoldsNothing)
{
    EngineHarness h;
    EXPECT_EQ (h.engine.stutterProgress.load(), 0.0f);
    EXPECT_EQ (h.engine.refreshProgress.load(), 0.0f);
    EXPECT_EQ (h.engine.getCaptureCapacity(), 0);
    EXPECT_EQ (h.engine.getFadeLengthSamples(), 0);
    EXPECT_EQ (h.engine.getLastBpm(), 120.0f);

    // Before the first prepare a block passes untouched and nothing is written anywhere.
    auto input = bufferOf (stereoNoise (256));
    auto block = input;
    h.engine.process (block, 120.0f, true);
    EXPECT_TRUE (equalBits (block, input));
}

TEST (StutterEngine, PrepareSizesCaptureAndFadeAndComputesLengths)
{
    struct Case { double sampleRate; int channels, capacity, fade, stutter, refresh; };
    const Case cases[] {
        { 44100.0, 2, 529200, 661, 16537, 22050 },
        { 48000.0, 2, 576000, 720, 18000, 24000 },
        { 96000.0, 1, 1152000, 1440, 36000, 48000 },
    };

    EngineHarness h;

    for (const auto& c : cases)
    {
        h.prepare (c.sampleRate, 512, c.channels);
        EXPECT_EQ (h.engine.getCaptureCapacity(), c.capacity) << c.sampleRate;
        EXPECT_EQ (h.engine.getCaptureChannels(), c.channels) << c.sampleRate;
        EXPECT_EQ (h.engine.getFadeLengthSamples(), c.fade) << c.sampleRate;
        // Defaults: "1/8 D" slices in "1/4" periods at 120 BPM.
        EXPECT_EQ (h.engine.getStutterLengthSamples(), c.stutter) << c.sampleRate;
        EXPECT_EQ (h.engine.getRefreshLengthSamples(), c.refresh) << c.sampleRate;
    }
}

TEST (StutterEngine, StoppedTransportLeavesBlocksBitExact)
{
    EngineHarness h;
    h.prepare (48000.0, 512, 2);
    const auto input = bufferOf (Signal { noise (512, 3, 3.0f), noise (512, 4, 3.0f) }); // beyond ±1 too

    for (int block = 0; block < 10; ++block)
    {
        auto b = input;
        h.engine.process (b, 120.0f, false);
        EXPECT_TRUE (equalBits (b, input)) << block;
    }

    // Play a while, then stop: the first stopped block is untouched and zeroes the progress.
    for (int block = 0; block < 10; ++block)
    {
        auto b = input;
        h.engine.process (b, 120.0f, true);
    }

    EXPECT_GT (h.engine.refreshProgress.load(), 0.0f);

    auto stopped = input;
    h.engine.process (stopped, 120.0f, false);
    EXPECT_TRUE (equalBits (stopped, input));
    EXPECT_EQ (h.engine.stutterProgress.load(), 0.0f);
    EXPECT_EQ (h.engine.refreshProgress.load(), 0.0f);
    EXPECT_EQ (h.engine.getRefreshPosition(), 0);
}

TEST (StutterEngine, RecordedSliceReplaysUntilTheNextCapture)
{
    EngineHarness h;
    h.setFreeTimes (130.0f, 1000.0f); // the period ends 4320 samples into the eighth repeat
    h.prepare (48000.0, 512, 2);

    const int slice = 6240, period = 48000, fade = 720;
    ASSERT_EQ (h.engine.getStutterLengthSamples(), slice);
    ASSERT_EQ (h.engine.getRefreshLengthSamples(), period);

    const int length = 2 * period + slice;
    const Signal input { ramp (length), noise (length, 5) };
    const auto output = h.run (input, 512);

    for (size_t ch = 0; ch < 2; ++ch)
    {
        for (int n = 0; n < length; ++n)
        {
            const int periodStart = n / period * period;
            const int positionInPeriod = n - periodStart;
            const int positionInSlice = positionInPeriod % slice;
            const bool wholeLevel = positionInSlice >= fade && positionInSlice <= slice - fade
                                    && positionInPeriod <= period - fade;

            // The first pass of each period is live; later passes repeat its first slice.
            const float source = input[ch][(size_t) (periodStart + positionInSlice)];

            if (wholeLevel)
                ASSERT_EQ (output[ch][(size_t) n], source) << "channel " << ch << " sample " << n;
            else if (positionInSlice == 0)
                ASSERT_EQ (output[ch][(size_t) n], 0.0f) << "every slice starts silent, sample " << n;
            else
                ASSERT_LE (std::abs (output[ch][(size_t) n]), std::abs (source) + 1.0e-6f) << "faded, sample " << n;
        }
    }

    // The cosine tail of the period also fades replayed samples near the period's end, here in
    // the middle of a repeat.
    const int nearEnd = period - 10;
    const int sourceIndex = nearEnd % slice;
    const double tail = std::cos ((double) (nearEnd - (period - fade)) / fade * M_PI / 2.0);
    EXPECT_NEAR (output[0][(size_t) nearEnd], input[0][(size_t) sourceIndex] * tail, 1.0e-5);
}

TEST (StutterEngine, SliceAsLongAsThePeriodPassesLiveWithoutFadeOrClamp)
{
    struct Case { float stutterMs, refreshMs; };
    const Case cases[] { { 100.0f, 100.0f }, { 300.0f, 100.0f } };

    for (const auto& c : cases)
    {
        EngineHarness h;
        h.setFreeTimes (c.stutterMs, c.refreshMs);
        h.prepare (48000.0, 512, 2);

        const Signal input { noise (20000, 6, 2.0f), noise (20000, 7, 2.0f) };
        EXPECT_EQ (h.run (input, 512), input) << c.stutterMs << " / " << c.refreshMs;
    }
}

TEST (StutterEngine, ReplayedSamplesAreClampedWhenSlicesFade)
{
    EngineHarness h;
    h.setFreeTimes (50.0f, 500.0f);
    h.prepare (48000.0, 512, 1);

    const Signal input { std::vector<float> (24000, 3.0f) };
    const auto output = h.run (input, 512);

    for (float y : output[0])
        ASSERT_LE (std::abs (y), 1.0f);

    EXPECT_EQ (output[0][3000], 1.0f);
}

TEST (StutterEngine, BlockSizeDoesNotChangeTheOutput)
{
    auto render = [] (int blockSize)
    {
        EngineHarness h;
        h.setFreeTimes (37.0f, 101.0f);
        h.prepare (48000.0, 4096, 2);
        return h.run (stereoNoise (8 * 4096), blockSize);
    };

    const auto whole = render (4096);
    EXPECT_EQ (render (64), whole);
    EXPECT_EQ (render (1), whole);
    EXPECT_EQ (render (1000), whole);
}

TEST (StutterEngine, TempoChangesRestartOnTheNextBlock)
{
    struct Case { float bpm; bool restarts; };
    const Case cases[] {
        { 120.0f, false }, { 120.004f, false }, { 120.009f, false }, { 120.01f, true },
        { 119.999f, true }, { 60.0f, true }, { 0.0f, false }, { -30.0f, false },
    };

    for (const auto& c : cases)
    {
        EngineHarness h;
        h.prepare (48000.0, 512, 2);
        const auto input = bufferOf (Signal { noise (512, 8, 2.0f), noise (512, 9, 2.0f) });

        for (int block = 0; block < 4; ++block)
        {
            auto b = input;
            h.engine.process (b, 120.0f, true);
        }

        ASSERT_EQ (h.engine.getRefreshPosition(), 4 * 512);

        auto changed = input;
        h.engine.process (changed, c.bpm, true);

        if (c.restarts)
        {
            EXPECT_TRUE (equalBits (changed, input)) << c.bpm << ": the changing block passes untouched";
            EXPECT_EQ (h.engine.getRefreshPosition(), 4 * 512) << c.bpm;
            EXPECT_EQ (h.engine.getLastBpm(), c.bpm);

            auto next = input;
            h.engine.process (next, c.bpm, true);
            EXPECT_EQ (h.engine.getRefreshPosition(), 512) << c.bpm << ": both cycles restarted";
            EXPECT_EQ (h.engine.getStutterLengthSamples(), CycleTiming::lengthInSamples (1.0f, 14.0f, 0.0f, c.bpm, 48000.0f));
        }
        else
        {
            EXPECT_FALSE (equalBits (changed, input)) << c.bpm << ": processed (clamped)";
            EXPECT_EQ (h.engine.getRefreshPosition(), 5 * 512) << c.bpm;
            EXPECT_EQ (h.engine.getLastBpm(), 120.0f) << c.bpm;
        }
    }
}

// At a transport start both cycles start from the play position, whatever tempo the engine
// accepted before: a play at 97 BPM renders the same from a fresh engine (which starts at 120),
// after a play at 120, after a tempo change while stopped, and after a play at 97. Its first
// block is processed, never passed through.
TEST (StutterEngine, APlayStartsOnTheGridWhateverTheTempoBefore)
{
    struct History { const char* what; std::vector<std::pair<float, bool>> blocks; }; // (bpm, playing)
    const History histories[] {
        { "first play after loading", {} },
        { "after a play at 120", { { 120.0f, true }, { 120.0f, true }, { 120.0f, false } } },
        { "stopped, then the tempo changed", { { 120.0f, true }, { 120.0f, false }, { 97.0f, false } } },
        { "after a play at 97", { { 97.0f, true }, { 97.0f, true }, { 97.0f, false } } },
    };

    const Signal input = stereoNoise (60000); // two 1/4 periods at 97 BPM

    for (const int blockSize : { 64, 1024 })
    {
        std::vector<Signal> outputs;

        for (const auto& history : histories)
        {
            EngineHarness h;
            h.prepare (48000.0, blockSize, 2);

            for (const auto& [bpm, playing] : history.blocks)
                h.run (stereoNoise (blockSize), blockSize, bpm, playing);

            outputs.push_back (h.run (input, blockSize, 97.0f));
            EXPECT_EQ (h.engine.getLastBpm(), 97.0f) << history.what;

            // The first 1/8 D slice (22268 samples) is faded in from silence at sample 0.
            EXPECT_EQ (outputs.back()[0][0], 0.0f) << history.what << ", blocks of " << blockSize;
            EXPECT_NE (outputs.back()[0][1], input[0][1]) << history.what << ", blocks of " << blockSize;
        }

        for (size_t k = 1; k < outputs.size(); ++k)
            EXPECT_EQ (outputs[k], outputs[0]) << histories[k].what << ", blocks of " << blockSize;
    }
}

TEST (StutterEngine, TimingParametersTakeEffectAtTheNextCapture)
{
    EngineHarness h;
    h.setFreeTimes (10.0f, 20.0f); // 480 and 960 samples
    h.prepare (48000.0, 100, 1);
    const Signal input { noise (500, 11) };
    h.run (input, 100);

    h.set ("stutterTimeFree", 5.0f);
    EXPECT_EQ (h.engine.getStutterLengthSamples(), 480) << "not on the parameter change";

    h.run (input, 100); // crosses the period end at 960
    EXPECT_EQ (h.engine.getStutterLengthSamples(), 240);
}

TEST (StutterEngine, ProgressFollowsBothCycles)
{
    EngineHarness h;
    h.setFreeTimes (100.0f, 1000.0f);
    h.prepare (48000.0, 1000, 1);
    h.run ({ noise (1000, 12) }, 1000);
    EXPECT_FLOAT_EQ (h.engine.stutterProgress.load(), 999.0f / 4800.0f);
    EXPECT_FLOAT_EQ (h.engine.refreshProgress.load(), 999.0f / 48000.0f);

    h.run ({ noise (5000, 13) }, 1000); // replaying now, 6000 samples in
    EXPECT_FLOAT_EQ (h.engine.stutterProgress.load(), (5999.0f - 4800.0f) / 4800.0f);
    EXPECT_FLOAT_EQ (h.engine.refreshProgress.load(), 5999.0f / 48000.0f);
}

TEST (StutterEngine, CaptureGrowsForLongSlicesAndPrepareShrinksIt)
{
    EngineHarness h;
    h.set ("stutterTimeBpm", 22.0f); // 2 BARS
    h.prepare (44100.0, 512, 2);
    ASSERT_EQ (h.engine.getCaptureCapacity(), 529200);

    const Signal input = stereoNoise (1024);
    h.run (input, 512, 30.0f); // the transport starts at 30 BPM

    EXPECT_EQ (h.engine.getStutterLengthSamples(), 705600);
    EXPECT_EQ (h.engine.getCaptureCapacity(), 705600);
    EXPECT_EQ (h.engine.getCaptureChannels(), 2);

    // A prepare sizes the buffer back to twelve seconds; the slice it then computes at the
    // accepted tempo decides whether it grows again.
    h.set ("stutterTimeBpm", 14.0f);
    h.prepare (44100.0, 512, 2);
    EXPECT_EQ (h.engine.getCaptureCapacity(), 529200);

    h.set ("stutterTimeBpm", 22.0f);
    h.prepare (44100.0, 512, 2);
    EXPECT_EQ (h.engine.getCaptureCapacity(), 705600);
}

TEST (StutterEngine, FailedGrowthKeepsTheCapacityAndClampsTheSlice)
{
    EngineHarness h;
    h.set ("stutterTimeBpm", 22.0f);
    h.set ("refreshTimeBpm", 22.0f);
    h.prepare (44100.0, 4096, 2);
    h.engine.captureGrowthLimit = 600000;

    const Signal input = stereoNoise (44100 * 13);
    const auto output = h.run (input, 4096, 30.0f);

    EXPECT_EQ (h.engine.getCaptureCapacity(), 529200);
    EXPECT_EQ (h.engine.getStutterLengthSamples(), 529200);

    // Past the clamped slice the engine replays it; every sample stays finite and in range.
    for (const auto& channel : output)
        for (float y : channel)
            ASSERT_TRUE (std::isfinite (y) && std::abs (y) <= 1.0f);

    const int replayed = 529200 + 20000;
    EXPECT_EQ (output[0][(size_t) replayed], input[0][(size_t) (replayed - 529200)]);
}

TEST (StutterEngine, ChannelsBeyondThosePreparedPassUntouched)
{
    EngineHarness h;
    h.setFreeTimes (5.0f, 50.0f);
    h.prepare (48000.0, 512, 1);

    const Signal input { noise (6000, 14), noise (6000, 15), noise (6000, 16) };
    const auto output = h.run (input, 512);

    EXPECT_NE (output[0], input[0]);
    EXPECT_EQ (output[1], input[1]);
    EXPECT_EQ (output[2], input[2]);
}

TEST (StutterEngine, AChannelMissingFromTheRecordingReplaysSilence)
{
    EngineHarness h;
    h.setFreeTimes (50.0f, 500.0f); // 2400-sample slices in 24000-sample periods
    h.prepare (48000.0, 400, 2);

    // A whole stereo period fills both channels of the capture.
    h.run (stereoNoise (24000), 400);

    // The next capture is recorded from mono blocks, then stereo blocks arrive while it replays:
    // channel 1 replays the silence of its recording pass, never the older slice.
    h.run ({ noise (2400, 17) }, 400);
    const auto output = h.run (stereoNoise (4000), 400);

    for (float y : output[1])
        ASSERT_EQ (y, 0.0f);
}

TEST (StutterEngine, ProcessingDoesNotAllocate)
{
    EngineHarness h;
    h.setFreeTimes (5.0f, 20.0f);
    h.prepare (48000.0, 512, 2);
    auto block = bufferOf (stereoNoise (512));
    juce::AudioBuffer<float> longer (3, 2048);
    longer.clear();

    ScopedAllocationCount allocations;

    for (int i = 0; i < 200; ++i)
        h.engine.process (block, i < 100 ? 120.0f : 121.0f, i % 50 != 0);

    h.engine.process (longer, 121.0f, true);
    if (AllocationCounter::isCounting)
    {
        EXPECT_EQ (allocations.count(), 0u);
    }
}

TEST (StutterEngine, SlowTempoGrowthWithinThePreparedRoomDoesNotAllocate)
{
    EngineHarness h;
    h.set ("stutterTimeBpm", 22.0f); // 2 BARS: 16 s at 30 BPM, beyond the 12 s in use
    h.prepare (44100.0, 512, 2);
    juce::AudioBuffer<float> block (2, 512);
    block.clear();

    ScopedAllocationCount allocations;
    h.engine.process (block, 30.0f, true); // the transport starts at 30 BPM: the slice grows
    h.engine.process (block, 30.0f, true);
    const auto counted = allocations.count();

    EXPECT_EQ (h.engine.getCaptureCapacity(), 705600);
    if (AllocationCounter::isCounting)
    {
        EXPECT_EQ (counted, 0u);
    }
}
