/*
 * Turns the parameter table into ID and name constants and into the JUCE parameter layout. Each
 * row expands through TARROWIND_PARAMETER twice: once into a constant holding its stringified id,
 * and once into a constant holding its display name. createParameterLayout walks the rows in order
 * and adds one parameter per row by its kind. A float row and the Range row right after it share
 * one range.
 */
#include "core/Parameters.h"

#include <cmath>

namespace ParamID
{
// #id stringifies the first argument, so each constant's text is its own name.
#define TARROWIND_PARAMETER(id, name, ...) const juce::String id { #id };
#include "core/ParameterTable.inc"
#undef TARROWIND_PARAMETER
} // namespace ParamID

namespace ParamName
{
#define TARROWIND_PARAMETER(id, name, ...) const juce::String id { name };
#include "core/ParameterTable.inc"
#undef TARROWIND_PARAMETER
} // namespace ParamName

// A linear search of at most 277 rows. The first match wins, and an unknown ID gives -1.
int parameterIndex (const juce::String& id)
{
    for (int i = 0; i < numParameters; ++i)
        if (id == parameterTable[i].id)
            return i;

    return -1;
}

// Minimum and maximum must both be positive and unequal, or the span is zero or not a number. With
// 20 and 20000, logSpan is ln 1000 ≈ 6.91, and normalised 0.5 maps to 20 · e^3.45 ≈ 632.
juce::NormalisableRange<float> makeLogRange (float minimum, float maximum)
{
    // Computed once, in single precision, when the range is made.
    const float logSpan = std::log (maximum / minimum);

    return { minimum, maximum,
             [logSpan] (float start, float, float normalised) { return start * std::exp (logSpan * normalised); },
             [logSpan] (float start, float, float value) { return std::log (value / start) / logSpan; } };
}

juce::NormalisableRange<float> rangeFor (const ParameterInfo& info)
{
    if (info.mapping == ParameterMapping::Log)
        return makeLogRange (info.minimum, info.maximum);

    return { info.minimum, info.maximum, info.step };
}

namespace
{
using Layout = juce::AudioProcessorValueTreeState::ParameterLayout;

juce::ParameterID versioned (const char* id) { return { id, 1 }; }

void addPageParameter (Layout& layout, const ParameterInfo& p)
{
    // The table's floats are cut toward zero, so a default of 3.7 would become 3.
    layout.add (std::make_unique<juce::AudioParameterInt> (versioned (p.id), p.name,
                                                           (int) p.minimum, (int) p.maximum, (int) p.defaultValue));
}

void addFloatParameter (Layout& layout, const ParameterInfo& p, juce::NormalisableRange<float> range)
{
    layout.add (std::make_unique<juce::AudioParameterFloat> (versioned (p.id), p.name, range, p.defaultValue));
}

// The twin takes the main row's range, so of the twin's own row only its default is used.
void addFloatParameterWithRange (Layout& layout, const ParameterInfo& main, const ParameterInfo& twin)
{
    const auto range = rangeFor (main);
    addFloatParameter (layout, main, range);
    addFloatParameter (layout, twin, range);
}

void addChoiceParameter (Layout& layout, const ParameterInfo& p)
{
    // Every choice row gets the follow modes with Stutter as its default. The row's bounds and
    // default are not used.
    layout.add (std::make_unique<juce::AudioParameterChoice> (versioned (p.id), p.name, followModeNames(), 0));
}

void addBoolParameter (Layout& layout, const ParameterInfo& p)
{
    // Defaults to true whatever the row's default is.
    layout.add (std::make_unique<juce::AudioParameterBool> (versioned (p.id), p.name, true));
}

bool isRangeTwinOf (const ParameterInfo& twin, const ParameterInfo& main)
{
    return juce::String (twin.id) == juce::String (main.id) + "Range";
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    Layout layout;

    for (int i = 0; i < numParameters; ++i)
    {
        const auto& p = parameterTable[i];

        switch (p.kind)
        {
            case ParameterKind::Int:    addPageParameter (layout, p); break;
            case ParameterKind::Bool:   addBoolParameter (layout, p); break;
            case ParameterKind::Choice: addChoiceParameter (layout, p); break;
            case ParameterKind::Float:
                // Only the next row is checked. Then ++i skips the twin so it is not added a
                // second time.
                if (i + 1 < numParameters && isRangeTwinOf (parameterTable[i + 1], p))
                {
                    addFloatParameterWithRange (layout, p, parameterTable[i + 1]);
                    ++i;
                }
                else
                {
                    addFloatParameter (layout, p, rangeFor (p));
                }
                break;
        }
    }

    return layout;
}
