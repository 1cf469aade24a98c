/*
 * Tests the level meter and the progress overlay by calling their static mappings and
 * `timerCallback` directly, so no real timer or paint pass is needed. The `VUMeter` checks cover
 * how a level becomes a count of lit segments, how each segment is coloured and faded, how the
 * peak is held and then falls, and that the animation timer follows visibility. The
 * `ProgressIndicator` check covers how both progress values are clamped into 0..1.
 */
#include "editor/widgets/ProgressIndicator.h"
#include "editor/widgets/VUMeter.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

TEST (VUMeter, LevelToSegments)
{
    struct Case { float level; int segments; };
    // The pairs 0.0008/0.00082 and 0.58/0.583 mark where the first and the top segment light.
    // Infinity counts as full scale, while NaN, denormals and negative levels light nothing.
    const Case cases[] {
        { 0.0f, 0 },       { -1.0f, 0 },     { 0.0005f, 0 },   { 0.0008f, 0 },  { 0.00082f, 1 },
        { 0.001f, 1 },     { 0.01f, 8 },     { 0.1f, 15 },     { 0.25f, 18 },   { 0.5f, 20 },
        { 0.58f, 20 },     { 0.583f, 21 },   { 0.6f, 21 },     { 1.0f, 21 },    { 4.0f, 21 },
        { std::numeric_limits<float>::infinity(), 21 },
        { std::nanf (""), 0 },
        { std::numeric_limits<float>::denorm_min(), 0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (VUMeter::levelToSegments (c.level), c.segments) << c.level;
}

TEST (VUMeter, SegmentColoursFadeTowardsTheBottom)
{
    // A segment's alpha depends only on its index, lit or unlit, and rises from index 0 up to the
    // top two segments.
    const int expectedAlpha[VUMeter::numSegments] { 13, 25, 38, 51, 64, 76, 89, 102, 115, 128, 140,
                                                    153, 166, 178, 191, 204, 217, 230, 242, 255, 255 };

    for (int i = 0; i < VUMeter::numSegments; ++i)
    {
        const auto unlit = VUMeter::segmentColour (i, 0, 0);
        // The third argument picks the segment drawn as the peak marker, as the checks after the
        // loop show.
        const auto lit = VUMeter::segmentColour (i, VUMeter::numSegments, 0);
        EXPECT_EQ (unlit.getAlpha(), expectedAlpha[i]) << i;
        EXPECT_EQ (lit.getAlpha(), expectedAlpha[i]) << i;
        // Once alpha is forced to 255, every lit segment is white except index 20, which keeps its
        // own colour.
        EXPECT_EQ (lit.withAlpha ((juce::uint8) 255).getARGB(), i == 20 ? 0xffff0021u : 0xffffffffu) << i;

        // Silence draws the bottom segment as the peak marker and every other one unlit.
        const auto silent = VUMeter::segmentColour (i, 0, 0).withAlpha ((juce::uint8) 255).getARGB();
        EXPECT_EQ (silent, i == 0 ? 0xffffffffu : 0xff000000u) << i;
    }

    // The peak marker shows only at or above the lit bar.
    EXPECT_EQ (VUMeter::segmentColour (12, 5, 12).withAlpha ((juce::uint8) 255).getARGB(), 0xffffffffu);
    EXPECT_EQ (VUMeter::segmentColour (12, 15, 12).withAlpha ((juce::uint8) 255).getARGB(), 0xffffffffu);
    EXPECT_EQ (VUMeter::segmentColour (13, 5, 12).withAlpha ((juce::uint8) 255).getARGB(), 0xff000000u);
    // The top segment keeps that own colour even when it is the peak marker.
    EXPECT_EQ (VUMeter::segmentColour (20, 5, 20).getARGB(), 0xffff0021u);
}

TEST (VUMeter, PeakHoldsThirtyTicksThenFallsFivePercentPerTick)
{
    VUMeter meter;
    // Only a rise sets the peak and restarts the 30-tick hold.
    meter.setLevel (1.0f);
    meter.setLevel (0.0f); // a lower level leaves peak and hold alone

    EXPECT_EQ (meter.getPeak(), 1.0f);
    EXPECT_EQ (meter.getHoldTicks(), 30);

    // Each tick only counts the hold down and leaves the peak untouched.
    for (int tick = 1; tick <= 30; ++tick)
    {
        meter.timerCallback();
        EXPECT_EQ (meter.getPeak(), 1.0f) << tick;
        EXPECT_EQ (meter.getHoldTicks(), 30 - tick);
    }

    float expected = 1.0f;

    // Once the hold reaches 0 the peak falls by a factor of 0.95 per tick: 1.0, 0.95, 0.9025, and
    // about 0.774 after five ticks.
    for (int tick = 0; tick < 5; ++tick)
    {
        meter.timerCallback();
        expected *= 0.95f;
        EXPECT_FLOAT_EQ (meter.getPeak(), expected) << tick;
    }

    // The fall never goes below the current level, and a level above the peak starts a new hold.
    meter.setLevel (0.7f);
    EXPECT_FLOAT_EQ (meter.getPeak(), expected);
    EXPECT_EQ (meter.getHoldTicks(), 0);
    // Twenty more ticks at 0.95 would reach about 0.28, but the fall stops at the current level of
    // 0.7.
    for (int tick = 0; tick < 20; ++tick)
        meter.timerCallback();
    EXPECT_FLOAT_EQ (meter.getPeak(), 0.7f);

    meter.setLevel (0.9f);
    EXPECT_EQ (meter.getPeak(), 0.9f);
    EXPECT_EQ (meter.getHoldTicks(), 30);
}

TEST (VUMeter, HidingStopsTheAnimationAndShowingResumesIt)
{
    VUMeter meter;
    // The timer runs from construction, and the meter passes every mouse click through.
    EXPECT_TRUE (meter.isTimerRunning());
    bool clicks = true, childClicks = true;
    meter.getInterceptsMouseClicks (clicks, childClicks);
    EXPECT_FALSE (clicks || childClicks);

    meter.setVisible (false);
    EXPECT_FALSE (meter.isTimerRunning());
    meter.setVisible (true);
    EXPECT_TRUE (meter.isTimerRunning());
}

TEST (ProgressIndicator, StoresProgressLimitedToTheUnitRange)
{
    struct Case { float in, stored; };
    // NaN is stored as 0, the same as values below the range.
    const Case cases[] { { -0.2f, 0.0f }, { 0.0f, 0.0f }, { 0.5f, 0.5f }, { 1.0f, 1.0f }, { 1.7f, 1.0f }, { std::nanf (""), 0.0f } };

    ProgressIndicator indicator;
    // A new indicator starts at 800 by 600.
    EXPECT_EQ (indicator.getBounds(), juce::Rectangle<int> (0, 0, 800, 600));

    for (const auto& c : cases)
    {
        indicator.setStutterProgress (c.in);
        indicator.setRefreshProgress (c.in);
        EXPECT_EQ (indicator.getStutterProgress(), c.stored) << c.in;
        EXPECT_EQ (indicator.getRefreshProgress(), c.stored) << c.in;
    }
}
