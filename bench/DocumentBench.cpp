// Cost of a state restore for every hostile document of the tests (each at most 1 MiB), and for
// the plug-in's own states as a baseline. Whatever a document holds, a restore must accept or
// refuse it in well under 20 ms.

#include "core/PluginProcessor.h"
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
        benchmark::RegisterBenchmark (("restoreHostileDocument/" + std::string (document.what)).c_str(),
                                      restoreHostileDocument, document.bytes)
            ->Unit (benchmark::kMillisecond);

    return true;
}();
} // namespace
