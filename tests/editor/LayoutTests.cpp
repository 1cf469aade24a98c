/*
 * Pins down the editor's layout arithmetic with exact rectangles. The expected values come from
 * scaling an 800 by 600 design by the smaller of width / 800 and height / 600, rounding, and
 * shifting by the whole-pixel offset that centres the canvas in the window. DesignCanvas::forSize
 * gives that scale and area. EditorBounds::forSize gives the children's rectangles, including
 * meters and value labels placed beside their controls. Progress bars are checked separately,
 * because they stay in floating point.
 */
#include "editor/DesignCanvas.h"

#include <gtest/gtest.h>
#include <map>

namespace
{
using Rect = juce::Rectangle<int>;

// Maps a name to each checked rectangle so the table can name its child as a string. at() throws
// for a name missing here, which fails the test.
std::map<std::string, Rect> namedBounds (const EditorBounds& b)
{
    return {
        { "presetBox", b.presetBox },
        { "aiGenButton", b.aiGenButton },
        { "freezeButton", b.freezeButton },
        { "stutterTimeSlider", b.stutterTimeSlider },
        { "refreshTimeLabel", b.refreshTimeLabel },
        { "inputSlider", b.inputSlider },
        { "outputSlider", b.outputSlider },
        { "gearButtons[2]", b.gearButtons[2] },
        { "mainKnobs[0]", b.mainKnobs[0] },
        { "mixKnobs[2]", b.mixKnobs[2] },
        { "inputMeters[1]", b.inputMeters[1] },
        { "outputMeters[1]", b.outputMeters[1] },
        { "outputValueLabel", b.outputValueLabel },
        { "mainKnobValueLabels[0]", b.mainKnobValueLabels[0] },
        { "mixKnobValueLabels[2]", b.mixKnobValueLabels[2] },
        { "freezeMessage", b.freezeMessage },
    };
}
} // namespace

// Float products of the design values, rounded half to even: 0.5 * 7 gives 4, 0.5 * 25 gives 12,
// 567.5 gives 568. The expected numbers were worked out independently in single precision.
TEST (EditorLayout, BoundsAtFiveWindowSizes)
{
    struct Case { int width, height; const char* child; Rect expected; };
    // For 1234 by 777 the scale is 777 / 600 = 1.295, and the canvas is 1036 wide and 99 in. So
    // presetBox x is 300 × 1.295 = 388.5, rounded to even 388, plus 99 = 487, and its width is 200
    // × 1.295 = 259.
    const Case cases[] {
        { 400, 300, "presetBox", { 150, 4, 100, 12 } },
        { 400, 300, "aiGenButton", { 169, 163, 22, 24 } },
        { 400, 300, "freezeButton", { 208, 163, 22, 24 } },
        { 400, 300, "stutterTimeSlider", { 74, 65, 74, 74 } },
        { 400, 300, "refreshTimeLabel", { 259, 97, 64, 10 } },
        { 400, 300, "inputSlider", { 52, 282, 65, 4 } },
        { 400, 300, "outputSlider", { 284, 282, 65, 4 } },
        { 400, 300, "gearButtons[2]", { 272, 217, 7, 7 } },
        { 400, 300, "mainKnobs[0]", { 55, 233, 21, 21 } },
        { 400, 300, "mixKnobs[2]", { 324, 233, 21, 21 } },
        { 400, 300, "inputMeters[1]", { 28, 59, 5, 105 } },
        { 400, 300, "outputMeters[1]", { 373, 59, 5, 105 } },
        { 400, 300, "outputValueLabel", { 300, 270, 32, 10 } },
        { 400, 300, "mainKnobValueLabels[0]", { 34, 258, 42, 10 } },
        { 400, 300, "mixKnobValueLabels[2]", { 324, 258, 42, 10 } },
        { 400, 300, "freezeMessage", { 150, 125, 100, 15 } },

        { 800, 600, "presetBox", { 300, 7, 200, 25 } },
        { 800, 600, "aiGenButton", { 339, 327, 44, 47 } },
        { 800, 600, "freezeButton", { 417, 327, 44, 47 } },
        { 800, 600, "stutterTimeSlider", { 147, 129, 148, 148 } },
        { 800, 600, "refreshTimeLabel", { 518, 194, 129, 20 } },
        { 800, 600, "inputSlider", { 103, 565, 129, 8 } },
        { 800, 600, "outputSlider", { 568, 565, 129, 8 } },
        { 800, 600, "gearButtons[2]", { 543, 433, 14, 14 } },
        { 800, 600, "mainKnobs[0]", { 110, 465, 42, 42 } },
        { 800, 600, "mixKnobs[2]", { 648, 465, 42, 42 } },
        { 800, 600, "inputMeters[1]", { 55, 117, 10, 210 } },
        { 800, 600, "outputMeters[1]", { 747, 117, 10, 210 } },
        { 800, 600, "outputValueLabel", { 600, 540, 64, 20 } },
        { 800, 600, "mainKnobValueLabels[0]", { 68, 515, 84, 20 } },
        { 800, 600, "mixKnobValueLabels[2]", { 648, 515, 84, 20 } },
        { 800, 600, "freezeMessage", { 300, 250, 200, 30 } },

        { 1600, 1200, "presetBox", { 600, 14, 400, 50 } },
        { 1600, 1200, "aiGenButton", { 678, 654, 89, 95 } },
        { 1600, 1200, "freezeButton", { 834, 654, 89, 95 } },
        { 1600, 1200, "stutterTimeSlider", { 295, 259, 296, 296 } },
        { 1600, 1200, "refreshTimeLabel", { 1036, 387, 258, 39 } },
        { 1600, 1200, "inputSlider", { 206, 1130, 259, 17 } },
        { 1600, 1200, "outputSlider", { 1135, 1130, 259, 17 } },
        { 1600, 1200, "gearButtons[2]", { 1087, 867, 28, 28 } },
        { 1600, 1200, "mainKnobs[0]", { 220, 930, 84, 84 } },
        { 1600, 1200, "mixKnobs[2]", { 1295, 930, 84, 84 } },
        { 1600, 1200, "inputMeters[1]", { 110, 235, 20, 420 } },
        { 1600, 1200, "outputMeters[1]", { 1493, 235, 20, 420 } },
        { 1600, 1200, "outputValueLabel", { 1199, 1080, 129, 40 } },
        { 1600, 1200, "mainKnobValueLabels[0]", { 136, 1030, 168, 40 } },
        { 1600, 1200, "mixKnobValueLabels[2]", { 1295, 1030, 168, 40 } },
        { 1600, 1200, "freezeMessage", { 600, 500, 400, 60 } },

        { 1000, 600, "presetBox", { 400, 7, 200, 25 } },
        { 1000, 600, "aiGenButton", { 439, 327, 44, 47 } },
        { 1000, 600, "freezeButton", { 517, 327, 44, 47 } },
        { 1000, 600, "stutterTimeSlider", { 247, 129, 148, 148 } },
        { 1000, 600, "refreshTimeLabel", { 618, 194, 129, 20 } },
        { 1000, 600, "inputSlider", { 203, 565, 129, 8 } },
        { 1000, 600, "outputSlider", { 668, 565, 129, 8 } },
        { 1000, 600, "gearButtons[2]", { 643, 433, 14, 14 } },
        { 1000, 600, "mainKnobs[0]", { 210, 465, 42, 42 } },
        { 1000, 600, "mixKnobs[2]", { 748, 465, 42, 42 } },
        { 1000, 600, "inputMeters[1]", { 155, 117, 10, 210 } },
        { 1000, 600, "outputMeters[1]", { 847, 117, 10, 210 } },
        { 1000, 600, "outputValueLabel", { 700, 540, 64, 20 } },
        { 1000, 600, "mainKnobValueLabels[0]", { 168, 515, 84, 20 } },
        { 1000, 600, "mixKnobValueLabels[2]", { 748, 515, 84, 20 } },
        { 1000, 600, "freezeMessage", { 400, 250, 200, 30 } },

        { 1234, 777, "presetBox", { 487, 9, 259, 32 } },
        { 1234, 777, "aiGenButton", { 538, 423, 57, 61 } },
        { 1234, 777, "freezeButton", { 639, 423, 57, 61 } },
        { 1234, 777, "stutterTimeSlider", { 290, 168, 192, 192 } },
        { 1234, 777, "refreshTimeLabel", { 770, 251, 167, 25 } },
        { 1234, 777, "inputSlider", { 232, 731, 168, 11 } },
        { 1234, 777, "outputSlider", { 834, 731, 168, 11 } },
        { 1234, 777, "gearButtons[2]", { 803, 561, 18, 18 } },
        { 1234, 777, "mainKnobs[0]", { 242, 602, 55, 55 } },
        { 1234, 777, "mixKnobs[2]", { 938, 602, 55, 55 } },
        { 1234, 777, "inputMeters[1]", { 171, 152, 13, 272 } },
        { 1234, 777, "outputMeters[1]", { 1066, 152, 13, 272 } },
        { 1234, 777, "outputValueLabel", { 876, 699, 84, 26 } },
        { 1234, 777, "mainKnobValueLabels[0]", { 187, 668, 110, 26 } },
        { 1234, 777, "mixKnobValueLabels[2]", { 938, 668, 110, 26 } },
        { 1234, 777, "freezeMessage", { 488, 324, 259, 39 } },
    };

    for (const auto& c : cases)
    {
        // The bounds are recomputed for every row; they depend only on the window size.
        const auto bounds = namedBounds (EditorBounds::forSize (c.width, c.height));
        EXPECT_EQ (bounds.at (c.child), c.expected) << c.width << "x" << c.height << " " << c.child;
    }
}

TEST (EditorLayout, CanvasIsCentredWithWholePixelOffsets)
{
    struct Case { int width, height; float scale; Rect area; };
    // For 800 by 800 the scale is min(1.333, 1) = 1, so the 600-high canvas is centred with (800 −
    // 600) / 2 = 100 above it. For 1234 by 777 the offset is (1234 − 1036) / 2 = 99.
    const Case cases[] {
        { 800, 600, 1.0f, { 0, 0, 800, 600 } },
        { 1000, 600, 1.0f, { 100, 0, 800, 600 } },
        { 800, 800, 1.0f, { 0, 100, 800, 600 } },
        { 400, 300, 0.5f, { 0, 0, 400, 300 } },
        { 1600, 1200, 2.0f, { 0, 0, 1600, 1200 } },
        { 1234, 777, 777.0f / 600.0f, { 99, 0, 1036, 777 } },
        { 801, 601, 1.00125f, { 0, 0, 801, 601 } }, // 800 * s is 801, 600 * s is 600.75
    };

    for (const auto& c : cases)
    {
        const auto canvas = DesignCanvas::forSize (c.width, c.height);
        EXPECT_FLOAT_EQ (canvas.scale, c.scale) << c.width << "x" << c.height;
        // area() is the rounded canvas size placed at its centring offset.
        EXPECT_EQ (canvas.area(), c.area) << c.width << "x" << c.height;
    }
}

TEST (EditorLayout, SecondaryBoundsFollowTheirControlsAt800x600)
{
    const auto b = EditorBounds::forSize (800, 600);

    // Each meter pair is 12 apart: 43 and 55 on the input side, 735 and 747 on the output side.
    EXPECT_EQ (b.inputMeters[0], Rect (43, 117, 10, 210));
    EXPECT_EQ (b.inputMeters[1].getX(), 55);
    EXPECT_EQ (b.outputMeters[0].getX(), 735);
    EXPECT_EQ (b.outputMeters[1].getX(), 747);

    EXPECT_EQ (b.inputValueLabel, Rect (135, 540, 64, 20));
    EXPECT_EQ (b.mixValueLabel, Rect (367, 540, 64, 20));
    EXPECT_EQ (b.outputValueLabel, Rect (600, 540, 64, 20));

    const int topRowX[] { 68, 300, 533 };
    const int bottomRowX[] { 183, 415, 648 };

    for (size_t j = 0; j < 3; ++j)
    {
        EXPECT_EQ (b.mainKnobValueLabels[j], Rect (topRowX[j], 515, 84, 20)) << j;
        EXPECT_EQ (b.mixKnobValueLabels[j], Rect (bottomRowX[j], 515, 84, 20)) << j;
    }

    // The pop-up area is the whole window, not the centred canvas. At 1000 by 600 it starts at x
    // 0, where the canvas starts at 100.
    EXPECT_EQ (b.popups, Rect (0, 0, 800, 600));
    EXPECT_EQ (EditorBounds::forSize (1000, 600).popups, Rect (0, 0, 1000, 600));
}

TEST (EditorLayout, ProgressBarsAreScaledButNotRounded)
{
    struct Case { float progress; float expectedWidth; };
    // Progress is clamped to 0..1, and NaN counts as 0. So −0.2 gives 0, 0.5 gives half of the
    // 137.2 track, and 1.7 gives the full track.
    const Case cases[] { { -0.2f, 0.0f }, { 0.5f, 68.6f }, { 1.7f, 137.2f }, { std::nanf (""), 0.0f } };

    for (const float scale : { 1.0f, 2.0f })
    {
        DesignCanvas canvas;
        canvas.scale = scale;

        for (const auto& c : cases)
        {
            // Each edge is the design value times the scale with no rounding. At scale 2 the bar
            // starts at x 305.4 and is 11.7 high.
            const auto bar = canvas.progressBar (EditorLayout::stutterProgressTrack, c.progress);
            EXPECT_NEAR (bar.getWidth(), c.expectedWidth * scale, 1.0e-3f) << c.progress;
            EXPECT_FLOAT_EQ (bar.getX(), 152.7f * scale);
            EXPECT_FLOAT_EQ (bar.getY(), 372.25f * scale);
            EXPECT_FLOAT_EQ (bar.getHeight(), 5.85f * scale);
        }
    }
}
