#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The value text of one pop-up row, refreshed every 16 ms from the row's control: the slider's
// value, or its range value while Alt is held. A drop-down row's label stays empty.
class PopupValueLabel : public juce::Label,
                        private juce::Timer
{
public:
    PopupValueLabel();
    ~PopupValueLabel() override;

    void setControl (juce::Component* newControl) noexcept { control = newControl; }
    void setParameterID (const juce::String& newID) { parameterID = newID; }
    void setParameters (juce::AudioProcessorValueTreeState* tree) noexcept { parameters = tree; }

    // One refresh, as the timer does it.
    void refreshText();

    // The row's text for x: the ID picks decibels, milliseconds, percent or a bare number.
    static juce::String formatValueText (double value, const juce::String& parameterID);

    // Two decimals; "0.00" for magnitudes below 0.005, so no "-0.00" appears.
    static juce::String formatNumber (double value);

private:
    void timerCallback() override { refreshText(); }

    juce::Component* control = nullptr;
    juce::String parameterID;
    juce::AudioProcessorValueTreeState* parameters = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PopupValueLabel)
};
