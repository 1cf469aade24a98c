#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <array>

// Parameter IDs and display names, one constant each, in layout order.
namespace ParamID
{
#define TARROWIND_PARAMETER(id, name, ...) extern const juce::String id;
#include "core/ParameterTable.inc"
#undef TARROWIND_PARAMETER
} // namespace ParamID

namespace ParamName
{
#define TARROWIND_PARAMETER(id, name, ...) extern const juce::String id;
#include "core/ParameterTable.inc"
#undef TARROWIND_PARAMETER
} // namespace ParamName

enum class ParameterKind { Int, Bool, Choice, Float };
enum class ParameterMapping { Linear, Log };

// One row of the parameter table. Values are in real units; step 0 means continuous.
struct ParameterInfo
{
    const char* id;
    const char* name;
    ParameterKind kind;
    float minimum;
    float maximum;
    float step;
    float defaultValue;
    ParameterMapping mapping;
    int module; // FxModuleKind index, or -1 for the global parameters
};

namespace detail
{
constexpr ParameterKind Int = ParameterKind::Int, Bool = ParameterKind::Bool,
                        Choice = ParameterKind::Choice, Float = ParameterKind::Float;
constexpr ParameterMapping Linear = ParameterMapping::Linear, Log = ParameterMapping::Log;

inline constexpr ParameterInfo parameterRows[] = {
#define TARROWIND_PARAMETER(id, name, kind, lo, hi, step, def, map, m) \
    { #id, name, kind, float (lo), float (hi), float (step), float (def), map, m },
#include "core/ParameterTable.inc"
#undef TARROWIND_PARAMETER
};
} // namespace detail

constexpr int numParameters = 277;
static_assert (std::size (detail::parameterRows) == numParameters, "the plug-in has exactly 277 parameters");

// All parameters in layout order.
inline constexpr const ParameterInfo (&parameterTable)[numParameters] = detail::parameterRows;

// The effect modules in their fixed parameter, memory and chain order.
enum class FxModuleKind
{
    gate, sidechain, fade, lopass, hipass, telephone, saturation, distortion, exciter, bitcrusher,
    lofi, vinyl, vibrato, tremolo, tapesim, chorus, flanger, phaser, deesser, delay, reverb,
    spread, compressor, limiter
};

constexpr int numFxModules = 24;

// ID prefix of each module, in FxModuleKind order.
inline constexpr const char* fxModulePrefixes[numFxModules] = {
    "gate", "sidechain", "fade", "lopass", "hipass", "telephone", "saturation", "distortion",
    "exciter", "bitcrusher", "lofi", "vinyl", "vibrato", "tremolo", "tapesim", "chorus",
    "flanger", "phaser", "deesser", "delay", "reverb", "spread", "compressor", "limiter"
};

// Upper-case module labels as the editor shows them, in FxModuleKind order.
inline constexpr const char* fxModuleLabels[numFxModules] = {
    "GATE", "SIDECHAIN", "FADE", "LO PASS", "HI PASS", "PHONE", "SATURATE", "DISTORT",
    "EXCITE", "BITCRUSH", "LOFI", "VINYL", "VIBRATO", "TREMOLO", "TAPESIM", "CHORUS",
    "FLANGER", "PHASER", "DEESS", "DELAY", "REVERB", "SPREAD", "COMP", "LIMITER"
};

// The choice of every <module>Follow parameter.
enum class FollowMode { stutter = 0, refresh = 1, inactive = 2 };

inline const juce::StringArray& followModeNames()
{
    static const juce::StringArray names { "Stutter", "Refresh", "Inactive" };
    return names;
}

// Index of a parameter ID in layout order, or -1.
int parameterIndex (const juce::String& id);

// A continuous range whose normalised value maps exponentially between minimum and maximum.
juce::NormalisableRange<float> makeLogRange (float minimum, float maximum);

// The range a table row describes (log rows use makeLogRange).
juce::NormalisableRange<float> rangeFor (const ParameterInfo& info);

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();
