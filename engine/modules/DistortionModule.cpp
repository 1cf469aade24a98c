#include "engine/modules/DistortionModule.h"

namespace
{
// Both channels' stages get the same coefficients, computed once.
void installBoth (fx::Biquad (&stage)[2], const std::array<float, 6>& values) noexcept
{
    stage[0].setCoefficients (values);
    stage[1].coefficients = stage[0].coefficients;
}

float signOf (float v) noexcept { return v > 0.0f ? 1.0f : -1.0f; }
} // namespace

void DistortionModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = (float) spec.sampleRate;


    reset();
}

void DistortionModule::reset() noexcept
{
    for (int channel = 0; channel < 2; ++channel)
    {
        highPass[channel].reset();
        peakFilter[channel].reset();
        lowPass[channel].reset();
    }

    installedTone = -1.0f;
    updateCoefficients (tone);
}

void DistortionModule::updateCoefficients (float tonePercent) noexcept
{
    const auto t = juce::jlimit (0.0f, 100.0f, tonePercent) * 0.01f;

    if (t == installedTone)
        return;

    installedTone = t;

    using Array = juce::dsp::IIR::ArrayCoefficients<float>;
    const auto rate = (double) sampleRate;
    // The output low-pass reaches 12 kHz, above the Nyquist frequency of a 22.05 kHz host; held
    // below it the filters stay stable there (no change at 24.5 kHz and above).
    const auto nyquistGuard = 0.49f * sampleRate;

    const auto highPassCorner = std::min (80.0f + 400.0f * t, nyquistGuard);
    highPass[0].setHighPass (highPassCorner, rate, 1.2);
    highPass[1].takeDesign (highPass[0]);
    installBoth (peakFilter,
                             Array::makePeakFilter (rate, std::min (500.0f + 3000.0f * t, nyquistGuard), 2.0f,
                                                    fx::decibelsToGain ((t - 0.5f) * 12.0f)));
    installBoth (lowPass,
                             Array::makeLowPass (rate, std::min (12000.0f - 8000.0f * t, nyquistGuard), 0.5f));
}

float DistortionModule::shape (float u, float v) noexcept
{
    u = u * (12.0f * v + 1.0f);

    // Fold everything above the threshold back down; an odd number of folds flips the sign.
    // The fold count stays a float so that no input can overflow an integer conversion.
    const auto w = 0.8f - 0.3f * v;

    if (std::abs (u) > w)
    {
        const auto excess = std::abs (u) - w;
        const auto folds = std::trunc (excess / w);
        auto folded = w - (excess - folds * w);

        if (std::fmod (folds, 2.0f) != 0.0f)
            folded = -folded;

        u = signOf (u) * folded;
    }

    // Exponential knee; at full drive it flattens to the constant k0.
    const auto k0 = 0.4f * v + 0.3f;

    if (std::abs (u) >= k0)
    {
        const auto d = std::abs (u) - k0;
        const auto k = 20.0f * v + 5.0f;
        u = signOf (u) * (((1.0f - std::exp (-d * k)) * d / k + k0) * (1.0f - v) + v * k0);
    }

    if (v >= 0.01f)
    {
        const auto u2 = u * u;
        u = juce::jlimit (-1.5f, 1.5f, (1.0f - 0.3f * v) * u + 0.5f * v * u2 * u - 0.2f * v * u2 * u2 * u);
    }

    const auto c = 0.5f * v;

    if (c >= 0.01f)
    {
        const auto u2 = u * u;
        const auto u3 = u2 * u;
        u = u + 0.3f * c * u3 + 0.1f * c * u3 * u2 + 0.05f * c * u3 * u2 * u2;
    }

    // Small-signal expander: pushes the quietest residue further down.
    const auto g = 0.01f - 0.008f * v;

    if (std::abs (u) <= g)
    {
        const auto ratio = std::abs (u) / g;
        u = ratio * ratio * ratio * u;
    }

    return u;
}

float DistortionModule::processSample (float x, int channel, int cyclePosition, int stutterLength, int refreshPosition, int refreshLength) noexcept
{
    if (follow == fx::followInactive || (unsigned) channel > 1u)
        return x;

    const auto phase = fx::followPhase (follow, cyclePosition, stutterLength, refreshPosition, refreshLength);
    const auto mixNow = fx::sweep (mix, mixRange, phase);

    if (std::abs (mixNow) < 0.001f)
        return x;

    const auto driveNow = fx::sweep (drive, driveRange, phase);
    updateCoefficients (fx::sweep (tone, toneRange, phase));

    const auto v = juce::jlimit (0.0f, 100.0f, driveNow) * 0.01f;
    const auto u = shape (highPass[channel].processSample (inputGain (input) * x), v);
    const auto y = lowPass[channel].processSample (peakFilter[channel].processSample (u));

    // The dry part is the raw input.
    return (1.0f - 0.3f * v) * outputGain (output) * y * mixNow / 100.0f + (1.0f - mixNow / 100.0f) * x;
}
