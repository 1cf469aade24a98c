#pragma once

#include <juce_core/juce_core.h>

// The texts of the editor's value labels and time labels, and the reading of a value typed into
// a value label. Pure functions, so every rule can be checked without a window.
namespace ValueText
{
// Two decimals, rounded half away from zero; "0.00" when |x| < 0.005 so that tiny negative
// values never read as "-0.00".
juce::String formatTwoDecimals (float x);

// The input and output sliders: "-inf dB" below -60 dB.
juce::String gainText (double value);

// The mix slider: percent with two decimals.
juce::String mixText (double value);

// Where a decibel knob starts to read "-inf dB": a label refreshed while a knob moves switches
// below -60, a label just shown on hover (and the range text) already at -60.
enum class MinusInfinity
{
    belowFloor,
    atOrBelowFloor
};

// A page knob's text for its suffix (" dB", " ms", " Hz", " %", " s" or empty): decibels below
// the floor read "-inf dB", milliseconds switch to seconds and hertz to kilohertz at 1000.
// The quotient is taken in double and narrowed to float.
juce::String knobText (double value, const juce::String& suffix, MinusInfinity rule);

// The range knob's text: as knobText at or below -60 dB, with the quotient taken in float.
juce::String formatSuffixedValue (float value, const juce::String& suffix);

// A free time in milliseconds: "375 ms" below one second, "1.50 s" from there on.
juce::String timeText (float milliseconds);

// The 23 note divisions, "1/128 T" to "2 BARS"; the index is truncated and limited to 0..22.
juce::String getNoteDivisionName (float division);

// A text typed into a value label, read for a control whose text suffix is sliderSuffix.
struct TypedValue
{
    bool minusInfinity = false; // "-inf" or "-inf dB" on a decibel control
    double value = 0.0;         // otherwise the number, kilohertz and seconds scaled by 1000
};

TypedValue parseTypedValue (const juce::String& typed, const juce::String& sliderSuffix);

// The value a typed "-inf" sets: just below the -60 dB floor, limited by the control's range.
constexpr double minusInfinityValue = -60.1;
} // namespace ValueText
