#pragma once

#include "editor/widgets/PopupRangeSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>

// Binds a PopupRangeSlider to a setting and its Range twin in both directions. Parameter changes
// may arrive on any thread; they only trigger an asynchronous re-read of both parameters on the
// message thread, so the slider always ends on the stored values. Destroying the attachment
// cancels a pending re-read and clears the slider callbacks it installed, so neither can reach
// a deleted attachment.
class RangeSliderParameterAttachment : private juce::AudioProcessorValueTreeState::Listener,
                                       private juce::AsyncUpdater
{
public:
    RangeSliderParameterAttachment (juce::AudioProcessorValueTreeState& parameterTree,
                                    const juce::String& mainParameterID,
                                    const juce::String& rangeParameterID,
                                    PopupRangeSlider& sliderToControl);
    ~RangeSliderParameterAttachment() override;

    // Reads both parameters into the slider (message thread).
    void updateFromParameters();

    bool isBound() const noexcept { return mainParameter != nullptr && rangeParameter != nullptr; }
    const juce::String& getParameterID() const noexcept { return parameterID; }
    const juce::String& getRangeParameterID() const noexcept { return rangeParameterID; }

    void parameterChanged (const juce::String& changedID, float newValue) override;

private:
    void handleAsyncUpdate() override { updateFromParameters(); }
    static void write (juce::RangedAudioParameter& parameter, double value);

    juce::AudioProcessorValueTreeState& parameters;
    juce::String parameterID;
    juce::String rangeParameterID;
    PopupRangeSlider* slider = nullptr;
    juce::RangedAudioParameter* mainParameter = nullptr;
    juce::RangedAudioParameter* rangeParameter = nullptr;
    bool ignoreCallbacks = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RangeSliderParameterAttachment)
};
