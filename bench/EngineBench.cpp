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

void setValue (TarrowindAudioProcessor& processor, const juce::String& id, float value)
{
    auto* parameter = processor.parameters.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

// Moves every Range twin well away from its setting (0.4 of the normalised range), so every
// setting of every module sweeps along its cycle.
void sweepEverySetting (TarrowindAudioProcessor& processor)
{
    for (auto* p : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p);

        if (ranged == nullptr || ! ranged->paramID.endsWith ("Range"))
            continue;

        auto* main = processor.parameters.getParameter (ranged->paramID.dropLastCharacters (5));

        if (main == nullptr)
            continue;

        const auto v = main->getValue();
        ranged->setValueNotifyingHost (v > 0.5f ? v - 0.4f : v + 0.4f);
    }
}

// The engine's block processing while the transport runs (default cycles: "1/8 D" slices in
// "1/4" periods at 120 BPM), with no module or with every module active (settings static, or
// all sweeping).
void engineBlock (benchmark::State& state, bool allModulesActive, bool sweeping = false)
{
    auto processor = std::make_unique<TarrowindAudioProcessor>();

    if (allModulesActive)
        for (const char* prefix : fxModulePrefixes)
            setValue (*processor, juce::String (prefix) + "Mix", 50.0f);

    if (sweeping)
        sweepEverySetting (*processor);

    processor->prepareToPlay (sampleRate, blockSize);

    for (int k = 0; k < numFxModules; ++k)
        if (processor->engine.isModuleActive (static_cast<FxModuleKind> (k)) != allModulesActive)
            state.SkipWithError ("module activation differs from the benchmark's setup");

    juce::AudioBuffer<float> input (numChannels, blockSize), block (numChannels, blockSize);
    fillWithNoise (input, 1);

    for (auto _ : state)
    {
        block.makeCopyOf (input, true);
        processor->engine.process (block, 120.0f, true);
        benchmark::DoNotOptimize (block.getReadPointer (0));
    }

    reportRealtimeFactor (state);
}

void engineBlockNoModules (benchmark::State& state) { engineBlock (state, false); }
void engineBlockAllModules (benchmark::State& state) { engineBlock (state, true); }
void engineBlockAllModulesSweeping (benchmark::State& state) { engineBlock (state, true, true); }
BENCHMARK (engineBlockNoModules);
BENCHMARK (engineBlockAllModules);
BENCHMARK (engineBlockAllModulesSweeping);

// One full hand-over pass, as every single parameter change runs it (all modules already active,
// the common case once a preset is loaded, and all at their defaults).
void handOverPass (benchmark::State& state, bool allModulesActive)
{
    auto processor = std::make_unique<TarrowindAudioProcessor>();

    if (allModulesActive)
        for (const char* prefix : fxModulePrefixes)
            setValue (*processor, juce::String (prefix) + "Mix", 50.0f);

    processor->prepareToPlay (sampleRate, blockSize);

    for (auto _ : state)
        processor->updateEngineFromParameters();
}

void handOverPassActive (benchmark::State& state) { handOverPass (state, true); }
void handOverPassDefaults (benchmark::State& state) { handOverPass (state, false); }
BENCHMARK (handOverPassActive)->Unit (benchmark::kMicrosecond);
BENCHMARK (handOverPassDefaults)->Unit (benchmark::kMicrosecond);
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
