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

// The previous and next page arrows.
class PageNumButtonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    PageNumButtonLookAndFeel() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override {}
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}

private:
    JUCE_DECLARE_NON_COPYABLE (PageNumButtonLookAndFeel)
};

// The preset bar's menu button.
class BurgerMenuButtonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    BurgerMenuButtonLookAndFeel() = default;

    void setScale (float newScale) noexcept { scale = newScale; }
    float getScale() const noexcept { return scale; }

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override {}
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}

private:
    float scale = 1.0f;

    JUCE_DECLARE_NON_COPYABLE (BurgerMenuButtonLookAndFeel)
};

// The preset bar's save button.
class PresetSaveButtonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    PresetSaveButtonLookAndFeel() = default;

    void setScale (float newScale) noexcept { scale = newScale; }
    float getScale() const noexcept { return scale; }

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override {}
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}

private:
    float scale = 1.0f;

    JUCE_DECLARE_NON_COPYABLE (PresetSaveButtonLookAndFeel)
};

// The preset bar's previous and next arrows.
class PresetNavButtonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    PresetNavButtonLookAndFeel() = default;

    void setScale (float newScale) noexcept { scale = newScale; }
    float getScale() const noexcept { return scale; }

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override {}
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}

private:
    float scale = 1.0f;

    JUCE_DECLARE_NON_COPYABLE (PresetNavButtonLookAndFeel)
};
