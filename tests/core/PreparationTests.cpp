// Preparations the processor cannot make: a sample rate outside the range it supports (which the
// VST3 wrapper already refuses, but another client could pass on), and an allocation that fails
// while preparing. Neither may leave the processor half-prepared.
#include "core/PluginProcessor.h"
#include "core/SupportedSampleRates.h"
#include "support/AllocationCounter.h"
#include "support/FakePlayHead.h"
#include "support/ScopedAddressSpaceCap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace
{
constexpr int blockSize = 512;

// A processor playing at 120 BPM with every module on at Mix 50 %, but those that draw noise
// (two instances would not draw the same).
struct PlayingProcessor
{
    PlayingProcessor()
    {
        head.bpm = 120.0;
        head.playing = true;
        head.timeInSamples = (juce::int64) 0;
        processor.setPlayHead (&head);

        for (const auto* prefix : fxModulePrefixes)
        {
            const juce::String module (prefix);

            if (module == "bitcrusher" || module == "tapesim" || module == "vinyl")
                continue;

            auto* mix = processor.parameters.getParameter (module + "Mix");
            mix->setValueNotifyingHost (mix->convertTo0to1 (50.0f));
        }
    }

    // One block of input that depends only on how many samples came before.
    const juce::AudioBuffer<float>& play()
    {
        buffer.setSize (2, blockSize, false, false, true);

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (c, i, 0.1f + 0.3f * std::sin (0.001f * (float) (samplesPlayed + i) * (float) (c + 3)));

        input.makeCopyOf (buffer);
        processor.processBlock (buffer, midi);
        samplesPlayed += blockSize;
        head.timeInSamples = (juce::int64) samplesPlayed;
        return buffer;
    }

    TarrowindAudioProcessor processor;
    FakePlayHead head;
    juce::AudioBuffer<float> buffer, input;
    juce::MidiBuffer midi;
    int samplesPlayed = 0;
};

bool sameSamples (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return false;

    for (int c = 0; c < a.getNumChannels(); ++c)
        for (int i = 0; i < a.getNumSamples(); ++i)
            if (a.getSample (c, i) != b.getSample (c, i))
                return false;

    return true;
}

void expectSameSound (PlayingProcessor& a, PlayingProcessor& b, int numBlocks, const char* phase)
{
    for (int block = 0; block < numBlocks; ++block)
        ASSERT_TRUE (sameSamples (a.play(), b.play())) << phase << ", block " << block;
}
} // namespace

TEST (Preparation, TheSupportedRangeRunsFromEightTo768Kilohertz)
{
    EXPECT_TRUE (SupportedSampleRates::contains (8000.0));
    EXPECT_TRUE (SupportedSampleRates::contains (768000.0));
    EXPECT_FALSE (SupportedSampleRates::contains (std::nextafter (8000.0, 0.0)));
    EXPECT_FALSE (SupportedSampleRates::contains (std::nextafter (768000.0, 1.0e6)));
    EXPECT_FALSE (SupportedSampleRates::contains (std::numeric_limits<double>::quiet_NaN()));
}

// The preparation stays as it was: the instance goes on sounding exactly as one that was never
// asked, and the rate the editor reads stays the prepared one.
TEST (Preparation, ARateOutsideTheSupportedRangeLeavesThePreparationAsItWas)
{
    constexpr auto infinity = std::numeric_limits<double>::infinity();
    const double rates[] = { std::nextafter (8000.0, 0.0), std::nextafter (768000.0, infinity), 1.0e-3, 0.0, -48000.0,
                             1.0e12, infinity, std::numeric_limits<double>::quiet_NaN() };

    PlayingProcessor asked, reference;
    asked.processor.prepareToPlay (48000.0, blockSize);
    reference.processor.prepareToPlay (48000.0, blockSize);
    expectSameSound (asked, reference, 20, "before");

    for (const auto rate : rates)
    {
        SCOPED_TRACE (rate);
        asked.processor.prepareToPlay (rate, 2 * blockSize);
        EXPECT_EQ (asked.processor.preparedSampleRate.load(), 48000.0);
        expectSameSound (asked, reference, 10, "after the rate");
    }
}

// An allocation fails while the processor prepares: of the processor's own block buffers for a
// maximum block of 2^24 samples, of the engine's capture buffer (98 MB at 768 kHz), or of a
// module's buffers after it. The processor suspends itself, so JUCE's clients neither process
// nor (the VST3 one) activate it; called anyway, it passes blocks untouched and reads no freed
// memory. Once memory is back, the next preparation sounds as one that never failed: a module
// whose buffers were half-made starts again from empty ones.
TEST (Preparation, AnAllocationThatFailsLeavesTheProcessorSuspendedAndSafe)
{
#if defined(TARROWIND_THREAD_SANITIZER)
    GTEST_SKIP() << "ThreadSanitizer's own allocator cannot run with the address space capped";
#endif

    // The engine's capture buffer at 768 kHz: 16 s of two channels.
    constexpr std::size_t captureBytes = 768000 * 16 * 2 * sizeof (float);

    struct Case
    {
        const char* what;
        double rate;
        int maximumBlock;
        std::size_t headroom;
        int captureCapacityAfter; // tells which allocation failed: 12 s at the rate that has one
    };

    const Case cases[] = { { "the block buffers", 48000.0, 1 << 24, 32 << 20, 48000 * 12 },
                           { "the engine's capture buffer", 768000.0, blockSize, 32 << 20, 0 },
                           { "a module's buffers (the delay's lines)", 768000.0, blockSize, captureBytes + (3 << 20), 768000 * 12 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        PlayingProcessor failing, reference;
        failing.processor.prepareToPlay (48000.0, blockSize);
        reference.processor.prepareToPlay (48000.0, blockSize);
        expectSameSound (failing, reference, 10, "before");

        {
            ScopedAddressSpaceCap cap (c.headroom);
            ASSERT_TRUE (cap.isActive()) << "the address space could not be capped";
            failing.processor.prepareToPlay (c.rate, c.maximumBlock);
        }

        EXPECT_TRUE (failing.processor.isSuspended());
        EXPECT_EQ (failing.processor.engine.getCaptureCapacity(), c.captureCapacityAfter);
        EXPECT_EQ (failing.processor.preparedSampleRate.load(), 48000.0);

        // The reference hears the same input meanwhile, so the two stay in step.
        for (int block = 0; block < 10; ++block)
        {
            reference.play();
            ASSERT_TRUE (sameSamples (failing.play(), failing.input)) << "block " << block << " was not passed untouched";
        }

        failing.processor.prepareToPlay (768000.0, blockSize);
        reference.processor.prepareToPlay (768000.0, blockSize);
        EXPECT_FALSE (failing.processor.isSuspended());
        expectSameSound (failing, reference, 40, "after memory is back");
    }
}
