#pragma once

#include "engine/modules/ModuleKit.h"

// Per-channel noise gate. The envelope opens while the input-gained signal is louder than the
// threshold and closes otherwise; threshold, attack, release, mix and both gains sweep along the
// followed cycle. Only channels 0 and 1 are gated.
struct GateModule
{
    float sampleRate = 44100.0f;
    fx::Setting<int> follow = 0;
    fx::Setting<float> threshold = -30.0f, thresholdRange = -30.0f; // dB
    fx::Setting<float> mix = 0.0f, mixRange = 0.0f;                 // percent
    fx::Setting<float> attack = 1.0f, attackRange = 1.0f;           // ms
    fx::Setting<float> release = 50.0f, releaseRange = 50.0f;       // ms
    fx::Setting<float> input = 0.0f, inputRange = 0.0f;             // dB
    fx::Setting<float> output = 0.0f, outputRange = 0.0f;           // dB

    float envelope[2] { 0.0f, 0.0f }; // 0 closed .. 1 open
    float attackCoefficient = 0.0f;
    float releaseCoefficient = 0.0f;

    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset();
    void updateCoefficients (float attackMs, float releaseMs);

    float processSample (float x, int channel, int cyclePosition, int stutterLength, int refreshPosition, int refreshLength);

private:
    // Whether the level of magnitude lies above the threshold in decibels.
    bool isAbove (float magnitude, float thresholdDb) noexcept;

    // Per-sample results kept while their arguments hold still.
    fx::CachedDecibelGain inputGain, outputGainCache;
    fx::LastResult thresholdGainCache;
    float coefficientAttackMs = std::numeric_limits<float>::quiet_NaN();
    float coefficientReleaseMs = 0.0f, coefficientSampleRate = 0.0f;
};
