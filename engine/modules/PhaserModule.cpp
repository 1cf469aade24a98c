#include "engine/modules/PhaserModule.h"

void PhaserModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = (float) spec.sampleRate;
    numChannels = (int) std::min<juce::uint32> (spec.numChannels, 2);

    if (sampleRate > 0.0f)
    {
        // The sweep runs from 200 Hz to 4 kHz, as fractions of half the sample rate.
        sweepMin = std::clamp (200.0f / (sampleRate / 2.0f), 0.0001f, 0.9999f);
        sweepMax = std::clamp (4000.0f / (sampleRate / 2.0f), 0.0001f, 0.9999f);

        for (auto& lfo : lfos)
        {
            lfo.sampleRate = sampleRate;
            lfo.increment = lfo.rate * juce::MathConstants<float>::twoPi / sampleRate;
        }
    }

    inputGain.invalidate();
    outputGain.invalidate();
    mixFraction.invalidate();
    reset();
}

void PhaserModule::reset()
{
    for (auto& chain : stages)
        for (auto& stage : chain)
            stage.state = 0.0f;

    for (auto& lfo : lfos)
        lfo.phase = 0.0f;

    feedbackSample[0] = feedbackSample[1] = 0.0f;

    // Channel 1 leads channel 0 by a quarter cycle.
    lfos[1].phase = juce::MathConstants<float>::halfPi;
}
