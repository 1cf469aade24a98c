/*
 * Tests the pop-up's two-thumb slider, where the main value sits on the minimum thumb and a twin
 * parameter named id + "Range" sits on the maximum thumb, together with its parameter attachment,
 * the value label's text rules and the drop-down look-and-feel. `BoundSlider` builds a processor
 * and binds the slider to one parameter pair. Parameter changes reach the slider only through
 * posted messages, so those tests wait on the message loop. Mouse events are built by hand at the
 * slider's vertical centre and passed straight to the handlers.
 */
#include "core/PluginProcessor.h"
#include "editor/lookandfeel/PopupDropdownLookAndFeel.h"
#include "editor/widgets/PopupRangeSlider.h"
#include "editor/widgets/PopupValueLabel.h"
#include "editor/widgets/RangeSliderParameterAttachment.h"
#include "support/MessageLoopWaits.h"
#include "support/ParameterWriteCounter.h"

#include <gtest/gtest.h>
#include <cmath>

namespace
{
using MessageLoopWaits::deliverMessagesPostedSoFar;
using MessageLoopWaits::waitUntil;

// Builds an event at x on the vertical centre; `clicks` is 2 when a double-click is simulated.
juce::MouseEvent mouseEventAt (juce::Component& component, float x, juce::ModifierKeys mods, int clicks = 1)
{
    const auto now = juce::Time::getCurrentTime();
    const juce::Point<float> position (x, (float) component.getHeight() * 0.5f);
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &component, &component, now, position, now,
                             clicks, false);
}

// Alt with the left button drives the range thumb; `plain` is a bare left-button press.
const juce::ModifierKeys alt (juce::ModifierKeys::altModifier | juce::ModifierKeys::leftButtonModifier);
const juce::ModifierKeys plain (juce::ModifierKeys::leftButtonModifier);

// A slider of the pop-up's kind bound to one setting and its Range twin.
struct BoundSlider : ::testing::Test
{
    TarrowindAudioProcessor processor;
    juce::AudioProcessorValueTreeState& tree = processor.parameters;
    PopupRangeSlider slider { "Range" };
    std::unique_ptr<RangeSliderParameterAttachment> attachment;

    juce::RangedAudioParameter& parameter (const juce::String& id) { return *tree.getParameter (id); }

    float valueOf (const juce::String& id) { return tree.getRawParameterValue (id)->load(); }

    // Converts a real value to 0..1 first, so `set ("gateRelease", 100.0f)` stores 100 ms.
    void set (const juce::String& id, float value)
    {
        auto& p = parameter (id);
        p.setValueNotifyingHost (p.convertTo0to1 (value));
    }

    // Copies the parameter's start, end and interval so that pointer positions map to the same
    // values. The attachment is created only after that, and it reads both parameters at
    // construction.
    void bind (const juce::String& id)
    {
        const auto& range = parameter (id).getNormalisableRange();
        slider.setBounds (0, 0, 220, 30);
        slider.setNormalisableRange ({ range.start, range.end, range.interval });
        attachment = std::make_unique<RangeSliderParameterAttachment> (tree, id, id + "Range", slider);
    }
};
} // namespace

TEST (PopupRangeSlider, RangeIsShownOnlyWhenItDiffersFromTheValue)
{
    PopupRangeSlider slider ("Range");
    slider.setRange (0.0, 100.0, 0.01);

    struct Case { double main, range; bool visible; double min, max; };
    // A range within 0.001 of the value counts as equal and stays hidden. The maximum thumb is
    // kept at or above the value and inside 0..100, and a negative value is clamped to 0.
    const Case cases[] = {
        { 40.0, 40.0, false, 40.0, 40.0 },
        { 40.0, 40.0009, false, 40.0, 40.0 },
        { 40.0, 60.0, true, 40.0, 60.0 },
        { 60.0, 20.0, true, 60.0, 60.0 },   // the maximum thumb never falls below the value
        { 50.0, 250.0, true, 50.0, 100.0 }, // the range is limited to the slider's range
        { -30.0, 10.0, true, 0.0, 10.0 },
    };

    for (const auto& c : cases)
    {
        slider.setRangeValues (c.main, c.range);
        EXPECT_EQ (slider.isRangeVisible(), c.visible) << c.main << " / " << c.range;
        EXPECT_NEAR (slider.getMinValue(), c.min, 1.0e-9);
        EXPECT_NEAR (slider.getMaxValue(), c.max, 1.0e-9);
    }
}

TEST (PopupRangeSlider, BarIsGreenAboveAndRedBelowTheValue)
{
    PopupRangeSlider slider ("Range");
    slider.setRange (0.0, 100.0, 0.01);
    slider.setBounds (0, 0, 200, 30);

    // The track spans x = 10..190; a value v lies at 10 + 1.8 v on the centre line y = 15.
    const auto colourAt = [&slider] (double main, double range, double value)
    {
        slider.setRangeValues (main, range);
        const auto image = slider.createComponentSnapshot (slider.getLocalBounds(), true, 1.0f);
        // Width 200 less two 10-pixel margins leaves 180 pixels for 0..100, so value 50 is sampled
        // at x = 100, y = 15.
        return image.getPixelAt ((int) (10.0 + 1.8 * value), 15);
    };

    EXPECT_EQ (colourAt (20.0, 80.0, 50.0), juce::Colour (PopupRangeSlider::rangeAboveColour));
    EXPECT_EQ (colourAt (80.0, 20.0, 50.0), juce::Colour (PopupRangeSlider::rangeBelowColour));
    // Within 0.001 the range counts as equal: bare track, and no range thumb at 20.0005.
    EXPECT_EQ (colourAt (50.0, 50.0005, 70.0), juce::Colour (PopupRangeSlider::trackColour));
    EXPECT_EQ (colourAt (20.0, 80.0, 80.0), juce::Colour (PopupRangeSlider::thumbColour)) << "range thumb";
    EXPECT_EQ (colourAt (20.0, 20.0005, 80.0), juce::Colour (PopupRangeSlider::trackColour)) << "no range thumb";
}

TEST (PopupRangeSlider, AltHoverShowsTheRangeUntilAPlainPress)
{
    PopupRangeSlider slider ("Range");
    slider.setRange (0.0, 100.0, 0.01);
    slider.setBounds (0, 0, 220, 30);
    slider.setRangeValues (40.0, 40.0);

    // Alt on entry shows the range even when it equals the value, and a plain press hides it
    // again.
    slider.mouseEnter (mouseEventAt (slider, 50.0f, juce::ModifierKeys()));
    EXPECT_FALSE (slider.isRangeVisible());
    slider.mouseEnter (mouseEventAt (slider, 50.0f, juce::ModifierKeys (juce::ModifierKeys::altModifier)));
    EXPECT_TRUE (slider.isRangeVisible()) << "even with the range equal to the value";

    slider.mouseDown (mouseEventAt (slider, 50.0f, plain));
    EXPECT_FALSE (slider.isRangeVisible());
    slider.mouseUp (mouseEventAt (slider, 50.0f, plain));
}

TEST (PopupRangeSlider, PointerMapsInsideTenPixelMargins)
{
    PopupRangeSlider slider ("Range");
    slider.setRange (0.0, 100.0, 0.0);
    slider.setBounds (0, 0, 220, 30);

    // At width 220 the track runs from x = 10 to x = 210, and value = (x − 10) / 2 with clamping:
    // x = 110 gives 50.
    EXPECT_DOUBLE_EQ (slider.valueForPointerX (-40), 0.0);
    EXPECT_DOUBLE_EQ (slider.valueForPointerX (10), 0.0);
    EXPECT_DOUBLE_EQ (slider.valueForPointerX (110), 50.0);
    EXPECT_DOUBLE_EQ (slider.valueForPointerX (210), 100.0);
    EXPECT_DOUBLE_EQ (slider.valueForPointerX (400), 100.0);

    // With a width of 12 the track has no length, and the centre must still give 0 rather than a
    // division fault.
    slider.setBounds (0, 0, 12, 30); // narrower than its margins
    EXPECT_DOUBLE_EQ (slider.valueForPointerX (6), 0.0);
}

TEST_F (BoundSlider, AttachmentReadsBothParametersAndFollowsChangesAfterDelivery)
{
    set ("distortionTone", 30.0f);
    set ("distortionToneRange", 70.0f);
    bind ("distortionTone");

    EXPECT_NEAR (slider.getMinValue(), 30.0, 1.0e-4);
    EXPECT_NEAR (slider.getRangeValue(), 70.0, 1.0e-4);
    EXPECT_TRUE (slider.isRangeVisible());

    set ("distortionToneRange", 10.0f);
    // The write has not yet been delivered, so the slider still shows 70.
    EXPECT_NEAR (slider.getRangeValue(), 70.0, 1.0e-4) << "updates arrive as a posted message";
    waitUntil ([this] { return std::abs (slider.getRangeValue() - 10.0) < 1.0e-4; });
    EXPECT_NEAR (slider.getRangeValue(), 10.0, 1.0e-4);
}

TEST_F (BoundSlider, PlainDragWritesTheValueToBothParametersAtRelease)
{
    set ("distortionTone", 20.0f);
    set ("distortionToneRange", 80.0f);
    bind ("distortionTone");

    // The press at x = 60 gives 25 and the drag to x = 110 gives 50. On release, 50 is written to
    // both parameters.
    slider.mouseDown (mouseEventAt (slider, 60.0f, plain));
    slider.mouseDrag (mouseEventAt (slider, 110.0f, plain));
    EXPECT_FALSE (slider.isRangeVisible()) << "the range marker hides during a plain drag";
    slider.mouseUp (mouseEventAt (slider, 110.0f, plain));

    EXPECT_NEAR (valueOf ("distortionTone"), 50.0f, 0.01f);
    EXPECT_NEAR (valueOf ("distortionToneRange"), 50.0f, 0.01f);
}

TEST_F (BoundSlider, AltDragMovesOnlyTheRange)
{
    set ("gateRelease", 100.0f);
    set ("gateReleaseRange", 100.0f);
    bind ("gateRelease");

    slider.mouseDown (mouseEventAt (slider, 30.0f, alt));
    EXPECT_TRUE (slider.isRangeVisible());
    // x = 210 is the right end of the track and so maps to the top of the range, which the test
    // expects to be 500. The main value stays at 100.
    slider.mouseDrag (mouseEventAt (slider, 210.0f, alt));
    slider.mouseUp (mouseEventAt (slider, 210.0f, alt));

    EXPECT_FLOAT_EQ (valueOf ("gateRelease"), 100.0f);
    EXPECT_FLOAT_EQ (valueOf ("gateReleaseRange"), 500.0f);
}

TEST_F (BoundSlider, AltPressWithoutMovingWritesBothOnce)
{
    set ("gateRelease", 120.0f);
    set ("gateReleaseRange", 300.0f);
    bind ("gateRelease");

    ParameterWriteCounter counter;

    parameter ("gateRelease").addListener (&counter);
    parameter ("gateReleaseRange").addListener (&counter);
    slider.mouseDown (mouseEventAt (slider, 30.0f, alt));
    slider.mouseUp (mouseEventAt (slider, 30.0f, alt));
    parameter ("gateRelease").removeListener (&counter);
    parameter ("gateReleaseRange").removeListener (&counter);

    // Writing an unchanged value does not notify, so check the values and that nothing else moved.
    EXPECT_FLOAT_EQ (valueOf ("gateRelease"), 120.0f);
    EXPECT_FLOAT_EQ (valueOf ("gateReleaseRange"), 300.0f);
    // A press with no movement rewrites both unchanged values, so at most two notifications may
    // occur.
    EXPECT_LE (counter.count, 2);
}

TEST_F (BoundSlider, DoubleClickReturnsBothToTheirDefaults)
{
    set ("compressorRatio", 12.0f);
    set ("compressorRatioRange", 2.0f);
    bind ("compressorRatio");

    // Both parameters return to their default, which the test expects to be 4. After delivery the
    // range is equal to the value and hides.
    slider.mouseDoubleClick (mouseEventAt (slider, 50.0f, plain, 2));
    EXPECT_FLOAT_EQ (valueOf ("compressorRatio"), 4.0f);
    EXPECT_FLOAT_EQ (valueOf ("compressorRatioRange"), 4.0f);

    waitUntil ([this] { return std::abs (slider.getMinValue() - 4.0) < 1.0e-4 && ! slider.isRangeVisible(); });
    EXPECT_NEAR (slider.getMinValue(), 4.0, 1.0e-4);
    EXPECT_FALSE (slider.isRangeVisible());
}

TEST_F (BoundSlider, DestroyedAttachmentLeavesNoCallbackAndDropsItsPendingUpdate)
{
    bind ("tremoloDepth");
    ASSERT_TRUE (slider.onValueChange != nullptr);

    set ("tremoloDepth", 75.0f); // posts an update
    // The update posted by `set` is still queued when the attachment is destroyed.
    attachment.reset();

    EXPECT_TRUE (slider.onValueChange == nullptr);
    EXPECT_TRUE (slider.onDragEnd == nullptr);
    EXPECT_TRUE (slider.onDoubleClick == nullptr);
    // Delivering the queue must not touch the freed attachment.
    EXPECT_TRUE (deliverMessagesPostedSoFar()); // must not reach the deleted attachment

    // Events on the slider now change no parameter.
    slider.mouseDoubleClick (mouseEventAt (slider, 50.0f, plain, 2));
    EXPECT_FLOAT_EQ (valueOf ("tremoloDepth"), 75.0f);
}

TEST_F (BoundSlider, MissingParameterLeavesTheSliderUnbound)
{
    slider.setRange (0.0, 1.0, 0.0);
    // An unknown ID leaves the attachment unbound, and it installs no callbacks on the slider.
    RangeSliderParameterAttachment unbound (tree, "noSuchParameter", "noSuchParameterRange", slider);
    EXPECT_FALSE (unbound.isBound());
    EXPECT_TRUE (slider.onValueChange == nullptr);
}

TEST (PopupValueLabel, TextRulesFollowTheParameterID)
{
    struct Case { const char* id; double value; const char* text; };
    // The unit comes from the parameter ID. Milliseconds from 1000 upward switch to seconds,
    // −0.004 prints without a minus sign, and ratio, feedback and Q values carry no unit.
    const Case cases[] = {
        { "gateAttack", 12.5, "12.50 ms" },
        { "reverbPreDelay", 0.0, "0.00 ms" },
        { "compressorRelease", 999.0, "999.00 ms" },
        { "compressorRelease", 1000.0, "1.00 s" },
        { "gateInput", -24.0, "-24.00 dB" },
        { "delayInput", 3.0, "3.00 dB" },
        { "delayOutput", -1.5, "-1.50 dB" },
        { "distortionTone", 40.0, "40.00 %" },
        { "delayFeedback", 0.3, "0.30" },
        { "compressorRatio", 4.0, "4.00" },
        { "flangerFeedback", -0.004, "0.00" },
        { "lopassQ", 0.707, "0.71" },
        { "saturationWarmth", 50.0, "50.00 %" },
        { "tapesimFlutter", 25.0, "25.00 %" },
        { "limiterOutput", 0.001, "0.00 dB" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (PopupValueLabel::formatValueText (c.value, c.id), juce::String (c.text)) << c.id << " " << c.value;
}

TEST_F (BoundSlider, ValueLabelShowsTheSliderValueAndStaysEmptyForADropdown)
{
    set ("gateAttack", 12.5f);
    bind ("gateAttack");

    PopupValueLabel label;
    label.setParameterID ("gateAttack");
    label.refreshText();
    // Without a parameter tree the label shows nothing.
    EXPECT_TRUE (label.getText().isEmpty()) << "no text without the parameters";

    label.setParameters (&tree);
    label.setControl (&slider);
    label.refreshText();
    EXPECT_EQ (label.getText(), "12.50 ms");

    juce::ComboBox box;
    box.addItem ("Stutter", 1);
    PopupValueLabel dropdownLabel;
    dropdownLabel.setParameterID ("gateFollow");
    dropdownLabel.setParameters (&tree);
    dropdownLabel.setControl (&box);
    dropdownLabel.refreshText();
    // A label attached to a combo box stays empty.
    EXPECT_TRUE (dropdownLabel.getText().isEmpty());
}

TEST (PopupDropdownLookAndFeel, FontsFollowTheScale)
{
    PopupDropdownLookAndFeel lookAndFeel;
    juce::ComboBox box;

    for (const auto scale : { 1.0f, 2.0f, 0.5f })
    {
        lookAndFeel.setScale (scale);
        // Both fonts are 14 points times the scale.
        EXPECT_FLOAT_EQ (lookAndFeel.getPopupMenuFont().getHeight(), 14.0f * scale);
        EXPECT_FLOAT_EQ (lookAndFeel.getComboBoxFont (box).getHeight(), 14.0f * scale);
    }

    EXPECT_EQ (lookAndFeel.getPopupMenuBorderSize(), 1);
}

TEST (PopupDropdownLookAndFeel, HighlightTickAndSeparatorDrawing)
{
    PopupDropdownLookAndFeel lookAndFeel;
    const juce::Rectangle<int> area (0, 0, 120, 24);

    const auto draw = [&] (bool separator, bool highlighted, bool ticked)
    {
        // Each item is drawn into a fresh, cleared ARGB image; a separator gets empty text.
        juce::Image image (juce::Image::ARGB, 120, 24, true);
        juce::Graphics g (image);
        lookAndFeel.drawPopupMenuItem (g, area, separator, true, highlighted, ticked, false, separator ? "" : "Punch",
                                       {}, nullptr, nullptr);
        return image;
    };

    const auto highlighted = draw (false, true, false);
    EXPECT_EQ (highlighted.getPixelAt (2, 2), juce::Colour (0xffd3d3d3));

    // The tick lies in the left square of the item; without it that square stays empty.
    const auto countDark = [] (const juce::Image& image)
    {
        // Counts the pixels with alpha above 0x40 in the item's left 24 by 24 square, where the
        // tick is drawn.
        int dark = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                if (image.getPixelAt (x, y).getAlpha() > 0x40)
                    ++dark;
        return dark;
    };
    EXPECT_GT (countDark (draw (false, false, true)), 0);
    EXPECT_EQ (countDark (draw (false, false, false)), 0);

    const auto separator = draw (true, false, false);
    // The separator line crosses the middle of the item but leaves the left edge clear.
    EXPECT_GT (separator.getPixelAt (60, 12).getAlpha(), 0);
    EXPECT_EQ (separator.getPixelAt (1, 12).getAlpha(), 0);
}

TEST (PopupDropdownLookAndFeel, EmptyBoxDrawsWithoutANegativeFrame)
{
    PopupDropdownLookAndFeel lookAndFeel;
    juce::ComboBox box;
    box.setLookAndFeel (&lookAndFeel);
    box.setBounds (0, 0, 0, 0);

    juce::Image image (juce::Image::ARGB, 4, 4, true);
    juce::Graphics g (image);
    // The test passes if drawing a zero-size box completes without a fault.
    lookAndFeel.drawComboBox (g, 0, 0, false, 0, 0, 0, 0, box);
    box.setLookAndFeel (nullptr);
    SUCCEED();
}
