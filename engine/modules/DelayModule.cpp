#include "engine/modules/DelayModule.h"

void DelayModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = (float) spec.sampleRate;
    numChannels = (int) spec.numChannels;

    // Each line is only ever used through its channel 0, so it needs one channel of memory,
    // sized for the longest swept time (2 s) with room to spare.
    const juce::dsp::ProcessSpec lineSpec { spec.sampleRate, spec.maximumBlockSize, 1 };

    for (int i = 0; i < 2; ++i)
    {
        delayLines[i].prepare (lineSpec);
        delayLines[i].setMaximumDelayInSamples ((int) (sampleRate * 4.0f));
        delayLines[i].reset();
        lineDelay[i] = -1.0f;
    }

    inputGain.invalidate();
    outputGain.invalidate();
    delayOf.invalidate();
    mixFraction.invalidate();
    reset();
}

void DelayModule::reset()
{
    for (auto& line : delayLines)
        line.reset();

    lastOutput[0] = lastOutput[1] = 0.0f;
}
