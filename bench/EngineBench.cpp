// Engine timings. Block benchmarks report "realtime_factor": seconds of audio processed per
// second of CPU time (above 1 means faster than real time).

#include "core/PluginProcessor.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int numChannels = 2;

void fillWithNoise (juce::AudioBuffer<float>& buffer, int seed)
{
    juce::Random random (seed);

    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (ch, i, 0.5f * (random.nextFloat() * 2.0f - 1.0f));
}

void reportRealtimeFactor (benchmark::State& state)
{
    state.counters["realtime_factor"] = benchmark::Counter ((double) blockSize / sampleRate * (double) state.iterations(),
                                                            benchmark::Counter::kIsRate);
}

// The engine's block processing while the transport runs, with every module inactive.
void engineBlockNoModules (benchmark::State& state)
{
    TarrowindAudioProcessor processor;
    processor.prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> input (numChannels, blockSize), block (numChannels, blockSize);
    fillWithNoise (input, 1);

    for (auto _ : state)
    {
        block.makeCopyOf (input, true);
        processor.engine.process (block, 120.0f, true);
        benchmark::DoNotOptimize (block.getReadPointer (0));
    }

    reportRealtimeFactor (state);
}
BENCHMARK (engineBlockNoModules);
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
