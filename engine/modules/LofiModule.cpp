/*
 * Reduces the sample rate by sample-and-hold. processSample sweeps each setting with one phase and
 * applies input gain. While holdCount is positive, it repeats the channel's last captured sample
 * and captures anew once its countdown runs out. The result is blended with the dry input and
 * scaled by output gain. prepare ignores an empty or rate-less spec and keeps at most two
 * channels.
 */
#include "engine/modules/LofiModule.h"

void LofiModule::prepare (const juce::dsp::ProcessSpec& spec) noexcept
{
    if (spec.sampleRate <= 0.0 || spec.maximumBlockSize == 0 || spec.numChannels == 0)
        return;

    sampleRate = (float) spec.sampleRate;
    numChannels = (int) std::min (spec.numChannels, (juce::uint32) 2);
}

int LofiModule::holdCount (float degradePercent) noexcept
{
    const double kept = keptFraction (degradePercent);
    // At 75 % the kept fraction is 0.25, so the hold is 4 and every 5th sample is captured; below
    // 1 % the hold is 0.
    return kept < holdThreshold ? std::max (1, (int) (1.0 / kept)) : 0;
}

float LofiModule::processSample (float x, int channel, int cyclePosition, int stutterLength,
                                 int refreshPosition, int refreshLength) noexcept
{
    if (follow == fx::followInactive || channel < 0 || channel >= numChannels || sampleRate <= 0.0f)
        return x;

    // One phase for every setting (followValue would divide once per setting).
    const float cycle = fx::followPhase (follow, cyclePosition, stutterLength, refreshPosition, refreshLength);
    const float mixNow = fx::sweep (mix, mixRange, cycle);

    if (std::abs (mixNow) < 0.001f)
        return x;

    const float outputGain = outputGainCache (fx::sweep (output, outputRange, cycle), fx::decibelsToGainNoFloor);
    const float inputGain = inputGainCache (fx::sweep (input, inputRange, cycle), fx::decibelsToGainNoFloor);
    float wet = inputGain * x;

    const int hold = holdCount (fx::sweep (degrade, degradeRange, cycle));

    if (hold > 0)
    {
        const auto i = (size_t) channel;

        if (countdown[i] > 0)
        {
            --countdown[i];
        }
        else
        {
            held[i] = wet;
            countdown[i] = hold;
        }

        wet = held[i];
    }

    const float wetShare = std::clamp (mixNow / 100.0f, 0.0f, 1.0f);
    // Output gain scales the dry share as well as the wet one.
    return ((1.0f - wetShare) * x + wetShare * wet) * outputGain;
}
