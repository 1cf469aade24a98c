#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The four time knobs: a white ring arc from the start to the value, one tenth of the radius
// thick. Knob body and scale are in the page image.
class LargeKnobLookAndFeel : public juce::LookAndFeel_V4
{
public:
    LargeKnobLookAndFeel() = default;

    // Kept for the editor's resize pass; the arc is drawn from the control's bounds alone.
    void setScale (float newScale) noexcept { scale = newScale; }
    float getScale() const noexcept { return scale; }

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

private:
    float scale = 1.0f;

    JUCE_DECLARE_NON_COPYABLE (LargeKnobLookAndFeel)
};

// The six page knobs: a short white pointer on the outer 40 % of the radius.
class SmallKnobLookAndFeel : public juce::LookAndFeel_V4
{
public:
    SmallKnobLookAndFeel() = default;

    void setScale (float newScale) noexcept { scale = newScale; }
    float getScale() const noexcept { return scale; }

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

private:
    float scale = 1.0f;

    JUCE_DECLARE_NON_COPYABLE (SmallKnobLookAndFeel)
};
