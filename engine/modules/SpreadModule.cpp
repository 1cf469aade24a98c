#include "engine/modules/SpreadModule.h"

SpreadModule::SpreadModule()
{
    // The filter gets room for a biquad and its state once, here, so that setting it up again in
    // reset (which the engine may call on the audio thread) never allocates.
    highPass.coefficients = fx::makeBiquadStorage();
    highPass.reset();
}

void SpreadModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = (float) spec.sampleRate;
    numChannels = (int) spec.numChannels;

    // Every channel shares the line through its channel 0, so it needs one channel of memory.
    delayLine.prepare ({ spec.sampleRate, spec.maximumBlockSize, 1 });
    delayLine.setMaximumDelayInSamples ((int) (sampleRate * 0.03f));
    resetToPrepared();
}

// After a prepare the smoothers glide from 0, not from where they were heading, so a module
// that the engine activates long after its prepare must go through these steps again.
void SpreadModule::resetToPrepared() noexcept
{
    lineDelay = -1.0f;

    resetHighPass();

    for (auto* smoothed : { &widthSmoothed, &mixSmoothed })
    {
        smoothed->reset ((double) sampleRate, 0.02);
        smoothed->setTargetValue (0.0f);
    }

    inputGain.invalidate();
    outputGain.invalidate();
    delayOf.invalidate();
    mixFraction.invalidate();
    reset();
}

void SpreadModule::reset()
{
    if (sampleRate <= 0.0f)
        return;

    // Width and mix ramp over 20 ms of calls from where they were heading to the base settings.
    widthSmoothed.reset ((double) sampleRate, 0.02);
    mixSmoothed.reset ((double) sampleRate, 0.02);
    widthSmoothed.setTargetValue (width);
    mixSmoothed.setTargetValue (mix);

    // Same size as prepare gave it, so the line keeps its memory and only clears it.
    delayLine.setMaximumDelayInSamples ((int) (sampleRate * 0.03f));
    delayLine.reset();
    lineDelay = -1.0f;
    setLineDelay (delayForWidth (widthSmoothed.getNextValue()));

    resetHighPass();

    lastInput[0] = lastInput[1] = 0.0f;
    inputSeen[0] = inputSeen[1] = 0;
}

void SpreadModule::resetHighPass() noexcept
{
    highPass.reset();
    preciseHighPass.reset();
    highPassInDouble = fx::needsDoublePrecision (10.0, (double) sampleRate);

    if (highPassInDouble)
        preciseHighPass.setCoefficients (juce::dsp::IIR::ArrayCoefficients<double>::makeHighPass ((double) sampleRate, 10.0));
    else
        fx::installCoefficients (*highPass.coefficients,
                                 juce::dsp::IIR::ArrayCoefficients<float>::makeHighPass ((double) sampleRate, 10.0f));
}
