#include "editor/widgets/AiGenPopup.h"
#include "editor/DesignCanvas.h"
#include "editor/EditorResources.h"
#include "editor/PluginEditor.h"

#include <cmath>

AiGenPopup::AiGenPopup (TarrowindAudioProcessorEditor& owner)
    : editor (&owner),
      randomEngine (nonDeterministicSeed())
{
    backgroundImage = EditorResources::loadImage (EditorResources::aiGenPopupBackground());

    closeButton.setClickingTogglesState (false);
    closeButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    closeButton.onClick = [this] { closePopup(); };
    // The card image shows the cross; the button only takes the click.
    closeButton.setAlpha (0.0f);
    addAndMakeVisible (closeButton);

    promptEditor.setMultiLine (true, true);
    promptEditor.setReturnKeyStartsNewLine (true);
    promptEditor.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xffffffff));
    promptEditor.setColour (juce::TextEditor::textColourId, juce::Colour (0xff000000));
    promptEditor.setColour (juce::TextEditor::outlineColourId, juce::Colour (0xff000000));
    promptEditor.setFont (juce::Font (promptFontHeight, juce::Font::plain));
    // The hint is real text, not a placeholder: it stays until the user edits it.
    promptEditor.setText (hintText, false);
    addAndMakeVisible (promptEditor);

    generateButton.setButtonText (generateText);
    generateButton.setClickingTogglesState (false);
    generateButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    generateButton.onClick = [this] { startGeneration(); };
    addAndMakeVisible (generateButton);

    resultLabel.setText ({}, juce::dontSendNotification);
    resultLabel.setJustificationType (juce::Justification::topLeft);
    resultLabel.setColour (juce::Label::textColourId, juce::Colour (0xff000000));
    resultLabel.setColour (juce::Label::backgroundColourId, juce::Colour (0xe6ffffff));
    resultLabel.setFont (juce::Font (resultFontHeight, juce::Font::plain));
    addAndMakeVisible (resultLabel);

    statusLabel.setText ({}, juce::dontSendNotification);
    statusLabel.setJustificationType (juce::Justification::centred);
    statusLabel.setColour (juce::Label::textColourId, juce::Colour (0xff0000ff));
    statusLabel.setColour (juce::Label::backgroundColourId, juce::Colour (0xccffffff));
    statusLabel.setFont (juce::Font (statusFontHeight, juce::Font::bold));
    addAndMakeVisible (statusLabel);

    backgroundComponent = std::make_unique<juce::ImageComponent>();
    backgroundComponent->setImagePlacement (juce::RectanglePlacement::stretchToFit);
    backgroundComponent->setImage (backgroundImage);
    addAndMakeVisible (*backgroundComponent);

    rebuildSoundRules();

    generationWorker = std::make_unique<GenerationWorker> (
        owner.parameters, std::make_unique<PromptGenerator> (soundRules, (std::uint32_t) randomEngine()));
}

AiGenPopup::~AiGenPopup() = default;

void AiGenPopup::rebuildSoundRules()
{
    ::rebuildSoundRules (soundRules);
}

void AiGenPopup::paint (juce::Graphics&)
{
    // The card is the background component's image.
}

void AiGenPopup::resized()
{
    // The controls lie on the card, which the background image draws where the face is drawn.
    const auto card = DesignCanvas::forSize (getWidth(), getHeight());

    closeButton.setBounds (card.placeTruncated (EditorLayout::aiGenPopupCloseButton));
    promptEditor.setBounds (card.placeTruncated (EditorLayout::aiGenPromptArea));
    generateButton.setBounds (card.placeTruncated (EditorLayout::aiGenGenerateButton));
    resultLabel.setBounds (card.placeTruncated (EditorLayout::aiGenResultArea));
    statusLabel.setBounds (card.placeTruncated (EditorLayout::aiGenStatusArea));

    if (backgroundComponent != nullptr)
    {
        backgroundComponent->setBounds (card.area());
        updateBackgroundImage();
    }

    if (blocker != nullptr)
        blocker->setBounds (getLocalBounds());
}

void AiGenPopup::updateBackgroundImage()
{
    // The card is drawn on every repaint of the editor (60 times a second); a copy at the size it
    // is shown makes that a plain copy instead of a resampling of the full-size image.
    const auto shown = backgroundComponent->getBounds();

    if (! backgroundImage.isValid() || shown.isEmpty())
        return;

    // One image pixel per physical pixel on a high-density display; checked again on every opening.
    const auto density = juce::jmax (1.0f, juce::Component::getApproximateScaleFactorForComponent (this));
    const auto width = juce::jlimit (1, backgroundImage.getWidth(), juce::roundToInt ((float) shown.getWidth() * density));
    const auto height = juce::jlimit (1, backgroundImage.getHeight(), juce::roundToInt ((float) shown.getHeight() * density));
    const auto current = backgroundComponent->getImage();

    if (current.getWidth() != width || current.getHeight() != height)
        backgroundComponent->setImage (EditorResources::rescaleSmoothly (backgroundImage, width, height));
}

void AiGenPopup::prepareToShow()
{
    if (blocker == nullptr)
        blocker = std::make_unique<PopupBlocker>();

    addAndMakeVisible (*blocker);
    blocker->setBounds (getLocalBounds());

    if (backgroundComponent != nullptr)
    {
        // Re-adding moves the background above the blocker; resized places it.
        removeChildComponent (backgroundComponent.get());
        addAndMakeVisible (*backgroundComponent);
    }

    for (auto* control : { static_cast<juce::Component*> (&closeButton), static_cast<juce::Component*> (&promptEditor),
                           static_cast<juce::Component*> (&generateButton) })
    {
        if (control->getParentComponent() == this)
            removeChildComponent (control);

        addAndMakeVisible (*control);
    }

    resultLabel.setVisible (false);
    statusLabel.setVisible (false);

    promptEditor.setVisible (true);
    generateButton.setVisible (true);
    closeButton.setVisible (true);
    promptEditor.toFront (false);
    generateButton.toFront (false);
    closeButton.toFront (false);

    // The labels lie in front of everything: while busy the status covers the (disabled) button
    // it overlaps, so the user reads the status rather than half of each.
    resultLabel.toFront (false);
    statusLabel.toFront (false);

    if (editor != nullptr)
        editor->hideMainControls();

    setVisible (true);
    toFront (false);
    resized();
    repaint();
}

void AiGenPopup::startGeneration()
{
    if (isGenerating.load())
        return;

    const auto prompt = promptEditor.getText().trim();

    if (prompt.isEmpty() || prompt == hintText)
    {
        resultLabel.setText (missingDescriptionText, juce::dontSendNotification);
        resultLabel.setVisible (true);
        return;
    }

    isGenerating.exchange (true);

    generateButton.setEnabled (false);
    generateButton.setButtonText (generatingText);

    statusLabel.setText (analyzingText, juce::dontSendNotification);
    statusLabel.setVisible (true);
    resultLabel.setVisible (false);

    // The completion only raises the flag; the timer below does the rest on its next tick. It is
    // dropped if the worker, and with it this pop-up, is gone by the time it would run.
    const auto started = generationWorker->start (prompt, generationWorker->onMessageThread ([this] (const juce::String& report)
    {
        applyReport = report;
        generationFinished.exchange (true);
    }));

    if (started == GenerationWorker::StartResult::threadNotStarted)
    {
        showNotStartedReport();
        return;
    }

    startTimer (timerIntervalMs);
}

void AiGenPopup::showNotStartedReport()
{
    // Nothing ran: back to idle, with a word for the user instead of a button stuck in "Generating...".
    isGenerating.exchange (false);
    generateButton.setEnabled (true);
    generateButton.setButtonText (generateText);
    statusLabel.setVisible (false);
    resultLabel.setText (GenerationWorker::threadNotStartedReport, juce::dontSendNotification);
    resultLabel.setVisible (true);
}

void AiGenPopup::timerCallback()
{
    if (! generationFinished.load())
        return;

    stopTimer();
    isGenerating.exchange (false);

    statusLabel.setText (completeText, juce::dontSendNotification);
    statusLabel.setVisible (true);

    generateButton.setEnabled (true);
    generateButton.setButtonText (generateText);

    resultLabel.setText (reportHeading + applyReport, juce::dontSendNotification);
    resultLabel.setVisible (true);

    generationFinished.exchange (false);

    juce::Timer::callAfterDelay (1, [popup = juce::Component::SafePointer<AiGenPopup> (this)]
    {
        if (popup != nullptr)
            popup->closePopup();
    });
}

void AiGenPopup::closePopup()
{
    if (blocker != nullptr)
        blocker->setVisible (false);

    if (backgroundComponent != nullptr)
        backgroundComponent->setVisible (false);

    closeButton.setVisible (false);
    promptEditor.setVisible (false);
    generateButton.setVisible (false);
    resultLabel.setVisible (false);
    statusLabel.setVisible (false);

    if (editor != nullptr)
        editor->showMainControls();

    setVisible (false);
    repaint();
}
