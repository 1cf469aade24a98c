#include "engine/modules/CompressorModule.h"

namespace
{
float decibelsOf (float gain) noexcept
{
    return gain <= 1e-10f ? -100.0f : 20.0f * std::log10 (gain);
}

constexpr float halfPi = juce::MathConstants<float>::halfPi;
} // namespace

void CompressorModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = (float) spec.sampleRate;
    numChannels = (int) spec.numChannels;
    reset();
}

void CompressorModule::reset()
{
    if (sampleRate <= 0.0f)
        return;

    for (int c = 0; c < 2; ++c)
    {
        detectorEnvelope[c] = 1.0f;
        gainState[c] = 1.0f;
        attackPeak[c] = -1.0f;
    }

    setParams (attack, ratio, threshold);
}

void CompressorModule::setParams (float attackMs, float newRatio, float thresholdDb)
{
    if (sampleRate <= 0.0f)
        return;

    if (cache.valid && cache.attackMs == attackMs && cache.ratio == newRatio && cache.thresholdDb == thresholdDb
        && cache.sampleRate == sampleRate && cache.kneeWidth == kneeWidth)
    {
        thresholdGain = curveThresholdGain;
        inverseRatio = curveInverseRatio;
        return;
    }

    curveThresholdGain = std::pow (10.0f, thresholdDb * 0.05f);
    curveInverseRatio = 1.0f / newRatio;
    thresholdGain = curveThresholdGain;
    inverseRatio = curveInverseRatio;
    attackExponent = 1.0f / (sampleRate * attackMs * 0.001f);
    detectorCoefficient = 1.0f / (sampleRate * 0.0025f);
    curveThreshold = thresholdDb;

    // Soft knee y(x) = e + (1 - exp(-k (x - e))) / k from the threshold e to g, 2 dB above it.
    // k is chosen so that the knee's slope in dB per dB at g equals 1 / ratio.
    const auto e = curveThresholdGain;
    const auto g = std::pow (10.0f, (kneeWidth + thresholdDb) * 0.05f);
    auto slopeAtKneeEnd = [e, g] (float k) { return k * g / (std::exp (k * (g - e)) * (e * k + 1.0f) - 1.0f); };

    float lower = 0.1f, upper = 10000.0f, k = 5.0f;

    for (int step = 0; step < 15; ++step)
    {
        if (curveInverseRatio > slopeAtKneeEnd (k))
            upper = k;
        else
            lower = k;

        k = std::sqrt (lower * upper);
    }

    kneeShape = k;
    kneeEndLevel = decibelsOf (e + (1.0f - std::exp (-k * (g - e))) / k);
    kneeEndGain = g;
    makeupGain = std::pow (1.0f / transferCurve (1.0f), 0.6f);

    cache = { true, attackMs, newRatio, thresholdDb, sampleRate, kneeWidth };
}

float CompressorModule::transferCurve (float level) const noexcept
{
    if (level < curveThresholdGain)
        return level;

    if (level < kneeEndGain)
        return curveThresholdGain + (1.0f - std::exp (-kneeShape * (level - curveThresholdGain))) / kneeShape;

    const auto levelDb = decibelsOf (level);
    return std::pow (10.0f, (kneeEndLevel + curveInverseRatio * (levelDb - curveThreshold - kneeWidth)) * 0.05f);
}

float CompressorModule::processSample (float x, int channel, int cyclePosition, int stutterLength, int refreshPosition, int refreshLength)
{
    const int mode = follow;

    if (mode == fx::followInactive)
        return x;

    const auto phase = fx::followPhase (mode, cyclePosition, stutterLength, refreshPosition, refreshLength);
    const auto driven = inputGain (fx::sweep (input, inputRange, phase), fx::decibelsToGainByProduct) * x;
    const auto mixPercent = fx::sweep (mix, mixRange, phase);
    const auto outputGain = outputGainCache (fx::sweep (output, outputRange, phase), fx::decibelsToGainByProduct);

    if (mixPercent < 0.001f)
        return fx::clampUnit (driven * outputGain);

    setParams (fx::sweep (attack, attackRange, phase), fx::sweep (ratio, ratioRange, phase), fx::sweep (threshold, thresholdRange, phase));
    const auto releaseMs = fx::sweep (release, releaseRange, phase);

    // Gain the static curve asks for; near-silence is left alone.
    const auto level = std::abs (driven);
    const auto targetGain = level < 0.0001f ? 1.0f : transferCurve (level) / level;
    const int c = std::clamp (channel, 0, 1);

    // Follower: more reduction is taken at once, less is given back at a level-dependent rate.
    auto follower = detectorEnvelope[c];
    // Below the threshold the target is exactly 1 and the exponent repeats.
    const auto step = targetGain > follower
                          ? followerPower (std::max (2.0f, -decibelsOf (targetGain)) * detectorCoefficient * 0.05f,
                                           [] (float e) { return std::pow (10.0f, e); }) - 1.0f
                          : 1.0f;
    follower += (targetGain - follower) * step;

    if (follower > 1.0f || ! std::isfinite (follower))
        follower = 1.0f;

    detectorEnvelope[c] = follower;

    // Smoother in the arcsine domain.
    // At rest the follower sits at 1 and the smoother on its target, so these repeat.
    const auto target = followerArcsine (follower, [] (float f) { return std::asin (f); }) / halfPi;
    auto smoothed = gainState[c];
    const auto overshoot = smoothed / target;
    float coefficient;

    // decibelsOf is negative exactly for ratios below 1 (-100 at the floor, and log10 keeps its
    // sign right down to the float next to 1), so the release test needs no log10.
    if (overshoot < 1.0f)
    {
        // Release: rise by 5 dB per release time.
        attackPeak[c] = -1.0f;
        coefficient = releasePower ((5.0f / (releaseMs * sampleRate * 0.001f)) * 0.05f, [] (float e) { return std::pow (10.0f, e); });
    }
    else
    {
        // Attack: the larger the overshoot since the last release step, the faster.
        const auto overshootDb = overshootDecibels (overshoot, decibelsOf);
        const auto peak = std::isfinite (overshootDb) ? overshootDb : 1.0f;

        if (attackPeak[c] == -1.0f || peak > attackPeak[c])
            attackPeak[c] = peak;

        const auto base = 0.25f / std::max (0.5f, attackPeak[c]);

        // Two arguments, both still between attack peaks and setting moves.
        if (base != attackBase || attackExponent != attackPowerExponent)
        {
            attackBase = base;
            attackPowerExponent = attackExponent;
            attackPower = std::pow (base, attackExponent);
        }

        coefficient = 1.0f - attackPower;
    }

    if (coefficient < 1.0f)
        smoothed += (target - smoothed) * coefficient;
    else
        smoothed = std::min (smoothed * coefficient, 1.0f);

    gainState[c] = smoothed;

    // (sine × mix) / 100 rather than sine × (mix / 100): the two round differently.
    const auto sine = smoothedSine (smoothed, [] (float g) { return std::sin (g * halfPi); });
    return outputGain * driven * (sine * mixPercent / 100.0f * makeupGain + (1.0f - mixPercent / 100.0f));
}
