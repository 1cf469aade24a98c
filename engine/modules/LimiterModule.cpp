/*
 * Limits whole blocks with JUCE's limiter. prepare sizes the limiter and a dry copy for the spec's
 * channel count and block size, and resetToPrepared restores the threshold and release from the
 * unswept settings. processBlock sweeps the settings once per block and applies input gain. When
 * Mix is nonzero it also copies the block, zeroes non-finite samples, limits, clamps to ±1, blends
 * against the copy and applies output gain.
 */
#include "engine/modules/LimiterModule.h"

void LimiterModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = (float) spec.sampleRate;
    numChannels = (int) spec.numChannels;
    limiter.prepare (spec);
    dryBuffer.setSize ((int) spec.numChannels, (int) spec.maximumBlockSize, false, false, false);
    resetToPrepared();
}

// The limiter's output gain starts from the threshold given here, which a reset keeps, so a
// module that the engine activates long after its prepare takes the current threshold again.
void LimiterModule::resetToPrepared()
{
    latency = 0;
    setThresholdAndRelease (threshold, release);
    limiter.reset();
    dryBuffer.clear();
}

void LimiterModule::reset()
{
    limiter.reset();
    dryBuffer.clear();
}

void LimiterModule::setThresholdAndRelease (float thresholdDb, float releaseMs)
{
    // Both values are clamped into the limiter's working range: a threshold swept to -30 dB limits
    // at -24 dB, and a release of 0 ms becomes 1 ms.
    limiter.setThreshold (std::clamp (thresholdDb, -24.0f, 0.0f));
    limiter.setRelease (std::clamp (releaseMs, 1.0f, 100.0f));
}

void LimiterModule::processBlock (juce::AudioBuffer<float>& buffer, int cyclePosition, int stutterLength, int refreshPosition, int refreshLength)
{
    const int mode = follow;

    if (mode == fx::followInactive)
        return;

    const int channels = buffer.getNumChannels();
    const int samples = buffer.getNumSamples();

    // The dry copy must fit: a block larger than prepared passes untouched.
    if (dryBuffer.getNumChannels() < channels || dryBuffer.getNumSamples() < samples || channels < 1 || samples <= 0)
        return;

    const auto phase = fx::followPhase (mode, cyclePosition, stutterLength, refreshPosition, refreshLength);
    const auto mixPercent = fx::sweep (mix, mixRange, phase);
    const auto inputDb = fx::sweep (input, inputRange, phase);
    const auto outputDb = fx::sweep (output, outputRange, phase);

    // decibelsToGain gives 0 at -100 dB and below, so such a setting mutes the block; a gain that
    // overflows to infinity leaves the block unchanged.
    auto applyGainIfFinite = [&buffer, samples] (float decibels)
    {
        const auto gain = fx::decibelsToGain (decibels);

        if (std::isfinite (gain))
            for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
                buffer.applyGain (ch, 0, samples, gain);
    };

    if (std::abs (inputDb) > 0.001f)
        applyGainIfFinite (inputDb);

    // With Mix at zero the limiter never runs: only the two gains apply, and the dry copy and the
    // limiter's state keep what they held.
    if (std::abs (mixPercent) < 0.001f)
    {
        if (std::abs (outputDb) > 0.001f)
            applyGainIfFinite (outputDb);

        return;
    }

    // The dry copy is taken after input gain, so the blend mixes two gained signals.
    for (int ch = 0; ch < channels; ++ch)
        dryBuffer.copyFrom (ch, 0, buffer, ch, 0, samples);

    setThresholdAndRelease (fx::sweep (threshold, thresholdRange, phase), fx::sweep (release, releaseRange, phase));

    auto replaceNonFinite = [] (float x) { return std::isfinite (x) ? x : 0.0f; };

    for (int ch = 0; ch < channels; ++ch)
    {
        auto* samplesOfChannel = buffer.getWritePointer (ch);

        for (int i = 0; i < samples; ++i)
            samplesOfChannel[i] = replaceNonFinite (samplesOfChannel[i]);
    }

    juce::dsp::AudioBlock<float> block (buffer.getArrayOfWritePointers(), (size_t) channels, (size_t) samples);
    limiter.process (juce::dsp::ProcessContextReplacing<float> (block));

    // The limiter's output is clamped to ±1, and non-finite values become silence.
    for (int ch = 0; ch < channels; ++ch)
    {
        auto* wet = buffer.getWritePointer (ch);

        for (int i = 0; i < samples; ++i)
            wet[i] = std::isfinite (wet[i]) ? fx::clampUnit (wet[i]) : 0.0f;
    }

    // Above 99.9 % the blend is skipped. At 40 %, k is 0.4 and the dry copy weighs 0.6.
    if (mixPercent < 99.9f)
    {
        const auto k = std::clamp (mixPercent * 0.01f, 0.0f, 1.0f);

        for (int ch = 0; ch < channels; ++ch)
        {
            auto* wet = buffer.getWritePointer (ch);
            const auto* dry = dryBuffer.getReadPointer (ch);

            for (int i = 0; i < samples; ++i)
                wet[i] = k * wet[i] + (1.0f - k) * replaceNonFinite (dry[i]);
        }
    }

    if (std::abs (outputDb) > 0.001f)
        applyGainIfFinite (outputDb);
}
