#include "editor/widgets/FreezeMessage.h"

#include <cmath>

juce::String FreezeMessage::textFor (double positionInSamples, double sampleRate)
{
    if (! (sampleRate > 0.0) || ! std::isfinite (sampleRate) || ! std::isfinite (positionInSamples))
        return {};

    const auto seconds = positionInSamples / sampleRate;

    // Round to whole hundredths before splitting off the minutes, so a time just under a minute
    // reads 1:00.00 rather than 0:60.00.
    const auto hundredths = std::round (std::abs (seconds) * 100.0);

    if (hundredths > 9.0e15) // beyond any host's timeline; no integer to print it with
        return {};

    const auto total = (juce::int64) hundredths;
    const auto minutes = total / 6000;
    const auto rest = total % 6000;

    // Hosts may report positions before zero during pre-roll; keep the sign in front.
    const juce::String sign (seconds < 0.0 && total > 0 ? "-" : "");

    return juce::String (prefix) + sign + juce::String (minutes) + ":"
         + juce::String (rest / 100).paddedLeft ('0', 2) + "." + juce::String (rest % 100).paddedLeft ('0', 2);
}
