/*
 * Shapes channels 0 and 1 one sample at a time: input gain, a Warmth low shelf, four shaping
 * stages driven by Drive, Warmth and a slow level envelope, make-up gain, then a blend with the
 * raw input. Each setting is swept along the followed phase, and each channel keeps its own shelf
 * state and envelope.
 */
#include "engine/modules/SaturationModule.h"

namespace
{
float signOf (float v) noexcept { return v > 0.0f ? 1.0f : -1.0f; }
} // namespace

void SaturationModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = (float) spec.sampleRate;

    reset();
}

void SaturationModule::reset() noexcept
{
    for (auto& shelf : lowShelf)
        shelf.reset();

    envelope[0] = envelope[1] = 0.0f;
    // -1 lies outside 0..1, so the next updateCoefficients always rebuilds the shelf.
    installedWarmth = -1.0f;
    updateCoefficients (warmth);
}

void SaturationModule::updateCoefficients (float warmthPercent) noexcept
{
    const auto w = juce::jlimit (0.0f, 100.0f, warmthPercent) * 0.01f;

    // An unchanged Warmth keeps the installed shelf, so steady settings never redesign it per
    // sample.
    if (w == installedWarmth)
        return;

    installedWarmth = w;

    // Up to 2.82 dB of low-end lift.
    const auto shelfDecibels = 2.8183829f * w;
    // One design for both channels.
    lowShelf[0].setCoefficients (juce::dsp::IIR::ArrayCoefficients<float>::makeLowShelf (
        (double) sampleRate, std::min (450.0f, 0.49f * sampleRate), 0.707f, fx::decibelsToGain (shelfDecibels)));
    lowShelf[1].coefficients = lowShelf[0].coefficients;
}

float SaturationModule::processSample (float x, int channel, int cyclePosition, int stutterLength, int refreshPosition, int refreshLength) noexcept
{
    // The unsigned cast turns a negative channel into a large value, so only channels 0 and 1,
    // which have a shelf and an envelope, are shaped.
    if (follow == fx::followInactive || (unsigned) channel > 1u)
        return x;

    const auto phase = fx::followPhase (follow, cyclePosition, stutterLength, refreshPosition, refreshLength);
    const auto mixNow = fx::sweep (mix, mixRange, phase);

    if (std::abs (mixNow) < 0.001f)
        return x;

    const auto driveNow = fx::sweep (drive, driveRange, phase);
    const auto warmthNow = fx::sweep (warmth, warmthRange, phase);
    const auto inputNow = fx::sweep (input, inputRange, phase);
    const auto outputNow = fx::sweep (output, outputRange, phase);

    updateCoefficients (warmthNow);

    auto c = lowShelf[channel].processSample (inputGain (inputNow) * x);

    // A slow level follower (about 1000 samples) lowers the drive on loud passages.
    auto& e = envelope[channel];
    e = std::abs (c) * 0.001f + e * 0.999f;

    const auto E = juce::jlimit (0.0f, 100.0f, driveNow) * 0.01f;
    // Example: full Drive (E 1) with an envelope of 0.5 gives D 0.85; the clamp keeps at least a
    // tenth of the drive however loud the input.
    const auto D = juce::jlimit (0.1f, 1.0f, 1.0f - 0.3f * e) * E;

    if (D >= 0.001f)
    {
        const auto f = (6.0f * D + 1.0f) * c;
        const auto f3 = f * f * f;
        const auto f5 = f3 * f * f;
        c = c + D * (fx::roundedTanh (0.8f * (f - f3 / 3.0f + f5 / 5.0f)) / (1.0f + 1.5f * D) - c);
    }

    const auto F = 0.5f * E;

    if (F >= 0.001f)
    {
        // Example: E 1 gives F 0.5, so h is 0.6 and the level above 0.6 rises at 0.4 of its
        // excess.
        const auto h = 0.7f - 0.2f * F;

        if (std::abs (c) > h)
            c = signOf (c) * ((std::abs (c) - h) / (3.0f * F + 1.0f) + h);
    }

    const auto G = juce::jlimit (0.0f, 100.0f, warmthNow) * 0.01f;

    if (G >= 0.01f)
    {
        const auto c2 = c * c;
        c = c + signOf (c) * c2 * G * 0.08f + signOf (c) * c2 * c2 * G * 0.04f;
    }

    // With full Drive the last knee starts at 0.6, with no Drive at 0.8.
    const auto k = 0.8f - 0.2f * E;

    if (std::abs (c) >= k)
        c = signOf (c) * (fx::roundedTanh ((std::abs (c) - k) / (1.0f - k)) * (1.0f - k) + k);

    c = c * (0.3f * G + F + 1.0f) * 1.4125375f; // +3 dB make-up

    // The dry part is the raw input.
    return outputGain (outputNow) * c * mixNow / 100.0f + (1.0f - mixNow / 100.0f) * x;
}
