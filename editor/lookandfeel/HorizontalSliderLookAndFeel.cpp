/*
 * Draws a linear horizontal slider at the look-and-feel's scale: a rounded track, a fill up to the
 * value, then a pill-shaped thumb with two black grip bars.
 */
#include "editor/lookandfeel/HorizontalSliderLookAndFeel.h"
#include "editor/EditorLayout.h"

void HorizontalSliderLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                                                    float sliderPos, float, float,
                                                    juce::Slider::SliderStyle style, juce::Slider&)
{
    if (style != juce::Slider::LinearHorizontal)
        return;

    const auto s = scale;
    const auto x0 = (float) x;
    const auto x1 = (float) (x + width);
    const auto w = (float) width;
    const auto cy = (float) y + (float) height * 0.5f;
    const auto th = EditorLayout::sliderTrackThickness * s;

    g.setColour (findColour (juce::Slider::trackColourId));
    g.fillRoundedRectangle (x0, cy - th / 2.0f, w, th, th / 2.0f);

    const auto p = juce::jlimit (x0, x1, sliderPos);
    g.setColour (findColour (juce::Slider::backgroundColourId));
    g.fillRoundedRectangle (x0, cy - th / 2.0f, p - x0, th, th / 2.0f);

    // The thumb's centre travels half a thumb inside each end, so the thumb never leaves the track.
    const auto tw = EditorLayout::sliderThumbWidth * s;
    const auto tht = EditorLayout::sliderThumbHeight * s;
    const auto q = w > 0.0f ? (sliderPos - x0) / w : 0.0f;
    // Example: x 0, width 200, thumb width 20 and sliderPos 100 give q 0.5 and cx 10 + 180 × 0.5 =
    // 100, while sliderPos 0 puts the thumb's left edge at 0.
    const auto cx = (x0 + tw / 2.0f) + ((x1 - tw / 2.0f) - (x0 + tw / 2.0f)) * q;
    const auto ty = cy - tht / 2.0f;

    g.setColour (findColour (juce::Slider::thumbColourId));
    g.fillRoundedRectangle (cx - tw / 2.0f, ty, tw, tht, tht / 2.0f);

    g.setColour (juce::Colour (0xff000000));
    // Each grip bar is 2 s wide, one from cx - 3s and one from cx + s, leaving a 2 s gap around
    // the centre.
    g.fillRect (cx - 3.0f * s, ty, 2.0f * s, tht);
    g.fillRect (cx + s, ty, 2.0f * s, tht);
}
