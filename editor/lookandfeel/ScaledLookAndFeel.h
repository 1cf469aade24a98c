#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A look-and-feel that follows the scale its owner's resize pass gives it.
class ScaledLookAndFeel : public juce::LookAndFeel_V4
{
public:
    void setScale (float newScale) noexcept { scale = newScale; }
    float getScale() const noexcept { return scale; }

protected:
    float scale = 1.0f;
};
