#pragma once

#include "core/Parameters.h"
#include "engine/StutterEngine.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <vector>

// An engine over a parameter tree of its own, without the processor's hand-over, so tests decide
// exactly which values reach the engine and when.
struct EngineHarness
{
    struct TreeOwner : juce::AudioProcessor
    {
        const juce::String getName() const override { return "EngineHarness"; }
        void prepareToPlay (double, int) override {}
        void releaseResources() override {}
        void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
        double getTailLengthSeconds() const override { return 0.0; }
        bool acceptsMidi() const override { return false; }
        bool producesMidi() const override { return false; }
        juce::AudioProcessorEditor* createEditor() override { return nullptr; }
        bool hasEditor() const override { return false; }
        int getNumPrograms() override { return 1; }
        int getCurrentProgram() override { return 0; }
        void setCurrentProgram (int) override {}
        const juce::String getProgramName (int) override { return {}; }
        void changeProgramName (int, const juce::String&) override {}
        void getStateInformation (juce::MemoryBlock&) override {}
        void setStateInformation (const void*, int) override {}
    };

    TreeOwner owner;
    juce::AudioProcessorValueTreeState tree { owner, nullptr, "PARAMETERS", createParameterLayout() };
    StutterEngine engine { tree };

    // Sets a parameter by its real value (as the host would, through the normalised value).
    void set (const juce::String& id, float value)
    {
        auto* parameter = tree.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    void prepare (double sampleRate, int blockSize, int channels)
    {
        engine.prepare ({ sampleRate, (juce::uint32) blockSize, (juce::uint32) channels });
    }

    // Free-running cycle lengths in milliseconds.
    void setFreeTimes (float stutterMs, float refreshMs)
    {
        set ("stutterSync", 0.0f);
        set ("stutterTimeFree", stutterMs);
        set ("refreshSync", 0.0f);
        set ("refreshTimeFree", refreshMs);
    }

    // Runs a whole signal (one vector per channel) through the engine in blocks of the given size.
    std::vector<std::vector<float>> run (std::vector<std::vector<float>> signal, int blockSize,
                                         float bpm = 120.0f, bool playing = true)
    {
        const int channels = (int) signal.size();
        const int length = (int) signal[0].size();

        for (int start = 0; start < length; start += blockSize)
        {
            const int n = juce::jmin (blockSize, length - start);
            std::vector<float*> pointers;

            for (auto& channel : signal)
                pointers.push_back (channel.data() + start);

            juce::AudioBuffer<float> block (pointers.data(), channels, n);
            engine.process (block, bpm, playing);
        }

        return signal;
    }
};

// Reproducible white noise in [-amplitude, amplitude].
inline std::vector<float> noise (int length, int seed, float amplitude = 0.9f)
{
    juce::Random random (seed);
    std::vector<float> samples ((size_t) length);

    for (auto& s : samples)
        s = amplitude * (random.nextFloat() * 2.0f - 1.0f);

    return samples;
}
