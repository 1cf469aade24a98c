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

// A prepared processor with every module active (each Mix at 50) or all at their defaults; the
// Range twins are moved first when every setting should sweep.
std::unique_ptr<TarrowindAudioProcessor> preparedProcessor (bool allModulesActive, bool sweeping = false)
{
    auto processor = std::make_unique<TarrowindAudioProcessor>();

    if (allModulesActive)
        for (const char* prefix : fxModulePrefixes)
            setValue (*processor, juce::String (prefix) + "Mix", 50.0f);

    if (sweeping)
        sweepEverySetting (*processor);

    processor->prepareToPlay (sampleRate, blockSize);
    return processor;
}

// The engine's block processing while the transport runs (default cycles: "1/8 D" slices in
// "1/4" periods at 120 BPM), with no module or with every module active (settings static, or
// all sweeping).
void engineBlock (benchmark::State& state, bool allModulesActive, bool sweeping = false)
{
    const auto processor = preparedProcessor (allModulesActive, sweeping);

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
    const auto processor = preparedProcessor (allModulesActive);

    for (auto _ : state)
        processor->updateEngineFromParameters();
}

void handOverPassActive (benchmark::State& state) { handOverPass (state, true); }
void handOverPassDefaults (benchmark::State& state) { handOverPass (state, false); }
BENCHMARK (handOverPassActive)->Unit (benchmark::kMicrosecond);
BENCHMARK (handOverPassDefaults)->Unit (benchmark::kMicrosecond);

// The yardstick for the pass above: one sweep of the same setters over the tree's values and
// the three gains, without the pass's fences and its second reading of every value. (That
// sweep alone can leave an older value behind when passes overlap.)
void handOverSingleSweep (benchmark::State& state, bool allModulesActive)
{
    const auto processor = preparedProcessor (allModulesActive);

    std::vector<std::pair<std::atomic<float>*, StutterEngine::Setter>> setters;

    for (const auto& info : parameterTable)
        if (const auto setter = StutterEngine::setterFor (info.id))
            setters.push_back ({ processor->parameters.getRawParameterValue (info.id), setter });

    auto* input = processor->parameters.getRawParameterValue (ParamID::input);
    auto* mix = processor->parameters.getRawParameterValue (ParamID::mix);
    auto* output = processor->parameters.getRawParameterValue (ParamID::output);

    for (auto _ : state)
    {
        for (const auto& [value, setter] : setters)
            (processor->engine.*setter) (value->load (std::memory_order_relaxed));

        processor->inputGainDb.store (input->load());
        processor->mixPercent.store (mix->load());
        processor->outputGainDb.store (output->load());
    }
}

void handOverSingleSweepActive (benchmark::State& state) { handOverSingleSweep (state, true); }
void handOverSingleSweepDefaults (benchmark::State& state) { handOverSingleSweep (state, false); }
BENCHMARK (handOverSingleSweepActive)->Unit (benchmark::kMicrosecond);
BENCHMARK (handOverSingleSweepDefaults)->Unit (benchmark::kMicrosecond);

// One parameter change as a host or the editor makes it: the parameter's own notification and
// the full hand-over it runs (all modules active).
void parameterChange (benchmark::State& state)
{
    const auto processor = preparedProcessor (true);
    auto* changed = processor->parameters.getParameter ("gateThreshold");
    bool high = false;

    for (auto _ : state)
    {
        high = ! high;
        changed->setValueNotifyingHost (high ? 0.75f : 0.25f);
    }
}

BENCHMARK (parameterChange)->Unit (benchmark::kMicrosecond);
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
