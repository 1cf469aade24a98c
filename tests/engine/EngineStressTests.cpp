#include "core/PluginProcessor.h"
#include "support/AllocationCounter.h"
#include "support/FakePlayHead.h"

#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <thread>
#include <vector>

namespace
{
// Runs a step of parameter changes over and over on its own thread until stopped, and counts
// the changes. Every change runs the processor's full hand-over and may activate modules.
class ParameterThread
{
public:
    // The step takes the round number and returns how many parameters it changed.
    explicit ParameterThread (std::function<int (int)> step)
        : thread ([this, step]
          {
              for (int round = 0; ! stopRequested.load(); ++round)
                  changes.fetch_add (step (round));
          })
    {
    }

    ~ParameterThread() { stop(); }

    void stop()
    {
        stopRequested.store (true);

        if (thread.joinable())
            thread.join();
    }

    int count() const { return changes.load(); }

private:
    std::atomic<bool> stopRequested { false };
    std::atomic<int> changes { 0 };
    std::thread thread;
};

// Sets one randomly chosen parameter to a random value.
std::function<int (int)> randomParameterChange (juce::AudioProcessor& processor, int seed)
{
    return [&processor, random = juce::Random (seed)] (int) mutable
    {
        auto& parameters = processor.getParameters();
        auto* parameter = parameters[random.nextInt (parameters.size())];
        parameter->setValueNotifyingHost (random.nextFloat());
        return 1;
    };
}
} // namespace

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

    ParameterThread setter (randomParameterChange (*p, 11));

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

    setter.stop();

    EXPECT_TRUE (allFinite);
    EXPECT_EQ (allocations, 0u);
    EXPECT_GT (blocks, 100);
    EXPECT_GT (setter.count(), 100);
}

// A host may deactivate and re-activate the plug-in on its audio thread between two blocks (a
// DAW does so at the start of every offline export): releaseResources and prepareToPlay then
// run there, with the same or another rate, block size or channel layout, while other threads
// keep setting parameters. One of them moves every module's Mix on and off its default, so
// modules are activated (and reset on that thread) while prepare re-tests and re-prepares them.
// Under AddressSanitizer, any buffer written after a prepare re-sized or freed it is reported.
TEST (EngineStress, RepreparesOnTheAudioThreadWhileParametersChange)
{
    auto p = std::make_unique<TarrowindAudioProcessor>();
    FakePlayHead head;
    head.bpm = 120.0;
    head.playing = true;
    p->setPlayHead (&head);

    struct Setup { double sampleRate; int blockSize; int channels; };
    const Setup setups[] {
        { 48000.0, 1024, 2 }, { 48000.0, 1024, 2 },   // the same again, as an export does
        { 48000.0, 512, 2 }, { 44100.0, 2048, 2 }, { 96000.0, 64, 2 },
        { 48000.0, 256, 1 }, { 22050.0, 333, 1 }, { 48000.0, 1024, 2 },
    };

    std::vector<juce::AudioProcessorParameter*> moduleMixes;

    for (const auto& info : parameterTable)
        if (info.module >= 0 && juce::String (info.id).endsWith ("Mix"))
            moduleMixes.push_back (p->parameters.getParameter (info.id));

    ASSERT_EQ (moduleMixes.size(), (size_t) numFxModules);

    ParameterThread randomSetter (randomParameterChange (*p, 21));
    ParameterThread activator ([&moduleMixes] (int round)
    {
        for (auto* mix : moduleMixes)
            mix->setValueNotifyingHost ((round & 1) != 0 ? mix->getDefaultValue() : 0.5f);

        return (int) moduleMixes.size();
    });

    juce::MidiBuffer midi;
    juce::Random random (22);
    bool allFinite = true;
    int cycles = 0;
    juce::int64 time = 0;

    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds (2);

    while (std::chrono::steady_clock::now() < end)
    {
        const auto& setup = setups[(size_t) cycles % std::size (setups)];
        const auto set = setup.channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();

        p->releaseResources();

        if (p->getTotalNumOutputChannels() != setup.channels)
        {
            juce::AudioProcessor::BusesLayout layout;
            layout.inputBuses.add (set);
            layout.outputBuses.add (set);
            ASSERT_TRUE (p->setBusesLayout (layout)); // the threads stop as they go out of scope
        }

        p->prepareToPlay (setup.sampleRate, setup.blockSize);

        // Full blocks, a short one and one longer than prepared (which the processor splits).
        for (const int length : { setup.blockSize, setup.blockSize, setup.blockSize / 3 + 1, 2 * setup.blockSize + 5 })
        {
            juce::AudioBuffer<float> block (setup.channels, length);

            for (int ch = 0; ch < setup.channels; ++ch)
                for (int i = 0; i < length; ++i)
                    block.setSample (ch, i, random.nextFloat() * 2.0f - 1.0f);

            head.timeInSamples = time;
            time += length;
            p->processBlock (block, midi);

            for (int ch = 0; ch < setup.channels; ++ch)
                for (int i = 0; i < length; ++i)
                    allFinite = allFinite && std::isfinite (block.getSample (ch, i));
        }

        ++cycles;
    }

    randomSetter.stop();
    activator.stop();

    EXPECT_TRUE (allFinite);
    EXPECT_GE (cycles, (int) std::size (setups));
    EXPECT_GT (randomSetter.count(), 100);
    EXPECT_GT (activator.count(), 100);
}
