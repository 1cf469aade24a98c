#include "core/PluginProcessor.h"
#include "support/AllocationCounter.h"
#include "support/FakePlayHead.h"

#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

// One thread sets random parameters (each change runs the full hand-over and may activate
// modules) while another processes blocks: nothing may crash, every output sample stays finite,
// and the audio thread allocates nothing.
TEST (EngineStress, ParameterChangesWhileProcessing)
{
    auto p = std::make_unique<TarrowindAudioProcessor>();
    FakePlayHead head;
    head.bpm = 120.0;
    head.playing = true;
    head.timeInSamples = 0;
    p->setPlayHead (&head);
    p->prepareToPlay (48000.0, 256);

    std::atomic<bool> stop { false };
    std::atomic<int> changes { 0 };

    std::thread setter ([&]
    {
        juce::Random random (11);
        auto& parameters = p->getParameters();

        while (! stop.load())
        {
            auto* parameter = parameters[random.nextInt (parameters.size())];
            parameter->setValueNotifyingHost (random.nextFloat());
            changes.fetch_add (1);
        }
    });

    juce::AudioBuffer<float> block (2, 256);
    juce::MidiBuffer midi;
    juce::Random random (12);
    std::size_t allocations = 0;
    bool allFinite = true;
    int blocks = 0;

    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds (2);

    while (std::chrono::steady_clock::now() < end)
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 256; ++i)
                block.setSample (ch, i, random.nextFloat() * 2.0f - 1.0f);

        head.playing = (blocks % 97) != 0; // stop now and then
        head.timeInSamples = (juce::int64) blocks * 256;

        {
            ScopedAllocationCount counting;
            p->processBlock (block, midi);
            allocations += counting.count();
        }

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 256; ++i)
                allFinite = allFinite && std::isfinite (block.getSample (ch, i));

        ++blocks;
    }

    stop.store (true);
    setter.join();

    EXPECT_TRUE (allFinite);
    EXPECT_EQ (allocations, 0u);
    EXPECT_GT (blocks, 100);
    EXPECT_GT (changes.load(), 100);
}
