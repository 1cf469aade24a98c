/*
 * Handles the pop-up's value-and-range slider itself: the base class gets only plain presses and
 * releases, while drags set JUCE's minimum (the main value), rangeValue and a maximum kept at the
 * larger of the two, all without notification. The owner learns of changes through onValueChange
 * and onDragEnd on release, and setRangeValues brings outside values in.
 */
#include "editor/widgets/PopupRangeSlider.h"

#include <cmath>

PopupRangeSlider::PopupRangeSlider (const juce::String& name)
    : juce::Slider (name)
{
    setSliderStyle (juce::Slider::TwoValueHorizontal);
    setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
}

void PopupRangeSlider::setRangeValues (double mainValue, double newRangeValue)
{
    const auto start = getMinimum(), end = getMaximum();
    // Both inputs are clamped to the slider's range first; with a range of 0..100, a range value
    // of 120 becomes 100.
    rangeValue = juce::jlimit (start, end, newRangeValue);
    const auto limitedMain = juce::jlimit (start, end, mainValue);

    // Maximum first when it grows, so the minimum never has to be pushed below it by JUCE.
    setMaxValue (juce::jmax (rangeValue, limitedMain), juce::dontSendNotification, true);
    setMinValue (limitedMain, juce::dontSendNotification, true);
    // This is set again after the minimum so that the pair ends at max(range, main) whatever the
    // earlier calls nudged. A shrinking maximum set first pushes the old minimum down with it, and
    // the minimum's own call then replaces that.
    setMaxValue (juce::jmax (rangeValue, limitedMain), juce::dontSendNotification, true);

    // The range counts as shown only when it differs from the main value by more than 0.001 in
    // parameter units.
    rangeVisible = std::abs (rangeValue - mainValue) > 0.001;
    repaint();
}

double PopupRangeSlider::valueForPointerX (int x)
{
    const auto width = (double) getWidth();
    // Example: a width of 220 gives a span of 200, so x 110 maps to (110 - 10) / 200 = 0.5, and x
    // 5 clamps to 0.
    const auto span = width - 20.0;
    // A slider narrower than its two margins has no grab area; its left end stands for everything.
    const auto proportion = span > 0.0 ? juce::jlimit (0.0, 1.0, ((double) x - 10.0) / span) : 0.0;
    return juce::jlimit (getMinimum(), getMaximum(), proportionOfLengthToValue (proportion));
}

void PopupRangeSlider::mouseEnter (const juce::MouseEvent& e)
{
    if (e.mods.isAltDown())
    {
        rangeVisible = true;
        repaint();
    }
}

void PopupRangeSlider::mouseDown (const juce::MouseEvent& e)
{
    altDragging = e.mods.isAltDown();

    // An Alt press skips the base class, so the main value does not jump to the pointer;
    // altPressed makes mouseUp skip the base release too.
    if (altDragging)
    {
        rangeVisible = true;
        altPressed = true;
        repaint();
        return;
    }

    rangeVisible = false;
    altPressed = false;
    repaint();
    juce::Slider::mouseDown (e);
}

void PopupRangeSlider::mouseDrag (const juce::MouseEvent& e)
{
    const auto value = valueForPointerX (e.x);

    // Alt held now or at the press moves only the range; the maximum follows it but never falls
    // below the main value.
    if (e.mods.isAltDown() || altDragging)
    {
        rangeVisible = true;
        rangeValue = value;
        setMaxValue (juce::jmax (value, getMinValue()), juce::dontSendNotification, true);
    }
    else
    {
        rangeVisible = false;
        // A plain drag collapses the range onto the pointer value, setting the maximum around the
        // minimum as setRangeValues does.
        setMaxValue (juce::jmax (rangeValue, value), juce::dontSendNotification, true);
        setMinValue (value, juce::dontSendNotification, true);
        setMaxValue (juce::jmax (rangeValue, value), juce::dontSendNotification, true);
        rangeValue = value;
    }

    repaint();
}

void PopupRangeSlider::mouseUp (const juce::MouseEvent& e)
{
    // After an Alt press only onDragEnd runs; onValueChange is not called, because only the range
    // moved.
    if (altPressed)
    {
        altPressed = false;

        if (onDragEnd)
            onDragEnd();

        return;
    }

    if (! e.mods.isAltDown())
    {
        rangeVisible = false;
        repaint();
    }

    altDragging = false;
    juce::Slider::mouseUp (e);

    // Callers learn of the new main value only here, since the drag set it without notification.
    if (onValueChange)
        onValueChange();

    if (onDragEnd)
        onDragEnd();
}

void PopupRangeSlider::mouseDoubleClick (const juce::MouseEvent&)
{
    if (onDoubleClick)
        onDoubleClick();
}

void PopupRangeSlider::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    // Example: a slider 200 by 40 pixels gets a 180-pixel track from x 10, 2.8 pixels thick, and
    // thumbs of radius 8.
    const auto margin = 0.05f * w;
    const auto trackWidth = 0.9f * w;
    const auto centreY = 0.5f * h;
    const auto trackHeight = 0.07f * h;

    g.setColour (juce::Colour (trackColour));
    g.fillRoundedRectangle (margin, centreY - trackHeight / 2.0f, trackWidth, trackHeight, trackHeight / 2.0f);

    const auto mainX = margin + trackWidth * (float) valueToProportionOfLength (getMinValue());
    const auto rangeX = margin + trackWidth * (float) valueToProportionOfLength (rangeValue);

    if (rangeVisible && std::abs (rangeX - mainX) > 0.0f)
    {
        g.setColour (juce::Colour (rangeX >= mainX ? rangeAboveColour : rangeBelowColour));
        g.fillRoundedRectangle (juce::jmin (mainX, rangeX), centreY - trackHeight / 2.0f, std::abs (rangeX - mainX),
                                trackHeight, trackHeight / 2.0f);
    }

    const auto radius = 0.2f * h;
    const auto drawThumb = [&] (float x)
    {
        const juce::Rectangle<float> thumb (x - radius, centreY - radius, 2.0f * radius, 2.0f * radius);
        g.setColour (juce::Colour (thumbColour));
        g.fillEllipse (thumb);
        g.setColour (juce::Colour (thumbOutlineColour));
        g.drawEllipse (thumb, trackHeight / 2.0f);
    };

    drawThumb (mainX);

    if (rangeVisible)
        drawThumb (rangeX);
}
