#pragma once

#include "editor/lookandfeel/ScaledLookAndFeel.h"

// The four time knobs: a white ring arc from the start to the value, one tenth of the radius
// thick. Knob body and scale are in the page image. The look-and-feel's scale is set by the
// editor's resize pass like the others', but the arc is drawn from the control's bounds alone.
class LargeKnobLookAndFeel : public ScaledLookAndFeel
{
public:
    LargeKnobLookAndFeel() = default;

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

private:
    JUCE_DECLARE_NON_COPYABLE (LargeKnobLookAndFeel)
};

// The six page knobs: a short white pointer on the outer 40 % of the radius.
class SmallKnobLookAndFeel : public ScaledLookAndFeel
{
public:
    SmallKnobLookAndFeel() = default;

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

private:
    JUCE_DECLARE_NON_COPYABLE (SmallKnobLookAndFeel)
};
