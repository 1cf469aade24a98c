#pragma once

#include "core/PluginProcessor.h"
#include "editor/DesignCanvas.h"
#include "editor/ValueText.h"
#include "editor/lookandfeel/ButtonLookAndFeels.h"
#include "editor/lookandfeel/HorizontalSliderLookAndFeel.h"
#include "editor/lookandfeel/KnobLookAndFeels.h"
#include "editor/lookandfeel/PresetDropdownLookAndFeel.h"
#include "editor/lookandfeel/SyncButtonLookAndFeel.h"
#include "editor/widgets/AiGenPopup.h"
#include "editor/widgets/FxModulePopup.h"
#include "editor/widgets/HoverableControls.h"
#include "editor/widgets/ProgressIndicator.h"
#include "editor/widgets/RangeKnobSlider.h"
#include "editor/widgets/VUMeter.h"
#include "presets/PresetManager.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <array>
#include <functional>
#include <memory>

// The plug-in's window content: a fixed 800 by 600 design scaled to the window (400 by 300 up to
// 1600 by 1200), drawn from the current page's image with the controls lying over it. A 16 ms
// timer carries the audio side's meters and cycle progress to the screen.
class TarrowindAudioProcessorEditor : public juce::AudioProcessorEditor,
                                      public juce::Timer,
                                      public juce::AudioProcessorValueTreeState::Listener,
                                      public juce::Slider::Listener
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

    //==============================================================================
    // Value labels, time controls and pages.

    // Shows a value label with its control's current value text; does nothing when the label is
    // null or already shown. Called by the hoverable sliders, hover zones and range knobs.
    void showHoverText (HoverableLabel* label);
    void hideHoverText (HoverableLabel* label);

    // Rewrites the text of every value label that is shown.
    void updateValueLabels();

    // Hide and restore the whole face while a pop-up is open.
    void hideMainControls();
    void showMainControls();

    // Binds the six page knobs to the page "pageNum" names: run by the page buttons, and by the
    // preset bar after a preset chosen in the drop-down, a preset file loaded and the menu's
    // Reset. Nothing else rebinds, so automating "pageNum" changes only the page image.
    void bindPageKnobs();
    void nextPage();
    void previousPage();

    // The four time texts from the current parameter values.
    void updateTimeLabels();
    void updateStutterSyncVisibility();
    void updateRefreshSyncVisibility();

    static juce::String formatTwoDecimals (float x);
    static juce::String getNoteDivisionName (float division);

    // May come on any thread: only marks the work and posts it to the message thread.
    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void sliderValueChanged (juce::Slider* slider) override;

    // Generator: the button's click prepares the pop-up and shows it over the whole editor.
    void showAiGenPopup();

private:
    friend struct EditorTestAccess;
    friend class AiGenPopup; // reads the parameter tree it applies generated values to

    void buildInterface();
    void buildMainControls();
    void buildPageControls();
    void createAttachments();

    void initTimeLabels();
    void buildTimeSliders();
    void buildGainControls();
    void buildPageKnobs();
    void buildSyncButtons();
    void buildPageButtons();
    void applySyncVisibility (bool repaintAfterwards);

    struct TimeSection
    {
        const juce::String& syncID;
        juce::Slider& freeSlider;
        juce::Label& timeLabel;
        juce::Slider& divisionSlider;
        juce::Label& divisionLabel;
    };
    TimeSection stutterSection();
    TimeSection refreshSection();
    void showTimeControlsForSync (const TimeSection& section);
    void showFxModulePopup (int slot);
    void layOutControls (const EditorBounds& bounds);

    juce::String valueTextFor (const HoverableLabel& label, ValueText::MinusInfinity rule) const;
    std::array<juce::Slider*, 9> listenedSliders();
    static const std::array<const juce::String*, 6>& timeParameterIDs();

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

    juce::Slider stutterTimeFreeSlider, stutterTimeBpmSlider, refreshTimeFreeSlider, refreshTimeBpmSlider;
    juce::TextButton stutterSyncButton, refreshSyncButton;
    std::array<juce::TextButton, 2> pageButtons;   // 0 previous, 1 next
    std::array<juce::TextButton, 3> gearButtons;

    juce::TextButton freezeButton;

    juce::Label stutterTimeLabel, stutterDivisionLabel, refreshTimeLabel, refreshDivisionLabel;
    HoverableLabel inputValueLabel, mixValueLabel, outputValueLabel;
    std::array<HoverableLabel, 3> mainKnobValueLabels, mixKnobValueLabels;
    std::array<LabelHoverArea, 3> gainHoverAreas, mainKnobHoverAreas, mixKnobHoverAreas;
    HoverableSlider inputSlider, mixSlider, outputSlider;
    std::array<RangeKnobSlider, 3> mainKnobs, mixKnobs;

    juce::TextButton burgerButton, savePresetButton;
    juce::ComboBox presetBox;
    juce::TextButton previousPresetButton, nextPresetButton;

    std::unique_ptr<PresetManager> presetManager;

    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;
    std::unique_ptr<SliderAttachment> stutterTimeFreeAttachment, stutterTimeBpmAttachment,
                                      refreshTimeFreeAttachment, refreshTimeBpmAttachment,
                                      inputAttachment, mixAttachment, outputAttachment;
    std::array<std::unique_ptr<SliderAttachment>, 3> mainKnobAttachments, mixKnobAttachments;
    std::unique_ptr<ButtonAttachment> stutterSyncAttachment, refreshSyncAttachment;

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

    // Parameter changes reach the time controls through this: the listener call only sets a flag
    // and triggers the updater, which neither allocates nor locks per change; the work runs on
    // the message thread, and a pending update dies with the editor.
    class ParameterUpdates : public juce::AsyncUpdater
    {
    public:
        explicit ParameterUpdates (TarrowindAudioProcessorEditor& e) : editor (e) {}
        ~ParameterUpdates() override { cancelPendingUpdate(); }

        void post (std::atomic<bool>& flag) noexcept;
        void handleAsyncUpdate() override;

        std::atomic<bool> timeLabels { false }, stutterSync { false }, refreshSync { false };

    private:
        TarrowindAudioProcessorEditor& editor;
    };
    ParameterUpdates parameterUpdates { *this };

    // Generator button and pop-up. The pop-up is the last member: it is destroyed first, and its
    // destructor waits for a running generation while the rest of the editor still exists.
    void buildAiGenerator();
    void layOutAiGenerator (const EditorBounds& bounds);
    juce::TextButton aiGenButton;
    std::unique_ptr<AiGenPopup> aiGenPopup;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TarrowindAudioProcessorEditor)
};
