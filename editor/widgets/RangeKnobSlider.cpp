/*
 * Drives a rotary knob bound to a main parameter and an optional range twin. A plain drag goes
 * through the base slider and pushes a collapsed range along with the value. An Alt drag moves
 * only the range parameter, inside one host gesture opened on its first step and closed in
 * mouseUp. paint adds a range pointer and arc whenever the two normalised values differ by more
 * than collapseTolerance.
 */
#include "editor/widgets/RangeKnobSlider.h"
#include "editor/PluginEditor.h"
#include "editor/ValueText.h"

#include <cmath>

namespace
{
const juce::Colour rangePointerColour { 0xffffffff };
const juce::Colour rangeAboveColour { 0xff00fe01 };
const juce::Colour rangeBelowColour { 0xffff0000 };
constexpr float ringInnerProportion = 0.6f;
} // namespace

RangeKnobSlider::RangeKnobSlider (TarrowindAudioProcessorEditor* editorToAsk, HoverableLabel* label,
                                  juce::AudioProcessorValueTreeState& parameterTree,
                                  const juce::String& mainParameterID, const juce::String& rangeParameterIDToUse)
    : HoverableSlider (editorToAsk, label),
      parameters (parameterTree),
      parameterID (mainParameterID),
      rangeParameterID (rangeParameterIDToUse)
{
}

juce::String RangeKnobSlider::formatSuffixedValue (float value, const juce::String& suffix)
{
    return ValueText::formatSuffixedValue (value, suffix);
}

juce::RangedAudioParameter* RangeKnobSlider::mainParameter() const
{
    return parameters.getParameter (parameterID);
}

juce::RangedAudioParameter* RangeKnobSlider::rangeParameter() const
{
    // An empty range ID gives no twin: paint then draws no range, and a double-click resets only
    // the main value.
    return rangeParameterID.isEmpty() ? nullptr : parameters.getParameter (rangeParameterID);
}

TarrowindAudioProcessorEditor* RangeKnobSlider::parentEditor() const
{
    // This is null when the knob is not a direct child of the editor, and the hover code then
    // shows nothing.
    return dynamic_cast<TarrowindAudioProcessorEditor*> (getParentComponent());
}

void RangeKnobSlider::bindParameters (const juce::String& mainParameterID, const juce::String& rangeParameterIDToUse)
{
    parameterID = mainParameterID;
    rangeParameterID = rangeParameterIDToUse;

    auto* main = mainParameter();
    auto* range = rangeParameter();

    if (main != nullptr && range != nullptr)
    {
        const auto m = main->getValue();
        const auto r = range->getValue();
        setValue (main->convertFrom0to1 (m), juce::dontSendNotification);
        // The values are compared normalised to 0..1, so the tolerance is the same fraction of
        // travel for every parameter.
        rangeCollapsed = std::abs (m - r) < collapseTolerance;
    }
    else
    {
        // Without both parameters there is no range to keep apart, so it counts as collapsed.
        rangeCollapsed = true;
    }

    repaint();
}

void RangeKnobSlider::showRangeValueText()
{
    auto* range = rangeParameter();

    if (range == nullptr || hoverLabel == nullptr)
        return;

    const auto value = range->convertFrom0to1 (range->getValue());
    hoverLabel->setText (formatSuffixedValue (value, getTextValueSuffix()), juce::dontSendNotification);
    hoverLabel->setVisible (true);
    // toFront(false) raises the label without taking keyboard focus.
    hoverLabel->toFront (false);
}

void RangeKnobSlider::mouseEnter (const juce::MouseEvent& e)
{
    auto* owner = parentEditor();

    if (owner == nullptr || hoverLabel == nullptr)
        return;

    // Alt on entry shows the range value instead of the main one.
    if (e.mods.isAltDown() && rangeAvailable())
        showRangeValueText();
    else
        owner->showHoverText (hoverLabel);
}

void RangeKnobSlider::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isAltDown() && rangeAvailable())
    {
        // The slider's own drag is not begun: the main value stays where it is.
        altDragging = true;
        rangeCollapsed = false;
        lastDragPosition = e.position;

        if (parentEditor() != nullptr)
            showRangeValueText();

        return;
    }

    // Remembered on plain presses and steps too, so that pressing Alt in the middle of a drag
    // moves the range from where the mouse is rather than from where an earlier range drag ended.
    altDragging = false;
    lastDragPosition = e.position;
    juce::Slider::mouseDown (e);

    if (hasHoverTargets())
        editor->showHoverText (hoverLabel);
}

void RangeKnobSlider::mouseDrag (const juce::MouseEvent& e)
{
    auto* range = rangeParameter();

    if ((e.mods.isAltDown() || altDragging) && range != nullptr)
    {
        const auto height = (float) juce::jmax (1, getHeight());
        // Upward movement raises the range: with a height of 100, moving up 20 pixels gives a step
        // of 0.2, which is scaled by rangeDragPerHeight and clamped to 0..1.
        const auto step = (lastDragPosition.y - e.position.y) / height;
        lastDragPosition = e.position;

        const auto normalised = juce::jlimit (0.0f, 1.0f, range->getValue() + step * rangeDragPerHeight);

        // The gesture begins once per drag, so the host sees the whole Alt drag as one gesture;
        // mouseUp ends it.
        if (! rangeGestureOpen)
        {
            range->beginChangeGesture();
            rangeGestureOpen = true;
        }

        range->setValueNotifyingHost (normalised);

        // The text follows the range only while the label is already shown.
        if (parentEditor() != nullptr && hoverLabel != nullptr && hoverLabel->isVisible())
            hoverLabel->setText (formatSuffixedValue (range->convertFrom0to1 (normalised), getTextValueSuffix()),
                                 juce::dontSendNotification);

        repaint();
        return;
    }

    lastDragPosition = e.position;

    if (auto* owner = parentEditor(); owner != nullptr && hoverLabel != nullptr)
        owner->showHoverText (hoverLabel);

    if (isEnabled())
        juce::Slider::mouseDrag (e);

    // A collapsed range travels with the value; the twin shares the main parameter's range.
    if (rangeCollapsed && range != nullptr)
        range->setValueNotifyingHost (range->convertTo0to1 ((float) getValue()));
}

void RangeKnobSlider::mouseUp (const juce::MouseEvent& e)
{
    if (rangeGestureOpen)
    {
        if (auto* range = rangeParameter())
            range->endChangeGesture();

        rangeGestureOpen = false;
    }

    // An Alt press never started the base slider's drag, so its release is skipped as well.
    if (altDragging)
    {
        // The label keeps the range text it shows.
        altDragging = false;
        return;
    }

    juce::Slider::mouseUp (e);

    // A release away from the knob hides the label that the drag kept shown.
    if (hasHoverTargets() && ! isMouseOver() && hoverLabel->isVisible())
        hideValueLabel (hoverLabel);

    altDragging = false;
}

void RangeKnobSlider::mouseDoubleClick (const juce::MouseEvent& e)
{
    // With the slider attachment, the slider's double-click returns the value to its default.
    if (isEnabled())
        juce::Slider::mouseDoubleClick (e);

    auto* main = mainParameter();
    auto* range = rangeParameter();

    if (main != nullptr && range != nullptr)
    {
        range->beginChangeGesture();
        // The range takes the main parameter's default and so collapses onto the reset value; the
        // begin and end calls make it one host change.
        range->setValueNotifyingHost (main->getDefaultValue());
        range->endChangeGesture();
        rangeCollapsed = true;
        repaint();
    }
}

void RangeKnobSlider::paint (juce::Graphics& g)
{
    juce::Slider::paint (g);

    auto* main = mainParameter();
    auto* range = rangeParameter();

    if (main == nullptr || range == nullptr)
        return;

    const auto m = main->getValue();
    const auto r = range->getValue();

    // Nothing beyond the plain knob is drawn while the range is collapsed.
    if (std::abs (m - r) <= collapseTolerance)
        return;

    const auto rotary = getRotaryParameters();
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    // Example: an 80 by 60 knob gives a radius of 60 × 0.5 × 0.95 = 28.5, centred in the box.
    const auto radius = juce::jmin (w, h) * 0.5f * 0.95f;

    if (radius <= 0.0f)
        return;

    const juce::Rectangle<float> box (w * 0.5f - radius, h * 0.5f - radius, 2.0f * radius, 2.0f * radius);
    const auto angleOf = [&rotary] (float proportion)
    {
        // m and r are normalised, so they map straight onto the rotary arc; with a start of -2.4
        // and an end of 2.4 radians, 0.5 lands at 0.
        return rotary.startAngleRadians + proportion * (rotary.endAngleRadians - rotary.startAngleRadians);
    };
    const auto valueAngle = angleOf (m);
    const auto rangeAngle = angleOf (r);

    // A pointer about two pixels wide at the outer edge.
    juce::Path pointer;
    // With radius 28.5, ±1/radius is about ±0.035 radians, and the segment runs from 60% to 100%
    // of the radius.
    pointer.addPieSegment (box, rangeAngle - 1.0f / radius, rangeAngle + 1.0f / radius, ringInnerProportion);
    g.setColour (rangePointerColour);
    g.fillPath (pointer);

    juce::Path arc;
    arc.addPieSegment (box, juce::jmin (valueAngle, rangeAngle), juce::jmax (valueAngle, rangeAngle), ringInnerProportion);
    // The arc is green when the range is above the value and red when it is below.
    g.setColour (r > m ? rangeAboveColour : rangeBelowColour);
    g.fillPath (arc);
}
