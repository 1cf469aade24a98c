/*
 * Binds a PopupRangeSlider to a setting and its Range twin in both directions. The constructor
 * listens to both IDs and loads the slider; each parameter change only schedules
 * updateFromParameters on the message thread. Slider moves write the main setting live, while the
 * Range twin is written only when a drag ends.
 */
#include "editor/widgets/RangeSliderParameterAttachment.h"

RangeSliderParameterAttachment::RangeSliderParameterAttachment (juce::AudioProcessorValueTreeState& parameterTree,
                                                                const juce::String& mainParameterID,
                                                                const juce::String& rangeID,
                                                                PopupRangeSlider& sliderToControl)
    : parameters (parameterTree),
      parameterID (mainParameterID),
      rangeParameterID (rangeID),
      slider (&sliderToControl),
      mainParameter (parameterTree.getParameter (mainParameterID)),
      rangeParameter (parameterTree.getParameter (rangeID))
{
    // With either parameter missing, no listener or callback is installed, and the destructor
    // skips the matching removal.
    if (! isBound())
        return;

    parameters.addParameterListener (parameterID, this);
    parameters.addParameterListener (rangeParameterID, this);
    updateFromParameters();

    // Only the min thumb goes out live; the range thumb waits for onDragEnd.
    slider->onValueChange = [this]
    {
        if (mainParameter == nullptr || ignoreCallbacks)
            return;

        // A parameter listener called during this write only schedules a re-read, so the slider is
        // not reset mid-drag.
        const juce::ScopedValueSetter<bool> writing (ignoreCallbacks, true);
        write (*mainParameter, slider->getMinValue());
    };

    slider->onDragEnd = [this]
    {
        if (! isBound() || ignoreCallbacks)
            return;

        const juce::ScopedValueSetter<bool> writing (ignoreCallbacks, true);
        write (*mainParameter, slider->getMinValue());
        // Both values are written together so the stored pair matches what the drag ended on.
        write (*rangeParameter, slider->getRangeValue());
    };

    slider->onDoubleClick = [this]
    {
        if (! isBound())
            return;

        // Setting both to their defaults notifies the listeners, which then re-read the pair into
        // the slider.
        mainParameter->setValueNotifyingHost (mainParameter->getDefaultValue());
        rangeParameter->setValueNotifyingHost (rangeParameter->getDefaultValue());
    };
}

RangeSliderParameterAttachment::~RangeSliderParameterAttachment()
{
    if (isBound())
    {
        parameters.removeParameterListener (parameterID, this);
        parameters.removeParameterListener (rangeParameterID, this);

        slider->onValueChange = nullptr;
        slider->onDragEnd = nullptr;
        slider->onDoubleClick = nullptr;
    }

    // A pending re-read would otherwise call handleAsyncUpdate on a destroyed attachment.
    cancelPendingUpdate();
}

void RangeSliderParameterAttachment::write (juce::RangedAudioParameter& parameter, double value)
{
    const auto& range = parameter.getNormalisableRange();
    // The value is snapped onto the range's legal steps before it is normalised, so the host only
    // sees legal values.
    parameter.setValueNotifyingHost (range.convertTo0to1 (range.snapToLegalValue ((float) value)));
}

void RangeSliderParameterAttachment::updateFromParameters()
{
    if (! isBound() || ignoreCallbacks)
        return;

    // Keeps setRangeValues from firing onValueChange and writing the values straight back.
    const juce::ScopedValueSetter<bool> reading (ignoreCallbacks, true);
    const auto main = mainParameter->convertFrom0to1 (mainParameter->getValue());
    const auto range = rangeParameter->convertFrom0to1 (rangeParameter->getValue());
    slider->setRangeValues (main, range);
}

void RangeSliderParameterAttachment::parameterChanged (const juce::String& changedID, float)
{
    // Any thread: only hand the work to the message thread.
    if (changedID == parameterID || changedID == rangeParameterID)
        triggerAsyncUpdate();
}
