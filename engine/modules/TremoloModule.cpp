#include "engine/modules/TremoloModule.h"

void TremoloModule::prepare (const juce::dsp::ProcessSpec& spec) noexcept
{
    sampleRate = (float) spec.sampleRate;
    reset();
}

float TremoloModule::processSample (float x, int channel, int cyclePosition, int stutterLength,
                                    int refreshPosition, int refreshLength) noexcept
{
    if (follow == fx::followInactive)
        return x;

    const float mixNow = followValue (mix, mixRange, cyclePosition, stutterLength, refreshPosition, refreshLength);
    const float driven = fx::clampUnit (x) * fx::decibelsToGain (followValue (input, inputRange, cyclePosition, stutterLength, refreshPosition, refreshLength));
    const float outputGain = fx::decibelsToGain (followValue (output, outputRange, cyclePosition, stutterLength, refreshPosition, refreshLength));

    if (std::abs (mixNow) < 0.001f)
        return fx::clampUnit (driven * outputGain);

    const float depthNow = followValue (depth, depthRange, cyclePosition, stutterLength, refreshPosition, refreshLength);

    // The other channels use the phase channel 0 has already advanced for this frame.
    if (channel == 0)
    {
        phase += followValue (speed, speedRange, cyclePosition, stutterLength, refreshPosition, refreshLength) / sampleRate;
        if (phase >= 1.0f)
            phase -= 1.0f;
    }

    const float k = std::clamp (depthNow * 0.01f, 0.0f, 1.0f);
    const float wet = (1.0f - 0.5f * k + 0.5f * k * std::sin (juce::MathConstants<float>::twoPi * phase)) * driven;

    return fx::clampUnit (driven + mixNow * 0.01f * (outputGain * wet - driven));
}
