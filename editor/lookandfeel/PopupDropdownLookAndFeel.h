#pragma once

#include "editor/lookandfeel/ScaledLookAndFeel.h"

// The drop-downs of the effect-module pop-up and the menus they open: black on white, thin black
// outlines, a light grey highlight, and fonts that follow the pop-up's scale.
class PopupDropdownLookAndFeel : public ScaledLookAndFeel
{
public:
    PopupDropdownLookAndFeel();

    void drawPopupMenuBackground (juce::Graphics& g, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    juce::Font getPopupMenuFont() override;
    int getPopupMenuBorderSize() override;

    void drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox& box) override;
    juce::Font getComboBoxFont (juce::ComboBox& box) override;

    static constexpr float baseFontHeight = 14.0f;
    static constexpr juce::uint32 highlightColour = 0xffd3d3d3;

private:
    JUCE_DECLARE_NON_COPYABLE (PopupDropdownLookAndFeel)
};
