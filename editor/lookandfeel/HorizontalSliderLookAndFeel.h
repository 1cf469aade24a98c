#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The input, mix and output sliders: only a white thumb with a two-bar grip shows; the groove
// is part of the page image (track and fill colours are transparent in the editor).
class HorizontalSliderLookAndFeel : public juce::LookAndFeel_V4
{
public:
    HorizontalSliderLookAndFeel() = default;

    void setScale (float newScale) noexcept { scale = newScale; }
    float getScale() const noexcept { return scale; }

    void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                           float sliderPos, float minSliderPos, float maxSliderPos,
                           juce::Slider::SliderStyle style, juce::Slider& slider) override;

private:
    float scale = 1.0f;

    JUCE_DECLARE_NON_COPYABLE (HorizontalSliderLookAndFeel)
};
