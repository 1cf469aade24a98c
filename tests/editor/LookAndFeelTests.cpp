/*
 * Renders look-and-feel drawing calls into small transparent images and checks single pixels, so
 * each check pins where a shape begins or ends at a given scale. It covers the horizontal gain
 * slider's thumb and grip, the sync button's lamp, the large knob's time arc and the small knob's
 * pointer, icon buttons that draw nothing, and the preset drop-down's menu and combo box. Helpers
 * build cleared ARGB images and read alpha or packed ARGB values.
 */
#include "editor/lookandfeel/ButtonLookAndFeels.h"
#include "editor/lookandfeel/HorizontalSliderLookAndFeel.h"
#include "editor/lookandfeel/KnobLookAndFeels.h"
#include "editor/lookandfeel/PresetDropdownLookAndFeel.h"
#include "editor/lookandfeel/SyncButtonLookAndFeel.h"

#include <gtest/gtest.h>

namespace
{
juce::Image blankImage (int width, int height)
{
    // The last argument clears the image, so every pixel starts fully transparent.
    return juce::Image (juce::Image::ARGB, width, height, true);
}

// True when no pixel has any alpha, meaning the call drew nothing.
bool isBlank (const juce::Image& image)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                return false;

    return true;
}

juce::uint32 argb (const juce::Image& image, int x, int y)
{
    return image.getPixelAt (x, y).getARGB();
}

// Compares channel by channel within a tolerance, for blended colours whose rounding may differ by
// a step.
void expectNear (juce::Colour actual, juce::Colour expected, int tolerance, const char* what)
{
    EXPECT_NEAR (actual.getAlpha(), expected.getAlpha(), tolerance) << what;
    EXPECT_NEAR (actual.getRed(), expected.getRed(), tolerance) << what;
    EXPECT_NEAR (actual.getGreen(), expected.getGreen(), tolerance) << what;
    EXPECT_NEAR (actual.getBlue(), expected.getBlue(), tolerance) << what;
}

// The gain sliders' look: track and fill transparent, thumb white, as the editor sets them.
struct GainSliderLook : HorizontalSliderLookAndFeel
{
    GainSliderLook()
    {
        setColour (juce::Slider::trackColourId, juce::Colours::transparentBlack);
        setColour (juce::Slider::backgroundColourId, juce::Colours::transparentBlack);
        setColour (juce::Slider::thumbColourId, juce::Colours::white);
    }
};
} // namespace

TEST (HorizontalSliderLookAndFeel, ThumbStaysOnTheTrackWithABlackGrip)
{
    GainSliderLook look;
    juce::Slider slider;

    // Track from x 10 to 160; at the minimum the thumb's left edge is the track's left end.
    auto atMinimum = blankImage (200, 20);
    {
        juce::Graphics g (atMinimum);
        // Arguments: bounds x 10, y 0, 150 by 20, and slider position 10, with the track's minimum
        // at 10 and maximum at 160.
        look.drawLinearSlider (g, 10, 0, 150, 20, 10.0f, 10.0f, 160.0f, juce::Slider::LinearHorizontal, slider);
    }
    // The thumb is 18.75 wide at scale 1, so at the minimum it covers 10 to 28.75. That makes
    // pixels 12 and 26 white and leaves 30 clear.
    EXPECT_EQ (atMinimum.getPixelAt (9, 10).getAlpha(), 0);
    EXPECT_EQ (argb (atMinimum, 12, 10), 0xffffffffu);
    EXPECT_EQ (argb (atMinimum, 17, 10), 0xff000000u); // left grip bar: 16.4 to 18.4
    EXPECT_EQ (argb (atMinimum, 19, 10), 0xffffffffu); // between the bars
    EXPECT_EQ (argb (atMinimum, 21, 10), 0xff000000u); // right grip bar: 20.4 to 22.4
    EXPECT_EQ (argb (atMinimum, 26, 10), 0xffffffffu);
    EXPECT_EQ (atMinimum.getPixelAt (30, 10).getAlpha(), 0);

    auto atMaximum = blankImage (200, 20);
    {
        juce::Graphics g (atMaximum);
        look.drawLinearSlider (g, 10, 0, 150, 20, 160.0f, 10.0f, 160.0f, juce::Slider::LinearHorizontal, slider);
    }
    // At the maximum the thumb ends at the track's end, covering 141.25 to 160, so 140 and 160
    // stay clear.
    EXPECT_EQ (argb (atMaximum, 158, 10), 0xffffffffu);
    EXPECT_EQ (atMaximum.getPixelAt (160, 10).getAlpha(), 0);
    EXPECT_EQ (atMaximum.getPixelAt (140, 10).getAlpha(), 0);

    // Thumb height 7.9 at scale 1, centred on the slider: rows 6 to 13 are covered.
    EXPECT_EQ (atMaximum.getPixelAt (150, 3).getAlpha(), 0);
    EXPECT_EQ (atMaximum.getPixelAt (150, 16).getAlpha(), 0);

    // Any style other than a plain horizontal slider draws nothing.
    for (const auto style : { juce::Slider::LinearVertical, juce::Slider::Rotary, juce::Slider::TwoValueHorizontal })
    {
        auto image = blankImage (200, 20);
        juce::Graphics g (image);
        look.drawLinearSlider (g, 10, 0, 150, 20, 80.0f, 10.0f, 160.0f, style, slider);
        EXPECT_TRUE (isBlank (image)) << (int) style;
    }
}

TEST (HorizontalSliderLookAndFeel, ThumbGrowsWithTheScale)
{
    GainSliderLook look;
    look.setScale (2.0f);
    juce::Slider slider;

    auto image = blankImage (300, 40);
    {
        juce::Graphics g (image);
        look.drawLinearSlider (g, 0, 0, 300, 40, 0.0f, 0.0f, 300.0f, juce::Slider::LinearHorizontal, slider);
    }
    // Thumb 37.5 wide and 15.8 high; grip bars 4 wide.
    EXPECT_EQ (argb (image, 35, 20), 0xffffffffu);
    EXPECT_EQ (image.getPixelAt (39, 20).getAlpha(), 0);
    // Pixels 14 and 15 both lie inside the left grip bar.
    EXPECT_EQ (argb (image, 14, 20), 0xff000000u);
    EXPECT_EQ (argb (image, 15, 20), 0xff000000u);
    EXPECT_EQ (argb (image, 18, 13), 0xffffffffu);
    EXPECT_EQ (image.getPixelAt (18, 11).getAlpha(), 0);
}

TEST (SyncButtonLookAndFeel, LampShowsTheToggleState)
{
    struct Case { bool on; float scale; int centre; juce::uint32 lamp; int ringY; };
    const Case cases[] {
        { true, 1.0f, 8, 0xffff0021, 2 },
        { false, 1.0f, 8, 0xff333333, 2 },
        { true, 2.0f, 16, 0xffff0021, 4 },
        { false, 2.0f, 16, 0xff333333, 4 },
    };

    for (const auto& c : cases)
    {
        // A fresh look for each case, so the scale set below is the only one in effect.
        SyncButtonLookAndFeel look;
        look.setScale (c.scale);
        juce::TextButton button;
        button.setToggleState (c.on, juce::dontSendNotification);

        auto image = blankImage (40, 40);
        {
            juce::Graphics g (image);
            // The green colour passed in does not show; the lamp's colour follows only the toggle
            // state.
            look.drawButtonBackground (g, button, juce::Colours::green, true, true);
        }
        // The lamp's centre is at 8 at scale 1 and at 16 at scale 2, with its black ring at y 2
        // and y 4.
        EXPECT_EQ (argb (image, c.centre, c.centre), c.lamp) << c.on << " " << c.scale;
        EXPECT_EQ (argb (image, c.centre, c.ringY), 0xff000000u) << c.on << " " << c.scale;
        // To the right of the lamp, at x 20 or 36, nothing is drawn.
        EXPECT_EQ (image.getPixelAt (c.centre * 2 + 4, c.centre).getAlpha(), 0);
    }
}

TEST (KnobLookAndFeels, TimeArcAndPagePointer)
{
    juce::Slider slider;
    // The knob turns through 1.6π starting at 1.2π, so halfway is 2π, straight up.
    const auto start = juce::MathConstants<float>::pi * 1.2f;
    const auto end = juce::MathConstants<float>::pi * 2.8f;

    // Halfway round, the time arc reaches twelve o'clock; its ring is the outer tenth of r = 95.
    LargeKnobLookAndFeel large;
    auto half = blankImage (200, 200);
    {
        juce::Graphics g (half);
        // With the centre at 100 and r = 95 the ring spans radius 85.5 to 95, and y 10 lies 90
        // from the centre.
        large.drawRotarySlider (g, 0, 0, 200, 200, 0.5f, start, end, slider);
    }
    EXPECT_EQ (argb (half, 96, 10), 0xffffffffu);       // on the arc, just left of the top
    EXPECT_EQ (half.getPixelAt (110, 10).getAlpha(), 0); // right of the value: not reached
    EXPECT_EQ (half.getPixelAt (100, 100).getAlpha(), 0);
    EXPECT_EQ (half.getPixelAt (100, 30).getAlpha(), 0); // inside the ring

    // At the minimum a sliver of 1 / r radians still shows at the lower left.
    auto minimum = blankImage (200, 200);
    {
        juce::Graphics g (minimum);
        large.drawRotarySlider (g, 0, 0, 200, 200, 0.0f, start, end, slider);
    }
    EXPECT_FALSE (isBlank (minimum));

    SmallKnobLookAndFeel small;
    auto pointer = blankImage (42, 42);
    {
        juce::Graphics g (pointer);
        small.drawRotarySlider (g, 0, 0, 42, 42, 0.5f, start, end, slider);
    }
    // Alpha above 200 allows for edge smoothing; the colour, with alpha forced to opaque, must be
    // white.
    EXPECT_GT (pointer.getPixelAt (20, 3).getAlpha(), 200); // outer end of the pointer at the top
    EXPECT_EQ (pointer.getPixelAt (20, 3).withAlpha ((juce::uint8) 255).getARGB(), 0xffffffffu);
    EXPECT_EQ (pointer.getPixelAt (20, 14).getAlpha(), 0); // the inner 60 % stays clear
    EXPECT_EQ (pointer.getPixelAt (3, 20).getAlpha(), 0);

    // Zero-sized bounds draw nothing on either knob.
    for (auto* look : std::initializer_list<juce::LookAndFeel_V4*> { &large, &small })
    {
        auto empty = blankImage (4, 4);
        juce::Graphics g (empty);
        look->drawRotarySlider (g, 0, 0, 0, 0, 0.5f, start, end, slider);
        EXPECT_TRUE (isBlank (empty));
    }
}

TEST (ButtonLookAndFeels, IconButtonsLeaveThePageImageVisible)
{
    GearButtonLookAndFeel gear;
    PageNumButtonLookAndFeel pageNum;
    BurgerMenuButtonLookAndFeel burger;
    PresetSaveButtonLookAndFeel save;
    PresetNavButtonLookAndFeel nav;

    // Each look gets a toggled-on button with a label and a red colour, yet neither the background
    // call nor the text call leaves a pixel.
    for (auto* look : std::initializer_list<juce::LookAndFeel_V4*> { &gear, &pageNum, &burger, &save, &nav })
    {
        juce::TextButton button ("Label");
        button.setSize (30, 30);
        button.setToggleState (true, juce::dontSendNotification);
        auto image = blankImage (30, 30);
        juce::Graphics g (image);
        look->drawButtonBackground (g, button, juce::Colours::red, true, true);
        look->drawButtonText (g, button, true, true);
        EXPECT_TRUE (isBlank (image));
    }
}

TEST (PresetDropdownLookAndFeel, MenuDrawsBlackOnWhiteWithALightBlueHighlight)
{
    PresetDropdownLookAndFeel look;

    auto background = blankImage (100, 50);
    {
        juce::Graphics g (background);
        // The fill is white, with a darker pixel at the edge x 0.
        look.drawPopupMenuBackground (g, 100, 50);
    }
    EXPECT_EQ (argb (background, 50, 25), 0xffffffffu);
    EXPECT_EQ (background.getPixelAt (0, 25).getBrightness() < 0.6f, true);

    look.setScale (2.0f);
    auto items = blankImage (200, 100);
    {
        juce::Graphics g (items);
        g.fillAll (juce::Colours::white);
        // The first item is active and highlighted; the second is a separator filling the lower
        // half.
        look.drawPopupMenuItem (g, { 0, 0, 200, 50 }, false, true, true, false, false, "", {}, nullptr, nullptr);
        look.drawPopupMenuItem (g, { 0, 50, 200, 50 }, true, true, false, false, false, {}, {}, nullptr, nullptr);
    }
    // The highlight is compared against the white fill overlaid with the highlight colour, within
    // one step per channel.
    expectNear (items.getPixelAt (100, 25), juce::Colours::white.overlaidWith (juce::Colour (0x4cadd8e6)), 1, "highlight");

    // The separator stays one pixel high at any scale.
    EXPECT_EQ (argb (items, 100, 74), 0xffffffffu);
    EXPECT_EQ (argb (items, 100, 75), 0xff808080u);
    EXPECT_EQ (argb (items, 100, 76), 0xffffffffu);
    EXPECT_EQ (argb (items, 1, 75), 0xffffffffu); // two pixels short of each end

    // Item text: 24 pixels high at scale 2, dark on the highlight.
    auto text = blankImage (200, 50);
    {
        juce::Graphics g (text);
        // Drawn inactive, ticked, with a submenu and a shortcut; only the rows the text reaches
        // are counted.
        look.drawPopupMenuItem (g, { 0, 0, 200, 50 }, false, false, false, true, true, "MMMMMMMM", "Ctrl+S", nullptr, nullptr);
    }
    // Counts rows with a nearly opaque pixel between x 5 and 99, which measures the glyphs' height
    // rather than the font's.
    int darkRows = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 5; x < 100; ++x)
            if (text.getPixelAt (x, y).getAlpha() > 200)
            {
                ++darkRows;
                break;
            }
    EXPECT_GE (darkRows, 14);
    EXPECT_LE (darkRows, 24);
    EXPECT_EQ (text.getPixelAt (2, 25).getAlpha(), 0); // text starts 5 in
}

TEST (PresetDropdownLookAndFeel, ComboBoxShowsOnlyItsText)
{
    PresetDropdownLookAndFeel look;
    // At scale 1.5 the label font is 12 × 1.5 = 18 high, and the label is inset 5 on each side of
    // the 200-wide box.
    look.setScale (1.5f);

    juce::ComboBox box;
    box.setSize (200, 25);
    juce::Label label;
    look.positionComboBoxText (box, label);

    EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (5, 0, 190, 25));
    EXPECT_FLOAT_EQ (label.getFont().getHeight(), 18.0f);
    EXPECT_EQ (label.findColour (juce::Label::textColourId).getARGB(), 0xff000000u);
    EXPECT_EQ (label.getJustificationType(), juce::Justification (juce::Justification::centredLeft));

    auto image = blankImage (200, 25);
    juce::Graphics g (image);
    // The box itself draws nothing, so only the label's text shows.
    look.drawComboBox (g, 200, 25, true, 0, 0, 200, 25, box);
    EXPECT_TRUE (isBlank (image));
}
