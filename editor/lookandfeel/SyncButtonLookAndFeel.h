#pragma once

#include "editor/lookandfeel/ScaledLookAndFeel.h"

// The two sync switches: a lamp, red when on and dark grey when off, with a black ring. The
// "SYNC" caption beside it is part of the page image.
class SyncButtonLookAndFeel : public ScaledLookAndFeel
{
public:
    SyncButtonLookAndFeel() = default;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    static constexpr juce::uint32 lampOnColour = 0xffff0021;
    static constexpr juce::uint32 lampOffColour = 0xff333333;

private:
    JUCE_DECLARE_NON_COPYABLE (SyncButtonLookAndFeel)
};
