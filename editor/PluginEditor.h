#pragma once

#include "core/PluginProcessor.h"
#include "editor/DesignCanvas.h"
#include "editor/lookandfeel/ButtonLookAndFeels.h"
#include "editor/lookandfeel/HorizontalSliderLookAndFeel.h"
#include "editor/lookandfeel/KnobLookAndFeels.h"
#include "editor/lookandfeel/PresetDropdownLookAndFeel.h"
#include "editor/lookandfeel/SyncButtonLookAndFeel.h"
#include "editor/widgets/FxModulePopup.h"
#include "editor/widgets/ProgressIndicator.h"
#include "editor/widgets/VUMeter.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <array>
#include <functional>
#include <memory>

// The editor owns the preset manager once the preset subsystem is part of the build.
#if __has_include("presets/PresetManager.h")
 #include "presets/PresetManager.h"
 #define TARROWIND_EDITOR_HAS_PRESET_MANAGER 1
#else
 #define TARROWIND_EDITOR_HAS_PRESET_MANAGER 0
#endif

// The plug-in's window content: a fixed 800 by 600 design scaled to the window (400 by 300 up to
// 1600 by 1200), drawn from the current page's image with the controls lying over it. A 16 ms
// timer carries the audio side's meters and cycle progress to the screen.
class TarrowindAudioProcessorEditor : public juce::AudioProcessorEditor,
                                      public juce::Timer
{
public:
    TarrowindAudioProcessorEditor (TarrowindAudioProcessor& processorToEdit,
                                   juce::AudioProcessorValueTreeState& parameterTree);
    ~TarrowindAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // Every 16 ms: the freeze message countdown, the progress display and the four meters.
    void timerCallback() override;

    // The freeze button's click: switches the processor's freeze and, when a start position is
    // known, shows it for a moment.
    void toggleFreeze();

    // Called by the pop-ups around their display.
    void hideMainControls();
    void showMainControls();

private:
    friend struct EditorTestAccess;

    void buildInterface();
    void buildMainControls();
    void buildPageControls();

    void detachLookAndFeels();

    // ---- Preset bar and menu -------------------------------------------------------------
    void buildPresetBar();
    void showCurrentPresetName();
    void presetSelected();
    void previousPresetClicked();
    void nextPresetClicked();
    void showLoadPresetChooser();
    void showSavePresetChooser();
    void loadChosenPreset (const juce::File& file, const juce::FileChooser* chooser);
    void saveChosenPreset (const juce::File& file, const juce::FileChooser* chooser);
    void writePresetFile (const juce::File& target);
    void showBurgerMenu();
    void handleBurgerMenuResult (int itemId);
    void resetToDefaults();
    void refreshAfterPresetChange (bool onlyWhileShowing);
    void finishPresetFileChoice (const juce::FileChooser* chooser);
    // Binds the page knobs and time labels to the current parameters again; connects to the
    // page and time controls' own rebinding.
    void rebindPageControls();
    // ---------------------------------------------------------------------------------------

    // The page image pre-scaled to the canvas, so a repaint is a plain copy at every window size.
    const juce::Image& getScaledPageImage (int page, int width, int height);

    juce::AudioProcessorValueTreeState& parameters;
    TarrowindAudioProcessor& processor;

    std::unique_ptr<ProgressIndicator> progressIndicator;

    std::unique_ptr<HorizontalSliderLookAndFeel> horizontalSliderLookAndFeel;
    std::unique_ptr<LargeKnobLookAndFeel> largeKnobLookAndFeel;
    std::unique_ptr<SmallKnobLookAndFeel> smallKnobLookAndFeel;
    std::unique_ptr<SyncButtonLookAndFeel> syncButtonLookAndFeel;
    std::unique_ptr<PageNumButtonLookAndFeel> pageNumButtonLookAndFeel;
    std::unique_ptr<GearButtonLookAndFeel> gearButtonLookAndFeel;
    std::unique_ptr<BurgerMenuButtonLookAndFeel> burgerMenuButtonLookAndFeel;
    std::unique_ptr<PresetSaveButtonLookAndFeel> presetSaveButtonLookAndFeel;
    std::unique_ptr<PresetDropdownLookAndFeel> presetDropdownLookAndFeel;
    std::unique_ptr<PresetNavButtonLookAndFeel> presetNavButtonLookAndFeel;

    std::array<std::unique_ptr<VUMeter>, 2> inputMeters;
    std::array<std::unique_ptr<VUMeter>, 2> outputMeters;

    juce::TextButton freezeButton;

    juce::TextButton burgerButton, savePresetButton;
    juce::ComboBox presetBox;
    juce::TextButton previousPresetButton, nextPresetButton;

#if TARROWIND_EDITOR_HAS_PRESET_MANAGER
    std::unique_ptr<PresetManager> presetManager;
#endif

    // The one pending load or save dialog; deleting the editor deletes it with its callback.
    std::unique_ptr<juce::FileChooser> presetFileChooser;
    // Asks before a save replaces an existing file other than the one picked; answers on the
    // message thread. Tests replace it.
    std::function<void (const juce::File& target, std::function<void (bool replace)> answer)> confirmPresetReplace;

    juce::Label freezeMessageLabel;
    int freezeMessageCountdown = 0;

    std::unique_ptr<FxModulePopup> fxModulePopup;

    std::atomic<float>* pageNumber = nullptr;

    struct ScaledPageImage
    {
        int page = 0;
        int width = 0;
        int height = 0;
        juce::Image image;
    };
    ScaledPageImage scaledPage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TarrowindAudioProcessorEditor)
};
