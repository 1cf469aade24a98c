/*
 * Filters the sample through a high-pass, a 1200 Hz peak dip and a low-pass per channel, with Peak
 * swept along the followed cycle picking the band's corners and resonance. Coefficients are
 * rebuilt only when the clamped Peak changes, so a still sweep costs nothing per sample. Reset
 * clears the filter state and rebuilds at the stored Peak; prepare must set the rate first.
 */
#include "engine/modules/TelephoneModule.h"

namespace
{
// Both channels' stages get the same coefficients, computed once.
void installBoth (fx::Biquad (&stage)[2], const std::array<float, 6>& values) noexcept
{
    stage[0].setCoefficients (values);
    // Only coefficients are copied; each channel keeps its own filter state.
    stage[1].coefficients = stage[0].coefficients;
}
} // namespace

void TelephoneModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = (float) spec.sampleRate;


    installedPeak = -1.0f;
    reset();
}

void TelephoneModule::reset() noexcept
{
    for (auto* stage : { highPass, peakFilter, lowPass })
        for (int channel = 0; channel < 2; ++channel)
            stage[channel].reset();

    installedPeak = -1.0f;
    updateCoefficients (peak);
}

void TelephoneModule::updateCoefficients (float peakPercent) noexcept
{
    // p = 0.5 gives corners at 1140 Hz and 3300 Hz with Q 2.2 and a 1.5 dB dip; p = 1 gives 1710
    // Hz, 2200 Hz and Q 3.3.
    const auto p = juce::jlimit (0.0f, 100.0f, peakPercent) * 0.01f;

    if (p == installedPeak)
        return;

    installedPeak = p;

    using Array = juce::dsp::IIR::ArrayCoefficients<float>;
    const auto rate = (double) sampleRate;
    const auto q = 1.1f + 2.2f * p;
    // Held below the Nyquist frequency so hosts at very low sample rates stay stable.
    const auto nyquistGuard = 0.49f * sampleRate;

    installBoth (highPass,
                             Array::makeHighPass (rate, std::min (570.0f + 1140.0f * p, nyquistGuard), q));
    installBoth (peakFilter,
                             Array::makePeakFilter (rate, std::min (1200.0f, nyquistGuard), 1.8f + 3.6f * p,
                                                    fx::decibelsToGain (-0.75f - 1.5f * p)));
    installBoth (lowPass,
                             Array::makeLowPass (rate, std::min (4400.0f - 2200.0f * p, nyquistGuard), q));
}

float TelephoneModule::processSample (float x, int channel, int cyclePosition, int stutterLength, int refreshPosition, int refreshLength) noexcept
{
    // The unsigned cast also turns negative channels into large values, so one comparison rejects
    // both ends.
    if (follow == fx::followInactive || (unsigned) channel > 1u)
        return x;

    const auto phase = fx::followPhase (follow, cyclePosition, stutterLength, refreshPosition, refreshLength);
    const auto mixNow = fx::sweep (mix, mixRange, phase);

    // Returning x here leaves the filter state untouched until Mix rises again.
    if (std::abs (mixNow) < 0.001f)
        return x;

    updateCoefficients (fx::sweep (peak, peakRange, phase));

    const auto d = inputGain (input) * x;
    const auto y = lowPass[channel].processSample (peakFilter[channel].processSample (highPass[channel].processSample (d)));

    // The dry part is the raw input, not the driven sample.
    return outputGain (output) * y * mixNow / 100.0f + (1.0f - mixNow / 100.0f) * x;
}
