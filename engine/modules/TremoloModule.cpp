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

    // One phase for every setting (followValue would divide once per setting).
    const float cycle = fx::followPhase (follow, cyclePosition, stutterLength, refreshPosition, refreshLength);
    const float mixNow = fx::sweep (mix, mixRange, cycle);
    const float driven = fx::clampUnit (x) * inputGain (fx::sweep (input, inputRange, cycle));
    const float outputGain = outputGainCache (fx::sweep (output, outputRange, cycle));

    if (std::abs (mixNow) < 0.001f)
        return fx::clampUnit (driven * outputGain);

    const float depthNow = fx::sweep (depth, depthRange, cycle);

    // The other channels use the phase channel 0 has already advanced for this frame.
    if (channel == 0)
    {
        phase += fx::sweep (speed, speedRange, cycle) / sampleRate;
        if (phase >= 1.0f)
            phase -= 1.0f;
    }

    const float k = std::clamp (depthNow * 0.01f, 0.0f, 1.0f);
    // Every channel of a frame reads the same phase, so they share one sine.
    const float sine = lfoSine (phase, [] (float p) { return std::sin (juce::MathConstants<float>::twoPi * p); });
    const float wet = (1.0f - 0.5f * k + 0.5f * k * sine) * driven;

    return fx::clampUnit (driven + mixNow * 0.01f * (outputGain * wet - driven));
}
