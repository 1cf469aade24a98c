#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>
#include <atomic>

// The stutter engine: records slices of its input and replays them in the stutter cycle
// inside the refresh cycle. For now it leaves every block untouched.
class StutterEngine
{
public:
    explicit StutterEngine (juce::AudioProcessorValueTreeState& parameterTree);

    void prepare (const juce::dsp::ProcessSpec& spec);
    void process (juce::AudioBuffer<float>& buffer, float bpm, bool isPlaying);

    // Cycle progress (0 to 1), written by the audio thread, read by the editor.
    std::atomic<float> stutterProgress { 0.0f };
    std::atomic<float> refreshProgress { 0.0f };

private:
    juce::AudioProcessorValueTreeState& parameters;
    double sampleRate = 44100.0;

    JUCE_DECLARE_NON_COPYABLE (StutterEngine)
};
