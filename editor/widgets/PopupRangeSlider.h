#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

// One horizontal control for a setting and its Range twin. The main value is the minimum thumb;
// the maximum thumb only keeps JUCE's two-value invariant (max(main, range)) and is never drawn.
// The range value is drawn as a second thumb joined to the first by a green bar (range above)
// or a red bar (range below). A plain drag sets the value and collapses the range onto it; a
// drag with Alt held moves only the range.
class PopupRangeSlider : public juce::Slider
{
public:
    explicit PopupRangeSlider (const juce::String& name);

    // Both values in the parameter's units, without notification.
    void setRangeValues (double mainValue, double newRangeValue);
    double getRangeValue() const noexcept { return rangeValue; }
    bool isRangeVisible() const noexcept { return rangeVisible; }

    // The value a pointer at integer x (slider coordinates) selects. The grab area runs 10 pixels
    // in from each side, a little inside the drawn track.
    double valueForPointerX (int x);

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    std::function<void()> onDoubleClick;

    static constexpr juce::uint32 trackColour = 0xff000000;
    static constexpr juce::uint32 rangeAboveColour = 0xff00fe01;
    static constexpr juce::uint32 rangeBelowColour = 0xffff0000;
    static constexpr juce::uint32 thumbColour = 0xffffffff;
    static constexpr juce::uint32 thumbOutlineColour = 0xff555555;

private:
    bool altDragging = false;
    bool rangeVisible = false;
    bool altPressed = false;
    double rangeValue = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PopupRangeSlider)
};
