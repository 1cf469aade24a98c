// Placeholder record: processing arrives with the module's own implementation.
#pragma once

#include <juce_dsp/juce_dsp.h>
#include "engine/SegmentFade.h"

struct FadeModule
{
    float sampleRate = 44100.0f;
    float volume = -60.1f, volumeRange = -60.1f;
    float mix = 0.0f, mixRange = 0.0f;
    float curve = 0.0f;
    float input = 0.0f, inputRange = 0.0f;
    float output = 0.0f, outputRange = 0.0f;
    int follow = 0;
    SegmentFade segmentFade;

    void prepare (const juce::dsp::ProcessSpec& spec) { sampleRate = (float) spec.sampleRate; }
    void reset() noexcept {}
    float processSample (float x, int /*cyclePosition*/, int /*stutterLength*/, int /*refreshPosition*/, int /*refreshLength*/) noexcept { return x; }
};
