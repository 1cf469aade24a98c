/*
 * Builds and runs the plug-in window: the constructor creates the look-and-feels, preset manager,
 * controls, pop-ups and progress display, then a 16 ms timer pulls meter levels and cycle progress
 * from the processor and repaints. paint draws the current page's image, which is cached per page
 * and pixel size, and then the progress bars over it. resized derives every bound from
 * EditorBounds and passes the canvas scale to the scaled look-and-feels. Preset dialogs, the menu
 * and deferred refreshes reach the editor through SafePointers posted to the message thread.
 * Teardown order matters: the timer and listeners stop, then every control drops its look-and-feel
 * before the owning unique_ptrs are destroyed.
 */
#include "editor/PluginEditor.h"
#include "editor/EditorFonts.h"
#include "editor/EditorResources.h"
#include "editor/PageKnobBindings.h"
#include "editor/widgets/FreezeMessage.h"
#include "editor/widgets/PresetBar.h"

namespace
{
// Roughly 60 ticks a second; toggleFreeze also uses this value if it has to restart the timer.
constexpr int timerIntervalMs = 16;

// Walks the whole subtree depth first, so no descendant at any depth keeps a pointer to a
// look-and-feel the editor is about to delete.
void detachLookAndFeelsBelow (juce::Component& parent)
{
    for (auto* child : parent.getChildren())
    {
        child->setLookAndFeel (nullptr);
        detachLookAndFeelsBelow (*child);
    }
}
} // namespace

// Members are built in the header's declaration order. The value labels are declared before the
// knobs, so the label addresses handed to each RangeKnobSlider already point at constructed
// labels. Slots 0 to 2 take their IDs from page 1.
TarrowindAudioProcessorEditor::TarrowindAudioProcessorEditor (TarrowindAudioProcessor& processorToEdit,
                                                              juce::AudioProcessorValueTreeState& parameterTree)
    : juce::AudioProcessorEditor (processorToEdit),
      parameters (parameterTree),
      processor (processorToEdit),
      // The knobs start on page 1; bindPageKnobs then follows "pageNum".
      mainKnobs { { RangeKnobSlider (this, &mainKnobValueLabels[0], parameterTree, PageKnobs::bindingFor (1, 0).mainID, PageKnobs::bindingFor (1, 0).mainRangeID),
                    RangeKnobSlider (this, &mainKnobValueLabels[1], parameterTree, PageKnobs::bindingFor (1, 1).mainID, PageKnobs::bindingFor (1, 1).mainRangeID),
                    RangeKnobSlider (this, &mainKnobValueLabels[2], parameterTree, PageKnobs::bindingFor (1, 2).mainID, PageKnobs::bindingFor (1, 2).mainRangeID) } },
      mixKnobs { { RangeKnobSlider (this, &mixKnobValueLabels[0], parameterTree, PageKnobs::bindingFor (1, 0).mixID, PageKnobs::bindingFor (1, 0).mixRangeID),
                   RangeKnobSlider (this, &mixKnobValueLabels[1], parameterTree, PageKnobs::bindingFor (1, 1).mixID, PageKnobs::bindingFor (1, 1).mixRangeID),
                   RangeKnobSlider (this, &mixKnobValueLabels[2], parameterTree, PageKnobs::bindingFor (1, 2).mixID, PageKnobs::bindingFor (1, 2).mixRangeID) } }
{
    // A raw pointer to the tree's atomic. paint reads it on every repaint and falls back to page 1
    // if it is null.
    pageNumber = parameters.getRawParameterValue (ParamID::pageNum);

    // The outline and fill colours are transparent, so these IDs add nothing over the page image;
    // only the white thumb colour shows.
    largeKnobLookAndFeel = std::make_unique<LargeKnobLookAndFeel>();
    largeKnobLookAndFeel->setColour (juce::Slider::thumbColourId, juce::Colours::white);
    largeKnobLookAndFeel->setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colours::transparentWhite);
    largeKnobLookAndFeel->setColour (juce::Slider::rotarySliderFillColourId, juce::Colours::transparentWhite);

    smallKnobLookAndFeel = std::make_unique<SmallKnobLookAndFeel>();
    smallKnobLookAndFeel->setColour (juce::Slider::thumbColourId, juce::Colours::white);
    smallKnobLookAndFeel->setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colours::transparentWhite);
    smallKnobLookAndFeel->setColour (juce::Slider::rotarySliderFillColourId, juce::Colours::transparentWhite);

    gearButtonLookAndFeel = std::make_unique<GearButtonLookAndFeel>();
    syncButtonLookAndFeel = std::make_unique<SyncButtonLookAndFeel>();

    horizontalSliderLookAndFeel = std::make_unique<HorizontalSliderLookAndFeel>();
    horizontalSliderLookAndFeel->setColour (juce::Slider::trackColourId, juce::Colours::transparentBlack);
    horizontalSliderLookAndFeel->setColour (juce::Slider::backgroundColourId, juce::Colours::transparentBlack);
    horizontalSliderLookAndFeel->setColour (juce::Slider::thumbColourId, juce::Colours::white);

    burgerMenuButtonLookAndFeel = std::make_unique<BurgerMenuButtonLookAndFeel>();
    presetSaveButtonLookAndFeel = std::make_unique<PresetSaveButtonLookAndFeel>();
    presetDropdownLookAndFeel = std::make_unique<PresetDropdownLookAndFeel>();
    presetNavButtonLookAndFeel = std::make_unique<PresetNavButtonLookAndFeel>();

    // Must exist before buildInterface, because buildPresetBar fills the drop-down from its
    // factory names and showCurrentPresetName reads its current name.
    presetManager = std::make_unique<PresetManager> (processor);

    initTimeLabels();
    // Runs before setSize, so the controls exist when the first resized lays them out.
    buildInterface();

    // Started before any pop-up or the progress indicator exists; timerCallback and paint
    // null-check those members.
    startTimer (timerIntervalMs);

    // The host may size the window freely within these limits; there is no corner of our own.
    setResizeLimits (EditorLayout::minimumWidth, EditorLayout::minimumHeight,
                     EditorLayout::maximumWidth, EditorLayout::maximumHeight);
    // setSize runs resized while fxModulePopup, aiGenPopup and progressIndicator are still null,
    // which is why resized guards each of them.
    setSize ((int) EditorLayout::designWidth, (int) EditorLayout::designHeight);

    // Added hidden, so it stays out of sight until something shows it.
    fxModulePopup = std::make_unique<FxModulePopup> (*this, parameters);
    fxModulePopup->setVisible (false);
    addChildComponent (*fxModulePopup);

    // Runs after setSize, so its own layOutAiGenerator call already sees the real window size.
    buildAiGenerator();

    // Last child, so the bars lie above everything but the pop-ups once those bring themselves forward.
    progressIndicator = std::make_unique<ProgressIndicator>();
    addAndMakeVisible (*progressIndicator);
    // The indicator was added after setSize's layout pass, so this second pass gives it its bounds
    // and scale.
    resized();
}

TarrowindAudioProcessorEditor::~TarrowindAudioProcessorEditor()
{
    // Stops the timer first, so no tick touches meters or the indicator while they are being torn
    // down.
    stopTimer();

    // Once removed, no listener call is under way (the tree calls its listeners under a lock), so
    // cancelling afterwards leaves no update to run into a half-destroyed editor.
    for (const auto* id : timeParameterIDs())
        parameters.removeParameterListener (*id, this);

    // Drops any update that a listener posted before it was removed.
    parameterUpdates.cancelPendingUpdate();

    // A menu of the preset bar may still be open and drawing with one of our look-and-feels.
    juce::PopupMenu::dismissAllActiveMenus();
    // Must come before the members are destroyed. The look-and-feel unique_ptrs would otherwise
    // die while controls still point at them.
    detachLookAndFeels();

    // Unregisters the editor from all nine sliders, so none calls back into a destroyed editor
    // during member destruction.
    for (auto* slider : listenedSliders())
        slider->removeListener (this);

    // Removed and reset here rather than left to member destruction, so the child list never holds
    // a pointer to a deleted component.
    if (progressIndicator != nullptr)
    {
        removeChildComponent (progressIndicator.get());
        progressIndicator.reset();
    }

    // Same for all four meters. resized checks that a meter's parent is still the editor before
    // touching it.
    for (auto* meters : { &inputMeters[0], &outputMeters[0], &inputMeters[1], &outputMeters[1] })
    {
        if (*meters != nullptr)
        {
            removeChildComponent (meters->get());
            meters->reset();
        }
    }
}

void TarrowindAudioProcessorEditor::detachLookAndFeels()
{
    // Every control that uses one of the editor's look-and-feels is a descendant of the editor;
    // clearing them all leaves none pointing at an object about to be deleted.
    setLookAndFeel (nullptr);
    detachLookAndFeelsBelow (*this);
}

// The order is required: controls must exist before createAttachments links them to parameters,
// the knobs are bound once attached, and the preset name goes into a box that is already filled.
void TarrowindAudioProcessorEditor::buildInterface()
{
    buildMainControls();
    buildPageControls();
    buildPresetBar();
    createAttachments();
    bindPageKnobs();
    showCurrentPresetName();
}

void TarrowindAudioProcessorEditor::buildMainControls()
{
    buildTimeSliders();
    buildGainControls();

    // One input and one output meter for each of indices 0 and 1. They sit behind unique_ptrs, so
    // every user null-checks them.
    for (size_t channel = 0; channel < 2; ++channel)
    {
        inputMeters[channel] = std::make_unique<VUMeter>();
        outputMeters[channel] = std::make_unique<VUMeter>();
        addAndMakeVisible (*inputMeters[channel]);
        addAndMakeVisible (*outputMeters[channel]);
    }
}

void TarrowindAudioProcessorEditor::buildPageControls()
{
    buildSyncButtons();
    pageNumButtonLookAndFeel = std::make_unique<PageNumButtonLookAndFeel>();
    buildPageButtons();

    // The page image shows the freeze icon; the button only takes the click.
    freezeButton.setClickingTogglesState (true);
    freezeButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    freezeButton.setAlpha (0.0f);
    addAndMakeVisible (freezeButton);

    freezeMessageLabel.setVisible (false);
    addAndMakeVisible (freezeMessageLabel);

    // toggleFreeze sets the toggle state itself without notification, so this handler is not
    // re-entered.
    freezeButton.onClick = [this] { toggleFreeze(); };
}

// Everything is derived from one EditorBounds for the current size. The controls, meters, label
// font, generator and pop-ups all follow the same canvas scale s.
void TarrowindAudioProcessorEditor::resized()
{
    const auto bounds = EditorBounds::forSize (getWidth(), getHeight());
    const auto s = bounds.canvas.scale;

    // The small knobs, gears and page arrows draw from their bounds alone and keep scale 1.
    if (horizontalSliderLookAndFeel != nullptr) horizontalSliderLookAndFeel->setScale (s);
    if (largeKnobLookAndFeel != nullptr)        largeKnobLookAndFeel->setScale (s);
    if (syncButtonLookAndFeel != nullptr)       syncButtonLookAndFeel->setScale (s);
    if (burgerMenuButtonLookAndFeel != nullptr) burgerMenuButtonLookAndFeel->setScale (s);
    if (presetSaveButtonLookAndFeel != nullptr) presetSaveButtonLookAndFeel->setScale (s);
    if (presetDropdownLookAndFeel != nullptr)   presetDropdownLookAndFeel->setScale (s);
    if (presetNavButtonLookAndFeel != nullptr)  presetNavButtonLookAndFeel->setScale (s);

    burgerButton.setBounds (bounds.burgerButton);
    savePresetButton.setBounds (bounds.savePresetButton);
    presetBox.setBounds (bounds.presetBox);
    previousPresetButton.setBounds (bounds.previousPresetButton);
    nextPresetButton.setBounds (bounds.nextPresetButton);

    freezeButton.setBounds (bounds.freezeButton);
    layOutControls (bounds);

    const std::array<std::pair<VUMeter*, juce::Rectangle<int>>, 4> meters { {
        { inputMeters[0].get(), bounds.inputMeters[0] },
        { inputMeters[1].get(), bounds.inputMeters[1] },
        { outputMeters[0].get(), bounds.outputMeters[0] },
        { outputMeters[1].get(), bounds.outputMeters[1] },
    } };

    for (const auto& [meter, area] : meters)
    {
        // Only meters that are still children of the editor get sized. Meters the destructor has
        // already removed are skipped.
        if (meter != nullptr && meter->getParentComponent() == this)
        {
            meter->setBounds (area);
            meter->setScale (s);
        }
    }

    freezeMessageLabel.setBounds (bounds.freezeMessage);
    // Applied on every resize because the font depends on s; the rest of the styling is simply
    // reapplied with it.
    freezeMessageLabel.setJustificationType (juce::Justification::centred);
    freezeMessageLabel.setFont (EditorFonts::freezeMessage (s));
    freezeMessageLabel.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    freezeMessageLabel.setColour (juce::Label::textColourId, juce::Colours::black);

    // The generator button and pop-up are laid out by their own helper, which buildAiGenerator
    // also calls.
    layOutAiGenerator (bounds);

    // The progress display covers the canvas at the canvas scale, so its bars lie on the tracks
    // of the page image at every window size.
    if (progressIndicator != nullptr)
    {
        progressIndicator->setBounds (bounds.canvas.area());
        progressIndicator->setScale (s);
    }

    // May be null during the setSize call inside the constructor.
    if (fxModulePopup != nullptr)
        fxModulePopup->setBounds (bounds.popups);
}

// The cache is keyed by page, width and height and rebuilt only when one of them differs, so
// repeated repaints at one size reuse the same image. The returned reference stays valid until a
// call with a different key replaces the image.
const juce::Image& TarrowindAudioProcessorEditor::getScaledPageImage (int page, int width, int height)
{
    // The keys start at 0, so the first real request always rebuilds.
    if (scaledPage.page != page || scaledPage.width != width || scaledPage.height != height)
    {
        const auto fullSize = EditorResources::loadImage (EditorResources::pageImage (page));
        scaledPage.page = page;
        scaledPage.width = width;
        scaledPage.height = height;
        // The face is opaque; an RGB copy is drawn without blending.
        scaledPage.image = fullSize.isValid() && width > 0 && height > 0
                               ? EditorResources::rescaleSmoothly (fullSize, width, height).convertedToFormat (juce::Image::RGB)
                               : juce::Image();
    }

    return scaledPage.image;
}

void TarrowindAudioProcessorEditor::paint (juce::Graphics& g)
{
    const auto canvas = DesignCanvas::forSize (getWidth(), getHeight());
    // The raw parameter value is mapped to a page number by pageForValue.
    const auto page = EditorResources::pageForValue (pageNumber != nullptr ? pageNumber->load() : 1.0f);

    // On a high-density display the cached image holds one pixel per physical pixel.
    const auto density = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto& image = getScaledPageImage (page, juce::roundToInt ((float) canvas.width * density),
                                            juce::roundToInt ((float) canvas.height * density));

    if (image.isValid())
        g.drawImage (image, canvas.offsetX, canvas.offsetY, canvas.width, canvas.height,
                     0, 0, image.getWidth(), image.getHeight());

    // The bars are drawn here from the processor's atomics whenever the indicator is visible, on
    // top of the page image.
    if (progressIndicator != nullptr && progressIndicator->isVisible())
    {
        g.setColour (juce::Colours::white);
        g.fillRect (canvas.progressBar (EditorLayout::stutterProgressTrack, processor.engine.stutterProgress.load()));
        g.fillRect (canvas.progressBar (EditorLayout::refreshProgressTrack, processor.engine.refreshProgress.load()));
    }
}

// Each tick counts down the freeze message. If the countdown starts at N ticks, the label hides
// after about N times 16 ms.
void TarrowindAudioProcessorEditor::timerCallback()
{
    if (freezeMessageCountdown > 0)
    {
        --freezeMessageCountdown;

        if (freezeMessageCountdown == 0)
            freezeMessageLabel.setVisible (false);
    }

    if (progressIndicator != nullptr)
    {
        // If the indicator is found hidden, it is shown again on the next tick.
        if (! progressIndicator->isVisible())
            progressIndicator->setVisible (true);

        // Progress values are loaded from the engine's atomics on the message thread; no lock is
        // taken.
        progressIndicator->setStutterProgress (processor.engine.stutterProgress.load());
        progressIndicator->setRefreshProgress (processor.engine.refreshProgress.load());
    }

    const std::array<std::pair<VUMeter*, const std::atomic<float>*>, 4> meters { {
        { inputMeters[0].get(), &processor.inputLevel[0] },
        { inputMeters[1].get(), &processor.inputLevel[1] },
        { outputMeters[0].get(), &processor.outputLevel[0] },
        { outputMeters[1].get(), &processor.outputLevel[1] },
    } };

    // Each meter reads its own channel's level atomic; null meters are skipped.
    for (const auto& [meter, level] : meters)
        if (meter != nullptr)
            meter->setLevel (level->load());

    // Repaints the whole editor every tick. The cached page image keeps each paint to a copy plus
    // the two bars.
    repaint();
}

void TarrowindAudioProcessorEditor::toggleFreeze()
{
    // The processor takes the start from the host position its last block published; the play
    // head may only be asked on the audio thread.
    const auto nowFrozen = ! processor.isFrozen();
    // The button is then set without notification, so its onClick does not fire again.
    processor.setFrozen (nowFrozen);
    freezeButton.setToggleState (nowFrozen, juce::dontSendNotification);

    // Nothing is shown when unfreezing, or when the processor has not yet captured a start
    // position.
    if (! nowFrozen || ! processor.freezeStartCaptured.load())
        return;

    const auto text = FreezeMessage::textFor (processor.freezeStartSample.load(), processor.preparedSampleRate.load());

    // An empty text from textFor leaves the label as it was.
    if (text.isEmpty())
        return;

    freezeMessageLabel.setText (text, juce::dontSendNotification);
    freezeMessageLabel.setVisible (true);
    freezeMessageCountdown = FreezeMessage::visibleTicks;

    // The countdown only advances in timerCallback, so the timer must be running for the label to
    // hide again.
    if (! isTimerRunning())
        startTimer (timerIntervalMs);
}

//==============================================================================
// Preset bar and menu. Every result that arrives later (a dialog, the menu, a posted refresh)
// goes through a safe pointer and does nothing once the editor is gone.
void TarrowindAudioProcessorEditor::buildPresetBar()
{
    // Each bar button gets its look-and-feel, a hand cursor, no toggling and its click handler,
    // and is made visible.
    const auto setUpButton = [this] (juce::TextButton& button, juce::LookAndFeel* buttonLookAndFeel, std::function<void()> onClick)
    {
        button.setLookAndFeel (buttonLookAndFeel);
        button.setClickingTogglesState (false);
        button.setMouseCursor (juce::MouseCursor::PointingHandCursor);
        button.onClick = std::move (onClick);
        addAndMakeVisible (button);
    };

    setUpButton (burgerButton, burgerMenuButtonLookAndFeel.get(), [this] { showBurgerMenu(); });
    setUpButton (savePresetButton, presetSaveButtonLookAndFeel.get(), [this] { showSavePresetChooser(); });

    presetBox.setLookAndFeel (presetDropdownLookAndFeel.get());
    // Without a preset manager, the box is filled from an empty name list.
    PresetBar::fillPresetBox (presetBox, presetManager != nullptr ? presetManager->getFactoryPresetNames() : juce::StringArray());
    presetBox.onChange = [this] { presetSelected(); };
    addAndMakeVisible (presetBox);

    setUpButton (previousPresetButton, presetNavButtonLookAndFeel.get(), [this] { previousPresetClicked(); });
    setUpButton (nextPresetButton, presetNavButtonLookAndFeel.get(), [this] { nextPresetClicked(); });

    // A free-standing box: it may outlive the editor, whose answer then goes nowhere.
    confirmPresetReplace = [] (const juce::File& target, std::function<void (bool)> answer)
    {
        const auto options = juce::MessageBoxOptions()
                                 .withIconType (juce::MessageBoxIconType::WarningIcon)
                                 .withTitle ("Save Preset")
                                 .withMessage ("\"" + target.getFileName() + "\" already exists. Replace it?")
                                 .withButton ("Replace")
                                 .withButton ("Cancel");

        // Replace is the first button, and only result 1 counts as yes; Cancel or any other result
        // passes false.
        juce::AlertWindow::showAsync (options, [answer = std::move (answer)] (int result) { answer (result == 1); });
    };
}

void TarrowindAudioProcessorEditor::showCurrentPresetName()
{
    if (presetManager == nullptr)
        return;

    // setText selects the item whose text matches, or shows the bare text with no selection.
    presetBox.setText (presetManager->getCurrentPresetName(), juce::dontSendNotification);
}

// IDs map straight to factory indices. For example, the item firstFactoryPresetItemId + 2 loads
// factory preset 2. Lower IDs other than the load item, such as 0 when the box shows bare text,
// are ignored.
void TarrowindAudioProcessorEditor::presetSelected()
{
    const auto id = presetBox.getSelectedId();

    if (id == PresetBar::loadCustomPresetItemId)
    {
        showLoadPresetChooser();
        return;
    }

    if (id < PresetBar::firstFactoryPresetItemId || presetManager == nullptr)
        return;

    presetManager->loadFactoryPreset (id - PresetBar::firstFactoryPresetItemId);
    showCurrentPresetName();

    // The knobs and time labels are refreshed on a later message, with onlyWhileShowing false, so
    // it runs even when the editor is hidden.
    juce::MessageManager::callAsync ([safeThis = juce::Component::SafePointer<TarrowindAudioProcessorEditor> (this)]
    {
        if (safeThis != nullptr)
            safeThis->refreshAfterPresetChange (false);
    });
}

void TarrowindAudioProcessorEditor::previousPresetClicked()
{
    if (presetManager == nullptr)
        return;

    const auto index = presetManager->getCurrentPresetIndex();

    // An index of 0, or -1 when no factory preset is current, goes to the default preset. For
    // example, index 3 loads preset 2.
    if (index < 1)
        presetManager->loadDefaultPreset();
    else
        presetManager->loadFactoryPreset (index - 1);

    showCurrentPresetName();
}

void TarrowindAudioProcessorEditor::nextPresetClicked()
{
    if (presetManager == nullptr)
        return;

    const auto index = presetManager->getCurrentPresetIndex();
    const auto count = presetManager->getNumFactoryPresets();

    // With no current factory preset, this starts at preset 0 if there is any. After the last
    // preset it goes to the default: with 5 presets, index 4 goes to the default and index 2 loads
    // 3.
    if (index == -1)
    {
        if (count > 0)
            presetManager->loadFactoryPreset (0);
    }
    else if (index < count - 1)
    {
        presetManager->loadFactoryPreset (index + 1);
    }
    else
    {
        presetManager->loadDefaultPreset();
    }

    showCurrentPresetName();
}

// Rebinds the page knobs, rewrites the time texts and lays everything out again. When
// onlyWhileShowing is true, a hidden editor skips all of this.
void TarrowindAudioProcessorEditor::refreshAfterPresetChange (bool onlyWhileShowing)
{
    if (onlyWhileShowing && ! isShowing())
        return;

    bindPageKnobs();
    updateTimeLabels();
    resized();
}

void TarrowindAudioProcessorEditor::showLoadPresetChooser()
{
    if (presetManager == nullptr)
        return;

    // Replacing the unique_ptr deletes any earlier dialog together with its callback, so only one
    // dialog is ever pending.
    presetFileChooser = std::make_unique<juce::FileChooser> ("Load Preset", presetManager->getPresetFolder(),
                                                             PresetBar::presetFileFilter, true, false);
    // This pointer is kept only for identity comparison in finishPresetFileChoice and is never
    // dereferenced there.
    const auto* chooser = presetFileChooser.get();

    presetFileChooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                                    [safeThis = juce::Component::SafePointer<TarrowindAudioProcessorEditor> (this), chooser]
                                    (const juce::FileChooser& finished)
    {
        const auto file = finished.getResult();
        // Posted again because loadChosenPreset resets presetFileChooser. Doing that inside the
        // chooser's own callback would delete the object that is running it.
        juce::MessageManager::callAsync ([safeThis, chooser, file]
        {
            if (safeThis != nullptr)
                safeThis->loadChosenPreset (file, chooser);
        });
    });
}

void TarrowindAudioProcessorEditor::showSavePresetChooser()
{
    if (presetManager == nullptr)
        return;

    // Like loading, this replaces any dialog that is still pending.
    presetFileChooser = std::make_unique<juce::FileChooser> ("Save Preset", presetManager->getPresetFolder(),
                                                             PresetBar::presetFileFilter, true, false);
    const auto* chooser = presetFileChooser.get();

    // The dialog warns about replacing the picked file; saveChosenPreset asks about a renamed one.
    presetFileChooser->launchAsync (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                                        | juce::FileBrowserComponent::warnAboutOverwriting,
                                    [safeThis = juce::Component::SafePointer<TarrowindAudioProcessorEditor> (this), chooser]
                                    (const juce::FileChooser& finished)
    {
        const auto file = finished.getResult();
        // Deferred for the same reason as loading: the chooser must not be deleted from inside its
        // own callback.
        juce::MessageManager::callAsync ([safeThis, chooser, file]
        {
            if (safeThis != nullptr)
                safeThis->saveChosenPreset (file, chooser);
        });
    });
}

// A null chooser always clears the pending dialog. Otherwise the dialog is cleared only if it is
// the one this result came from.
void TarrowindAudioProcessorEditor::finishPresetFileChoice (const juce::FileChooser* chooser)
{
    // A newer dialog may have replaced the one this result came from; that one stays.
    if (chooser == nullptr || presetFileChooser.get() == chooser)
        presetFileChooser.reset();
}

void TarrowindAudioProcessorEditor::loadChosenPreset (const juce::File& file, const juce::FileChooser* chooser)
{
    // Loads only if the editor is showing, a manager exists, and the file passes canLoadPresetFile
    // against the tree's root type name.
    if (isShowing() && presetManager != nullptr
        && PresetBar::canLoadPresetFile (file, parameters.state.getType().toString()))
    {
        presetManager->loadPresetFile (file);
        showCurrentPresetName();

        juce::MessageManager::callAsync ([safeThis = juce::Component::SafePointer<TarrowindAudioProcessorEditor> (this)]
        {
            if (safeThis != nullptr)
                safeThis->refreshAfterPresetChange (true);
        });
    }

    // Runs whether or not anything was loaded, so a cancelled or rejected choice also releases its
    // dialog.
    finishPresetFileChoice (chooser);
}

void TarrowindAudioProcessorEditor::saveChosenPreset (const juce::File& file, const juce::FileChooser* chooser)
{
    // Released first, so every return below leaves no finished dialog behind. A cancelled dialog
    // gives an empty path and ends here.
    finishPresetFileChoice (chooser);

    if (! isShowing() || presetManager == nullptr || file.getFullPathName().isEmpty())
        return;

    // The path actually written, which may differ from the file picked in the dialog.
    const auto target = PresetBar::saveTargetFor (file);

    if (! PresetBar::wouldReplaceUnchosenFile (file))
    {
        writePresetFile (target);
        return;
    }

    // The renamed file exists and was not the one picked: never replace it without asking.
    if (confirmPresetReplace == nullptr)
        return;

    // The answer may come long after this call, so the editor's existence and visibility are
    // checked again before writing.
    confirmPresetReplace (target, [safeThis = juce::Component::SafePointer<TarrowindAudioProcessorEditor> (this), target] (bool replace)
    {
        if (replace && safeThis != nullptr && safeThis->isShowing())
            safeThis->writePresetFile (target);
    });
}

void TarrowindAudioProcessorEditor::writePresetFile (const juce::File& target)
{
    if (presetManager == nullptr)
        return;

    presetManager->savePresetFile (target);
    showCurrentPresetName();
}

void TarrowindAudioProcessorEditor::showBurgerMenu()
{
    auto menu = PresetBar::createMenu();
    // This menu draws with an editor-owned look-and-feel, which is why the destructor dismisses
    // open menus before detaching.
    menu.setLookAndFeel (presetDropdownLookAndFeel.get());

    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&burgerButton).withStandardItemHeight (25),
                        [safeThis = juce::Component::SafePointer<TarrowindAudioProcessorEditor> (this)] (int itemId)
    {
        // The menu result is posted on to the message thread, and the SafePointer drops it once
        // the editor is gone.
        juce::MessageManager::callAsync ([safeThis, itemId]
        {
            if (safeThis != nullptr)
                safeThis->handleBurgerMenuResult (itemId);
        });
    });
}

void TarrowindAudioProcessorEditor::handleBurgerMenuResult (int itemId)
{
    // Results arriving while the editor is hidden are dropped. A dismissed menu gives an ID that
    // falls to default.
    if (! isShowing())
        return;

    switch (itemId)
    {
        case PresetBar::reset:      resetToDefaults(); break;
        case PresetBar::savePreset: showSavePresetChooser(); break;
        case PresetBar::loadPreset: showLoadPresetChooser(); break;
        case PresetBar::manual:
        case PresetBar::help:
        {
            // Both open the plug-in's own documentation, installed with the VST3 module or the
            // Standalone app. Where there is none (a binary copied alone), an alert says where it
            // was looked for; asynchronous, so a host's message thread never waits on it.
            const auto binary = PresetBar::documentationBinary (
                processor.wrapperType == juce::AudioProcessor::wrapperType_Standalone);

            if (PresetBar::documentationFileFor (binary).existsAsFile())
                PresetBar::openDocumentation (binary);
            else
                juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon,
                                                        PresetBar::documentationNotFoundTitle,
                                                        PresetBar::documentationNotFoundMessage (binary),
                                                        {}, this);
            break;
        }
        default: break;
    }
}

// Only ranged parameters are reset. Each is looked up in the tree by the same ID and set to its
// default, which is a normalised value, with the host notified.
void TarrowindAudioProcessorEditor::resetToDefaults()
{
    if (! isShowing())
        return;

    for (auto* processorParameter : processor.getParameters())
    {
        try
        {
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (processorParameter))
                if (auto* parameter = parameters.getParameter (ranged->getParameterID()))
                    parameter->setValueNotifyingHost (ranged->getDefaultValue());
        }
        catch (...)
        {
            // One parameter failing leaves the others to be reset.
        }
    }

    // Deferred, so the parameter changes have propagated before the knobs are rebound and the
    // labels rewritten.
    juce::MessageManager::callAsync ([safeThis = juce::Component::SafePointer<TarrowindAudioProcessorEditor> (this)]
    {
        if (safeThis == nullptr || ! safeThis->isShowing())
            return;

        safeThis->bindPageKnobs();
        safeThis->updateTimeLabels();
        // The box ends up showing "Default" in any case, because the manager's name and the box
        // text are both overwritten after this call.
        safeThis->showCurrentPresetName();

        if (safeThis->presetManager != nullptr)
            safeThis->presetManager->setCurrentPresetName ("Default");

        safeThis->presetBox.setText ("Default", juce::dontSendNotification);
    });
}

// Generator button and pop-up -----------------------------------------------------------------

void TarrowindAudioProcessorEditor::buildAiGenerator()
{
    // The page image shows the generator icon; the button only takes the click.
    aiGenButton.setClickingTogglesState (false);
    aiGenButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    // Like the freeze button, it is invisible, and the page image shows the icon.
    aiGenButton.setAlpha (0.0f);
    aiGenButton.onClick = [this] { showAiGenPopup(); };
    addAndMakeVisible (aiGenButton);

    aiGenPopup = std::make_unique<AiGenPopup> (*this);
    aiGenPopup->setVisible (false);
    addChildComponent (*aiGenPopup);
    // Runs once after setSize, so the button and pop-up take the current bounds without waiting
    // for the next resized.
    layOutAiGenerator (EditorBounds::forSize (getWidth(), getHeight()));
}

// The pop-up shares the popups area with the effect pop-up; the button has its own area.
void TarrowindAudioProcessorEditor::layOutAiGenerator (const EditorBounds& bounds)
{
    aiGenButton.setBounds (bounds.aiGenButton);

    if (aiGenPopup != nullptr)
        aiGenPopup->setBounds (bounds.popups);
}

void TarrowindAudioProcessorEditor::showAiGenPopup()
{
    if (aiGenPopup == nullptr)
        return;

    // The pop-up prepares its state, then covers the whole editor and comes to the front without
    // taking focus. A later resized shrinks it back to bounds.popups.
    aiGenPopup->prepareToShow();
    aiGenPopup->setBounds (getLocalBounds());
    aiGenPopup->setVisible (true);
    aiGenPopup->toFront (false);
    repaint();
}
