// Placeholder record: processing arrives with the module's own implementation.
#pragma once

#include <juce_dsp/juce_dsp.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include "engine/SegmentFade.h"

struct SidechainModule
{
    float sampleRate = 44100.0f;
    int numChannels = 2;
    int follow = 0;
    float volume = -60.1f, volumeRange = -60.1f;
    float mix = 0.0f, mixRange = 0.0f;
    float shape = 0.0f;
    float input = 0.0f, inputRange = 0.0f;
    float output = 0.0f, outputRange = 0.0f;
    SegmentFade segmentFade;
    juce::SmoothedValue<float> mixSmoothed, volumeSmoothed, inputSmoothed, outputSmoothed;
    juce::AudioFormatManager formatManager;
    juce::AudioBuffer<float> shapes[7];

    void prepare (const juce::dsp::ProcessSpec& spec) { sampleRate = (float) spec.sampleRate; }
    void reset() noexcept {}
    float processSample (float x, int /*cyclePosition*/, int /*stutterLength*/, int /*refreshPosition*/, int /*refreshLength*/, bool /*isPlaying*/, int /*stutterLength2*/, int /*refreshLength2*/) noexcept { return x; }
};
