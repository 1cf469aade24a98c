/*
 * The gear buttons fill their background and text with transparent black, leaving the page image
 * visible while still taking clicks.
 */
#include "editor/lookandfeel/ButtonLookAndFeels.h"

void GearButtonLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button&, const juce::Colour&, bool, bool)
{
    g.fillAll (juce::Colours::transparentBlack);
}

void GearButtonLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton&, bool, bool)
{
    g.fillAll (juce::Colours::transparentBlack);
}
