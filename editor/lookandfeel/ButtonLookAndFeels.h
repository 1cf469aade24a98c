#pragma once

#include "editor/lookandfeel/ScaledLookAndFeel.h"

// Buttons whose icons are printed in the page image: their look-and-feels leave the image
// visible and only take the click.

// The three gear buttons that open the effect-module pop-up.
class GearButtonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    GearButtonLookAndFeel() = default;

    void drawButtonBackground (juce::Graphics& g, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton&, bool, bool) override;

private:
    JUCE_DECLARE_NON_COPYABLE (GearButtonLookAndFeel)
};

// A button whose icon is part of the page image: it draws nothing and only takes the click.
// The preset bar's buttons are given the editor's scale; the page arrows are not.
class PrintedButtonLookAndFeel : public ScaledLookAndFeel
{
public:
    PrintedButtonLookAndFeel() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override {}
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}

private:
    JUCE_DECLARE_NON_COPYABLE (PrintedButtonLookAndFeel)
};

// The previous and next page arrows.
class PageNumButtonLookAndFeel : public PrintedButtonLookAndFeel {};

// The preset bar's menu button.
class BurgerMenuButtonLookAndFeel : public PrintedButtonLookAndFeel {};

// The preset bar's save button.
class PresetSaveButtonLookAndFeel : public PrintedButtonLookAndFeel {};

// The preset bar's previous and next arrows.
class PresetNavButtonLookAndFeel : public PrintedButtonLookAndFeel {};
