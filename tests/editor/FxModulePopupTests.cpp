/*
 * Exercises FxModulePopup, first through its static table of rows per module and then live inside
 * a processor's editor. The fixture opens the pop-up by setting the page parameter and calling
 * showForModule with a slot, so the module comes from page and slot together. The live tests drive
 * parameters from the test or from a second thread and wait on the message loop, because sliders,
 * value texts and drop-downs catch up through posted messages and timers. Later tests check that
 * the Follow listener the pop-up registers is dropped on close, on a page change and when the
 * editor is deleted.
 */
#include "EditorTestAccess.h"
#include "support/MessageLoopWaits.h"
#include "support/ParameterWriteCounter.h"

#include <gtest/gtest.h>
#include <cmath>

namespace
{
using MessageLoopWaits::deliverMessagesPostedSoFar;
using MessageLoopWaits::waitUntil;

// Members are initialised in declaration order, and each one uses the one before it: the editor
// comes from the processor, the access object from the editor, and the popup reference from the
// access object.
struct PopupFixture : ::testing::Test
{
    TarrowindAudioProcessor processor;
    // The unique_ptr owns the editor, so a test can delete it early with reset() while the
    // processor lives on.
    std::unique_ptr<TarrowindAudioProcessorEditor> editor {
        dynamic_cast<TarrowindAudioProcessorEditor*> (processor.createEditor())
    };
    EditorTestAccess access { *editor };
    FxModulePopup& popup = access.fxModulePopup();

    // Converts a plain value into the parameter's 0 to 1 form and notifies the host, so listeners
    // fire as they do for any other change.
    void set (const juce::String& id, float value)
    {
        auto* parameter = processor.parameters.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    // Reads the raw value, which is in plain units rather than normalised.
    float valueOf (const juce::String& id) { return processor.parameters.getRawParameterValue (id)->load(); }

    // As the gear button does.
    void open (int page, int slot)
    {
        // The page must be set before showForModule, which picks the module from the current page
        // and the given slot. In these tests page 3, slot 1 opens the module at index (3 − 1) × 3
        // + 1 = 7, DISTORT.
        set (ParamID::pageNum, (float) page);
        popup.showForModule (slot);
        popup.setBounds (editor->getLocalBounds());
    }

    juce::StringArray rowLabels() const
    {
        juce::StringArray labels;
        for (auto& label : popup.getNameLabels())
            labels.add (label->getText());
        return labels;
    }
};
} // namespace

TEST (FxModulePopupTable, RowsOfEveryModule)
{
    // Module rows between Follow and the two gain rows: label and kind (S slider, D drop-down).
    struct Module { const char* name; bool follow; std::vector<std::pair<const char*, char>> rows; };
    // Ordered like fxModulePrefixes. The module number passed to the popup's static functions is
    // this index plus 3, so GATE is 3 and LIMITER is 26.
    const Module modules[] = {
        { "GATE", true, { { "Attack", 'S' }, { "Release", 'S' } } },
        { "SIDECHAIN", true, { { "Shape", 'D' } } },
        { "FADE", true, { { "Curve", 'D' } } },
        { "LO PASS", true, { { "Q", 'S' }, { "Slope", 'D' } } },
        { "HI PASS", true, { { "Q", 'S' }, { "Slope", 'D' } } },
        { "PHONE", true, {} },
        { "SATURATE", true, { { "Warmth", 'S' } } },
        { "DISTORT", true, { { "Tone", 'S' } } },
        { "EXCITE", false, {} },
        { "BITCRUSH", false, {} },
        { "LOFI", false, {} },
        { "VINYL", true, {} },
        { "VIBRATO", true, { { "Depth", 'S' } } },
        { "TREMOLO", true, { { "Depth", 'S' } } },
        { "TAPESIM", true, { { "Flutter", 'S' } } },
        { "CHORUS", true, { { "Rate", 'S' } } },
        { "FLANGER", true, { { "Rate", 'S' }, { "Feedback", 'S' } } },
        { "PHASER", true, { { "Rate", 'S' } } },
        { "DEESS", true, { { "Threshold", 'S' } } },
        { "DELAY", true, { { "Feedback", 'S' }, { "Ping Pong", 'D' }, { "PP Direction", 'D' } } },
        { "REVERB", true, { { "Pre-Delay", 'S' }, { "Diffuse", 'S' } } },
        { "SPREAD", true, {} },
        { "COMP", true, { { "Ratio", 'S' }, { "Attack", 'S' }, { "Release", 'S' } } },
        { "LIMITER", true, { { "Release", 'S' } } },
    };
    // Keeps one table entry per module, so adding a module without adding it here fails to
    // compile.
    static_assert (std::size (modules) == numFxModules);

    TarrowindAudioProcessor processor;
    auto& tree = processor.parameters;
    size_t totalRows = 0;

    for (int index = 0; index < numFxModules; ++index)
    {
        const auto& expected = modules[index];
        const auto m = index + 3;
        const juce::String prefix (fxModulePrefixes[index]);
        SCOPED_TRACE (expected.name);

        EXPECT_EQ (FxModulePopup::moduleNameFor (m), expected.name);
        EXPECT_EQ (FxModulePopup::followParameterIDFor (m), prefix + "Follow");

        // Expected row order: an optional Follow drop-down first, then the module's own rows, then
        // Input Gain and Output Gain last.
        std::vector<std::pair<juce::String, char>> rows;
        if (expected.follow)
            rows.push_back ({ "Follow", 'D' });
        for (const auto& row : expected.rows)
            rows.push_back ({ row.first, row.second });
        rows.push_back ({ "Input Gain", 'S' });
        rows.push_back ({ "Output Gain", 'S' });

        const auto specs = FxModulePopup::controlSpecsForModule (m);
        ASSERT_EQ (specs.size(), rows.size());
        totalRows += specs.size();

        for (size_t row = 0; row < specs.size(); ++row)
        {
            const auto& spec = specs[row];
            EXPECT_EQ (spec.label, rows[row].first);
            EXPECT_EQ (spec.kind == ModuleControlKind::slider ? 'S' : 'D', rows[row].second);
            // Every row's parameter belongs to the module and shares its ID prefix.
            EXPECT_TRUE (spec.parameterID.startsWith (prefix)) << spec.parameterID;

            auto* parameter = tree.getParameter (spec.parameterID);
            ASSERT_NE (parameter, nullptr) << spec.parameterID;

            // A slider row edits two parameters, the value and its twin (the ID plus "Range"), and
            // the twin must have the same start and end. Drop-down rows have no twin and need at
            // least two choices.
            if (spec.kind == ModuleControlKind::slider)
            {
                EXPECT_EQ (spec.rangeParameterID, spec.parameterID + "Range");
                auto* twin = tree.getParameter (spec.rangeParameterID);
                ASSERT_NE (twin, nullptr) << spec.rangeParameterID;
                EXPECT_EQ (twin->getNormalisableRange().start, parameter->getNormalisableRange().start);
                EXPECT_EQ (twin->getNormalisableRange().end, parameter->getNormalisableRange().end);
                EXPECT_TRUE (spec.choices.isEmpty());
            }
            else
            {
                EXPECT_TRUE (spec.rangeParameterID.isEmpty());
                EXPECT_GE (spec.choices.size(), 2);
            }
        }

        // The two gain rows must be bound to the prefix's Input and Output parameters, not only
        // labelled that way.
        EXPECT_EQ (specs[specs.size() - 2].parameterID, prefix + "Input");
        EXPECT_EQ (specs.back().parameterID, prefix + "Output");
    }

    // 21 Follow rows (every module but EXCITE, BITCRUSH and LOFI), plus 27 module rows, plus 24 ×
    // 2 gain rows, gives 96.
    EXPECT_EQ (totalRows, 96u);

    // Numbers below 3 or above 26 fall outside the table. They give an empty spec list, "UNKNOWN"
    // and no Follow ID.
    for (const auto outside : { -1, 0, 2, 27, 100 })
    {
        EXPECT_TRUE (FxModulePopup::controlSpecsForModule (outside).empty());
        EXPECT_EQ (FxModulePopup::moduleNameFor (outside), "UNKNOWN");
        EXPECT_TRUE (FxModulePopup::followParameterIDFor (outside).isEmpty());
    }
}

TEST (FxModulePopupTable, DropdownChoices)
{
    // Returns the choices of the row with that parameter ID, or an empty array if module m has no
    // such row. A wrong ID then fails the comparison instead of crashing.
    const auto choicesOf = [] (int m, const juce::String& id)
    {
        for (const auto& spec : FxModulePopup::controlSpecsForModule (m))
            if (spec.parameterID == id)
                return spec.choices;
        return juce::StringArray();
    };

    EXPECT_EQ (choicesOf (3, "gateFollow"), juce::StringArray ({ "Stutter", "Refresh", "Inactive" }));
    EXPECT_EQ (choicesOf (4, "sidechainShape"), juce::StringArray ({ "Classic", "Punch", "Quick", "Short", "Shorter" }));
    EXPECT_EQ (choicesOf (5, "fadeCurve"), juce::StringArray ({ "Linear", "Quadratic", "S-Curve" }));
    EXPECT_EQ (choicesOf (6, "lopassSlope"), juce::StringArray ({ "12 dB/oct", "18 dB/oct", "24 dB/oct", "30 dB/oct", "36 dB/oct" }));
    // The hi-pass module offers the same slopes as the lo-pass module.
    EXPECT_EQ (choicesOf (7, "hipassSlope"), choicesOf (6, "lopassSlope"));
    EXPECT_EQ (choicesOf (22, "delayPingPong"), juce::StringArray ({ "Off", "On" }));
    EXPECT_EQ (choicesOf (22, "delayPingPongDirection"), juce::StringArray ({ "Left", "Right" }));
}

TEST_F (PopupFixture, OpensWithTheRowsOfTheSlotOnTheCurrentPage)
{
    open (3, 1);

    EXPECT_TRUE (popup.isVisible());
    EXPECT_TRUE (popup.isActive());
    EXPECT_EQ (popup.getTitleLabel().getText(), "DISTORT");
    EXPECT_EQ (rowLabels(), juce::StringArray ({ "Follow", "Tone", "Input Gain", "Output Gain" }));
    EXPECT_EQ (popup.getRegisteredFollowID(), "distortionFollow");
    EXPECT_EQ (popup.getBounds(), editor->getLocalBounds());

    // Z-order, bottom to top: blocker, background, rows, close button, title.
    const auto& children = popup.getChildren();
    // The blocker must exist before its place in the child list can be compared.
    ASSERT_NE (popup.getBlocker(), nullptr);
    EXPECT_EQ (children.getFirst(), popup.getBlocker());
    EXPECT_EQ (children[1], popup.getBackgroundComponent());
    EXPECT_EQ (children.getLast(), &popup.getTitleLabel());
    EXPECT_EQ (children[children.size() - 2], &popup.getCloseButton());

    // The pop-up hides the preset bar beneath it and shows it again when it closes.
    EXPECT_FALSE (access.presetBox().isVisible());
    // Closing also clears the controls and unregisters the Follow ID, not only hides the pop-up.
    popup.closePopup();
    EXPECT_FALSE (popup.isVisible());
    EXPECT_FALSE (popup.isActive());
    EXPECT_TRUE (popup.getControls().empty());
    EXPECT_TRUE (popup.getRegisteredFollowID().isEmpty());
    EXPECT_TRUE (access.presetBox().isVisible());
}

TEST_F (PopupFixture, RowsAreLaidOutCentredOnTheCard)
{
    // Rows is the opened module's row count: DELAY and COMP have six, EXCITE has two, GATE has
    // five.
    struct Case { int width, height, page, slot; size_t rows; };
    const Case cases[] = { { 800, 600, 7, 1, 6 }, { 800, 600, 8, 1, 6 }, { 1600, 1200, 3, 2, 2 }, { 1000, 600, 1, 0, 5 } };

    for (const auto& c : cases)
    {
        // The editor is resized before opening, so the rows are laid out for the new size.
        editor->setSize (c.width, c.height);
        open (c.page, c.slot);
        ASSERT_EQ (popup.getNameLabels().size(), c.rows);

        const auto layout = FxModulePopup::RowLayout::forSize (c.width, c.height);
        // The design scale: 1000 by 600 gives min(1, 1.25) = 1, and 1600 by 1200 gives 2.
        const auto s = std::min (c.height / 600.0f, c.width / 800.0f);
        for (size_t row = 0; row < c.rows; ++row)
        {
            EXPECT_EQ (popup.getNameLabels()[row]->getBounds(), layout.nameLabel ((int) row));
            EXPECT_EQ (popup.getControls()[row]->getBounds(), layout.control ((int) row));
            EXPECT_EQ (popup.getValueLabels()[row]->getBounds(), layout.valueLabel ((int) row));
            // Rows start at 190 design units and step by 35, each truncated after scaling. At
            // scale 2 the second row sits at 380 + 70 = 450.
            EXPECT_EQ (popup.getNameLabels()[row]->getY(), (int) (190.0f * s) + (int) row * (int) (35.0f * s));
        }

        // The block of rows is centred: equal space left of the names and right of the values.
        const auto left = popup.getNameLabels()[0]->getX();
        const auto right = c.width - popup.getValueLabels()[0]->getRight();
        EXPECT_LE (std::abs (left - right), 1) << c.width;
        // The card is centred like the face: 100 to the right at 1000 by 600.
        const auto offsetX = (c.width - juce::roundToInt (800.0f * s)) / 2;
        // At 1000 by 600 this puts the close button at x 700, y 150, 25 by 25.
        EXPECT_EQ (popup.getCloseButton().getBounds(),
                   juce::Rectangle<int> ((int) (600.0f * s) + offsetX, (int) (150.0f * s), (int) (25.0f * s), (int) (25.0f * s)));
        // The drop-downs' look-and-feel uses the same scale factor as the layout.
        EXPECT_FLOAT_EQ (popup.getDropdownLookAndFeel().getScale(), s);
        // Closing after each case means the next open starts from a hidden pop-up.
        popup.closePopup();
    }
}

TEST_F (PopupFixture, ShapeDropdownReachesOnlySomeShapes)
{
    // Page 1, slot 1 is SIDECHAIN. Its controls are Follow then Shape, so index 1 is the Shape
    // drop-down.
    open (1, 1);
    auto* box = dynamic_cast<juce::ComboBox*> (popup.getControls()[1].get());
    ASSERT_NE (box, nullptr);

    // The five items write plain values 0, 2, 3, 5 and 6, so values 1 and 4 cannot be chosen from
    // the menu.
    const float chosenValues[] = { 0.0f, 2.0f, 3.0f, 5.0f, 6.0f };
    for (int item = 0; item < 5; ++item)
    {
        // A synchronous notification makes the parameter write happen before the value is read.
        box->setSelectedItemIndex (item, juce::sendNotificationSync);
        EXPECT_FLOAT_EQ (valueOf ("sidechainShape"), chosenValues[item]) << box->getItemText (item);
    }

    // Values set from outside still show an item: 1 shows as Punch and 4 as Short, the item of the
    // next value up.
    const char* shownItems[] = { "Classic", "Punch", "Punch", "Quick", "Short", "Short", "Shorter" };
    for (int value = 0; value <= 6; ++value)
    {
        set ("sidechainShape", (float) value);
        // The drop-down follows the parameter through a posted message, so the test waits for the
        // text.
        waitUntil ([&] { return box->getText() == shownItems[value]; });
        EXPECT_EQ (box->getText(), shownItems[value]) << value;
    }
}

TEST_F (PopupFixture, QSlidersPutThreeAtTheMiddleAndOthersAreLinear)
{
    // Page 2, slots 0 and 1, are LO PASS and HI PASS. Index 1 is Q after Follow, and index 3 is
    // Input Gain after Slope.
    for (const auto slot : { 0, 1 })
    {
        open (2, slot);
        auto* q = dynamic_cast<PopupRangeSlider*> (popup.getControls()[1].get());
        ASSERT_NE (q, nullptr);
        // Q runs from 0.1 to 18 with 3 at the middle of the travel, while Input Gain puts 0 at the
        // middle.
        EXPECT_NEAR (q->valueToProportionOfLength (3.0), 0.5, 1.0e-6);
        EXPECT_NEAR (q->getMinimum(), 0.1, 1.0e-6);
        EXPECT_NEAR (q->getMaximum(), 18.0, 1.0e-6);

        auto* gain = dynamic_cast<PopupRangeSlider*> (popup.getControls()[3].get());
        ASSERT_NE (gain, nullptr);
        EXPECT_NEAR (gain->valueToProportionOfLength (0.0), 0.5, 1.0e-9);
        popup.closePopup();
    }

    // Sliders take the parameter's range but not its curve.
    open (8, 1);
    // Page 8, slot 1 is COMP, and index 3 is Release after Follow, Ratio and Attack.
    auto* release = dynamic_cast<PopupRangeSlider*> (popup.getControls()[3].get());
    ASSERT_NE (release, nullptr);
    EXPECT_NEAR (release->valueToProportionOfLength (500.5), 0.5, 1.0e-9);
}

TEST_F (PopupFixture, SlidersShowTheParametersOnceThePostedRefreshArrives)
{
    // The values are set before opening, so only the posted refresh can bring them to the slider.
    set ("reverbPreDelay", 40.0f);
    set ("reverbPreDelayRange", 120.0f);
    open (7, 2);

    // REVERB's controls are Follow, Pre-Delay, Diffuse and the two gains, so index 1 is Pre-Delay.
    auto* preDelay = dynamic_cast<PopupRangeSlider*> (popup.getControls()[1].get());
    ASSERT_NE (preDelay, nullptr);

    // The sliders are set by the posted refresh, the value text by the label's first timer tick.
    waitUntil ([&]
    {
        // The slider's min value shows reverbPreDelay and its range value shows
        // reverbPreDelayRange.
        return std::abs (preDelay->getMinValue() - 40.0) < 1.0e-4 && std::abs (preDelay->getRangeValue() - 120.0) < 1.0e-4
               && popup.getValueLabels()[1]->getText() == "40.00 ms";
    });
    EXPECT_NEAR (preDelay->getMinValue(), 40.0, 1.0e-4);
    EXPECT_NEAR (preDelay->getRangeValue(), 120.0, 1.0e-4);
    EXPECT_EQ (popup.getValueLabels()[1]->getText(), "40.00 ms");
}

TEST_F (PopupFixture, HostFollowChangeReachesTheDropdownWithoutAnEcho)
{
    // Page 1, slot 0 is GATE, whose first control is the Follow drop-down.
    open (1, 0);
    auto* follow = dynamic_cast<juce::ComboBox*> (popup.getControls().front().get());
    ASSERT_NE (follow, nullptr);

    // Counts writes to gateFollow once it is attached as a listener.
    ParameterWriteCounter counter;

    auto* parameter = processor.parameters.getParameter ("gateFollow");
    parameter->addListener (&counter);

    // From another thread, as host automation does.
    std::thread host ([parameter] { parameter->setValueNotifyingHost (parameter->convertTo0to1 (2.0f)); });
    host.join();

    // Once the selection has arrived and everything posted until then has run, any write back
    // would have been counted.
    waitUntil ([&] { return follow->getSelectedItemIndex() == 2; });
    deliverMessagesPostedSoFar();
    parameter->removeListener (&counter);

    EXPECT_EQ (follow->getSelectedItemIndex(), 2);
    // The one counted write is the host's own. A second write would be the drop-down writing the
    // value back.
    EXPECT_EQ (counter.count, 1) << "the drop-down does not write the parameter back";
}

TEST_F (PopupFixture, ModulesWithoutAFollowRowIgnoreTheirFollowParameter)
{
    // EXCITE has no Follow row, so only the gain rows exist.
    open (3, 2); // EXCITE
    EXPECT_EQ (rowLabels(), juce::StringArray ({ "Input Gain", "Output Gain" }));
    set ("exciterFollow", 1.0f);
    deliverMessagesPostedSoFar();
    // Asking the pop-up to update its Follow selector must still not add a Follow row.
    popup.updateFollowSelector();
    EXPECT_EQ (rowLabels(), juce::StringArray ({ "Input Gain", "Output Gain" }));
}

TEST_F (PopupFixture, PageChangeWhileOpenUnregistersTheFollowIDThatWasRegistered)
{
    open (1, 0);
    EXPECT_EQ (popup.getRegisteredFollowID(), "gateFollow");

    // Page 4 with slot 0 is BITCRUSH.
    set (ParamID::pageNum, 4.0f);
    EXPECT_EQ (popup.getFollowParameterID(), "bitcrusherFollow") << "the module follows the page";
    // The five rows stay GATE's rows, and only the followed ID moves with the page.
    EXPECT_EQ (rowLabels().size(), 5) << "the rows stay";

    popup.closePopup();
    EXPECT_TRUE (popup.getRegisteredFollowID().isEmpty());

    // Reopening and closing repeatedly registers at most once.
    for (int i = 0; i < 3; ++i)
    {
        // Showing again while already open must not register a second listener.
        popup.showForModule (0);
        popup.showForModule (0);
        EXPECT_EQ (popup.getRegisteredFollowID(), "bitcrusherFollow");
    }
    popup.closePopup();

    // Reopen on page 1, move to page 4 while open, and delete the editor without closing:
    // neither the old page's Follow parameter nor the new one may still reach the deleted panel.
    set (ParamID::pageNum, 1.0f);
    popup.showForModule (0);
    set (ParamID::pageNum, 4.0f);
    popup.closePopup();
    popup.showForModule (0);
    set (ParamID::pageNum, 2.0f);
    // The editor is deleted while the pop-up is open and page 2 is current, whose slot 0 Follow
    // parameter is lopassFollow.
    editor.reset();

    // Writing all three Follow parameters after the deletion must not reach a listener on the
    // deleted pop-up.
    for (const auto* id : { "gateFollow", "bitcrusherFollow", "lopassFollow" })
        set (id, 2.0f);
    EXPECT_TRUE (deliverMessagesPostedSoFar());
}

TEST_F (PopupFixture, PendingMessagesAreDroppedWhenTheEditorGoes)
{
    open (7, 1); // DELAY: six rows, a posted slider refresh
    // Both writes post messages to the pop-up, and the editor is deleted before those messages are
    // delivered.
    set ("delayFollow", 1.0f);
    set ("delayFeedback", 0.5f);
    editor.reset();
    EXPECT_TRUE (deliverMessagesPostedSoFar());
}

TEST_F (PopupFixture, GearButtonOpensTheModuleOfItsSlotOverTheWholeEditor)
{
    // At 1000 by 600 the canvas is offset, yet the pop-up still covers the editor's full area.
    editor->setSize (1000, 600);
    set (ParamID::pageNum, 5.0f);
    // Page 5, slot 2 is TAPESIM.
    access.gearButton (2).onClick();

    EXPECT_TRUE (popup.isVisible());
    EXPECT_EQ (popup.getTitleLabel().getText(), "TAPESIM");
    EXPECT_EQ (popup.getBounds(), editor->getLocalBounds());
    EXPECT_FALSE (access.gearButton (2).isVisible());
    EXPECT_FALSE (access.mainKnob (0).isVisible());
    EXPECT_FALSE (access.presetBox().isVisible());
    EXPECT_EQ (editor->getChildren().getLast(), &popup) << "the pop-up lies above everything";

    // Closing through the button brings back the controls the pop-up hid.
    popup.getCloseButton().onClick();
    EXPECT_FALSE (popup.isVisible());
    EXPECT_TRUE (access.gearButton (2).isVisible());
    EXPECT_TRUE (access.mainKnob (0).isVisible());
    EXPECT_TRUE (access.presetBox().isVisible());
}

// Writes the README's picture of the pop-up when TARROWIND_FX_POPUP_PICTURE names a file.
TEST_F (PopupFixture, PictureForTheReadme)
{
    // The delay values are set away from their defaults. On page 7, gear 1 opens DELAY.
    set (ParamID::delayMix, 40.0f);
    set (ParamID::delayMixRange, 80.0f);
    set (ParamID::delayTime, 375.0f);
    set (ParamID::pageNum, 7.0f);
    access.gearButton (1).onClick();
    ASSERT_EQ (popup.getTitleLabel().getText(), "DELAY");

    // The picture shows every slider row with its value text, which the labels' timer writes.
    EXPECT_TRUE (waitUntil ([this]
    {
        for (size_t row = 0; row < popup.getControls().size(); ++row)
            if (dynamic_cast<PopupRangeSlider*> (popup.getControls()[row].get()) != nullptr
                && popup.getValueLabels()[row]->getText().isEmpty())
                return false;
        return true;
    })) << "a slider row without its value text";

    // Snapshot of the whole editor at scale 1, which includes the pop-up on top.
    const auto image = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
    juce::MemoryOutputStream png;
    ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (image, png));

    const auto target = juce::SystemStats::getEnvironmentVariable ("TARROWIND_FX_POPUP_PICTURE", {});

    // Without the variable, the test still checks that the snapshot encodes as PNG, but it writes
    // no file.
    if (target.isNotEmpty())
    {
        // A relative name is resolved against the current working directory, and any existing file
        // is deleted before the bytes are written.
        const juce::File file (juce::File::getCurrentWorkingDirectory().getChildFile (target));
        file.deleteFile();
        EXPECT_TRUE (file.replaceWithData (png.getData(), png.getDataSize()));
    }
}
