/*
 * Sets up and clears the flanger state that the inline processSample advances. prepare stores the
 * sample rate and up to two channels, gives each LFO the sample rate and its increment, drops the
 * cached results and calls reset. reset clears the delay lines, feedback and DC blockers, then
 * restarts the LFOs with channel 1 at π.
 */
#include "engine/modules/FlangerModule.h"

void FlangerModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    constexpr float pi = juce::MathConstants<float>::pi;
    constexpr float twoPi = juce::MathConstants<float>::twoPi;

    sampleRate = (float) spec.sampleRate;
    numChannels = (int) std::min<juce::uint32> (spec.numChannels, 2);

    for (int i = 0; i < 2; ++i)
    {
        auto& lfo = lfos[i];
        lfo.sampleRate = sampleRate;
        lfo.phase = std::fmod ((float) i * pi, twoPi);
    }

    updateRateIncrements();
    forgetCaches();
    reset();
}

void FlangerModule::forgetCaches() noexcept
{
    // Cached gains, delay and mix are dropped so the next sample recomputes them for the new
    // sample rate.
    inputGain.invalidate();
    outputGain.invalidate();
    delayOf.invalidate();
    mixFraction.invalidate();
}

void FlangerModule::reset()
{
    for (int c = 0; c < 2; ++c)
    {
        std::fill (std::begin (delays[c].buffer), std::end (delays[c].buffer), 0.0f);
        delays[c].writeIndex = 0;
        lfos[c].phase = 0.0f;
        feedbackSample[c] = 0.0f;
        dcBlocker[c] = {};
    }

    // Channel 1 sweeps half a cycle behind channel 0.
    lfos[1].phase = juce::MathConstants<float>::pi;
}

void FlangerModule::updateRateIncrements() noexcept
{
    // Holds the rate between 0.01 and 50 Hz; 1 Hz at 44.1 kHz advances about 0.000142 radians per
    // sample.
    const float baseRate = std::clamp ((float) rate, 0.01f, 50.0f);

    for (auto& lfo : lfos)
    {
        lfo.rate = baseRate;
        lfo.increment = lfo.rate * juce::MathConstants<float>::twoPi / lfo.sampleRate;
    }
}
