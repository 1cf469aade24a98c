#pragma once

#include "engine/SegmentFade.h"
#include "engine/modules/ModuleKit.h"

// Volume ramp across the followed cycle, from Volume at the cycle's start to its Range twin at
// the end, bent by a linear, quadratic or S-shaped curve, with short fades at the slice edges.
struct FadeModule
{
    static constexpr int curveLinear = 0;
    static constexpr int curveQuadratic = 1;
    static constexpr int curveS = 2;

    float sampleRate = 44100.0f;
    fx::Setting<float> volume = -60.1f, volumeRange = -60.1f; // dB; -60.1 and below is silence
    fx::Setting<float> mix = 0.0f, mixRange = 0.0f;           // percent
    fx::Setting<float> curve = 0.0f;                          // 0 linear, 1 quadratic, 2 S-curve
    fx::Setting<float> input = 0.0f, inputRange = 0.0f;       // dB
    fx::Setting<float> output = 0.0f, outputRange = 0.0f;     // dB
    fx::Setting<int> follow = 0;
    SegmentFade segmentFade;

    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset() {} // nothing runs between samples besides the fade length

    // The followed phase bent by the curve.
    float curvedPhase (int cyclePosition, int stutterLength, int refreshPosition, int refreshLength) const noexcept;
    float curvedFollowValue (float base, float range, int cyclePosition, int stutterLength, int refreshPosition, int refreshLength) const noexcept;

    float processSample (float x, int cyclePosition, int stutterLength, int refreshPosition, int refreshLength);

private:
    // Per-sample results kept while their arguments hold still (the channels of a frame share
    // the phase, so they share the S-curve too).
    mutable fx::LastResult sCurve;
    fx::CachedDecibelGain inputGain, outputGainCache, volumeGainCache;
};
