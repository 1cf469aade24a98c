#pragma once

#include "editor/PluginEditor.h"

// Reaches the editor's private parts that the tests probe; declared a friend by the editor.
struct EditorTestAccess
{
    explicit EditorTestAccess (TarrowindAudioProcessorEditor& e) : editor (e) {}

    VUMeter* inputMeter (size_t channel) const { return editor.inputMeters[channel].get(); }
    VUMeter* outputMeter (size_t channel) const { return editor.outputMeters[channel].get(); }
    ProgressIndicator* progressIndicator() const { return editor.progressIndicator.get(); }
    juce::TextButton& freezeButton() const { return editor.freezeButton; }
    juce::Label& freezeMessageLabel() const { return editor.freezeMessageLabel; }
    int freezeMessageCountdown() const { return editor.freezeMessageCountdown; }

    HorizontalSliderLookAndFeel& horizontalSliderLookAndFeel() const { return *editor.horizontalSliderLookAndFeel; }
    LargeKnobLookAndFeel& largeKnobLookAndFeel() const { return *editor.largeKnobLookAndFeel; }
    SmallKnobLookAndFeel& smallKnobLookAndFeel() const { return *editor.smallKnobLookAndFeel; }
    SyncButtonLookAndFeel& syncButtonLookAndFeel() const { return *editor.syncButtonLookAndFeel; }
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
    void loadChosenPreset (const juce::File& file) const { editor.loadChosenPreset (file, nullptr); }
    void saveChosenPreset (const juce::File& file) const { editor.saveChosenPreset (file, nullptr); }
    void handleBurgerMenuResult (int itemId) const { editor.handleBurgerMenuResult (itemId); }
    void setConfirmPresetReplace (std::function<void (const juce::File&, std::function<void (bool)>)> confirm) const
    {
        editor.confirmPresetReplace = std::move (confirm);
    }

    TarrowindAudioProcessorEditor& editor;
};
