#pragma once

#include "engine/modules/ModuleKit.h"

struct FlangerDelay
{
    static constexpr int bufferSize = 4096;
    static constexpr int bufferMask = bufferSize - 1;

    float buffer[bufferSize] {};
    int writeIndex = 0;
};

struct FlangerLfo
{
    float sampleRate = 44100.0f;
    float rate = 1.0f;        // Hz
    float phase = 0.0f;       // radians
    float increment = 0.0f;   // radians per sample
};

struct FlangerDcBlocker
{
    float lastInput = 0.0f;
    float lastOutput = 0.0f;
};

// Feedback flanger: a 0.1 to 10 ms delay swept by a sine LFO per channel (channel 1 half a cycle
// behind), DC-blocked and fed back into itself, added to the dry signal.
struct FlangerModule
{
    float sampleRate = 44100.0f;
    int numChannels = 0;
    fx::Setting<int> follow = fx::followStutter;
    fx::Setting<float> depth = 25.0f, depthRange = 25.0f;     // percent
    fx::Setting<float> mix = 0.0f, mixRange = 0.0f;           // percent
    fx::Setting<float> rate = 1.0f, rateRange = 1.0f;         // Hz
    fx::Setting<float> feedback = 0.0f, feedbackRange = 0.0f; // -0.95 to 0.95
    fx::Setting<float> input = 0.0f, inputRange = 0.0f;       // dB
    fx::Setting<float> output = 0.0f, outputRange = 0.0f;     // dB
    FlangerDelay delays[2];
    FlangerLfo lfos[2];
    float feedbackSample[2] {};
    FlangerDcBlocker dcBlocker[2];

    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset();

    // Both LFOs take the base rate, with increments for the LFOs' sample rate. The LFOs belong to
    // the thread that processes (prepare calls this); the Rate setters only store the setting,
    // and processSample derives the increments from the swept rate whenever it moves.
    void updateRateIncrements() noexcept;

    float followValue (float base, float range, int cyclePosition, int stutterLength, int refreshPosition, int refreshLength) const noexcept
    {
        return fx::followValue (follow, base, range, cyclePosition, stutterLength, refreshPosition, refreshLength);
    }

    float processSample (float x, int channel, int cyclePosition, int stutterLength, int refreshPosition, int refreshLength) noexcept;

private:
    void forgetCaches() noexcept;

    fx::CachedDecibelGain inputGain, outputGain;
    fx::LastResult delayOf, mixFraction;
};

inline float FlangerModule::processSample (float x, int channel, int cyclePosition, int stutterLength, int refreshPosition, int refreshLength) noexcept
{
    constexpr float twoPi = juce::MathConstants<float>::twoPi;

    if (follow == fx::followInactive)
        return x;

    const float phase = fx::followPhase (follow, cyclePosition, stutterLength, refreshPosition, refreshLength);
    const float driven = fx::clampUnit (x) * inputGain (fx::sweep (input, inputRange, phase));
    const float mixNow = fx::sweep (mix, mixRange, phase);

    if (std::abs (mixNow) < 0.001f)
        return fx::clampUnit (driven * outputGain (fx::sweep (output, outputRange, phase)));

    const float depthNow = fx::sweep (depth, depthRange, phase);
    const float rateNow = fx::sweep (rate, rateRange, phase);
    const float feedbackNow = fx::sweep (feedback, feedbackRange, phase);
    const int c = std::clamp (channel, 0, 1);

    // Only this thread writes the LFOs, and their increment always belongs to their rate and
    // sample rate: it is recomputed only when the rate moves.
    auto& lfo = lfos[c];
    const float lfoRate = std::clamp (rateNow, 0.01f, 50.0f);

    if (lfoRate != lfo.rate)
    {
        lfo.rate = lfoRate;
        lfo.increment = lfo.rate * twoPi / lfo.sampleRate;
    }

    const float s = std::sin (lfo.phase);
    lfo.phase += lfo.increment;

    if (lfo.phase >= twoPi)
        lfo.phase -= twoPi;

    const float ms = std::clamp (depthNow * 0.01f * 4.95f * s + 5.05f, 0.1f, 10.0f);

    auto& line = delays[c];
    line.buffer[line.writeIndex] = fx::clampUnit (feedbackNow * feedbackSample[c] + driven);
    line.writeIndex = (line.writeIndex + 1) & FlangerDelay::bufferMask;

    // Read after the write index has advanced, so a delay of 1 reads the sample just written.
    // writeIndex - D can be a hair below zero and round to exactly bufferSize once wrapped in
    // single precision: the mask keeps that read (and its neighbour) inside the ring.
    const float delaySamples = delayOf (ms, [this] (float m) { return std::clamp (m / 1000.0f * sampleRate, 1.0f, (float) FlangerDelay::bufferMask); });
    float position = (float) line.writeIndex - delaySamples;

    if (position < 0.0f)
        position += (float) FlangerDelay::bufferSize;

    const int whole = (int) position;
    const float fraction = position - (float) whole;
    const int i = whole & FlangerDelay::bufferMask;
    const int j = (i + 1) & FlangerDelay::bufferMask;
    const float delayed = (1.0f - fraction) * line.buffer[i] + fraction * line.buffer[j];

    auto& blocker = dcBlocker[c];
    const float y = delayed - blocker.lastInput + 0.995f * blocker.lastOutput;
    blocker.lastInput = delayed;
    blocker.lastOutput = y;
    feedbackSample[c] = y;

    const float wetShare = mixFraction (mixNow, [] (float m) { return m / 100.0f; });
    return fx::clampUnit ((wetShare * (y + driven) + (1.0f - wetShare) * driven)
                          * outputGain (fx::sweep (output, outputRange, phase)));
}
