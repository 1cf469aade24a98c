#pragma once

#include "editor/widgets/HoverableControls.h"

#include <juce_audio_processors/juce_audio_processors.h>

// A page knob that edits a module setting and its Range twin. A plain drag turns the setting
// (through the knob's slider attachment); a drag begun with Alt held moves only the Range twin.
// The range shows as a white pointer and a ring segment from the value to the range, green when
// the range lies above the value and red below. While the range sits on the value (collapsed),
// plain drags carry it along, so a knob never given a range behaves like an ordinary knob.
class RangeKnobSlider : public HoverableSlider
{
public:
    RangeKnobSlider (TarrowindAudioProcessorEditor* editorToAsk, HoverableLabel* label,
                     juce::AudioProcessorValueTreeState& parameterTree,
                     const juce::String& mainParameterID, const juce::String& rangeParameterIDToUse);

    // Points the knob at another setting and its Range twin; run after the knob's slider
    // attachment has been re-created for the new setting.
    void bindParameters (const juce::String& mainParameterID, const juce::String& rangeParameterIDToUse);

    // Writes the Range twin's value text into the hover label and shows the label.
    void showRangeValueText();

    static juce::String formatSuffixedValue (float value, const juce::String& suffix);

    juce::AudioProcessorValueTreeState& getParameterTree() const noexcept { return parameters; }
    const juce::String& getParameterID() const noexcept { return parameterID; }
    const juce::String& getRangeParameterID() const noexcept { return rangeParameterID; }
    bool isRangeCollapsed() const noexcept { return rangeCollapsed; }
    bool isRangeDragging() const noexcept { return altDragging; }

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    // Normalised distance below which value and range count as one.
    static constexpr float collapseTolerance = 0.000001f;

    // A drag over the knob's full height moves the normalised range by this much.
    static constexpr float rangeDragPerHeight = 0.5f;

private:
    juce::RangedAudioParameter* mainParameter() const;
    juce::RangedAudioParameter* rangeParameter() const;
    bool rangeAvailable() const { return rangeParameter() != nullptr; }

    // The editor when it is this knob's parent; the label updates only happen there.
    TarrowindAudioProcessorEditor* parentEditor() const;

    juce::AudioProcessorValueTreeState& parameters;
    juce::String parameterID;
    juce::String rangeParameterID;
    bool rangeGestureOpen = false;
    bool altDragging = false;
    bool rangeCollapsed = true;
    juce::Point<float> lastDragPosition;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RangeKnobSlider)
};
