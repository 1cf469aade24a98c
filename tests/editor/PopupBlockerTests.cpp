#include "editor/widgets/PopupBlocker.h"

#include <gtest/gtest.h>

namespace
{
// A parent that counts what reaches it, as the editor beneath a pop-up would see it.
struct CountingParent : juce::Component
{
    int wheelTurns = 0;
    int presses = 0;

    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override { ++wheelTurns; }
    void mouseDown (const juce::MouseEvent&) override { ++presses; }
};

juce::MouseEvent eventAt (juce::Component& target, juce::Point<float> position)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, {},
                             juce::MouseInputSource::defaultPressure,
                             juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation,
                             juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY,
                             &target, &target, now, position, now, 1, false);
}

juce::MouseWheelDetails wheelTurn()
{
    juce::MouseWheelDetails wheel;
    wheel.deltaX = 0.0f;
    wheel.deltaY = 0.5f;
    wheel.isReversed = false;
    wheel.isSmooth = false;
    wheel.isInertial = false;
    return wheel;
}
} // namespace

TEST (PopupBlocker, TakesTheMouseOverEveryEmptyPartOfThePopup)
{
    // A control of the page beneath and, over it, a pop-up: a blocker at the bottom of the
    // pop-up's stacking and one control of its own.
    juce::Component editor;
    editor.setSize (800, 600);
    editor.setVisible (true); // hit-testing skips hidden components
    juce::Slider knobBeneath;
    knobBeneath.setBounds (100, 100, 60, 60);
    editor.addAndMakeVisible (knobBeneath);

    juce::Component popup;
    popup.setBounds (50, 50, 400, 300);
    editor.addAndMakeVisible (popup);
    PopupBlocker blocker;
    blocker.setBounds (popup.getLocalBounds());
    popup.addAndMakeVisible (blocker);
    blocker.toBack();
    juce::TextButton popupButton;
    popupButton.setBounds (300, 200, 80, 30);
    popup.addAndMakeVisible (popupButton);

    bool self = false, children = false;
    blocker.getInterceptsMouseClicks (self, children);
    EXPECT_TRUE (self);
    EXPECT_FALSE (blocker.isOpaque());

    // Over the knob beneath and over the pop-up's bare corners, the blocker is what is hit;
    // the pop-up's own control still gets its area.
    EXPECT_EQ (editor.getComponentAt (120, 120), &blocker);
    EXPECT_EQ (editor.getComponentAt (51, 51), &blocker);
    EXPECT_EQ (editor.getComponentAt (449, 349), &blocker);
    EXPECT_EQ (editor.getComponentAt (360, 260), &popupButton);
    EXPECT_EQ (editor.getComponentAt (500, 400), &editor); // outside the pop-up nothing changes
}

TEST (PopupBlocker, WheelTurnsAndPressesEndAtTheBlocker)
{
    CountingParent parent;
    parent.setSize (400, 300);

    // A plain component hands a wheel turn on to its parent; this check keeps the test honest.
    juce::Component plain;
    plain.setBounds (parent.getLocalBounds());
    parent.addAndMakeVisible (plain);
    plain.mouseWheelMove (eventAt (plain, { 10.0f, 10.0f }), wheelTurn());
    ASSERT_EQ (parent.wheelTurns, 1);

    PopupBlocker blocker;
    blocker.setBounds (parent.getLocalBounds());
    parent.addAndMakeVisible (blocker);

    const auto event = eventAt (blocker, { 10.0f, 10.0f });
    blocker.mouseWheelMove (event, wheelTurn());
    blocker.mouseMove (event);
    blocker.mouseEnter (event);
    blocker.mouseDown (event);
    blocker.mouseDrag (event);
    blocker.mouseUp (event);
    blocker.mouseDoubleClick (event);
    blocker.mouseExit (event);

    EXPECT_EQ (parent.wheelTurns, 1);
    EXPECT_EQ (parent.presses, 0);
}

TEST (PopupBlocker, PaintsNothing)
{
    // Where no background of the pop-up covers the blocker, what lies beneath stays unchanged.
    struct Beneath : juce::Component
    {
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff204060)); }
    } beneath;
    beneath.setSize (40, 30);
    PopupBlocker blocker;
    blocker.setBounds (beneath.getLocalBounds());
    beneath.addAndMakeVisible (blocker);

    const auto withBlocker = beneath.createComponentSnapshot (beneath.getLocalBounds(), true, 1.0f);
    for (auto point : { juce::Point<int> (0, 0), { 20, 15 }, { 39, 29 } })
        EXPECT_EQ (withBlocker.getPixelAt (point.x, point.y).getARGB(), 0xff204060u);

    const auto alone = blocker.createComponentSnapshot (blocker.getLocalBounds(), true, 1.0f);
    for (int y = 0; y < alone.getHeight(); ++y)
        for (int x = 0; x < alone.getWidth(); ++x)
            ASSERT_EQ (alone.getPixelAt (x, y).getAlpha(), 0) << x << "," << y;
}
