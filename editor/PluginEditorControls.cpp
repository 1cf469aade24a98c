// The editor's controls over the page image: the time knobs and sync switches, the input, mix and
// output sliders, the six page knobs with their hover value labels, and the page navigation.
#include "editor/PluginEditor.h"
#include "editor/EditorFonts.h"
#include "editor/PageKnobBindings.h"

namespace
{
// Added to the two free-time knobs; it is the same text as the millisecond suffix that ValueText
// tests for.
const juce::String millisecondSuffix (" ms");

// A missing parameter reads as sync off. Any stored value above 0.5 counts as on, so a switch
// stored as 0 or 1 is read correctly.
bool isSyncOn (const std::atomic<float>* raw)
{
    return raw != nullptr && raw->load() > 0.5f;
}

// Reads the current value without notifying anyone. An unknown id yields 0, which for pageNum lies
// outside 1..numPages, so bindPageKnobs then leaves the knobs as they are.
float rawValue (juce::AudioProcessorValueTreeState& parameters, const juce::String& id)
{
    auto* raw = parameters.getRawParameterValue (id);
    return raw != nullptr ? raw->load() : 0.0f;
}

// Hover labels show white text centred on a 70% black backing. They can be edited by a single or
// double click, and losing focus keeps what was typed.
void configureValueLabel (juce::Label& label)
{
    label.setJustificationType (juce::Justification::centred);
    label.setEditable (true, true, false);
    label.setColour (juce::Label::backgroundColourId, juce::Colours::black.withAlpha (0.7f));
    label.setColour (juce::Label::textColourId, juce::Colours::white);
}

// Shared by the four time knobs and the six page knobs: a rotary knob turned by vertical drag,
// with no text box and a transparent outline. Each group passes its own look-and-feel.
void configureKnob (juce::Slider& knob, juce::LookAndFeel* lookAndFeel)
{
    knob.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::NoTextBox, false, 40, 80);
    knob.setLookAndFeel (lookAndFeel);
    knob.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentWhite);
}
} // namespace

//==============================================================================
const std::array<const juce::String*, 6>& TarrowindAudioProcessorEditor::timeParameterIDs()
{
    // The six parameters that drive the time labels and the sync visibility. They are built once,
    // on first call, as pointers to the ParamID strings, and initTimeLabels registers the editor
    // as listener for each.
    static const std::array<const juce::String*, 6> ids { &ParamID::stutterTimeFree, &ParamID::stutterTimeBpm,
                                                          &ParamID::refreshTimeFree, &ParamID::refreshTimeBpm,
                                                          &ParamID::stutterSync, &ParamID::refreshSync };
    return ids;
}

std::array<juce::Slider*, 9> TarrowindAudioProcessorEditor::listenedSliders()
{
    // The order pairs each main knob with its mix knob, matching the label list in
    // updateValueLabels; any change in these nine sliders refreshes the visible hover labels.
    return { &inputSlider, &mixSlider, &outputSlider, &mainKnobs[0], &mixKnobs[0],
             &mainKnobs[1], &mixKnobs[1], &mainKnobs[2], &mixKnobs[2] };
}

juce::String TarrowindAudioProcessorEditor::formatTwoDecimals (float x)
{
    // Forwards to ValueText, so the editor and the value labels format numbers the same way.
    return ValueText::formatTwoDecimals (x);
}

juce::String TarrowindAudioProcessorEditor::getNoteDivisionName (float division)
{
    // Forwards to ValueText; values are truncated to an index into its table of 23 names.
    return ValueText::getNoteDivisionName (division);
}

//==============================================================================
void TarrowindAudioProcessorEditor::initTimeLabels()
{
    for (auto* label : { &stutterTimeLabel, &stutterDivisionLabel, &refreshTimeLabel, &refreshDivisionLabel })
    {
        label->setJustificationType (juce::Justification::centred);
        // Read-only: their text comes only from updateTimeLabels, never from the user.
        label->setEditable (false, false, false);
        addAndMakeVisible (*label);
    }

    // From here on parameterChanged may arrive on any thread; it only posts flags, and the real
    // work runs later on the message thread.
    for (const auto* id : timeParameterIDs())
        parameters.addParameterListener (*id, this);

    // The sliders are not children yet; setting their visibility here is harmless and is
    // repeated once the attachments exist.
    applySyncVisibility (false);

    // Listeners report only later changes, so the labels are seeded here from the current values.
    updateTimeLabels();
}

void TarrowindAudioProcessorEditor::buildTimeSliders()
{
    for (auto* slider : { &stutterTimeFreeSlider, &stutterTimeBpmSlider, &refreshTimeFreeSlider, &refreshTimeBpmSlider })
    {
        configureKnob (*slider, largeKnobLookAndFeel.get());

        // Only the free-time knobs carry " ms"; the BPM knobs hold a division index, which their
        // division label names.
        if (slider == &stutterTimeFreeSlider || slider == &refreshTimeFreeSlider)
            slider->setTextValueSuffix (millisecondSuffix);

        addAndMakeVisible (*slider);
    }
}

void TarrowindAudioProcessorEditor::buildGainControls()
{
    const std::pair<HoverableSlider*, HoverableLabel*> gains[] { { &inputSlider, &inputValueLabel },
                                                                 { &outputSlider, &outputValueLabel },
                                                                 { &mixSlider, &mixValueLabel } };
    for (const auto& [slider, label] : gains)
    {
        // Hovering a gain slider shows its value label.
        slider->setHoverTargets (this, label);
        slider->setSliderStyle (juce::Slider::LinearHorizontal);
        // With no text box, the value is visible only through the hover labels.
        slider->setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        slider->setLookAndFeel (horizontalSliderLookAndFeel.get());
        addAndMakeVisible (*slider);
    }

    // The page knobs and their labels are added here, before the gain value labels, so the gain
    // labels are later children and sit above them.
    buildPageKnobs();

    const std::tuple<HoverableLabel*, HoverableSlider*, const char*> gainLabels[] {
        { &inputValueLabel, &inputSlider, "Input" },
        { &mixValueLabel, &mixSlider, "Mix" },
        { &outputValueLabel, &outputSlider, "Output" }
    };

    for (const auto& [label, slider, text] : gainLabels)
    {
        label->setHoverTargets (this, slider);
        // The plain name is only the starting text; each label is linked to its slider, so
        // valueTextFor replaces it with a value when the label is shown.
        label->setText (text, juce::dontSendNotification);
        configureValueLabel (*label);
        // Added hidden; showHoverText makes a label visible on hover.
        addChildComponent (*label);
    }

    // Hover area 0 sits on the input label, 1 on the mix label and 2 on the output label, matching
    // layOutControls. The loop below assumes exactly three areas.
    const std::array<HoverableLabel*, 3> gainLabelOrder { &inputValueLabel, &mixValueLabel, &outputValueLabel };

    for (size_t i = 0; i < gainHoverAreas.size(); ++i)
    {
        gainHoverAreas[i].setHoverTargets (this, gainLabelOrder[i]);
        addAndMakeVisible (gainHoverAreas[i]);
    }

    // Listeners are added after every label is configured, so sliderValueChanged never meets an
    // unset label.
    for (auto* slider : listenedSliders())
        slider->addListener (this);
}

void TarrowindAudioProcessorEditor::buildPageKnobs()
{
    for (size_t j = 0; j < 3; ++j)
    {
        configureKnob (mainKnobs[j], smallKnobLookAndFeel.get());
        addAndMakeVisible (mainKnobs[j]);

        configureKnob (mixKnobs[j], smallKnobLookAndFeel.get());
        // Mix knobs keep one fixed suffix; the main knob suffix changes with the page in
        // bindPageKnobs.
        mixKnobs[j].setTextValueSuffix (PageKnobs::mixSuffix);
        addAndMakeVisible (mixKnobs[j]);
    }

    for (size_t j = 0; j < 3; ++j)
    {
        const std::pair<HoverableLabel*, RangeKnobSlider*> labels[] { { &mainKnobValueLabels[j], &mainKnobs[j] },
                                                                      { &mixKnobValueLabels[j], &mixKnobs[j] } };
        for (const auto& [label, knob] : labels)
        {
            // Each label links back to its knob, so valueTextFor formats that knob's value with
            // that knob's suffix.
            label->setHoverTargets (this, knob);
            configureValueLabel (*label);
            addChildComponent (*label);
        }

        // The hover areas stay visible while the labels start hidden, so the areas are what catch
        // the mouse over each label's spot.
        mainKnobHoverAreas[j].setHoverTargets (this, &mainKnobValueLabels[j]);
        addAndMakeVisible (mainKnobHoverAreas[j]);
        mixKnobHoverAreas[j].setHoverTargets (this, &mixKnobValueLabels[j]);
        addAndMakeVisible (mixKnobHoverAreas[j]);
    }
}

void TarrowindAudioProcessorEditor::buildSyncButtons()
{
    for (auto* button : { &stutterSyncButton, &refreshSyncButton })
    {
        button->setLookAndFeel (syncButtonLookAndFeel.get());
        // Clicking flips the toggle; the ButtonAttachment made in createAttachments ties that
        // state to the sync parameter.
        button->setClickingTogglesState (true);
        button->setMouseCursor (juce::MouseCursor::PointingHandCursor);
        addAndMakeVisible (*button);
    }
}

void TarrowindAudioProcessorEditor::buildPageButtons()
{
    // The page image shows the arrows and the gears; these buttons only take the clicks.
    for (auto& button : pageButtons)
    {
        button.setLookAndFeel (pageNumButtonLookAndFeel.get());
        // Page arrows act as plain clicks and keep no on or off state.
        button.setClickingTogglesState (false);
        button.setMouseCursor (juce::MouseCursor::PointingHandCursor);
        addAndMakeVisible (button);
    }

    for (size_t j = 0; j < gearButtons.size(); ++j)
    {
        auto& gear = gearButtons[j];
        gear.setLookAndFeel (gearButtonLookAndFeel.get());
        gear.setWantsKeyboardFocus (false);
        gear.setClickingTogglesState (false);
        gear.setMouseCursor (juce::MouseCursor::PointingHandCursor);
        // j is captured by value, so each gear opens the popup for its own slot.
        gear.onClick = [this, j] { showFxModulePopup ((int) j); };
        addAndMakeVisible (gear);
    }
}

void TarrowindAudioProcessorEditor::createAttachments()
{
    // Attachments copy the parameter values into the controls as they are made, so this runs after
    // the build steps have set up those controls.
    stutterTimeFreeAttachment = std::make_unique<SliderAttachment> (parameters, ParamID::stutterTimeFree, stutterTimeFreeSlider);
    stutterTimeBpmAttachment = std::make_unique<SliderAttachment> (parameters, ParamID::stutterTimeBpm, stutterTimeBpmSlider);
    refreshTimeFreeAttachment = std::make_unique<SliderAttachment> (parameters, ParamID::refreshTimeFree, refreshTimeFreeSlider);
    refreshTimeBpmAttachment = std::make_unique<SliderAttachment> (parameters, ParamID::refreshTimeBpm, refreshTimeBpmSlider);

    inputAttachment = std::make_unique<SliderAttachment> (parameters, ParamID::input, inputSlider);
    mixAttachment = std::make_unique<SliderAttachment> (parameters, ParamID::mix, mixSlider);
    outputAttachment = std::make_unique<SliderAttachment> (parameters, ParamID::output, outputSlider);

    stutterSyncAttachment = std::make_unique<ButtonAttachment> (parameters, ParamID::stutterSync, stutterSyncButton);
    refreshSyncAttachment = std::make_unique<ButtonAttachment> (parameters, ParamID::refreshSync, refreshSyncButton);

    // The second sync-visibility pass, now that the attachments exist; no repaint is asked for.
    applySyncVisibility (false);

    // Button 0 steps back a page and button 1 steps forward.
    pageButtons[0].onClick = [this] { previousPage(); };
    pageButtons[1].onClick = [this] { nextPage(); };
}

//==============================================================================
void TarrowindAudioProcessorEditor::layOutControls (const EditorBounds& b)
{
    // The free and BPM knobs of a section share one rectangle; showTimeControlsForSync keeps only
    // one of the two visible.
    stutterTimeFreeSlider.setBounds (b.stutterTimeSlider);
    stutterTimeBpmSlider.setBounds (b.stutterTimeSlider);
    refreshTimeFreeSlider.setBounds (b.refreshTimeSlider);
    refreshTimeBpmSlider.setBounds (b.refreshTimeSlider);

    // The time labels and division labels overlap in the same way, one pair per section.
    stutterTimeLabel.setBounds (b.stutterTimeLabel);
    stutterDivisionLabel.setBounds (b.stutterTimeLabel);
    refreshTimeLabel.setBounds (b.refreshTimeLabel);
    refreshDivisionLabel.setBounds (b.refreshTimeLabel);

    const auto s = b.canvas.scale;
    // The time font is rebuilt from the embedded typeface at the current scale on every layout.
    const auto timeFont = EditorFonts::timeLabel (EditorFonts::createEmbeddedTypeface(), s);

    for (auto* label : { &stutterTimeLabel, &stutterDivisionLabel, &refreshTimeLabel, &refreshDivisionLabel })
        label->setFont (timeFont);

    const auto valueFont = EditorFonts::valueLabel (s);
    const std::array<HoverableLabel*, 9> valueLabels { &inputValueLabel, &mixValueLabel, &outputValueLabel,
                                                       &mainKnobValueLabels[0], &mainKnobValueLabels[1], &mainKnobValueLabels[2],
                                                       &mixKnobValueLabels[0], &mixKnobValueLabels[1], &mixKnobValueLabels[2] };
    // Only labels whose font differs are updated, so a layout at an unchanged scale leaves them as
    // they are.
    for (auto* label : valueLabels)
        if (label->getFont() != valueFont)
            label->setFont (valueFont);

    stutterSyncButton.setBounds (b.stutterSyncButton);
    refreshSyncButton.setBounds (b.refreshSyncButton);
    pageButtons[0].setBounds (b.pageButtons[0]);
    pageButtons[1].setBounds (b.pageButtons[1]);

    inputSlider.setBounds (b.inputSlider);
    mixSlider.setBounds (b.mixSlider);
    outputSlider.setBounds (b.outputSlider);

    for (size_t j = 0; j < 3; ++j)
    {
        gearButtons[j].setBounds (b.gearButtons[j]);
        mainKnobs[j].setBounds (b.mainKnobs[j]);
        mixKnobs[j].setBounds (b.mixKnobs[j]);
    }

    inputValueLabel.setBounds (b.inputValueLabel);
    mixValueLabel.setBounds (b.mixValueLabel);
    outputValueLabel.setBounds (b.outputValueLabel);
    // Hover areas take the same bounds as their labels, so hovering where a label would appear
    // shows it.
    gainHoverAreas[0].setBounds (b.inputValueLabel);
    gainHoverAreas[1].setBounds (b.mixValueLabel);
    gainHoverAreas[2].setBounds (b.outputValueLabel);

    for (size_t j = 0; j < 3; ++j)
    {
        mainKnobValueLabels[j].setBounds (b.mainKnobValueLabels[j]);
        mainKnobHoverAreas[j].setBounds (b.mainKnobValueLabels[j]);
        mixKnobValueLabels[j].setBounds (b.mixKnobValueLabels[j]);
        mixKnobHoverAreas[j].setBounds (b.mixKnobValueLabels[j]);
    }
}

//==============================================================================
juce::String TarrowindAudioProcessorEditor::valueTextFor (const HoverableLabel& label, ValueText::MinusInfinity rule) const
{
    // Labels with no linked slider keep their own text. Input and output use gainText and mix uses
    // mixText; every other slider, such as a page knob, goes through knobText with its own suffix.
    const auto* control = label.getLinkedSlider();

    if (control == nullptr)
        return label.getText();

    const auto value = control->getValue();

    // Example: an input slider at -61 reads "-inf dB", and at -60 it reads "-60.00 dB".
    if (control == &inputSlider || control == &outputSlider)
        return ValueText::gainText (value);

    if (control == &mixSlider)
        return ValueText::mixText (value);

    return ValueText::knobText (value, control->getTextValueSuffix(), rule);
}

void TarrowindAudioProcessorEditor::showHoverText (HoverableLabel* label)
{
    // A label that is already showing keeps its current text, so hovering again does not reapply
    // the at-or-below-floor rule.
    if (label == nullptr || label->isVisible())
        return;

    // On first show, a decibel knob at exactly -60 reads "-inf dB"; later updates use belowFloor,
    // so the same knob dragged to -60 reads "-60.00 dB".
    label->setText (valueTextFor (*label, ValueText::MinusInfinity::atOrBelowFloor), juce::dontSendNotification);
    label->setVisible (true);
    // Raises the label above the knob without taking keyboard focus.
    label->toFront (false);
}

void TarrowindAudioProcessorEditor::hideHoverText (HoverableLabel* label)
{
    hideValueLabel (label);
}

void TarrowindAudioProcessorEditor::updateValueLabels()
{
    for (auto* label : { &inputValueLabel, &mixValueLabel, &outputValueLabel,
                         &mainKnobValueLabels[0], &mixKnobValueLabels[0],
                         &mainKnobValueLabels[1], &mixKnobValueLabels[1],
                         &mainKnobValueLabels[2], &mixKnobValueLabels[2] })
    {
        // Hidden labels are skipped; showHoverText fills them in when they appear.
        if (label->isVisible())
            label->setText (valueTextFor (*label, ValueText::MinusInfinity::belowFloor), juce::dontSendNotification);
    }
}

void TarrowindAudioProcessorEditor::sliderValueChanged (juce::Slider*)
{
    // Any of the nine listened sliders refreshes every visible label, so the slider argument is
    // not needed.
    updateValueLabels();
}

//==============================================================================
void TarrowindAudioProcessorEditor::hideMainControls()
{
    // Every per-slot page control is hidden, including the value labels.
    for (size_t j = 0; j < 3; ++j)
        for (juce::Component* c : { (juce::Component*) &mainKnobs[j], (juce::Component*) &mixKnobs[j],
                                    (juce::Component*) &mainKnobValueLabels[j], (juce::Component*) &mixKnobValueLabels[j],
                                    (juce::Component*) &gearButtons[j], (juce::Component*) &mainKnobHoverAreas[j],
                                    (juce::Component*) &mixKnobHoverAreas[j] })
            c->setVisible (false);

    // Meters are held by pointer and may be absent, hence the null check before hiding.
    for (juce::Component* c : { (juce::Component*) &inputSlider, (juce::Component*) &mixSlider, (juce::Component*) &outputSlider,
                                (juce::Component*) &inputValueLabel, (juce::Component*) &mixValueLabel, (juce::Component*) &outputValueLabel,
                                (juce::Component*) &gainHoverAreas[0], (juce::Component*) &gainHoverAreas[1], (juce::Component*) &gainHoverAreas[2],
                                (juce::Component*) &stutterTimeFreeSlider, (juce::Component*) &stutterTimeBpmSlider,
                                (juce::Component*) &refreshTimeFreeSlider, (juce::Component*) &refreshTimeBpmSlider,
                                (juce::Component*) &stutterSyncButton, (juce::Component*) &refreshSyncButton,
                                (juce::Component*) &stutterTimeLabel, (juce::Component*) &stutterDivisionLabel,
                                (juce::Component*) &refreshTimeLabel, (juce::Component*) &refreshDivisionLabel,
                                (juce::Component*) &pageButtons[0], (juce::Component*) inputMeters[0].get(), (juce::Component*) outputMeters[0].get(),
                                (juce::Component*) &pageButtons[1], (juce::Component*) inputMeters[1].get(), (juce::Component*) outputMeters[1].get(),
                                (juce::Component*) &aiGenButton, (juce::Component*) &freezeButton })
        if (c != nullptr)
            c->setVisible (false);

    for (juce::Component* c : { (juce::Component*) &burgerButton, (juce::Component*) &savePresetButton,
                                (juce::Component*) &presetBox, (juce::Component*) &previousPresetButton,
                                (juce::Component*) &nextPresetButton })
        c->setVisible (false);

    // The progress indicator may also be absent.
    if (progressIndicator != nullptr)
        progressIndicator->setVisible (false);
}

void TarrowindAudioProcessorEditor::showMainControls()
{
    // Value labels are left hidden here; they appear only on hover.
    for (size_t j = 0; j < 3; ++j)
        for (juce::Component* c : { (juce::Component*) &mainKnobs[j], (juce::Component*) &mixKnobs[j], (juce::Component*) &gearButtons[j],
                                    (juce::Component*) &mainKnobHoverAreas[j], (juce::Component*) &mixKnobHoverAreas[j] })
            c->setVisible (true);

    // The time knobs and time labels are left out here; the applySyncVisibility call at the end
    // shows only the pair that the sync state selects.
    for (juce::Component* c : { (juce::Component*) &inputSlider, (juce::Component*) &mixSlider, (juce::Component*) &outputSlider,
                                (juce::Component*) &gainHoverAreas[0], (juce::Component*) &gainHoverAreas[1], (juce::Component*) &gainHoverAreas[2],
                                (juce::Component*) &stutterSyncButton, (juce::Component*) &refreshSyncButton,
                                (juce::Component*) &pageButtons[0], (juce::Component*) inputMeters[0].get(), (juce::Component*) outputMeters[0].get(),
                                (juce::Component*) &pageButtons[1], (juce::Component*) inputMeters[1].get(), (juce::Component*) outputMeters[1].get(),
                                (juce::Component*) &aiGenButton, (juce::Component*) &freezeButton })
        if (c != nullptr)
            c->setVisible (true);

    for (juce::Component* c : { (juce::Component*) &burgerButton, (juce::Component*) &savePresetButton,
                                (juce::Component*) &presetBox, (juce::Component*) &previousPresetButton,
                                (juce::Component*) &nextPresetButton })
        c->setVisible (true);

    if (progressIndicator != nullptr)
        progressIndicator->setVisible (true);

    applySyncVisibility (false);
}

//==============================================================================
void TarrowindAudioProcessorEditor::updateTimeLabels()
{
    // Reads the raw parameter values, not the sliders, so the labels match the parameters even
    // while the knobs are hidden.
    stutterTimeLabel.setText (ValueText::timeText (rawValue (parameters, ParamID::stutterTimeFree)), juce::dontSendNotification);
    stutterDivisionLabel.setText (getNoteDivisionName (rawValue (parameters, ParamID::stutterTimeBpm)), juce::dontSendNotification);
    refreshTimeLabel.setText (ValueText::timeText (rawValue (parameters, ParamID::refreshTimeFree)), juce::dontSendNotification);
    refreshDivisionLabel.setText (getNoteDivisionName (rawValue (parameters, ParamID::refreshTimeBpm)), juce::dontSendNotification);
}

// Handles both sections; callers pass false while building to skip the repaint.
void TarrowindAudioProcessorEditor::applySyncVisibility (bool repaintAfterwards)
{
    showTimeControlsForSync (stutterSection());
    showTimeControlsForSync (refreshSection());

    if (repaintAfterwards)
        repaint();
}

void TarrowindAudioProcessorEditor::updateStutterSyncVisibility()
{
    // Unlike applySyncVisibility(false), this and the refresh version below always repaint.
    showTimeControlsForSync (stutterSection());
    repaint();
}

void TarrowindAudioProcessorEditor::updateRefreshSyncVisibility()
{
    showTimeControlsForSync (refreshSection());
    repaint();
}

TarrowindAudioProcessorEditor::TimeSection TarrowindAudioProcessorEditor::stutterSection()
{
    return { ParamID::stutterSync, stutterTimeFreeSlider, stutterTimeLabel, stutterTimeBpmSlider, stutterDivisionLabel };
}

TarrowindAudioProcessorEditor::TimeSection TarrowindAudioProcessorEditor::refreshSection()
{
    return { ParamID::refreshSync, refreshTimeFreeSlider, refreshTimeLabel, refreshTimeBpmSlider, refreshDivisionLabel };
}

void TarrowindAudioProcessorEditor::showTimeControlsForSync (const TimeSection& section)
{
    // With sync on, the division knob and its name show; with it off, the free time and its text.
    const auto synced = isSyncOn (parameters.getRawParameterValue (section.syncID));
    section.freeSlider.setVisible (! synced);
    section.timeLabel.setVisible (! synced);
    section.divisionSlider.setVisible (synced);
    section.divisionLabel.setVisible (synced);
}

void TarrowindAudioProcessorEditor::parameterChanged (const juce::String& parameterID, float)
{
    // Any thread, the audio thread included: compare, set a flag, trigger; nothing else.
    if (parameterID == ParamID::stutterTimeFree || parameterID == ParamID::stutterTimeBpm
        || parameterID == ParamID::refreshTimeFree || parameterID == ParamID::refreshTimeBpm)
        parameterUpdates.post (parameterUpdates.timeLabels);
    else if (parameterID == ParamID::stutterSync)
        parameterUpdates.post (parameterUpdates.stutterSync);
    else if (parameterID == ParamID::refreshSync)
        parameterUpdates.post (parameterUpdates.refreshSync);
}

void TarrowindAudioProcessorEditor::ParameterUpdates::post (std::atomic<bool>& flag) noexcept
{
    // The flag is set before the trigger, so the handler sees it when it runs. Several posts
    // before it runs merge into one call.
    flag.store (true);
    triggerAsyncUpdate();
}

void TarrowindAudioProcessorEditor::ParameterUpdates::handleAsyncUpdate()
{
    // exchange clears each flag as it is read, so a post arriving during handling sets the flag
    // again and triggers another pass instead of being lost.
    if (timeLabels.exchange (false))
        editor.updateTimeLabels();

    if (stutterSync.exchange (false))
        editor.updateStutterSyncVisibility();

    if (refreshSync.exchange (false))
        editor.updateRefreshSyncVisibility();
}

//==============================================================================
void TarrowindAudioProcessorEditor::bindPageKnobs()
{
    // The page is rounded from the raw value; anything outside 1..numPages leaves the current
    // attachments in place.
    const auto page = juce::roundToInt (rawValue (parameters, ParamID::pageNum));

    if (page < 1 || page > PageKnobs::numPages)
        return;

    for (size_t j = 0; j < 3; ++j)
    {
        const auto& binding = PageKnobs::bindingFor (page, (int) j);

        // Both old attachments go before either new one exists, so no knob ever drives two
        // parameters or the previous page's parameter.
        mainKnobAttachments[j].reset();
        mixKnobAttachments[j].reset();

        mainKnobAttachments[j] = std::make_unique<SliderAttachment> (parameters, binding.mainID, mainKnobs[j]);
        mixKnobAttachments[j] = std::make_unique<SliderAttachment> (parameters, binding.mixID, mixKnobs[j]);

        // Also gives each knob the ids of its value parameter and its range parameter for this
        // page.
        mainKnobs[j].bindParameters (binding.mainID, binding.mainRangeID);
        mixKnobs[j].bindParameters (binding.mixID, binding.mixRangeID);

        // The suffix is set only when it differs, so rebinding to the same page leaves it alone.
        if (mainKnobs[j].getTextValueSuffix() != binding.mainSuffix)
            mainKnobs[j].setTextValueSuffix (binding.mainSuffix);
    }

    repaint();
}

void TarrowindAudioProcessorEditor::nextPage()
{
    // The step to the next page is computed by PageKnobs::nextPage, then stored as a normalised
    // value with the host told.
    const auto page = juce::roundToInt (rawValue (parameters, ParamID::pageNum));

    if (auto* parameter = parameters.getParameter (ParamID::pageNum))
        parameter->setValueNotifyingHost (parameter->convertTo0to1 ((float) PageKnobs::nextPage (page)));

    // Rebinding happens right here; pageNum is not among the parameters this editor listens to.
    bindPageKnobs();
    repaint();
}

void TarrowindAudioProcessorEditor::previousPage()
{
    // Same path as nextPage, with PageKnobs::previousPage choosing the target.
    const auto page = juce::roundToInt (rawValue (parameters, ParamID::pageNum));

    if (auto* parameter = parameters.getParameter (ParamID::pageNum))
        parameter->setValueNotifyingHost (parameter->convertTo0to1 ((float) PageKnobs::previousPage (page)));

    bindPageKnobs();
    repaint();
}

void TarrowindAudioProcessorEditor::showFxModulePopup (int slot)
{
    // Without a popup, clicking a gear does nothing.
    if (fxModulePopup == nullptr)
        return;

    fxModulePopup->showForModule (slot);
    // The popup is sized to the whole editor on every open and brought to the front.
    fxModulePopup->setBounds (getLocalBounds());
    fxModulePopup->setVisible (true);
    fxModulePopup->toFront (false);
    repaint();
}
