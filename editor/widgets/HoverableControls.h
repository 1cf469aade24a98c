#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class TarrowindAudioProcessorEditor;
class HoverableLabel;

// The gain sliders and page knobs have no text box: their value shows in a label that pops up
// while the mouse is over the control or over the label's place, and that takes typed values.
// The editor links these widgets to each other and to itself; none of them owns what it points to.

// A slider that asks the editor to show its value label on entry and press, and hides it when
// the mouse leaves (unless a drag holds the button) or is released elsewhere.
class HoverableSlider : public juce::Slider
{
public:
    HoverableSlider() = default;
    HoverableSlider (TarrowindAudioProcessorEditor* editorToAsk, HoverableLabel* label);

    void setHoverTargets (TarrowindAudioProcessorEditor* editorToAsk, HoverableLabel* label) noexcept;

    HoverableLabel* getHoverLabel() const noexcept { return hoverLabel; }

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

protected:
    bool hasHoverTargets() const noexcept { return editor != nullptr && hoverLabel != nullptr; }

    TarrowindAudioProcessorEditor* editor = nullptr;
    HoverableLabel* hoverLabel = nullptr;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HoverableSlider)
};

// A value label: a white rounded box with a black outline and black text, painted with its own
// colours whatever colour ids are set on it. A typed value goes back into its control (and, on a
// range knob, collapses the range onto it).
class HoverableLabel : public juce::Label
{
public:
    HoverableLabel();

    void setHoverTargets (TarrowindAudioProcessorEditor* editorToAsk, juce::Slider* control) noexcept;

    juce::Slider* getLinkedSlider() const noexcept { return linkedSlider; }

    void mouseExit (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

protected:
    juce::TextEditor* createEditorComponent() override;
    void textWasEdited() override;
    void editorShown (juce::TextEditor* textEditor) override;
    void editorAboutToBeHidden (juce::TextEditor* textEditor) override;

private:
    void hideIfShown();

    TarrowindAudioProcessorEditor* editor = nullptr;
    juce::Slider* linkedSlider = nullptr;

    const juce::Colour backgroundColour { 0xffffffff };
    const juce::Colour textColour { 0xff000000 };
    const juce::Colour outlineColour { 0xff000000 };
    const float cornerRadius = 4.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HoverableLabel)
};

// An invisible zone over a value label's place: entering it shows the label, leaving it hides
// the label unless the mouse went onto the label or the label is being edited.
class LabelHoverArea : public juce::Component
{
public:
    LabelHoverArea() = default;

    void setHoverTargets (TarrowindAudioProcessorEditor* editorToAsk, HoverableLabel* label) noexcept;

    HoverableLabel* getHoverLabel() const noexcept { return hoverLabel; }

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;

private:
    TarrowindAudioProcessorEditor* editor = nullptr;
    HoverableLabel* hoverLabel = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LabelHoverArea)
};

// Hides a value label if it exists and is shown.
void hideValueLabel (HoverableLabel* label);
