/*
 * Gives tests direct reach into the editor's private controls, look-and-feels, preset handlers and
 * pop-ups through one object that holds a reference to the editor. Each accessor hands back a
 * reference or raw pointer into the editor's own members, so nothing it returns can outlive the
 * editor. Once the editor is destroyed, neither this object nor anything taken from it may be
 * used. Most look-and-feel accessors dereference the editor's holder without checking it. The
 * page-number one returns the pointer itself, so a test can assert that it was created.
 */
#pragma once

#include "editor/PluginEditor.h"

// Reaches the editor's private parts that the tests probe; declared a friend by the editor.
struct EditorTestAccess
{
    // Only the reference is stored, so the editor must stay alive for as long as this object is
    // used.
    explicit EditorTestAccess (TarrowindAudioProcessorEditor& e) : editor (e) {}

    // The channel index goes straight to the editor's container with no range check; the tests
    // only pass 0 and 1.
    VUMeter* inputMeter (size_t channel) const { return editor.inputMeters[channel].get(); }
    VUMeter* outputMeter (size_t channel) const { return editor.outputMeters[channel].get(); }
    ProgressIndicator* progressIndicator() const { return editor.progressIndicator.get(); }
    juce::TextButton& freezeButton() const { return editor.freezeButton; }
    juce::Label& freezeMessageLabel() const { return editor.freezeMessageLabel; }
    int freezeMessageCountdown() const { return editor.freezeMessageCountdown; }

    // Dereferences the editor's holder with no null check, so it relies on the editor having
    // created this look-and-feel in its constructor.
    HorizontalSliderLookAndFeel& horizontalSliderLookAndFeel() const { return *editor.horizontalSliderLookAndFeel; }
    LargeKnobLookAndFeel& largeKnobLookAndFeel() const { return *editor.largeKnobLookAndFeel; }
    SmallKnobLookAndFeel& smallKnobLookAndFeel() const { return *editor.smallKnobLookAndFeel; }
    SyncButtonLookAndFeel& syncButtonLookAndFeel() const { return *editor.syncButtonLookAndFeel; }
    // Returned as a pointer rather than a reference, so a test can check that it is non-null
    // instead of dereferencing it.
    PageNumButtonLookAndFeel* pageNumButtonLookAndFeel() const { return editor.pageNumButtonLookAndFeel.get(); }
    GearButtonLookAndFeel& gearButtonLookAndFeel() const { return *editor.gearButtonLookAndFeel; }
    BurgerMenuButtonLookAndFeel& burgerMenuButtonLookAndFeel() const { return *editor.burgerMenuButtonLookAndFeel; }
    PresetSaveButtonLookAndFeel& presetSaveButtonLookAndFeel() const { return *editor.presetSaveButtonLookAndFeel; }
    PresetDropdownLookAndFeel& presetDropdownLookAndFeel() const { return *editor.presetDropdownLookAndFeel; }
    PresetNavButtonLookAndFeel& presetNavButtonLookAndFeel() const { return *editor.presetNavButtonLookAndFeel; }

    // Preset bar, menu and effect-module pop-up.
    juce::TextButton& burgerButton() const { return editor.burgerButton; }
    juce::TextButton& savePresetButton() const { return editor.savePresetButton; }
    juce::ComboBox& presetBox() const { return editor.presetBox; }
    juce::TextButton& previousPresetButton() const { return editor.previousPresetButton; }
    juce::TextButton& nextPresetButton() const { return editor.nextPresetButton; }
    PresetManager& presetManager() const { return *editor.presetManager; }
    FxModulePopup& fxModulePopup() const { return *editor.fxModulePopup; }
    juce::FileChooser* presetFileChooser() const { return editor.presetFileChooser.get(); }
    // Calls the editor's loader with nullptr as the second argument, so a test can load a file it
    // names directly, with nothing else supplying that file.
    void loadChosenPreset (const juce::File& file) const { editor.loadChosenPreset (file, nullptr); }
    void saveChosenPreset (const juce::File& file) const { editor.saveChosenPreset (file, nullptr); }
    // Runs the burger menu's result handler for a given item id, so a test can act on a menu
    // choice without a menu being shown.
    void handleBurgerMenuResult (int itemId) const { editor.handleBurgerMenuResult (itemId); }
    void setConfirmPresetReplace (std::function<void (const juce::File&, std::function<void (bool)>)> confirm) const
    {
        // Replaces the editor's confirmation step. The callback gets the target file and a
        // continuation that takes the answer as a bool, so a test can accept or refuse a replace
        // on the spot.
        editor.confirmPresetReplace = std::move (confirm);
    }

    // Time controls, gain controls, value labels and pages.
    juce::Slider& stutterTimeFreeSlider() const { return editor.stutterTimeFreeSlider; }
    juce::Slider& stutterTimeBpmSlider() const { return editor.stutterTimeBpmSlider; }
    juce::Slider& refreshTimeFreeSlider() const { return editor.refreshTimeFreeSlider; }
    juce::Slider& refreshTimeBpmSlider() const { return editor.refreshTimeBpmSlider; }
    juce::TextButton& stutterSyncButton() const { return editor.stutterSyncButton; }
    juce::TextButton& refreshSyncButton() const { return editor.refreshSyncButton; }
    // Indexes the editor's page and gear button containers with no range check; the caller must
    // keep i inside them.
    juce::TextButton& pageButton (size_t i) const { return editor.pageButtons[i]; }
    juce::TextButton& gearButton (size_t i) const { return editor.gearButtons[i]; }
    juce::Label& stutterTimeLabel() const { return editor.stutterTimeLabel; }
    juce::Label& stutterDivisionLabel() const { return editor.stutterDivisionLabel; }
    juce::Label& refreshTimeLabel() const { return editor.refreshTimeLabel; }
    juce::Label& refreshDivisionLabel() const { return editor.refreshDivisionLabel; }
    HoverableSlider& inputSlider() const { return editor.inputSlider; }
    HoverableSlider& mixSlider() const { return editor.mixSlider; }
    HoverableSlider& outputSlider() const { return editor.outputSlider; }
    HoverableLabel& inputValueLabel() const { return editor.inputValueLabel; }
    HoverableLabel& mixValueLabel() const { return editor.mixValueLabel; }
    HoverableLabel& outputValueLabel() const { return editor.outputValueLabel; }
    RangeKnobSlider& mainKnob (size_t j) const { return editor.mainKnobs[j]; }
    RangeKnobSlider& mixKnob (size_t j) const { return editor.mixKnobs[j]; }
    HoverableLabel& mainKnobValueLabel (size_t j) const { return editor.mainKnobValueLabels[j]; }
    HoverableLabel& mixKnobValueLabel (size_t j) const { return editor.mixKnobValueLabels[j]; }
    LabelHoverArea& gainHoverArea (size_t i) const { return editor.gainHoverAreas[i]; }
    LabelHoverArea& mainKnobHoverArea (size_t j) const { return editor.mainKnobHoverAreas[j]; }
    LabelHoverArea& mixKnobHoverArea (size_t j) const { return editor.mixKnobHoverAreas[j]; }
    // Returns the attachment's raw pointer as the editor holds it, so a test can see whether a
    // knob is bound to a parameter.
    juce::AudioProcessorValueTreeState::SliderAttachment* mainKnobAttachment (size_t j) const { return editor.mainKnobAttachments[j].get(); }

    // Generator button and pop-up.
    juce::TextButton& aiGenButton() const { return editor.aiGenButton; }
    AiGenPopup* aiGenPopup() const { return editor.aiGenPopup.get(); }

    // Public, so tests can also call the editor's public methods through the same object.
    TarrowindAudioProcessorEditor& editor;
};
