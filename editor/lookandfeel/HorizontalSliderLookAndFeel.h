#pragma once

#include "editor/lookandfeel/ScaledLookAndFeel.h"

// The input, mix and output sliders: only a white thumb with a two-bar grip shows; the groove
// is part of the page image (track and fill colours are transparent in the editor).
class HorizontalSliderLookAndFeel : public ScaledLookAndFeel
{
public:
    HorizontalSliderLookAndFeel() = default;

    void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                           float sliderPos, float minSliderPos, float maxSliderPos,
                           juce::Slider::SliderStyle style, juce::Slider& slider) override;

private:
    JUCE_DECLARE_NON_COPYABLE (HorizontalSliderLookAndFeel)
};
