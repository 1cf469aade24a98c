/*
 * Runs the fade effect one sample at a time. The followed phase is bent by the chosen curve, and
 * every setting sweeps along that bent phase. The volume-scaled wet signal then passes through the
 * segment fade before the mix blend and the output gain. prepare sets the sample rate and the
 * segment fade before any sample is processed.
 */
#include "engine/modules/FadeModule.h"

void FadeModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = (float) spec.sampleRate;
    segmentFade.prepare (spec.sampleRate, 10.0);
}

float FadeModule::curvedPhase (int cyclePosition, int stutterLength, int refreshPosition, int refreshLength) const noexcept
{
    const auto h = fx::followPhase (follow, cyclePosition, stutterLength, refreshPosition, refreshLength);

    // Any curve index other than the quadratic and S cases gives the unbent phase.
    switch (fx::stepIndex (curve, curveLinear, curveS + 1))
    {
        case curveQuadratic: return h * h;
        // Maps 0 to 0, 0.5 to 0.5 and 1 to 1, easing at both ends; for example p = 0.25 gives
        // (sin(-0.25π) + 1) / 2 ≈ 0.146. The result is cached, so channels sharing a phase reuse
        // it.
        case curveS:         return sCurve (h, [] (float p) { return (std::sin ((p - 0.5f) * juce::MathConstants<float>::pi) + 1.0f) * 0.5f; });
        default:             return h;
    }
}

float FadeModule::curvedFollowValue (float base, float range, int cyclePosition, int stutterLength, int refreshPosition, int refreshLength) const noexcept
{
    // When the two values differ by less than 0.001 the phase is never computed.
    if (std::abs (base - range) < 0.001f)
        return base;

    return base + (range - base) * curvedPhase (cyclePosition, stutterLength, refreshPosition, refreshLength);
}

float FadeModule::processSample (float x, int cyclePosition, int stutterLength, int refreshPosition, int refreshLength)
{
    const int mode = follow;

    // With no stutter or refresh length there is no cycle to follow, so the sample passes
    // unchanged.
    if (mode == fx::followInactive || stutterLength <= 0 || refreshLength < 1)
        return x;

    // Every setting of this module sweeps along the same bent phase.
    const auto h = curvedPhase (cyclePosition, stutterLength, refreshPosition, refreshLength);
    auto curved = [h] (float base, float range) { return fx::sweep (base, range, h); };

    const auto driven = inputGain (curved (input, inputRange)) * x;
    const auto mixPercent = curved (mix, mixRange);
    const auto outputGain = outputGainCache (curved (output, outputRange));

    if (std::abs (mixPercent) < 0.001f)
        return fx::clampUnit (driven * outputGain);

    const auto volumeDb = curved (volume, volumeRange);
    // -60.1 dB and below is treated as silence, so the gain is exactly 0.
    const auto volumeGain = volumeDb <= -60.1f ? 0.0f : volumeGainCache (volumeDb);

    auto wet = volumeGain * driven;

    // Refresh mode fades the slice edges over the refresh segment and then fades its tail; the
    // other modes fade over the stutter cycle.
    if (mode == fx::followRefresh)
        wet = segmentFade.fadeOutTail (segmentFade.applyToSlice (wet, refreshPosition, refreshLength), refreshPosition, refreshLength);
    else
        wet = segmentFade.applyToSlice (wet, cyclePosition, stutterLength);

    // mixPercent 50, for example, lands halfway between driven and wet.
    return fx::clampUnit ((driven + (wet - driven) * mixPercent / 100.0f) * outputGain);
}
