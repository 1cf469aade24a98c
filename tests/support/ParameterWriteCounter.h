#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Counts the value changes of every parameter it is added to as a listener, e.g. to catch a
// control that writes a host change back as an echo. Read the count after the writers are done.
struct ParameterWriteCounter : juce::AudioProcessorParameter::Listener
{
    int count = 0;

    void parameterValueChanged (int, float) override { ++count; }
    void parameterGestureChanged (int, bool) override {}
};
