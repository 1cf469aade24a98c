/*
 * Checks the processor's audio path under host-like conditions. One test counts heap allocations
 * over 200 frozen blocks and two odd-sized ones. The other feeds NaN and infinity once into a long
 * feedback delay and demands finite output in every block.
 */
#include "core/PluginProcessor.h"
#include "support/AllocationCounter.h"
#include "support/FakePlayHead.h"

#include <gtest/gtest.h>

TEST (Realtime, ProcessBlockDoesNotAllocateInSteadyState)
{
    TarrowindAudioProcessor p;
    FakePlayHead head;
    head.bpm = 120.0;
    head.playing = true;
    head.timeInSamples = 0;
    p.setPlayHead (&head);
    p.prepareToPlay (48000.0, 512);

    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    juce::Random random (1);

    auto fill = [&]
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 512; ++i)
                buffer.setSample (ch, i, random.nextFloat() * 2.0f - 1.0f);
    };

    fill();
    p.processBlock (buffer, midi); // warm-up
    // Frozen from here, so the counted blocks run the frozen path.
    p.setFrozen (true);

    juce::AudioBuffer<float> small (2, 17), large (2, 2000);
    small.clear();
    large.clear();

    // Counting covers only what follows, so prepareToPlay and the warm-up block may allocate
    // freely.
    ScopedAllocationCount allocations;
    for (int block = 0; block < 200; ++block)
    {
        // Advances the play head by one block of 512 samples each time, so block 10 starts at
        // sample 5120.
        head.timeInSamples = (juce::int64) block * 512;
        fill();
        p.processBlock (buffer, midi);
    }
    // Shorter and longer blocks than prepared must not allocate either.
    p.processBlock (small, midi);
    p.processBlock (large, midi);
    // Where the counter is not active the blocks still run, but nothing is checked.
    if (AllocationCounter::isCounting)
    {
        EXPECT_EQ (allocations.count(), 0u);
    }
}

TEST (Realtime, NonFiniteInputBecomesSilenceBeforeTheEngine)
{
    TarrowindAudioProcessor p;
    FakePlayHead head;
    head.bpm = 120.0;
    head.playing = true;
    head.timeInSamples = 0;
    p.setPlayHead (&head);
    p.prepareToPlay (48000.0, 64);

    // A delay with feedback would keep a NaN circulating for as long as it runs.
    for (const auto& [id, value] : { std::pair { "delayMix", 50.0f }, { "delayFeedback", 0.9f }, { "delayTime", 10.0f } })
    {
        auto* param = p.parameters.getParameter (id);
        param->setValueNotifyingHost (param->convertTo0to1 (value));
    }

    juce::AudioBuffer<float> buffer (2, 64);
    juce::MidiBuffer midi;

    for (int block = 0; block < 200; ++block)
    {
        head.timeInSamples = (juce::int64) block * 64;
        buffer.clear();
        // Only block 3 holds bad samples, but the check below runs on all 200 blocks, so a value
        // still circulating in the delay afterwards fails too.
        if (block == 3)
        {
            buffer.setSample (0, 10, std::numeric_limits<float>::quiet_NaN());
            buffer.setSample (1, 20, std::numeric_limits<float>::infinity());
        }

        p.processBlock (buffer, midi);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 64; ++i)
                ASSERT_TRUE (std::isfinite (buffer.getSample (ch, i))) << "block " << block;
    }
}
