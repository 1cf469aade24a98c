/*
 * De-esses one sample at a time, each channel keeping its own crossover, envelope and smoothed
 * settings. prepare sizes that state from the sample rate and then resets it. processSample sweeps
 * the settings along the follow phase and glides frequency and threshold toward them. It then
 * splits the driven signal, follows the high band's peak and scales that band by highBandGain
 * before mixing with the driven signal. Until prepare sets numChannels above zero, processSample
 * returns its input unchanged.
 */
#include "engine/modules/DeesserModule.h"

void DeesserModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = (float) spec.sampleRate;
    // channelStates holds two entries, so more host channels are not given state.
    numChannels = (int) std::min (spec.numChannels, (juce::uint32) 2);

    for (int channel = 0; channel < numChannels; ++channel)
    {
        auto& state = channelStates[channel];
        state.crossover.prepare (spec.sampleRate);
        // Ramp lengths in samples: at 48 kHz the frequency glides over 2400 samples and the
        // threshold over 960.
        state.frequencySmoothed.reset ((int) std::floor (spec.sampleRate * 0.05));
        state.thresholdSmoothed.reset ((int) std::floor (spec.sampleRate * 0.02));
        state.attackCoefficient = (float) std::exp (-1.0 / (spec.sampleRate * 0.0001)); // 0.1 ms
        state.releaseCoefficient = (float) std::exp (-1.0 / (spec.sampleRate * 0.01));  // 10 ms
        setCrossover (channel, frequency);
    }

    // Runs after the ramp lengths are set, so each smoother starts on the current setting rather
    // than gliding toward it.
    reset();
}

void DeesserModule::reset() noexcept
{
    for (int channel = 0; channel < numChannels; ++channel)
    {
        auto& state = channelStates[channel];
        state.crossover.reset();
        state.envelope = 0.0f;
        state.frequencySmoothed.setCurrentAndTargetValue (frequency);
        state.thresholdSmoothed.setCurrentAndTargetValue (threshold);
    }
}

void DeesserModule::setCrossover (int channel, float crossoverFrequency) noexcept
{
    // Channels that prepare did not set up are ignored.
    if (channel < 0 || channel >= numChannels)
        return;

    auto& state = channelStates[channel];

    // Held below the Nyquist frequency so hosts below about 20 kHz stay stable.
    const auto f = std::min (crossoverFrequency, 0.49f * sampleRate);

    // The filters recompute their coefficients on every call; skip that while the crossover holds.
    if (f != state.crossover.getCutoffFrequency())
        state.crossover.setCutoffFrequency (f);
}

float DeesserModule::highBandGain (float envelope, float thresholdDb) noexcept
{
    // Clear below the threshold (by 0.1 %, 0.009 dB, far beyond log10's rounding) the gain is
    // pow (10, 0) = 1 exactly, found without a log10 and a pow per sample.
    const auto thresholdGain = thresholdGainCache (thresholdDb, [] (float t) { return std::pow (10.0f, t / 20.0f); });

    if (envelope > 0.0f && thresholdDb > -100.0f && ratioFactor >= 0.0f && std::isfinite (thresholdGain)
        && envelope < thresholdGain * 0.999f)
        return 1.0f;

    // The level is floored at -100 dB, so a zero envelope never reaches log10.
    const auto level = envelope > 0.0f ? std::max (20.0f * std::log10 (envelope), -100.0f) : -100.0f;
    // Example: envelope 0.5 is about -6.02 dB; with a -20 dB threshold, (-20 + 6.02) * 0.75 is
    // about -10.49 dB, a gain of about 0.30.
    return std::pow (10.0f, std::min ((thresholdDb - level) * ratioFactor, 0.0f) / 20.0f);
}

float DeesserModule::processSample (float x, int channel, int cyclePosition, int stutterLength, int refreshPosition, int refreshLength) noexcept
{
    if (follow == fx::followInactive || numChannels < 1)
        return x;

    // Clamps a stray channel index onto a prepared channel.
    const auto c = juce::jlimit (0, numChannels - 1, channel);
    auto& state = channelStates[c];

    const auto phase = fx::followPhase (follow, cyclePosition, stutterLength, refreshPosition, refreshLength);
    const auto d = x * inputGain (fx::sweep (input, inputRange, phase));
    const auto mixNow = fx::sweep (mix, mixRange, phase);

    if (std::abs (mixNow) < 0.001f)
        return fx::clampUnit (d * outputGain (fx::sweep (output, outputRange, phase)));

    state.frequencySmoothed.setTargetValue (fx::sweep (frequency, frequencyRange, phase));
    state.thresholdSmoothed.setTargetValue (fx::sweep (threshold, thresholdRange, phase));
    const auto f = state.frequencySmoothed.getNextValue();
    const auto t = state.thresholdSmoothed.getNextValue();

    setCrossover (c, f);

    float low, high;
    state.crossover.processSample (d, low, high);

    // Fast peak follower of the high band: 0.1 ms up, 10 ms down.
    const auto a = std::abs (high);
    const auto k = a > state.envelope ? state.attackCoefficient : state.releaseCoefficient;
    // Equal to a + k (previous - a): k near 1 keeps most of the previous envelope.
    state.envelope = (state.envelope - a) * k + a;

    const auto gain = highBandGain (state.envelope, t);

    return fx::clampUnit (((gain * high + low) * mixNow / 100.0f + (1.0f - mixNow / 100.0f) * d)
                          * outputGain (fx::sweep (output, outputRange, phase)));
}
