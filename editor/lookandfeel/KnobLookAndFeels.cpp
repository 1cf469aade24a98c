/*
 * Draws both knob styles from the control's bounds alone: the large knob fills a white ring arc
 * from the start angle to the value, the small knob a narrow white wedge centred on the value
 * angle.
 */
#include "editor/lookandfeel/KnobLookAndFeels.h"
#include "editor/EditorLayout.h"

void LargeKnobLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                             float sliderPos, float rotaryStartAngle, float rotaryEndAngle,
                                             juce::Slider&)
{
    // The halves are integer-divided before the 95 % is taken, so an odd side loses half a pixel.
    const auto r = 0.95f * (float) juce::jmin (height / 2, width / 2);

    // A zero-sized area gives r 0, and nothing is drawn rather than dividing by it below.
    if (r <= 0.0f)
        return;

    // The arc is never shorter than one pixel at its outer edge, so a knob at its minimum still shows.
    auto angle = rotaryStartAngle + sliderPos * (rotaryEndAngle - rotaryStartAngle);

    // Arc length is angle times radius, so 1/r radians is one pixel at the rim; with r 50 the
    // minimum sweep is 0.02 rad.
    if (angle - rotaryStartAngle < 1.0f / r)
        angle = rotaryStartAngle + 1.0f / r;

    juce::Path arc;
    arc.addPieSegment ((float) x + (float) width * 0.5f - r, (float) y + (float) height * 0.5f - r,
                       2.0f * r + 1.0f, 2.0f * r + 1.0f, rotaryStartAngle, angle,
                       EditorLayout::largeKnobArcInner);
    g.setColour (juce::Colour (0xffffffff));
    g.fillPath (arc);
}

void SmallKnobLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                             float sliderPos, float rotaryStartAngle, float rotaryEndAngle,
                                             juce::Slider&)
{
    const auto r = 0.95f * juce::jmin ((float) height * 0.5f, (float) width * 0.5f);

    if (r <= 0.0f)
        return;

    const auto angle = rotaryStartAngle + sliderPos * (rotaryEndAngle - rotaryStartAngle);

    // About two pixels wide at its outer end.
    juce::Path pointer;
    // The wedge spans angle ± 1/r, two pixels of arc at radius r; with r 40 that is 0.025 rad
    // either side.
    pointer.addPieSegment ((float) x + (float) width * 0.5f - r, (float) y + (float) height * 0.5f - r,
                           2.0f * r, 2.0f * r, angle - 1.0f / r, angle + 1.0f / r,
                           EditorLayout::smallKnobPointerInner);
    g.setColour (juce::Colour (0xffffffff));
    g.fillPath (pointer);
}
