// Cost of one full repaint of the editor (page image, bars, meters and every child), the work
// its 16 ms timer asks for on every tick. It must stay well below 16 ms at every window size.

#include "core/PluginProcessor.h"
#include "editor/PluginEditor.h"

#include <benchmark/benchmark.h>

static void EditorRepaint (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;

    const auto width = (int) state.range (0);
    const auto height = (int) state.range (1);

    TarrowindAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    editor->setSize (width, height);

    processor.inputLevel[0] = 0.3f;
    processor.outputLevel[1] = 0.5f;
    processor.engine.stutterProgress = 0.4f;
    processor.engine.refreshProgress = 0.8f;

    if (auto* timer = dynamic_cast<juce::Timer*> (editor.get()))
        timer->timerCallback();

    juce::Image target (juce::Image::ARGB, width, height, true);

    for (auto _ : state)
    {
        juce::Graphics g (target);
        editor->paintEntireComponent (g, false);
        benchmark::DoNotOptimize (target.getPixelAt (width / 2, height / 2));
    }
}

BENCHMARK (EditorRepaint)->Args ({ 400, 300 })->Args ({ 800, 600 })->Args ({ 1600, 1200 })->Args ({ 1234, 777 })->Unit (benchmark::kMillisecond);
