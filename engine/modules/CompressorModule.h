#pragma once

#include "engine/modules/ModuleKit.h"

// Feed-forward compressor on the instantaneous sample level: a static curve with a 2 dB
// exponential soft knee whose slope meets the ratio line, a fast gain follower and a gain
// smoother in an arcsine domain (level-dependent attack, constant-rate release). Make-up gain
// restores 60 % (in dB) of the reduction at full scale. Last module of the per-sample chain.
struct CompressorModule
{
    float sampleRate = 44100.0f;
    int numChannels = 0;
    fx::Setting<float> threshold = -12.0f, thresholdRange = -12.0f; // dB
    fx::Setting<float> mix = 0.0f, mixRange = 0.0f;                 // percent
    fx::Setting<float> ratio = 4.0f, ratioRange = 4.0f;
    fx::Setting<float> attack = 1.0f, attackRange = 1.0f;           // ms
    fx::Setting<float> release = 100.0f, releaseRange = 100.0f;     // ms
    fx::Setting<float> input = 0.0f, inputRange = 0.0f;             // dB
    fx::Setting<float> output = 0.0f, outputRange = 0.0f;           // dB
    fx::Setting<int> follow = 0;

    float kneeWidth = 2.0f;                              // dB
    // 10^(threshold / 20) and 1 / ratio, stored by the engine's setters with their settings and by
    // setParams; the curve itself works from setParams' own copies below.
    fx::Setting<float> thresholdGain = 0.25118864f;
    fx::Setting<float> inverseRatio = 0.25f;
    float attackExponent = 0.0f;
    float detectorCoefficient = 0.0f;
    float kneeShape = 0.0f;
    float kneeEndLevel = 0.0f;                           // dB
    float kneeEndGain = 0.0f;                            // linear
    float makeupGain = 1.0f;

    float detectorEnvelope[2] { 1.0f, 1.0f };
    float gainState[2] { 1.0f, 1.0f };                   // arcsine domain, 0..1
    float attackPeak[2] { -1.0f, -1.0f };                // dB; -1 = none since the last release step

    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset();

    // Derives the curve from attack (ms), ratio and threshold (dB). The knee solve is skipped
    // while the inputs equal those of the previous call, with identical results.
    void setParams (float attackMs, float newRatio, float thresholdDb);

    // The static curve on linear levels (x >= 0).
    float transferCurve (float level) const noexcept;

    float processSample (float x, int channel, int cyclePosition, int stutterLength, int refreshPosition, int refreshLength);

private:
    // Inputs of the last full setParams.
    struct CurveCache
    {
        bool valid = false;
        float attackMs = 0.0f, ratio = 0.0f, thresholdDb = 0.0f, sampleRate = 0.0f, kneeWidth = 0.0f;
    };

    CurveCache cache;

    // Per-sample results that repeat while their arguments hold still (at rest, below the
    // threshold, or while settings do not move); each equals computing it afresh.
    fx::LastResult inputGain, outputGainCache, followerPower, followerArcsine, overshootDecibels,
        releasePower, smoothedSine;
    float attackBase = std::numeric_limits<float>::quiet_NaN();
    float attackPowerExponent = std::numeric_limits<float>::quiet_NaN();
    float attackPower = 0.0f;

    // The threshold of the last setParams in dB and as a gain, and 1 / its ratio. Only the thread
    // that processes writes them, so a setter storing thresholdGain or inverseRatio meanwhile can
    // never pair one curve's knee with another's threshold.
    float curveThreshold = -12.0f;
    float curveThresholdGain = 0.25118864f;
    float curveInverseRatio = 0.25f;
};
