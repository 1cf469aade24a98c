/*
 * Keeps a pop-up row's value text current: the timer started in the constructor calls refreshText,
 * which reads the row's range slider and formats the value according to words in the parameter ID.
 */
#include "editor/widgets/PopupValueLabel.h"
#include "editor/widgets/PopupRangeSlider.h"

#include <cmath>
#include <initializer_list>

namespace
{
constexpr int refreshIntervalMs = 16;

bool containsAny (const juce::String& text, std::initializer_list<const char*> words)
{
    for (const auto* word : words)
        if (text.contains (word))
            return true;

    return false;
}
} // namespace

PopupValueLabel::PopupValueLabel()
    : juce::Label ({}, {})
{
    setJustificationType (juce::Justification::centredRight);
    setColour (juce::Label::textColourId, juce::Colour (0xff000000));
    startTimer (refreshIntervalMs);
}

PopupValueLabel::~PopupValueLabel()
{
    stopTimer();
}

void PopupValueLabel::refreshText()
{
    // Nothing is shown until both the control and the parameter tree have been set.
    if (control == nullptr || parameters == nullptr)
        return;

    juce::String text;

    // Any control other than a PopupRangeSlider leaves the text empty, so the label is cleared.
    if (auto* slider = dynamic_cast<PopupRangeSlider*> (control))
    {
        const auto showRange = juce::ModifierKeys::getCurrentModifiers().isAltDown();
        text = formatValueText (showRange ? slider->getRangeValue() : slider->getMinValue(), parameterID);
    }

    if (text != getText())
        setText (text, juce::dontSendNotification);
}

juce::String PopupValueLabel::formatNumber (double value)
{
    if (std::abs (value) < 0.005)
        return "0.00";

    return juce::String (value, 2);
}

juce::String PopupValueLabel::formatValueText (double value, const juce::String& id)
{
    // Example: for a time ID, 1500 gives "1.50 s" and 250 gives "250.00 ms".
    const auto number = formatNumber (value);

    // The first match wins, so the exact IDs come before the word tests; otherwise delayFeedback
    // and delayInput would match "delay" and show milliseconds.
    if (id == "delayFeedback")
        return number;

    if (id == "delayInput" || id == "delayOutput")
        return number + " dB";

    // The word tests are case-sensitive substrings, hence both spellings.
    if (containsAny (id, { "time", "Time", "delay", "Delay", "attack", "Attack", "release", "Release" }))
        return value >= 1000.0 ? juce::String (value / 1000.0, 2) + " s" : number + " ms";

    if (containsAny (id, { "gain", "Gain", "vol", "Vol", "Input", "input", "Output", "output" }))
        return number + " dB";

    if (containsAny (id, { "mix", "Mix", "depth", "Depth", "tone", "Tone", "warmth", "Warmth", "flutter",
                           "Flutter", "diffuse", "Diffuse" }))
        return number + " %";

    return number;
}
