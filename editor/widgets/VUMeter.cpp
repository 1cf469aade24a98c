/*
 * Draws a segmented level meter whose level, peak and hold are atomics, so setLevel can be called
 * from another thread. A 16 ms timer counts the peak hold down, then decays the peak and repaints.
 * paint maps the level and the peak to segment counts through levelToSegments.
 */
#include "editor/widgets/VUMeter.h"
#include "editor/EditorLayout.h"

#include <cmath>

VUMeter::VUMeter()
{
    setInterceptsMouseClicks (false, false);
    startTimer (16);
}

VUMeter::~VUMeter()
{
    stopTimer();
}

void VUMeter::setLevel (float newLevel)
{
    level.store (newLevel);

    if (level.load() > peak.load())
    {
        peak.store (level.load());
        holdTicks.store (peakHoldTicks);
    }
}

void VUMeter::setScale (float newScale)
{
    scale = newScale;
    repaint();
}

int VUMeter::levelToSegments (float x) noexcept
{
    auto d = -100.0f;

    if (x > 0.0f)
        d = 20.0f * log10f (x);

    // Not above -100 dB, not-a-number included, reads as -100 dB.
    if (! (d > -100.0f))
        d = -100.0f;

    // Example: x = 0.5 gives -6.02 dB, and -2.75 dB after the offset, so (57.25 / 60) × 21 + 0.5 =
    // 20.54 rounds down to 20 lit segments.
    d += 3.27f;

    if (d <= -60.0f)
        return 0;

    if (d >= 0.0f)
        return numSegments;

    return (int) floorf ((d + 60.0f) / 60.0f * (float) numSegments + 0.5f);
}

juce::Colour VUMeter::segmentColour (int segment, int litSegments, int peakSegment) noexcept
{
    // The peak segment lights on its own only at or above the bar's top, so it reads as a separate
    // marker.
    const auto lit = segment < litSegments || (segment == peakSegment && peakSegment >= litSegments);
    const auto top = segment == numSegments - 1;
    const auto base = juce::Colour (lit ? (top ? topSegmentColour : 0xffffffff) : 0xff000000);

    // The two top segments are opaque; below them each step down loses 5 % opacity.
    auto alpha = 1.0f;

    // Example: segment 0 gets 1 − 19 × 0.05 = 0.05, an alpha byte of 13.
    if (segment < numSegments - 2)
        alpha = juce::jlimit (0.0f, 1.0f, 1.0f - (float) (numSegments - 2 - segment) * 0.05f);

    const auto alphaByte = alpha <= 0.0f ? 0 : (alpha >= 1.0f ? 255 : juce::roundToInt (alpha * 255.0f));
    return base.withAlpha ((juce::uint8) alphaByte);
}

void VUMeter::paint (juce::Graphics& g)
{
    const auto h = (float) getHeight();
    const auto sh = EditorLayout::meterSegmentHeight * scale;
    const auto sw = EditorLayout::meterSegmentWidth * scale;
    // Leftover height is split evenly into the gaps between segments, so the column fills the
    // whole height at any scale.
    const auto segmentStep = (h - (float) numSegments * sh) / (float) numSegments + sh;

    const auto lit = levelToSegments (level.load());
    // A full-scale peak gives 21, which is clamped so it still marks the top segment.
    const auto peakIndex = juce::jlimit (0, numSegments - 1, levelToSegments (peak.load()));

    for (int i = 0; i < numSegments; ++i)
    {
        g.setColour (segmentColour (i, lit, peakIndex));
        g.fillRect (juce::Rectangle<float> (0.0f, h - (float) (i + 1) * segmentStep, sw, sh));
    }
}

void VUMeter::setVisible (bool shouldBeVisible)
{
    juce::Component::setVisible (shouldBeVisible);

    // A hidden meter keeps its peak and hold where they are until it is shown again.
    if (shouldBeVisible)
        startTimer (16);
    else
        stopTimer();
}

void VUMeter::resized()
{
    repaint();
}

void VUMeter::timerCallback()
{
    // While the hold lasts the peak stays put; after that it falls by peakFallFactor each tick but
    // never below the current level.
    if (holdTicks.load() > 0)
        holdTicks.store (holdTicks.load() - 1);
    else
        peak.store (juce::jmax (level.load(), peak.load() * peakFallFactor));

    repaint();
}
