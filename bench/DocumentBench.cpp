// Cost of a state restore and of reading a preset file for every hostile document of the tests
// (each at most 1 MiB), and of restoring the plug-in's own states as a baseline. Whatever a
// document holds, it must be accepted or refused in well under 20 ms.

#include "core/PluginProcessor.h"
#include "editor/widgets/PresetBar.h"
#include "tests/support/DocumentFixtures.h"

#include <benchmark/benchmark.h>

namespace
{
void restore (TarrowindAudioProcessor& processor, const juce::MemoryBlock& blob)
{
    processor.setStateInformation (blob.getData(), (int) blob.getSize());
}

void restoreHostileDocument (benchmark::State& state, const std::string& bytes)
{
    TarrowindAudioProcessor processor;
    const auto blob = DocumentFixtures::stateBlob (bytes);

    for (auto _ : state)
        restore (processor, blob);

    state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) bytes.size());
}

// The preset bar's check of a file: the bounded read, the decoding and the document reader.
void readHostileFile (benchmark::State& state, const std::string& bytes)
{
    const juce::TemporaryFile file (".rq7p");
    file.getFile().replaceWithData (bytes.data(), bytes.size());

    for (auto _ : state)
        benchmark::DoNotOptimize (PresetBar::canLoadPresetFile (file.getFile()));
}

// Two saved states that differ in every parameter, restored in turn: every restore sets all
// 277 values, each change running the hand-over to the engine.
void restoreStatesThatChangeEveryValue (benchmark::State& state)
{
    TarrowindAudioProcessor processor;
    juce::MemoryBlock states[2];

    for (int i = 0; i < 2; ++i)
    {
        juce::Random random (i + 1);
        for (auto* parameter : processor.getParameters())
            parameter->setValueNotifyingHost (random.nextFloat());

        processor.getStateInformation (states[i]);
    }

    int next = 0;

    for (auto _ : state)
    {
        restore (processor, states[next]);
        next = 1 - next;
    }
}
BENCHMARK (restoreStatesThatChangeEveryValue)->Unit (benchmark::kMillisecond);

const bool hostileDocumentsRegistered = []
{
    for (const auto& document : DocumentFixtures::hostileDocuments())
    {
        benchmark::RegisterBenchmark (("restoreHostileDocument/" + std::string (document.what)).c_str(),
                                      restoreHostileDocument, document.bytes)
            ->Unit (benchmark::kMillisecond);
        benchmark::RegisterBenchmark (("readHostileFile/" + std::string (document.what)).c_str(),
                                      readHostileFile, document.bytes)
            ->Unit (benchmark::kMillisecond);
    }

    return true;
}();
} // namespace
