#include "engine/modules/ExciterModule.h"

void ExciterModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = (float) spec.sampleRate;
    blockSize = spec.maximumBlockSize;
    numChannels = (int) spec.numChannels;

    filters.resize ((size_t) numChannels);

    for (auto& filter : filters)
        filter.reset();

    reset();
}

void ExciterModule::reset() noexcept
{
    installedCutoff = 0.0f;

    for (int channel = 0; channel < (int) filters.size(); ++channel)
    {
        filters[(size_t) channel].reset();
        updateFilter (channel, frequency);
    }
}

float ExciterModule::usableCutoff (float requested) const noexcept
{
    // The 20 kHz ceiling lies at or above the Nyquist frequency of hosts at 40 kHz or less, where
    // the high-pass turns unstable; below 0.49 x the sample rate it stays sound (no change at
    // 44.1 kHz and above).
    return std::min (juce::jlimit (1000.0f, 20000.0f, requested), 0.49f * sampleRate);
}

void ExciterModule::updateFilter (int channel, float cutoff) noexcept
{
    if (channel < 0 || channel >= numChannels || channel >= (int) filters.size())
        return;

    const auto f = usableCutoff (cutoff);

    if (f == installedCutoff)
        return;

    installedCutoff = f;
    // One design for every channel.
    filters[(size_t) channel].setCoefficients (juce::dsp::IIR::ArrayCoefficients<float>::makeHighPass ((double) sampleRate, f, 0.7f));

    for (auto& filter : filters)
        filter.coefficients = filters[(size_t) channel].coefficients;
}

float ExciterModule::processSample (float x, int channel, int cyclePosition, int stutterLength, int refreshPosition, int refreshLength) noexcept
{
    if (follow == fx::followInactive || channel < 0 || channel >= numChannels || channel >= (int) filters.size())
        return x;

    // This module treats even tiny differences between a setting and its twin as a sweep.
    constexpr auto tolerance = 0.000001f;
    const auto phase = fx::followPhase (follow, cyclePosition, stutterLength, refreshPosition, refreshLength);
    const auto inputNow = fx::sweep (input, inputRange, phase, tolerance);
    const auto mixNow = fx::sweep (mix, mixRange, phase, tolerance);
    const auto outputNow = fx::sweep (output, outputRange, phase, tolerance);
    const auto frequencyNow = fx::sweep (frequency, frequencyRange, phase, tolerance);

    const auto d = fx::clampUnit (x) * inputGain (inputNow);

    if (std::abs (mixNow) < 0.001f)
        return fx::clampUnit (d * outputGain (outputNow));

    updateFilter (channel, frequencyNow);

    const auto h = filters[(size_t) channel].processSample (d) * 6.3095734f; // +16 dB
    const auto e = d + 0.5f * fx::roundedTanh (2.0f * fx::clampUnit (h)) * mixNow / 100.0f;
    return fx::clampUnit (e * outputGain (outputNow));
}
