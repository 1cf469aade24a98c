#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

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
class PrintedButtonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    PrintedButtonLookAndFeel() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override {}
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}

private:
    JUCE_DECLARE_NON_COPYABLE (PrintedButtonLookAndFeel)
};

// A printed button of the preset bar, which keeps the editor's scale.
class ScaledPrintedButtonLookAndFeel : public PrintedButtonLookAndFeel
{
public:
    void setScale (float newScale) noexcept { scale = newScale; }
    float getScale() const noexcept { return scale; }

private:
    float scale = 1.0f;
};

// The previous and next page arrows.
class PageNumButtonLookAndFeel : public PrintedButtonLookAndFeel {};

// The preset bar's menu button.
class BurgerMenuButtonLookAndFeel : public ScaledPrintedButtonLookAndFeel {};

// The preset bar's save button.
class PresetSaveButtonLookAndFeel : public ScaledPrintedButtonLookAndFeel {};

// The preset bar's previous and next arrows.
class PresetNavButtonLookAndFeel : public ScaledPrintedButtonLookAndFeel {};
