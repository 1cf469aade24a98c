#pragma once

#include "core/ParameterTreeHost.h"
#include "core/Parameters.h"
#include "engine/StutterEngine.h"
#include "support/SignalMeasure.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <vector>

// An engine over a parameter tree of its own, without the processor's hand-over, so tests decide
// exactly which values reach the engine and when.
struct EngineHarness
{
    ParameterTreeHost owner { "EngineHarness" };
    juce::AudioProcessorValueTreeState& tree = owner.parameters;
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
    return SignalMeasure::noise (length, amplitude, seed);
}
