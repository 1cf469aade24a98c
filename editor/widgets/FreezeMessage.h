#pragma once

#include <juce_core/juce_core.h>

namespace FreezeMessage
{
constexpr const char* prefix = "Frozen! Start Time Saved: ";

// Timer ticks (16 ms each) for which the message stays up.
constexpr int visibleTicks = 50;

// The message for a freeze that starts at this host position, such as
// "Frozen! Start Time Saved: 1:40.00". Empty when the time cannot be known (no sample rate yet).
juce::String textFor (double positionInSamples, double sampleRate);
} // namespace FreezeMessage
