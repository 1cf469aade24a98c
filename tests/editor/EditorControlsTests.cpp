/*
 * Exercises the plug-in editor's controls through EditorTestAccess: layout and fonts across window
 * sizes, labels that follow parameters, sync switches, hover value labels, typed values, page
 * buttons and the range gestures of RangeKnobSlider. Each test gets a fresh EditorControls fixture
 * holding a processor and the editor it creates. Tests drive them either on the test thread, which
 * acts as the message thread, or from a short-lived std::thread that stands in for host
 * automation. Changes made off the message thread reach the editor only through posted messages,
 * so those tests first check that nothing has changed yet, then run the loop with waitUntil or
 * deliverMessagesPostedSoFar. Mouse input is built with mouseEvent and dragKnob and handed
 * straight to the components' handlers, and drawing is checked by scanning component snapshots for
 * exact colours with hasColour.
 */
#include "editor/EditorFonts.h"
#include "editor/ValueText.h"
#include "support/AllocationCounter.h"
#include "support/MessageLoopWaits.h"
#include "EditorTestAccess.h"

#include <gtest/gtest.h>
#include <thread>

namespace
{
using MessageLoopWaits::deliverMessagesPostedSoFar;
using MessageLoopWaits::waitUntil;

// Members are built in declaration order, so the processor exists before createEditor is called
// and the editor exists before EditorTestAccess wraps it; they are destroyed in reverse, so the
// editor goes before its processor unless a test resets it earlier.
struct EditorControls : ::testing::Test
{
    TarrowindAudioProcessor processor;
    // createEditor returns a base-class pointer; the cast recovers the concrete editor type that
    // the tests and EditorTestAccess need, and the unique_ptr owns it so a test can delete it
    // mid-way with reset.
    std::unique_ptr<TarrowindAudioProcessorEditor> editor { dynamic_cast<TarrowindAudioProcessorEditor*> (processor.createEditor()) };
    EditorTestAccess access { *editor };

    // Looks a parameter up by id in the processor's parameter state; a missing id is recorded as a
    // test failure carrying the id.
    juce::RangedAudioParameter& parameter (const juce::String& id) const
    {
        auto* p = processor.parameters.getParameter (id);
        EXPECT_NE (p, nullptr) << id;
        return *p;
    }

    // value reads the raw atomic in real units (-30 for the gateThreshold default), while
    // normalised reads the 0 to 1 position (0.5 for the same default); ranges and drags are
    // compared in the latter.
    float value (const juce::String& id) const { return processor.parameters.getRawParameterValue (id)->load(); }
    float normalised (const juce::String& id) const { return parameter (id).getValue(); }

    // Converts a real value to its normalised form and sets it with host notification, so
    // listeners react as they would to a host change; called on the test thread, it is a
    // message-thread change.
    void set (const juce::String& id, float realValue) const
    {
        auto& p = parameter (id);
        p.setValueNotifyingHost (p.convertTo0to1 (realValue));
    }

    // As host automation does: from a thread other than the message thread.
    void setFromAnotherThread (const juce::String& id, float realValue) const
    {
        // Joining before returning means the parameter itself has changed while anything the
        // editor posted in response has not yet run, which is the window the tests inspect.
        std::thread automation ([&] { set (id, realValue); });
        automation.join();
    }

    // Opens the label's inline editor, replaces its text without notification and closes it with
    // hideEditor (false), which keeps the typed text and commits it to the label; ASSERT_NE leaves
    // only this helper, not the calling test.
    static void typeInto (juce::Label& label, const juce::String& text)
    {
        label.showEditor();
        ASSERT_NE (label.getCurrentTextEditor(), nullptr);
        label.getCurrentTextEditor()->setText (text, false);
        label.hideEditor (false);
    }
};

// Synthetic mouse events from the main mouse source, as a window would deliver them.
juce::MouseEvent mouseEvent (juce::Component& target, juce::Point<float> position, juce::ModifierKeys mods,
                             juce::Point<float> downPosition, int clicks = 1)
{
    // Event time and mouse-down time are the same instant; the target is both event component and
    // originator, positions are in its local coordinates, pressure is the default, orientation,
    // rotation and tilts are zero, and mouseWasDragged is false.
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), position, mods,
             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
             &target, &target, now, downPosition, now, clicks, false };
}

// A plain left press, a left press with Alt held, and Alt alone as during a hover with no button
// down.
const juce::ModifierKeys leftButton (juce::ModifierKeys::leftButtonModifier);
const juce::ModifierKeys altLeftButton (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::altModifier);
const juce::ModifierKeys altOnly (juce::ModifierKeys::altModifier);

// Presses at one point, drags to another and releases, with the given modifiers throughout.
void dragKnob (RangeKnobSlider& knob, juce::Point<float> from, juce::Point<float> to, juce::ModifierKeys mods)
{
    // Drag and release both report the press point as their mouse-down position; the release drops
    // the button flags but keeps Alt, as a real release does.
    knob.mouseDown (mouseEvent (knob, from, mods, from));
    knob.mouseDrag (mouseEvent (knob, to, mods, from));
    knob.mouseUp (mouseEvent (knob, to, mods.withoutMouseButtons(), from));
}
} // namespace

//==============================================================================
TEST_F (EditorControls, DefaultsShowDivisionsAndTimes)
{
    // Free times read in milliseconds and the sync times by division name; the refresh BPM knob's
    // default step of 16, checked below, reads "1/4".
    EXPECT_EQ (access.stutterTimeLabel().getText(), "375 ms");
    EXPECT_EQ (access.refreshTimeLabel().getText(), "500 ms");
    EXPECT_EQ (access.stutterDivisionLabel().getText(), "1/8 D");
    EXPECT_EQ (access.refreshDivisionLabel().getText(), "1/4");

    // Both switches on: the division knobs and names show, the free ones are hidden.
    EXPECT_TRUE (access.stutterSyncButton().getToggleState());
    EXPECT_TRUE (access.refreshSyncButton().getToggleState());
    EXPECT_TRUE (access.stutterTimeBpmSlider().isVisible());
    EXPECT_TRUE (access.stutterDivisionLabel().isVisible());
    EXPECT_FALSE (access.stutterTimeFreeSlider().isVisible());
    EXPECT_FALSE (access.stutterTimeLabel().isVisible());
    EXPECT_TRUE (access.refreshTimeBpmSlider().isVisible());
    EXPECT_FALSE (access.refreshTimeFreeSlider().isVisible());

    // The free slider carries its unit as a text suffix, while the BPM knob holds a step that the
    // label turns into a division name.
    EXPECT_EQ (access.stutterTimeFreeSlider().getTextValueSuffix(), " ms");
    EXPECT_EQ (access.stutterTimeFreeSlider().getValue(), 375.0);
    EXPECT_EQ (access.refreshTimeBpmSlider().getValue(), 16.0);
    EXPECT_EQ (access.mixSlider().getValue(), 100.0);

    // Value labels start hidden with their names; the page knobs sit on page 1.
    EXPECT_FALSE (access.inputValueLabel().isVisible());
    // A hidden value label carries its control's name as its text until a hover writes the value.
    EXPECT_EQ (access.outputValueLabel().getText(), "Output");
    // Page 1 binds the first main knob to gateThreshold and the third mix knob's range to
    // fadeMixRange, each knob taking its parameter's suffix.
    EXPECT_EQ (access.mainKnob (0).getParameterID(), "gateThreshold");
    EXPECT_EQ (access.mainKnob (0).getTextValueSuffix(), " dB");
    EXPECT_EQ (access.mixKnob (2).getRangeParameterID(), "fadeMixRange");
    EXPECT_EQ (access.mixKnob (2).getTextValueSuffix(), " %");
    EXPECT_EQ (access.mainKnob (0).getValue(), -30.0);
    EXPECT_EQ (access.mainKnob (0).getSliderStyle(), juce::Slider::RotaryVerticalDrag);
    // Each kind of control shares one look-and-feel held by the editor, so addresses are compared;
    // pageNumButtonLookAndFeel is compared as it is returned, already a pointer.
    EXPECT_EQ (&access.mainKnob (0).getLookAndFeel(), &access.smallKnobLookAndFeel());
    EXPECT_EQ (&access.inputSlider().getLookAndFeel(), &access.horizontalSliderLookAndFeel());
    EXPECT_EQ (&access.refreshTimeBpmSlider().getLookAndFeel(), &access.largeKnobLookAndFeel());
    EXPECT_EQ (&access.stutterSyncButton().getLookAndFeel(), &access.syncButtonLookAndFeel());
    EXPECT_EQ (&access.gearButton (2).getLookAndFeel(), &access.gearButtonLookAndFeel());
    EXPECT_EQ (&access.pageButton (1).getLookAndFeel(), access.pageNumButtonLookAndFeel());
}

TEST_F (EditorControls, ControlsAndFontsFollowTheCanvas)
{
    // Two 4:3 sizes, a wider one and an uneven one, so the layout is checked both when width and
    // height scale alike and when they do not.
    const std::pair<int, int> sizes[] { { 800, 600 }, { 1600, 1200 }, { 1000, 600 }, { 1234, 777 } };

    for (const auto& [width, height] : sizes)
    {
        editor->setSize (width, height);
        // EditorBounds::forSize is the reference layout: each control must land exactly on the
        // rectangle it computes, and s is the factor the fonts must be scaled by.
        const auto b = EditorBounds::forSize (width, height);
        const auto s = b.canvas.scale;

        // The free and BPM time controls share one rectangle, since only one of them is visible at
        // a time.
        EXPECT_EQ (access.stutterTimeFreeSlider().getBounds(), b.stutterTimeSlider) << width;
        EXPECT_EQ (access.stutterTimeBpmSlider().getBounds(), b.stutterTimeSlider);
        EXPECT_EQ (access.refreshTimeBpmSlider().getBounds(), b.refreshTimeSlider);
        EXPECT_EQ (access.refreshDivisionLabel().getBounds(), b.refreshTimeLabel);
        EXPECT_EQ (access.stutterSyncButton().getBounds(), b.stutterSyncButton);
        EXPECT_EQ (access.pageButton (0).getBounds(), b.pageButtons[0]);
        EXPECT_EQ (access.pageButton (1).getBounds(), b.pageButtons[1]);
        EXPECT_EQ (access.mixSlider().getBounds(), b.mixSlider);
        EXPECT_EQ (access.outputValueLabel().getBounds(), b.outputValueLabel);
        // Hover areas sit exactly over the value labels they reveal, so the output gain hover area
        // shares the output label's bounds.
        EXPECT_EQ (access.gainHoverArea (2).getBounds(), b.outputValueLabel);

        for (size_t j = 0; j < 3; ++j)
        {
            EXPECT_EQ (access.gearButton (j).getBounds(), b.gearButtons[j]);
            EXPECT_EQ (access.mainKnob (j).getBounds(), b.mainKnobs[j]);
            EXPECT_EQ (access.mixKnob (j).getBounds(), b.mixKnobs[j]);
            EXPECT_EQ (access.mainKnobValueLabel (j).getBounds(), b.mainKnobValueLabels[j]);
            EXPECT_EQ (access.mainKnobHoverArea (j).getBounds(), b.mainKnobValueLabels[j]);
            EXPECT_EQ (access.mixKnobHoverArea (j).getBounds(), b.mixKnobValueLabels[j]);
        }

        // Font height and kerning factor are both multiplied by s: with s at 2, 18 px and 0.15
        // become 36 px and 0.3.
        EXPECT_FLOAT_EQ (access.stutterDivisionLabel().getFont().getHeight(), 18.0f * s);
        EXPECT_FLOAT_EQ (access.stutterDivisionLabel().getFont().getExtraKerningFactor(), 0.15f * s);
        EXPECT_FLOAT_EQ (access.mixKnobValueLabel (1).getFont().getHeight(), 12.0f * s);
        EXPECT_FLOAT_EQ (access.inputValueLabel().getFont().getHeight(), 12.0f * s);
    }

    // At the design size, the documented label positions.
    editor->setSize (800, 600);
    // At the design size, positions are pinned to absolute values rather than to forSize.
    EXPECT_EQ (access.inputValueLabel().getBounds(), juce::Rectangle<int> (135, 540, 64, 20));
    EXPECT_EQ (access.mainKnobValueLabel (0).getBounds().getPosition(), juce::Point<int> (68, 515));
    EXPECT_EQ (access.mixKnobValueLabel (2).getBounds().getPosition(), juce::Point<int> (648, 515));
}

//==============================================================================
TEST_F (EditorControls, TimeLabelsFollowParametersOneMessageLater)
{
    // Each case names a parameter, the real value to set, a member-function pointer that picks the
    // label expected to show it, and the expected text.
    struct Case { const juce::String& id; float value; juce::Label& (EditorTestAccess::*label)() const; const char* text; };
    // Free times read in milliseconds below 1000 and in seconds with two decimals from 1000 up
    // (999 gives "999 ms", 1500 gives "1.50 s"); BPM steps read as division names, e.g. 0 as
    // "1/128 T" and 22 as "2 BARS".
    const Case cases[] {
        { ParamID::stutterTimeFree, 1500.0f, &EditorTestAccess::stutterTimeLabel, "1.50 s" },
        { ParamID::stutterTimeFree, 999.0f, &EditorTestAccess::stutterTimeLabel, "999 ms" },
        { ParamID::refreshTimeFree, 10000.0f, &EditorTestAccess::refreshTimeLabel, "10.00 s" },
        { ParamID::refreshTimeFree, 5.0f, &EditorTestAccess::refreshTimeLabel, "5 ms" },
        { ParamID::refreshTimeBpm, 0.0f, &EditorTestAccess::refreshDivisionLabel, "1/128 T" },
        { ParamID::refreshTimeBpm, 21.0f, &EditorTestAccess::refreshDivisionLabel, "1 BAR" },
        { ParamID::stutterTimeBpm, 22.0f, &EditorTestAccess::stutterDivisionLabel, "2 BARS" },
    };

    for (const auto& c : cases)
    {
        // Calls the chosen accessor through the member pointer; the text before the change is kept
        // to show that the label did not move on the automation thread.
        auto& label = (access.*c.label)();
        const auto before = label.getText();

        setFromAnotherThread (c.id, c.value);
        // The label must still hold its old text after the automation thread has finished, because
        // the editor only posts there and the update runs when the message loop does.
        EXPECT_EQ (label.getText(), before) << "changed before the message ran: " << c.text;

        // waitUntil runs messages until the condition holds; the expectation after it records a
        // failure should the text never arrive.
        waitUntil ([&] { return label.getText() == c.text; });
        EXPECT_EQ (label.getText(), c.text);
    }

    // Also a change made on the message thread shows only after the current event.
    set (ParamID::stutterTimeFree, 250.0f);
    // Still the last case's text: even on the message thread, the label changes through a posted
    // update, not inside set.
    EXPECT_EQ (access.stutterTimeLabel().getText(), "999 ms");
    waitUntil ([this] { return access.stutterTimeLabel().getText() == "250 ms"; });
    EXPECT_EQ (access.stutterTimeLabel().getText(), "250 ms");
}

TEST_F (EditorControls, SyncSwitchShowsTheMatchingKnob)
{
    // Host automation turns stutter sync off.
    setFromAnotherThread (ParamID::stutterSync, 0.0f);
    // Straight after the automation thread returns, the BPM knob is still shown, since nothing
    // switches until messages run.
    EXPECT_TRUE (access.stutterTimeBpmSlider().isVisible());
    // The editor's update and the switch's attachment each post their own message.
    waitUntil ([this] { return access.stutterTimeFreeSlider().isVisible() && ! access.stutterSyncButton().getToggleState(); });
    EXPECT_TRUE (access.stutterTimeFreeSlider().isVisible());
    EXPECT_TRUE (access.stutterTimeLabel().isVisible());
    EXPECT_FALSE (access.stutterTimeBpmSlider().isVisible());
    EXPECT_FALSE (access.stutterDivisionLabel().isVisible());
    EXPECT_FALSE (access.stutterSyncButton().getToggleState());
    EXPECT_TRUE (access.refreshTimeBpmSlider().isVisible()); // the other section stays

    // A click on the refresh switch sets its parameter, and the section follows.
    access.refreshSyncButton().triggerClick();
    waitUntil ([this] { return value (ParamID::refreshSync) == 0.0f && access.refreshTimeFreeSlider().isVisible(); });
    EXPECT_EQ (value (ParamID::refreshSync), 0.0f);
    EXPECT_TRUE (access.refreshTimeFreeSlider().isVisible());
    // With sync off, the division name hides along with the BPM knob.
    EXPECT_FALSE (access.refreshDivisionLabel().isVisible());
}

TEST_F (EditorControls, HidingAndShowingTheFaceKeepsTheSyncRule)
{
    // Made visible first, so the test can show that bringing the face back does not bring this
    // label back.
    access.mainKnobValueLabel (0).setVisible (true);
    // The listed controls must all be hidden, including the meter and progress indicator held by
    // pointer and the sync-dependent knob and name.
    editor->hideMainControls();

    for (juce::Component* c : { (juce::Component*) &access.mainKnob (1), (juce::Component*) &access.mainKnobValueLabel (0),
                                (juce::Component*) &access.gainHoverArea (0), (juce::Component*) &access.stutterTimeBpmSlider(),
                                (juce::Component*) &access.stutterDivisionLabel(), (juce::Component*) &access.pageButton (1),
                                (juce::Component*) access.inputMeter (1), (juce::Component*) access.progressIndicator(),
                                (juce::Component*) &access.freezeButton() })
        EXPECT_FALSE (c->isVisible());

    // showMainControls reapplies the sync rule rather than showing everything: with stutter sync
    // on, the BPM knob and division name return while the free knob and its time label stay
    // hidden.
    editor->showMainControls();

    EXPECT_TRUE (access.mainKnob (1).isVisible());
    EXPECT_TRUE (access.gearButton (2).isVisible());
    EXPECT_TRUE (access.mixKnobHoverArea (0).isVisible());
    EXPECT_FALSE (access.mainKnobValueLabel (0).isVisible()); // shown again only by hovering
    EXPECT_TRUE (access.stutterTimeBpmSlider().isVisible());
    EXPECT_TRUE (access.stutterDivisionLabel().isVisible());
    EXPECT_FALSE (access.stutterTimeFreeSlider().isVisible());
    EXPECT_FALSE (access.stutterTimeLabel().isVisible());
    EXPECT_TRUE (access.progressIndicator()->isVisible());
}

TEST_F (EditorControls, ParameterCallbacksOnOtherThreadsOnlyPost)
{
    // The first change posts one update; every further change before it runs neither posts nor
    // allocates, whichever of the parameters the editor listens to it is. Nothing of the editor changes on the
    // other thread: the update runs on the message thread.
    size_t allocations = 1;

    // allocations starts at 1, so the check fails if the thread never stores its count.
    std::thread automation ([&]
    {
        // A real change first, so an update is already pending before counting starts; the loop
        // then makes 4000 direct parameterChanged calls across the four ids, none of which may
        // allocate or post again.
        set (ParamID::stutterTimeFree, 2000.0f);

        // Counts allocations made while it lives; the count is read before it goes out of scope.
        ScopedAllocationCount count;
        for (int i = 0; i < 1000; ++i)
            for (const auto* id : { &ParamID::stutterTimeFree, &ParamID::refreshTimeBpm, &ParamID::stutterSync, &ParamID::refreshSync })
                editor->parameterChanged (*id, (float) i);
        allocations = count.count();
    });
    automation.join();

    // The zero-allocation check applies only when AllocationCounter reports that it is counting.
    if (AllocationCounter::isCounting)
    {
        EXPECT_EQ (allocations, 0u);
    }

    // Nothing of the editor changed on the automation thread: the label keeps the default 375 ms
    // until the pending update runs.
    EXPECT_EQ (access.stutterTimeLabel().getText(), "375 ms");
    waitUntil ([this] { return access.stutterTimeLabel().getText() == ValueText::timeText (2000.0f); });
    EXPECT_EQ (access.stutterTimeLabel().getText(), ValueText::timeText (2000.0f));
}

TEST_F (EditorControls, PendingUpdatesDieWithTheEditor)
{
    // Host automation posts updates, then the host closes the window before the message loop
    // runs: delivering them afterwards must not touch the deleted editor.
    setFromAnotherThread (ParamID::stutterTimeFree, 2000.0f);
    setFromAnotherThread (ParamID::stutterSync, 0.0f);
    setFromAnotherThread (ParamID::refreshSync, 0.0f);
    // The knob change uses sendNotificationSync, so it reaches its parameter before the editor is
    // destroyed.
    access.mainKnob (0).setValue (-10.0, juce::sendNotificationSync);

    // The editor is deleted with updates still queued, and delivering them afterwards must not
    // reach it.
    editor.reset();
    EXPECT_TRUE (deliverMessagesPostedSoFar());

    // Automation after the editor has gone reaches no listener of it.
    setFromAnotherThread (ParamID::refreshTimeFree, 700.0f);
    EXPECT_TRUE (deliverMessagesPostedSoFar());
    // The stutter time set before deletion stays in the processor, and with the editor gone the
    // processor reports no active editor.
    EXPECT_EQ (value (ParamID::stutterTimeFree), 2000.0f);
    EXPECT_EQ (processor.getActiveEditor(), nullptr);
}

//==============================================================================
TEST_F (EditorControls, ShownValueLabelsFollowTheirControls)
{
    auto& mixLabel = access.mixValueLabel();
    // showHoverText makes the label visible and writes the control's current value with two
    // decimals and its suffix.
    editor->showHoverText (&mixLabel);
    EXPECT_TRUE (mixLabel.isVisible());
    EXPECT_EQ (mixLabel.getText(), "100.00 %");

    // 0.004 rounds to "0.00 %"; a shown label follows each set with no message loop run in
    // between.
    set (ParamID::mix, 0.004f);
    EXPECT_EQ (mixLabel.getText(), "0.00 %");
    set (ParamID::mix, 50.0f);
    EXPECT_EQ (mixLabel.getText(), "50.00 %");

    // A hidden label keeps its old text; hovering afterwards shows the current value.
    auto& inputLabel = access.inputValueLabel();
    // A hidden label keeps its name as its text, and the value is written only when it is shown.
    set (ParamID::input, -3.1f);
    EXPECT_EQ (inputLabel.getText(), "Input");
    editor->showHoverText (&inputLabel);
    EXPECT_EQ (inputLabel.getText(), "-3.10 dB");
    set (ParamID::input, 0.0f);
    EXPECT_EQ (inputLabel.getText(), "0.00 dB");

    // Showing an already shown label changes nothing; a null label is ignored.
    inputLabel.setText ("kept", juce::dontSendNotification);
    // Showing a label that is already visible leaves its text alone, so "kept" survives.
    editor->showHoverText (&inputLabel);
    EXPECT_EQ (inputLabel.getText(), "kept");
    editor->showHoverText (nullptr);
    editor->hideHoverText (&inputLabel);
    EXPECT_FALSE (inputLabel.isVisible());
}

TEST_F (EditorControls, DecibelKnobReadsMinusInfinityOnHoverAtTheFloor)
{
    auto& label = access.mainKnobValueLabel (0); // gateThreshold, " dB"
    // -60 is this knob's floor; the hover rule reads the floor itself as minus infinity, while
    // updateValueLabels does so only below it.
    set (ParamID::gateThreshold, -60.0f);

    editor->showHoverText (&label);
    EXPECT_EQ (label.getText(), "-inf dB");

    editor->updateValueLabels();
    EXPECT_EQ (label.getText(), "-60.00 dB");

    // The sidechain volume reaches below the floor: both rules read minus infinity.
    auto& sidechainLabel = access.mainKnobValueLabel (1);
    set (ParamID::sidechainVol, -60.1f);
    editor->showHoverText (&sidechainLabel);
    EXPECT_EQ (sidechainLabel.getText(), "-inf dB");
    editor->updateValueLabels();
    EXPECT_EQ (sidechainLabel.getText(), "-inf dB");
}

TEST_F (EditorControls, HoverZonesAndSlidersShowAndHideTheirLabels)
{
    // The middle gain hover area reveals the mix value label; the point {5, 5} lies inside both
    // that area and the output slider.
    auto& area = access.gainHoverArea (1);
    auto& label = access.mixValueLabel();
    const juce::Point<float> inside { 5.0f, 5.0f };

    area.mouseEnter (mouseEvent (area, inside, {}, inside));
    EXPECT_TRUE (label.isVisible());
    EXPECT_EQ (label.getText(), "100.00 %");
    area.mouseExit (mouseEvent (area, inside, {}, inside));
    EXPECT_FALSE (label.isVisible());

    auto& slider = access.outputSlider();
    slider.mouseEnter (mouseEvent (slider, inside, {}, inside));
    EXPECT_TRUE (access.outputValueLabel().isVisible());
    slider.mouseExit (mouseEvent (slider, inside, {}, inside));
    EXPECT_FALSE (access.outputValueLabel().isVisible());

    // A press shows the label; a release away from the slider hides it.
    slider.mouseDown (mouseEvent (slider, inside, leftButton, inside));
    EXPECT_TRUE (access.outputValueLabel().isVisible());
    // The release carries no buttons and lies far outside the slider's bounds.
    slider.mouseUp (mouseEvent (slider, { 500.0f, 500.0f }, {}, inside));
    EXPECT_FALSE (access.outputValueLabel().isVisible());

    // The label paints its own white box and black outline whatever its colour ids say.
    label.setVisible (true);
    // A snapshot of the label alone at scale 1: at mid-height, x = 3 lies on the white fill and x
    // = 0 on the outline.
    const auto box = label.createComponentSnapshot (label.getLocalBounds(), true, 1.0f);
    EXPECT_EQ (box.getPixelAt (3, box.getHeight() / 2), juce::Colours::white);
    EXPECT_LT (box.getPixelAt (0, box.getHeight() / 2).getRed(), 0xa0); // the outline's inner half

    // A label's own exit hides it unless it is being edited.
    label.mouseExit (mouseEvent (label, inside, {}, inside));
    EXPECT_FALSE (label.isVisible());
}

TEST_F (EditorControls, TypedValuesReachTheControlAndCollapseTheRange)
{
    // Each case picks a page and slot, types text, and expects the bound parameter's real value
    // within 0.01.
    struct Case { int page; size_t slot; const char* typed; const juce::String& id; float expected; };
    // Units in the text are honoured ("2.5 kHz" and "2500 Hz" both give 2500, "1.5 s" gives 1500
    // on a millisecond knob), "-inf" maps to the knob's lowest value, and results are held to the
    // parameter's range ("12 kHz" on a percentage gives 100).
    const Case cases[] {
        { 1, 1, "-inf", ParamID::sidechainVol, -60.1f },
        { 1, 0, "-INF dB", ParamID::gateThreshold, -60.0f }, // limited by the knob's range
        { 2, 0, "2.5 kHz", ParamID::lopassFreq, 2500.0f },
        { 2, 1, "2500 Hz", ParamID::hipassFreq, 2500.0f },
        { 7, 1, "1.5 s", ParamID::delayTime, 1500.0f },
        { 7, 1, "250 ms", ParamID::delayTime, 250.0f },
        { 6, 0, "40 %", ParamID::chorusDepth, 40.0f },
        { 7, 1, "abc", ParamID::delayTime, 10.0f },          // no number: 0, limited to the range
        { 6, 0, "12 kHz", ParamID::chorusDepth, 100.0f },
    };

    for (const auto& c : cases)
    {
        // Setting pageNum alone does not move the knobs; bindPageKnobs rebinds them to that page's
        // parameters.
        set (ParamID::pageNum, (float) c.page);
        editor->bindPageKnobs();

        auto& knob = access.mainKnob (c.slot);
        const auto rangeID = knob.getRangeParameterID();

        // Spread the range first, so the collapse is visible.
        parameter (rangeID).setValueNotifyingHost (normalised (c.id) < 0.5f ? 1.0f : 0.0f);

        // The range was pushed to the end away from the value, so the second expectation can only
        // pass if typing brought the range onto the value.
        typeInto (access.mainKnobValueLabel (c.slot), c.typed);

        EXPECT_NEAR (value (c.id), c.expected, 0.01f) << c.typed;
        EXPECT_FLOAT_EQ (normalised (rangeID), normalised (c.id)) << c.typed;
    }

    // A gain label sets only its slider.
    typeInto (access.inputValueLabel(), "-6.5 dB");
    // A gain label has no range partner, so only the input parameter moves; "nan" on the mix label
    // gives 0.
    EXPECT_FLOAT_EQ (value (ParamID::input), -6.5f);
    typeInto (access.mixValueLabel(), "nan");
    EXPECT_FLOAT_EQ (value (ParamID::mix), 0.0f);
}

//==============================================================================
TEST_F (EditorControls, PageButtonsWrapAndRebind)
{
    // On page 8 the first main knob is spreadWidth.
    set (ParamID::pageNum, 8.0f);
    editor->bindPageKnobs();
    EXPECT_EQ (access.mainKnob (0).getParameterID(), "spreadWidth");

    // Button 1 steps forward and wraps from page 8 to page 1; the effect is waited for since it
    // need not happen within the click.
    access.pageButton (1).triggerClick();
    waitUntil ([this] { return value (ParamID::pageNum) == 1.0f && access.mainKnob (0).getParameterID() == "gateThreshold"; });
    EXPECT_EQ (value (ParamID::pageNum), 1.0f);
    EXPECT_EQ (access.mainKnob (0).getParameterID(), "gateThreshold");
    EXPECT_EQ (access.mixKnob (0).getParameterID(), "gateMix");

    // Button 0 steps back and wraps from page 1 to page 8, which binds spreadWidth, spreadMix and
    // the limiter threshold with its range partner.
    access.pageButton (0).triggerClick();
    waitUntil ([this] { return value (ParamID::pageNum) == 8.0f && access.mainKnob (0).getParameterID() == "spreadWidth"; });
    EXPECT_EQ (value (ParamID::pageNum), 8.0f);
    EXPECT_EQ (access.mainKnob (0).getParameterID(), "spreadWidth");
    EXPECT_EQ (access.mixKnob (0).getParameterID(), "spreadMix");
    EXPECT_EQ (access.mainKnob (2).getParameterID(), "limiterThreshold");
    EXPECT_EQ (access.mainKnob (2).getRangeParameterID(), "limiterThresholdRange");

    // previousPage takes effect at once, with no wait: page 7 puts delayTime in milliseconds on
    // slot 1 and a parameter in seconds on slot 2.
    editor->previousPage();
    EXPECT_EQ (value (ParamID::pageNum), 7.0f);
    EXPECT_EQ (access.mainKnob (1).getParameterID(), "delayTime");
    EXPECT_EQ (access.mainKnob (1).getTextValueSuffix(), " ms");
    EXPECT_EQ (access.mainKnob (2).getTextValueSuffix(), " s");
}

TEST_F (EditorControls, ARebindMovesTheNewPageParametersOnly)
{
    // Page 1 values are kept to show that moving the knobs after a page change leaves them alone.
    const auto gateBefore = value (ParamID::gateThreshold);
    const auto gateMixBefore = value (ParamID::gateMix);

    // nextPage rebinds at once, so the first knob already reads the low-pass value of 8000.
    editor->nextPage(); // page 2: low-pass and its mix
    EXPECT_NEAR (access.mainKnob (0).getValue(), 8000.0, 0.01);

    access.mainKnob (0).setValue (1000.0, juce::sendNotificationSync);
    access.mixKnob (0).setValue (40.0, juce::sendNotificationSync);

    EXPECT_NEAR (value (ParamID::lopassFreq), 1000.0f, 0.01f);
    EXPECT_FLOAT_EQ (value (ParamID::lopassMix), 40.0f);
    EXPECT_EQ (value (ParamID::gateThreshold), gateBefore);
    EXPECT_EQ (value (ParamID::gateMix), gateMixBefore);

    // Automating "pageNum" changes the page shown but leaves the knobs where they were.
    setFromAnotherThread (ParamID::pageNum, 5.0f);
    deliverMessagesPostedSoFar(); // whatever the automation posted has run
    EXPECT_EQ (value (ParamID::pageNum), 5.0f);
    // The automated page change rebinds nothing: the first knob still drives lopassFreq, and
    // vibratoRate, a page 5 parameter, stays at its default.
    EXPECT_EQ (access.mainKnob (0).getParameterID(), "lopassFreq");
    access.mainKnob (0).setValue (2000.0, juce::sendNotificationSync);
    EXPECT_NEAR (value (ParamID::lopassFreq), 2000.0f, 0.01f);
    EXPECT_FLOAT_EQ (value (ParamID::vibratoRate), parameter (ParamID::vibratoRate).convertFrom0to1 (parameter (ParamID::vibratoRate).getDefaultValue()));

    // Until something rebinds.
    editor->bindPageKnobs();
    // Only an explicit bindPageKnobs picks up the page 5 parameters.
    EXPECT_EQ (access.mainKnob (0).getParameterID(), "vibratoRate");
}

TEST_F (EditorControls, PageKnobLabelsUseTheirPageSuffix)
{
    struct Case { int page; size_t slot; const juce::String& id; float v; const char* text; };
    // bitcrusherBit has no suffix, 1500 ms reads "1.50 s", 12500 Hz reads "12.50 kHz", and the
    // compressor threshold keeps dB.
    const Case cases[] {
        { 4, 0, ParamID::bitcrusherBit, 8.0f, "8.00" },
        { 7, 1, ParamID::delayTime, 1500.0f, "1.50 s" },
        { 7, 2, ParamID::reverbTail, 2.5f, "2.50 s" },
        { 2, 0, ParamID::lopassFreq, 12500.0f, "12.50 kHz" },
        { 8, 1, ParamID::compressorThreshold, -12.5f, "-12.50 dB" },
    };

    for (const auto& c : cases)
    {
        set (ParamID::pageNum, (float) c.page);
        editor->bindPageKnobs();
        set (c.id, c.v);

        auto& label = access.mainKnobValueLabel (c.slot);
        // Hide, then show, because showing a label that is already visible does not rewrite its
        // text.
        editor->hideHoverText (&label);
        editor->showHoverText (&label);
        EXPECT_EQ (label.getText(), c.text);
    }

    // After the loop page 8 is bound, so the first mix label shows that page's mix parameter.
    editor->showHoverText (&access.mixKnobValueLabel (0));
    EXPECT_EQ (access.mixKnobValueLabel (0).getText(), "0.00 %");
}

//==============================================================================
namespace
{
// Counts gesture begin and end notifications for one parameter index; other indices add false,
// which is 0. The remaining callbacks are required overrides that do nothing.
struct GestureCounter : juce::AudioProcessorListener
{
    int parameterIndex = -1;
    int begun = 0, ended = 0;

    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { begun += index == parameterIndex; }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { ended += index == parameterIndex; }
};

// Scans every pixel for an exact ARGB match and returns at the first hit, so antialiased shades
// near a colour do not count.
bool hasColour (const juce::Image& image, juce::Colour colour)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y) == colour)
                return true;
    return false;
}

// The arc colours looked for in knob snapshots: red is expected when the range lies below the
// value, green when it lies above.
const juce::Colour green (0xff00fe01), red (0xffff0000);
} // namespace

TEST_F (EditorControls, AltDragMovesOnlyTheRange)
{
    auto& knob = access.mainKnob (0); // gateThreshold, -60 to 0, default -30 (normalised 0.5)
    // half is half the knob height in pixels; an Alt drag over that distance moves the range by
    // 0.25, so a full height moves it by 0.5.
    const auto half = (float) knob.getHeight() * 0.5f;
    GestureCounter gestures;
    // The counter watches the range parameter, so each Alt drag must open and close exactly one
    // gesture on it.
    gestures.parameterIndex = parameter (ParamID::gateThresholdRange).getParameterIndex();
    processor.addListener (&gestures);

    // Half the knob's height upwards raises the range by a quarter.
    dragKnob (knob, { 21.0f, 30.0f }, { 21.0f, 30.0f - half }, altLeftButton);
    EXPECT_NEAR (normalised (ParamID::gateThresholdRange), 0.75f, 1.0e-6f);
    EXPECT_FLOAT_EQ (normalised (ParamID::gateThreshold), 0.5f);
    EXPECT_FALSE (knob.isRangeCollapsed());
    EXPECT_FALSE (knob.isRangeDragging());
    EXPECT_EQ (gestures.begun, 1);
    EXPECT_EQ (gestures.ended, 1);

    // The label shows the range's text and keeps it after the release.
    EXPECT_TRUE (access.mainKnobValueLabel (0).isVisible());
    EXPECT_EQ (access.mainKnobValueLabel (0).getText(), "-15.00 dB");

    auto image = knob.createComponentSnapshot (knob.getLocalBounds(), true, 1.0f);
    EXPECT_TRUE (hasColour (image, green));
    EXPECT_FALSE (hasColour (image, red));

    // Below the value the arc turns red.
    dragKnob (knob, { 21.0f, 10.0f }, { 21.0f, 10.0f + 2.0f * half }, altLeftButton);
    EXPECT_NEAR (normalised (ParamID::gateThresholdRange), 0.25f, 1.0e-6f);
    image = knob.createComponentSnapshot (knob.getLocalBounds(), true, 1.0f);
    EXPECT_TRUE (hasColour (image, red));
    EXPECT_FALSE (hasColour (image, green));

    // Far beyond either end the range stops at 1 and at 0.
    dragKnob (knob, { 21.0f, 21.0f }, { 21.0f, -2000.0f }, altLeftButton);
    EXPECT_EQ (normalised (ParamID::gateThresholdRange), 1.0f);
    dragKnob (knob, { 21.0f, 21.0f }, { 21.0f, 4000.0f }, altLeftButton);
    EXPECT_EQ (normalised (ParamID::gateThresholdRange), 0.0f);
    EXPECT_EQ (access.mainKnobValueLabel (0).getText(), "-inf dB");
    EXPECT_FLOAT_EQ (normalised (ParamID::gateThreshold), 0.5f);

    processor.removeListener (&gestures);
}

TEST_F (EditorControls, PlainDragCarriesOnlyACollapsedRange)
{
    // sidechainVol starts at the top, so a 40 px drag downwards must lower it; with the range
    // collapsed, the range follows the value exactly.
    auto& knob = access.mainKnob (1); // sidechainVol, default at the top of its range
    const auto before = normalised (ParamID::sidechainVol);

    dragKnob (knob, { 21.0f, 0.0f }, { 21.0f, 40.0f }, leftButton);
    const auto moved = normalised (ParamID::sidechainVol);
    EXPECT_NE (moved, before);
    EXPECT_FLOAT_EQ (normalised (ParamID::sidechainVolRange), moved);
    // No green arc while the range sits on the value.
    EXPECT_FALSE (hasColour (knob.createComponentSnapshot (knob.getLocalBounds(), true, 1.0f), green));

    // Once Alt has been pressed the range stays put, even when dragged back onto the value.
    dragKnob (knob, { 21.0f, 20.0f }, { 21.0f, 20.0f }, altLeftButton);
    // An Alt press with no movement is enough to part the range from the value; the plain drag
    // after it lowers the value and leaves the range at moved.
    EXPECT_FALSE (knob.isRangeCollapsed());
    dragKnob (knob, { 21.0f, 0.0f }, { 21.0f, 20.0f }, leftButton);
    EXPECT_LT (normalised (ParamID::sidechainVol), moved);
    EXPECT_FLOAT_EQ (normalised (ParamID::sidechainVolRange), moved);

    // The next binding makes the range follow again when it sits on the value.
    parameter (ParamID::sidechainVolRange).setValueNotifyingHost (normalised (ParamID::sidechainVol));
    editor->bindPageKnobs();
    // Rebinding with the range equal to the value collapses it again.
    EXPECT_TRUE (knob.isRangeCollapsed());
}

TEST_F (EditorControls, DoubleClickResetsValueAndRange)
{
    auto& knob = access.mainKnob (0);
    GestureCounter gestures;
    gestures.parameterIndex = parameter (ParamID::gateThresholdRange).getParameterIndex();
    processor.addListener (&gestures);

    // Start from a moved value and an Alt-dragged range, then clear the counts so that only the
    // double-click's gesture is counted.
    knob.setValue (-12.0, juce::sendNotificationSync);
    dragKnob (knob, { 21.0f, 30.0f }, { 21.0f, 10.0f }, altLeftButton);
    gestures.begun = gestures.ended = 0;

    const juce::Point<float> centre { 21.0f, 21.0f };
    // The double-click restores gateThreshold to its default of -30 and puts the range at the same
    // default position, inside one begin/end pair on the range.
    knob.mouseDoubleClick (mouseEvent (knob, centre, leftButton, centre, 2));

    EXPECT_FLOAT_EQ (value (ParamID::gateThreshold), -30.0f);
    EXPECT_FLOAT_EQ (normalised (ParamID::gateThresholdRange), parameter (ParamID::gateThreshold).getDefaultValue());
    EXPECT_TRUE (knob.isRangeCollapsed());
    EXPECT_EQ (gestures.begun, 1);
    EXPECT_EQ (gestures.ended, 1);
    EXPECT_FALSE (hasColour (knob.createComponentSnapshot (knob.getLocalBounds(), true, 1.0f), green));

    processor.removeListener (&gestures);
}

TEST_F (EditorControls, AltEntryShowsTheRangeText)
{
    auto& knob = access.mainKnob (1); // sidechainVol, default 0 dB
    auto& label = access.mainKnobValueLabel (1);
    // The range is set apart from the value so the two texts differ.
    set (ParamID::sidechainVolRange, -12.5f);
    const juce::Point<float> inside { 10.0f, 10.0f };

    // Entering with Alt held shows the range's text; after hiding, a plain entry shows the value's
    // text instead.
    knob.mouseEnter (mouseEvent (knob, inside, altOnly, inside));
    EXPECT_TRUE (label.isVisible());
    EXPECT_EQ (label.getText(), "-12.50 dB");

    editor->hideHoverText (&label);
    knob.mouseEnter (mouseEvent (knob, inside, {}, inside));
    EXPECT_EQ (label.getText(), "0.00 dB");
}

TEST_F (EditorControls, AltInTheMiddleOfAPlainDragContinuesFromTheMouse)
{
    auto& knob = access.mainKnob (0);
    const auto rangeBefore = normalised (ParamID::gateThresholdRange);

    // A plain 2 px step up moves the value, and the collapsed range with it.
    knob.mouseDown (mouseEvent (knob, { 21.0f, 30.0f }, leftButton, { 21.0f, 30.0f }));
    knob.mouseDrag (mouseEvent (knob, { 21.0f, 28.0f }, leftButton, { 21.0f, 30.0f }));
    const auto rangeAfterPlainStep = normalised (ParamID::gateThresholdRange); // carried along
    // The range continues from the mouse's current y of 28, not from the press at 30, so only the
    // 4.2 px step counts: at 0.5 per knob height that is +0.05 for a knob 42 px high.
    knob.mouseDrag (mouseEvent (knob, { 21.0f, 28.0f - 4.2f }, altLeftButton, { 21.0f, 30.0f }));
    knob.mouseUp (mouseEvent (knob, { 21.0f, 23.8f }, {}, { 21.0f, 30.0f }));

    EXPECT_NE (rangeAfterPlainStep, rangeBefore);
    EXPECT_NEAR (normalised (ParamID::gateThresholdRange), rangeAfterPlainStep + 0.05f, 1.0e-5f);
}

TEST_F (EditorControls, KnobWithoutRangeIgnoresAlt)
{
    auto& knob = access.mixKnob (0);
    // An empty range id leaves the knob without a range partner, so it counts as collapsed and Alt
    // has nothing to move.
    knob.bindParameters (ParamID::gateMix, {});
    EXPECT_TRUE (knob.isRangeCollapsed());
    // gateMixRange is moved to 70 first, so any change the drag made to it would show.
    set (ParamID::gateMixRange, 70.0f);
    const auto rangeBefore = normalised (ParamID::gateMixRange);

    dragKnob (knob, { 21.0f, 40.0f }, { 21.0f, 0.0f }, altLeftButton);
    EXPECT_FALSE (knob.isRangeDragging());
    EXPECT_EQ (normalised (ParamID::gateMixRange), rangeBefore);

    // Only the look-and-feel's pointer is drawn.
    const auto image = knob.createComponentSnapshot (knob.getLocalBounds(), true, 1.0f);
    EXPECT_FALSE (hasColour (image, green));
    EXPECT_FALSE (hasColour (image, red));
}
