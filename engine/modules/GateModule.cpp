#include "engine/modules/GateModule.h"

void GateModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = (float) spec.sampleRate;
    reset();
}

void GateModule::reset()
{
    envelope[0] = envelope[1] = 0.0f;
    updateCoefficients (attack, release);
}

void GateModule::updateCoefficients (float attackMs, float releaseMs)
{
    // One-pole smoothing per sample; times under 0.1 ms would make the gate click, and a
    // coefficient of 1 would freeze the envelope.
    auto coefficientFor = [this] (float milliseconds)
    {
        const auto c = std::exp (-1.0f / (std::max (milliseconds, 0.1f) * 0.001f * sampleRate));
        return std::clamp (c, 0.0f, 0.999f);
    };

    // exp runs only when a time (or the sample rate) moves.
    if (attackMs != coefficientAttackMs || releaseMs != coefficientReleaseMs || sampleRate != coefficientSampleRate)
    {
        attackCoefficient = coefficientFor (attackMs);
        releaseCoefficient = coefficientFor (releaseMs);
        coefficientAttackMs = attackMs;
        coefficientReleaseMs = releaseMs;
        coefficientSampleRate = sampleRate;
    }
}

bool GateModule::isAbove (float magnitude, float thresholdDb) noexcept
{
    // Clear of the threshold by 0.1 % (0.009 dB, far beyond log10's rounding) the linear
    // comparison gives the same answer as the decibel one without a log10 per sample.
    const auto thresholdGain = thresholdGainCache (thresholdDb, [] (float t) { return std::pow (10.0f, t / 20.0f); });

    if (thresholdDb > -100.0f && thresholdGain > 0.00000002f && std::isfinite (thresholdGain))
    {
        if (magnitude > thresholdGain * 1.001f)
            return true;

        if (magnitude < thresholdGain * 0.999f)
            return false;
    }

    const auto levelDb = magnitude > 0.00000001f ? 20.0f * std::log10 (magnitude) : -100.0f;
    return levelDb > thresholdDb;
}

float GateModule::processSample (float x, int channel, int cyclePosition, int stutterLength, int refreshPosition, int refreshLength)
{
    const int mode = follow;

    if (channel < 0 || channel > 1 || mode == fx::followInactive)
        return x;

    const auto phase = fx::followPhase (mode, cyclePosition, stutterLength, refreshPosition, refreshLength);
    const auto mixPercent = fx::sweep (mix, mixRange, phase);

    if (std::abs (mixPercent) < 0.001f)
        return x;

    const auto driven = inputGain (fx::sweep (input, inputRange, phase)) * x;
    const auto thresholdDb = fx::sweep (threshold, thresholdRange, phase);

    updateCoefficients (fx::sweep (attack, attackRange, phase), fx::sweep (release, releaseRange, phase));

    const auto magnitude = std::abs (driven);
    const auto target = isAbove (magnitude, thresholdDb) ? 1.0f : 0.0f;

    auto& e = envelope[channel];
    const auto coefficient = target > e ? attackCoefficient : releaseCoefficient;
    e = std::clamp ((e - target) * coefficient + target, 0.0f, 1.0f);

    const auto outputGain = outputGainCache (fx::sweep (output, outputRange, phase));
    const auto m = std::clamp (mixPercent, 0.0f, 100.0f) * 0.01f;

    return (1.0f - m) * x + m * driven * e * outputGain;
}
