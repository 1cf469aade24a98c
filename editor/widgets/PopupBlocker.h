#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// An invisible layer that a pop-up lays beneath its own controls, covering its whole bounds, so
// that mouse activity over the pop-up's empty areas reaches neither the pop-up's background nor
// the editor beneath it. Clicks, drags and double-clicks end here because the layer takes mouse
// clicks; the wheel handler is overridden so that wheel turns are not passed on to the parent as
// a plain component would do. Magnify gestures keep the base behaviour.
class PopupBlocker : public juce::Component
{
public:
    PopupBlocker() = default;

    void mouseMove (const juce::MouseEvent&) override {}
    void mouseEnter (const juce::MouseEvent&) override {}
    void mouseExit (const juce::MouseEvent&) override {}
    void mouseDown (const juce::MouseEvent&) override {}
    void mouseDrag (const juce::MouseEvent&) override {}
    void mouseUp (const juce::MouseEvent&) override {}
    void mouseDoubleClick (const juce::MouseEvent&) override {}
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override {}

    // Draws nothing: the pop-up's background above it is what the user sees.
    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PopupBlocker)
};
