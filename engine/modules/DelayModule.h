#pragma once

#include "engine/modules/ModuleKit.h"

// Feedback echo of up to 4 s per channel. Everything written into a line passes a tanh, so the
// loop cannot run away. In ping-pong mode the input enters one line only and each line is fed
// from the other line's output, so the echoes alternate between the channels.
struct DelayModule
{
    using Line = juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear>;

    float sampleRate = 44100.0f;
    int numChannels = 0;
    fx::Setting<int> follow = fx::followStutter;
    fx::Setting<float> time = 250.0f, timeRange = 250.0f;     // ms
    fx::Setting<float> mix = 0.0f, mixRange = 0.0f;           // percent
    fx::Setting<float> feedback = 0.3f, feedbackRange = 0.3f; // 0 to 0.95
    fx::Setting<bool> pingPong = false;
    fx::Setting<bool> pingPongDirection = false;              // false: the input enters the channel-0 line
    fx::Setting<float> input = 0.0f, inputRange = 0.0f;       // dB
    fx::Setting<float> output = 0.0f, outputRange = 0.0f;     // dB
    Line delayLines[2];                                       // one per channel, each used through its channel 0
    float lastOutput[2] {};                                   // last value read from each line in ping-pong mode

    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset();

    // After a prepare whose allocation failed: the lines' JUCE buffers freed their old memory
    // first and keep sizes that no longer hold, so each line is replaced by an empty one (which
    // still takes a few bytes) that the next prepare sizes afresh.
    void releaseMemory()
    {
        for (auto& line : delayLines)
            line = Line();
    }

    float followValue (float base, float range, int cyclePosition, int stutterLength, int refreshPosition, int refreshLength) const noexcept
    {
        return fx::followValue (follow, base, range, cyclePosition, stutterLength, refreshPosition, refreshLength);
    }

    float processSample (float x, int channel, int cyclePosition, int stutterLength, int refreshPosition, int refreshLength) noexcept;

private:
    // setDelay is a pure function of its argument, so repeating the last value changes nothing.
    void setLineDelay (int line, float samples) noexcept
    {
        if (samples != lineDelay[line])
        {
            lineDelay[line] = samples;
            delayLines[line].setDelay (samples);
        }
    }

    float lineDelay[2] { -1.0f, -1.0f };
    fx::CachedDecibelGain inputGain, outputGain;
    fx::LastResult delayOf, mixFraction;
};

inline float DelayModule::processSample (float x, int channel, int cyclePosition, int stutterLength, int refreshPosition, int refreshLength) noexcept
{
    if (follow == fx::followInactive || channel < 0 || channel > 1)
        return x;

    const float phase = fx::followPhase (follow, cyclePosition, stutterLength, refreshPosition, refreshLength);
    const float driven = x * inputGain (fx::sweep (input, inputRange, phase));
    const float mixNow = fx::sweep (mix, mixRange, phase);

    if (std::abs (mixNow) < 0.001f)
        return fx::clampUnit (driven * outputGain (fx::sweep (output, outputRange, phase)));

    const float feedbackNow = fx::sweep (feedback, feedbackRange, phase);
    const float delaySamples = delayOf (fx::sweep (time, timeRange, phase), [this] (float ms) { return std::max (1.0f, ms / 1000.0f * sampleRate); });
    auto& line = delayLines[channel];
    float echo = 0.0f;

    // Reading before writing makes the echo exactly delaySamples late.
    if (! pingPong)
    {
        setLineDelay (channel, delaySamples);
        echo = line.popSample (0);
        line.pushSample (0, fx::roundedTanh (0.7f * (echo * feedbackNow + driven)));
    }
    else
    {
        setLineDelay (0, delaySamples);
        setLineDelay (1, delaySamples);
        echo = line.popSample (0);

        // Channel 0 runs first in every frame: it hears channel 1's echo of the previous frame,
        // channel 1 hears channel 0's echo of this frame.
        const float crossed = lastOutput[1 - channel];
        const bool takesInput = (channel == 1) == pingPongDirection;
        line.pushSample (0, takesInput ? fx::roundedTanh (0.7f * (feedbackNow * crossed + driven))
                                       : fx::roundedTanh (0.7f * feedbackNow * crossed));
        lastOutput[channel] = echo;
    }

    return fx::clampUnit ((mixFraction (mixNow, [] (float m) { return m / 100.0f; }) * echo + driven) * outputGain (fx::sweep (output, outputRange, phase)));
}
