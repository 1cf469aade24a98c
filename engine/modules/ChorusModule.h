#pragma once

#include "engine/modules/ModuleKit.h"

// One chorus voice: its own ring of the driven signal, read at a base delay plus a sine swing.
struct ChorusVoice
{
    static constexpr int bufferSize = 8192;
    static constexpr int bufferMask = bufferSize - 1;

    float buffer[bufferSize] {};
    int writeIndex = 0;
    float baseDelay = 0.0f;   // samples
    float sampleRate = 44100.0f;
    float rate = 1.0f;        // Hz
    float phase = 0.0f;       // radians
    float increment = 0.0f;   // radians per sample
    float gain = 1.0f;
    float offset = 0.0f;      // samples added to the base delay
};

struct ChorusSmoothing
{
    float state = 0.0f;
    float coefficient = 0.0f;
};

// Three-voice chorus per channel: the voices' LFOs run at 0.8, 1 and 1.2 times the rate, their
// weighted sum is normalised, smoothed at 12 kHz and softly saturated. The record holds all of its
// delay memory itself, so activation needs no allocation at all.
struct ChorusModule
{
    float sampleRate = 44100.0f;
    int numChannels = 2;
    fx::Setting<float> depth = 30.0f, depthRange = 30.0f; // percent
    fx::Setting<float> mix = 0.0f, mixRange = 0.0f;       // percent
    fx::Setting<float> rate = 0.6f, rateRange = 0.6f;     // Hz
    fx::Setting<float> input = 0.0f, inputRange = 0.0f;   // dB
    fx::Setting<float> output = 0.0f, outputRange = 0.0f; // dB
    fx::Setting<int> follow = fx::followStutter;
    ChorusVoice voices[2][3];
    ChorusSmoothing smoothing[2];

    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset();

    float followValue (float base, float range, int cyclePosition, int stutterLength, int refreshPosition, int refreshLength) const noexcept
    {
        return fx::followValue (follow, base, range, cyclePosition, stutterLength, refreshPosition, refreshLength);
    }

    float processSample (float x, int channel, int cyclePosition, int stutterLength, int refreshPosition, int refreshLength) noexcept;

private:
    void forgetCaches() noexcept;

    static float percentToFraction (float percent) noexcept { return percent / 100.0f; }

    fx::CachedDecibelGain inputGain, outputGain;
    fx::LastResult modulationOf, mixFraction;
    fx::LastResult sineOf[3];
    float voiceRatesFor[2] { notComputed, notComputed }; // swept rate the voice increments belong to

    static constexpr float notComputed = std::numeric_limits<float>::quiet_NaN();
};

inline float ChorusModule::processSample (float x, int channel, int cyclePosition, int stutterLength, int refreshPosition, int refreshLength) noexcept
{
    constexpr float twoPi = juce::MathConstants<float>::twoPi;

    if (follow == fx::followInactive)
        return x;

    // One phase for every swept setting of this sample: identical to sweeping each on its own.
    const float phase = fx::followPhase (follow, cyclePosition, stutterLength, refreshPosition, refreshLength);
    const float driven = inputGain (fx::sweep (input, inputRange, phase)) * x;
    const float mixNow = fx::sweep (mix, mixRange, phase);

    if (std::abs (mixNow) < 0.001f)
        return fx::clampUnit (driven * outputGain (fx::sweep (output, outputRange, phase)));

    const float depthNow = fx::sweep (depth, depthRange, phase);
    const float rateNow = fx::sweep (rate, rateRange, phase);
    const int c = std::clamp (channel, 0, 1);
    auto& set = voices[c];

    // The voice rates and increments depend on the swept rate alone; only this thread writes
    // them, so they are recomputed only when that rate moves.
    if (rateNow != voiceRatesFor[c])
    {
        voiceRatesFor[c] = rateNow;
        const float voiceRates[3] = { std::clamp (0.8f * rateNow, 0.01f, 50.0f),
                                      std::clamp (rateNow, 0.01f, 50.0f),
                                      std::clamp (1.2f * rateNow, 0.01f, 50.0f) };

        for (int v = 0; v < 3; ++v)
        {
            set[v].rate = voiceRates[v];
            set[v].increment = set[v].rate * twoPi / set[v].sampleRate;
        }
    }

    for (auto& voice : set)
    {
        voice.buffer[voice.writeIndex] = driven;
        voice.writeIndex = (voice.writeIndex + 1) & ChorusVoice::bufferMask;
    }

    // Up to 8 ms of swing.
    const float modulation = modulationOf (depthNow, [this] (float d) { return sampleRate * 8.0f / 1000.0f * d / 100.0f; });
    float sum = 0.0f, gains = 0.0f;

    for (int v = 0; v < 3; ++v)
    {
        auto& voice = set[v];

        // In stereo both channels' voice v start together and step alike, so channel 1 usually
        // asks for the sine channel 0 has just computed.
        const float s = sineOf[v] (voice.phase, [] (float radians) { return std::sin (radians); });
        voice.phase += voice.increment;

        if (voice.phase >= twoPi)
        {
            voice.phase -= twoPi;

            if (voice.phase >= twoPi) // only reachable with an absurd sample rate; stays bounded
                voice.phase = std::fmod (voice.phase, twoPi);
        }

        const float delay = std::clamp (voice.baseDelay + voice.offset + s * modulation, 1.0f, (float) ChorusVoice::bufferMask);
        float readPosition = (float) voice.writeIndex - delay;

        if (readPosition < 0.0f)
            readPosition += (float) ChorusVoice::bufferSize;

        // readPosition is never negative here, so truncation is the floor.
        const int whole = (int) readPosition;
        const int i = whole & ChorusVoice::bufferMask;
        const int j = (i + 1) & ChorusVoice::bufferMask;
        const float fraction = readPosition - (float) whole;

        sum += ((1.0f - fraction) * voice.buffer[i] + fraction * voice.buffer[j]) * voice.gain;
        gains += voice.gain;
    }

    const float voiced = gains > 0.0f ? sum / gains : sum;
    auto& smooth = smoothing[c];
    smooth.state = smooth.state + (voiced - smooth.state) * smooth.coefficient;
    const float wet = fx::roundedTanh (1.3f * smooth.state) / 1.15f;

    return outputGain (fx::sweep (output, outputRange, phase)) * (driven + mixFraction (mixNow, percentToFraction) * (wet - driven));
}
