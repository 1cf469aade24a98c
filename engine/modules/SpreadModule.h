#pragma once

#include "engine/modules/ModuleKit.h"

// Stereo widener: the mid signal of the two channels' latest driven samples, high-passed at 10 Hz
// and delayed by 2 to 8.5 ms, is added to even channels and subtracted from odd ones. The delay
// line, the filter and the smoothers are shared by the channels and advance on every call.
struct SpreadModule
{
    using Line = juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear>;
    using Smoothed = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    float sampleRate = 44100.0f;
    int numChannels = 2;
    fx::Setting<float> width = 0.0f, widthRange = 0.0f;   // percent
    fx::Setting<float> mix = 0.0f, mixRange = 0.0f;       // percent
    fx::Setting<float> input = 0.0f, inputRange = 0.0f;   // dB
    fx::Setting<float> output = 0.0f, outputRange = 0.0f; // dB
    fx::Setting<int> follow = fx::followStutter;
    Smoothed widthSmoothed, mixSmoothed;
    Line delayLine;
    juce::dsp::IIR::Filter<float> highPass;
    fx::PreciseBiquad preciseHighPass; // the same 10 Hz high-pass where the rate is too high for highPass
    bool highPassInDouble = false;
    float lastInput[2] {};
    int inputSeen[2] {};

    SpreadModule();

    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset();

    // After a prepare whose allocation failed: the line's JUCE buffer freed its old memory first
    // and keeps sizes that no longer hold, so the line is replaced by an empty one (which still
    // takes a few bytes) that the next prepare sizes afresh.
    void releaseMemory() { delayLine = Line(); }

    // What prepare does besides sizing the delay line: the state of a fresh prepare, without
    // allocating. Only after a prepare with the current sample rate.
    void resetToPrepared() noexcept;

    float followValue (float base, float range, int cyclePosition, int stutterLength, int refreshPosition, int refreshLength) const noexcept
    {
        return fx::followValue (follow, base, range, cyclePosition, stutterLength, refreshPosition, refreshLength);
    }

    float processSample (float x, int channel, int cyclePosition, int stutterLength, int refreshPosition, int refreshLength) noexcept;

private:
    // The delay in samples for a smoothed width: 2 ms at width 0, 8.5 ms at width 100.
    float delayForWidth (float smoothedWidth) const noexcept
    {
        return (smoothedWidth / 100.0f * 0.5f * 0.013f + 0.002f) * sampleRate;
    }

    // setDelay is a pure function of its argument, so repeating the last value changes nothing.
    void setLineDelay (float samples) noexcept
    {
        if (samples != lineDelay)
        {
            lineDelay = samples;
            delayLine.setDelay (samples);
        }
    }

    // Clears the high-pass and installs its 10 Hz design for the current rate.
    void resetHighPass() noexcept;

    float lineDelay = -1.0f;
    fx::CachedDecibelGain inputGain, outputGain;
    fx::LastResult delayOf, mixFraction;
};

inline float SpreadModule::processSample (float x, int channel, int cyclePosition, int stutterLength, int refreshPosition, int refreshLength) noexcept
{
    if (follow == fx::followInactive)
        return x;

    const float phase = fx::followPhase (follow, cyclePosition, stutterLength, refreshPosition, refreshLength);
    const float gainIn = inputGain (fx::sweep (input, inputRange, phase));
    widthSmoothed.setTargetValue (fx::sweep (width, widthRange, phase));
    mixSmoothed.setTargetValue (fx::sweep (mix, mixRange, phase));

    const int c = std::clamp (channel, 0, 1);
    const float driven = fx::clampUnit (x) * gainIn;
    lastInput[c] = driven;
    inputSeen[c] = 1;

    // The average of both channels once both have been seen, else the one channel's sample.
    // Halving is exact, so multiplying by 0.5 is the same as dividing by the two channels seen.
    const float sum = lastInput[0] + lastInput[1];
    const float mid = inputSeen[0] + inputSeen[1] == 2 ? sum * 0.5f : sum;
    const float filtered = highPassInDouble ? (float) preciseHighPass.processSample (mid) : highPass.processSample (mid);

    setLineDelay (delayOf (widthSmoothed.getNextValue(), [this] (float w) { return delayForWidth (w); }));
    delayLine.pushSample (0, filtered);
    const float delayed = delayLine.popSample (0);

    const float amount = mixFraction (mixSmoothed.getNextValue(), [] (float m) { return m / 100.0f; });
    const float widened = (channel & 1) == 0 ? driven + amount * delayed : driven - amount * delayed;

    return fx::clampUnit (widened * outputGain (fx::sweep (output, outputRange, phase)));
}
