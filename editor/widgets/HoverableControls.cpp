/*
 * Hover-driven value labels for the editor's knobs. A slider or an invisible hover zone asks the
 * editor to show its label on entry or press, and hides it on exit unless a drag, typing, or the
 * pointer moving onto the label keeps it up. HoverableLabel draws its own rounded box, lets the
 * user type a value, and pushes the parsed value into its linked slider. For a RangeKnobSlider, it
 * also sets the Range parameter to the same normalised value, collapsing the range onto the typed
 * value.
 */
#include "editor/widgets/HoverableControls.h"
#include "editor/PluginEditor.h"
#include "editor/ValueText.h"
#include "editor/widgets/RangeKnobSlider.h"

// Shared by all three classes; it takes null and touches only labels that are shown.
void hideValueLabel (HoverableLabel* label)
{
    if (label != nullptr && label->isVisible())
        label->setVisible (false);
}

//==============================================================================
HoverableSlider::HoverableSlider (TarrowindAudioProcessorEditor* editorToAsk, HoverableLabel* label)
    : editor (editorToAsk), hoverLabel (label)
{
}

void HoverableSlider::setHoverTargets (TarrowindAudioProcessorEditor* editorToAsk, HoverableLabel* label) noexcept
{
    editor = editorToAsk;
    hoverLabel = label;
}

void HoverableSlider::mouseEnter (const juce::MouseEvent& e)
{
    // The base handler runs first so the slider keeps its normal hover and drag behaviour.
    juce::Slider::mouseEnter (e);

    // The editor decides how the label is shown.
    if (hasHoverTargets())
        editor->showHoverText (hoverLabel);
}

void HoverableSlider::mouseExit (const juce::MouseEvent& e)
{
    juce::Slider::mouseExit (e);

    // A drag that leaves the slider keeps its label.
    if (hasHoverTargets() && ! isMouseButtonDown())
        hideValueLabel (hoverLabel);
}

void HoverableSlider::mouseDown (const juce::MouseEvent& e)
{
    juce::Slider::mouseDown (e);

    if (hasHoverTargets())
        editor->showHoverText (hoverLabel);
}

void HoverableSlider::mouseUp (const juce::MouseEvent& e)
{
    juce::Slider::mouseUp (e);

    // A drag that ended outside the slider hides the label on release.
    if (hasHoverTargets() && ! isMouseOver())
        hideValueLabel (hoverLabel);
}

//==============================================================================
HoverableLabel::HoverableLabel() : juce::Label ({}, {})
{
}

void HoverableLabel::setHoverTargets (TarrowindAudioProcessorEditor* editorToAsk, juce::Slider* control) noexcept
{
    editor = editorToAsk;
    linkedSlider = control;
}

void HoverableLabel::hideIfShown()
{
    hideValueLabel (this);
}

void HoverableLabel::mouseExit (const juce::MouseEvent& e)
{
    juce::Label::mouseExit (e);

    // Leaving the label hides it, except while the user is typing into it.
    if (editor != nullptr && ! isBeingEdited())
        hideIfShown();
}

void HoverableLabel::paint (juce::Graphics& g)
{
    const auto box = getLocalBounds().toFloat();

    g.setColour (backgroundColour);
    g.fillRoundedRectangle (box, cornerRadius);
    g.setColour (outlineColour);
    g.drawRoundedRectangle (box, cornerRadius, 1.0f);

    // While typing, the text editor inside shows the text.
    if (isBeingEdited())
        return;

    const auto labelFont = getFont();
    g.setColour (textColour.withMultipliedAlpha (isEnabled() ? 1.0f : 0.5f));
    g.setFont (labelFont);
    // The line count is the height over the font height, at least 1; a 30-pixel label with a
    // 14-point font allows 2 lines.
    g.drawFittedText (getText(), getLocalBounds(), getJustificationType(),
                      juce::jmax (1, (int) ((float) getHeight() / labelFont.getHeight())),
                      getMinimumHorizontalScale());
}

juce::TextEditor* HoverableLabel::createEditorComponent()
{
    auto* textEditor = juce::Label::createEditorComponent();
    // The colours match the label's so the editor blends into its box.
    textEditor->setColour (juce::TextEditor::backgroundColourId, backgroundColour);
    textEditor->setColour (juce::TextEditor::textColourId, textColour);
    textEditor->setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    textEditor->setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    textEditor->setBorder (juce::BorderSize<int> (0));
    textEditor->setJustification (getJustificationType());
    return textEditor;
}

void HoverableLabel::editorShown (juce::TextEditor* textEditor)
{
    juce::Label::editorShown (textEditor);

    // The label's own rounded box shows through the editor while typing.
    if (textEditor != nullptr)
    {
        textEditor->setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
        textEditor->setColour (juce::TextEditor::textColourId, textColour);
        textEditor->setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
        textEditor->setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    }
}

void HoverableLabel::editorAboutToBeHidden (juce::TextEditor* textEditor)
{
    juce::Label::editorAboutToBeHidden (textEditor);

    // When typing ends with the pointer elsewhere, the label hides; with the pointer still over
    // it, the label stays.
    if (editor != nullptr && ! isMouseOver())
        hideIfShown();
}

void HoverableLabel::textWasEdited()
{
    if (linkedSlider == nullptr)
        return;

    // The slider's suffix is passed so that parsing can account for a typed unit.
    const auto typed = ValueText::parseTypedValue (getText(), linkedSlider->getTextValueSuffix());
    // Synchronous notification updates the slider's value at once, before the range step below.
    linkedSlider->setValue (typed.value, juce::sendNotificationSync);

    // A typed value collapses a range knob's range onto it.
    if (auto* knob = dynamic_cast<RangeKnobSlider*> (linkedSlider); knob != nullptr && editor != nullptr)
    {
        auto& tree = knob->getParameterTree();
        auto* range = tree.getParameter (knob->getRangeParameterID());
        auto* main = tree.getParameter (knob->getParameterID());

        if (range != nullptr && main != nullptr)
            range->setValueNotifyingHost (main->convertTo0to1 ((float) typed.value));
    }
}

//==============================================================================
void LabelHoverArea::setHoverTargets (TarrowindAudioProcessorEditor* editorToAsk, HoverableLabel* label) noexcept
{
    editor = editorToAsk;
    hoverLabel = label;
}

void LabelHoverArea::mouseEnter (const juce::MouseEvent&)
{
    // Entering the zone shows the label even though the zone is not a slider.
    if (editor != nullptr && hoverLabel != nullptr)
        editor->showHoverText (hoverLabel);
}

void LabelHoverArea::mouseExit (const juce::MouseEvent&)
{
    // Moving from the zone onto the label that lies over it keeps the label.
    if (editor != nullptr && hoverLabel != nullptr && ! hoverLabel->isBeingEdited() && ! hoverLabel->isMouseOver())
        hideValueLabel (hoverLabel);
}
