#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// A play head that reports exactly what a test sets, including "nothing".
struct FakePlayHead : juce::AudioPlayHead
{
    juce::Optional<double> bpm;
    juce::Optional<juce::int64> timeInSamples;
    bool playing = false;
    bool hasPosition = true;

    juce::Optional<PositionInfo> getPosition() const override
    {
        if (! hasPosition)
            return {};

        PositionInfo info;
        info.setBpm (bpm);
        info.setTimeInSamples (timeInSamples);
        info.setIsPlaying (playing);
        return info;
    }
};
