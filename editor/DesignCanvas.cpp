/*
 * Turns an editor window size into the scale and centring offsets of the 800 by 600 design, then
 * into the pixel rectangle of each child control. EditorBounds::forSize builds one DesignCanvas
 * and places each layout rectangle through it. It derives the value labels and each pair's second
 * meter from rectangles already placed, so they follow any rounding of their anchors.
 */
#include "editor/DesignCanvas.h"

#include <cmath>

using namespace EditorLayout;
namespace L = EditorLayout;

DesignCanvas DesignCanvas::forSize (int editorWidth, int editorHeight) noexcept
{
    DesignCanvas c;
    // The smaller ratio wins so the whole design fits: a 1000 by 600 window gives min(1.0, 1.25) =
    // 1.0, a canvas of 800 by 600 and offsets of 100 and 0.
    c.scale = juce::jmin ((float) editorHeight / designHeight, (float) editorWidth / designWidth);
    c.width = c.length (designWidth);
    c.height = c.length (designHeight);
    // Integer division keeps the offsets whole pixels; an odd leftover pixel goes to the right or
    // bottom margin.
    c.offsetX = (editorWidth - c.width) / 2;
    c.offsetY = (editorHeight - c.height) / 2;
    return c;
}

float limitProgress (float progress) noexcept
{
    // Written as a negated comparison because every comparison with NaN is false, so NaN takes
    // this branch together with zero and negatives.
    if (! (progress > 0.0f))
        return 0.0f;

    return juce::jmin (progress, 1.0f);
}

juce::Rectangle<float> DesignCanvas::progressBar (const DesignRect& track, float progress) const noexcept
{
    // Nothing is rounded here, unlike place(), and only the width follows progress, so the bar
    // grows from the track's left edge: progress 0.5 on the 137.2-wide track at scale 1 gives a
    // width of 68.6.
    return { track.x * scale + (float) offsetX,
             track.y * scale + (float) offsetY,
             limitProgress (progress) * track.w * scale,
             track.h * scale };
}

namespace
{
// Value labels of the gain sliders sit centred above their slider, half its width.
juce::Rectangle<int> gainLabelFor (juce::Rectangle<int> slider, const DesignCanvas& c)
{
    // Integer division: a 129-pixel slider gives a label 64 wide starting 32 pixels in.
    return { slider.getX() + slider.getWidth() / 4, slider.getY() - c.length (gainLabelRise),
             slider.getWidth() / 2, c.length (valueLabelHeight) };
}

// Knob value labels hang below the knob, twice its width; the top-row ones are centred on the knob.
juce::Rectangle<int> knobLabelFor (juce::Rectangle<int> knob, bool centredOnKnob, const DesignCanvas& c)
{
    // The drop is truncated: a knob at y 465 and 42 high gives a label at 465 + 50.4, so y 515.
    const auto y = (int) ((float) knob.getY() + knobLabelDrop * (float) knob.getHeight());
    // Starting one knob width to the left makes the label, twice the knob's width, share the
    // knob's centre.
    const auto x = centredOnKnob ? knob.getX() - knob.getWidth() : knob.getX();
    return { x, y, 2 * knob.getWidth(), c.length (valueLabelHeight) };
}
} // namespace

EditorBounds EditorBounds::forSize (int editorWidth, int editorHeight) noexcept
{
    EditorBounds b;
    const auto c = DesignCanvas::forSize (editorWidth, editorHeight);
    b.canvas = c;

    b.burgerButton = c.place (L::burgerButton);
    b.savePresetButton = c.place (L::savePresetButton);
    b.presetBox = c.place (L::presetBox);
    b.previousPresetButton = c.place (L::previousPresetButton);
    b.nextPresetButton = c.place (L::nextPresetButton);
    b.aiGenButton = c.place (L::aiGenButton);
    b.freezeButton = c.place (L::freezeButton);
    b.stutterTimeSlider = c.place (L::stutterTimeSlider);
    b.refreshTimeSlider = c.place (L::refreshTimeSlider);
    b.stutterTimeLabel = c.place (L::stutterTimeLabel);
    b.refreshTimeLabel = c.place (L::refreshTimeLabel);
    b.stutterSyncButton = c.place (L::stutterSyncButton);
    b.refreshSyncButton = c.place (L::refreshSyncButton);
    b.pageButtons = { c.place (L::previousPageButton), c.place (L::nextPageButton) };
    b.inputSlider = c.place (L::inputSlider);
    b.mixSlider = c.place (L::mixSlider);
    b.outputSlider = c.place (L::outputSlider);

    for (int j = 0; j < 3; ++j)
    {
        b.gearButtons[(size_t) j] = c.place (L::gearButtons[j]);
        b.mainKnobs[(size_t) j] = c.place (L::mainKnobs[j]);
        b.mixKnobs[(size_t) j] = c.place (L::mixKnobs[j]);
        b.mainKnobValueLabels[(size_t) j] = knobLabelFor (b.mainKnobs[(size_t) j], true, c);
        b.mixKnobValueLabels[(size_t) j] = knobLabelFor (b.mixKnobs[(size_t) j], false, c);
    }

    // Summing separately rounded lengths puts the second meter exactly one rounded width plus one
    // rounded gap right of the first meter's placed position.
    const auto secondMeter = [&c] (const DesignRect& first)
    {
        return juce::Rectangle<int> (c.length (first.x) + c.length (first.w) + c.length (L::meterGap) + c.offsetX,
                                     c.length (first.y) + c.offsetY, c.length (first.w), c.length (first.h));
    };
    b.inputMeters = { c.place (L::inputMeter), secondMeter (L::inputMeter) };
    b.outputMeters = { c.place (L::outputMeter), secondMeter (L::outputMeter) };

    b.inputValueLabel = gainLabelFor (b.inputSlider, c);
    b.mixValueLabel = gainLabelFor (b.mixSlider, c);
    b.outputValueLabel = gainLabelFor (b.outputSlider, c);

    b.freezeMessage = { editorWidth / 2 - c.length (L::freezeMessageWidth) / 2, c.length (L::freezeMessageY) + c.offsetY,
                        c.length (L::freezeMessageWidth), c.length (L::freezeMessageHeight) };
    // Covers the letterbox margins too, so a pop-up's backdrop reaches every pixel of the window.
    b.popups = { 0, 0, editorWidth, editorHeight };
    return b;
}
