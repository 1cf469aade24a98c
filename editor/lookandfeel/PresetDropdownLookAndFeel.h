#pragma once

#include "editor/lookandfeel/ScaledLookAndFeel.h"

// The preset drop-down and the preset bar's menus: black text on white, a light-blue highlight.
// The box itself is printed in the page image, so only its text is drawn here.
class PresetDropdownLookAndFeel : public ScaledLookAndFeel
{
public:
    PresetDropdownLookAndFeel() = default;

    void drawPopupMenuBackground (juce::Graphics& g, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    void drawComboBox (juce::Graphics&, int, int, bool, int, int, int, int, juce::ComboBox&) override {}
    void positionComboBoxText (juce::ComboBox& box, juce::Label& label) override;

    static constexpr juce::uint32 highlightColour = 0x4cadd8e6; // light blue at alpha 0.3
    static constexpr juce::uint32 separatorColour = 0xff808080;

private:
    JUCE_DECLARE_NON_COPYABLE (PresetDropdownLookAndFeel)
};
