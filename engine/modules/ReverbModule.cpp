#include "engine/modules/ReverbModule.h"

namespace
{
// Comb and all-pass lengths at 44100 Hz; the right bank is 23 samples longer throughout.
constexpr int combTuning[ReverbModule::numCombs] = { 1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617 };
constexpr int allPassTuning[4] = { 556, 441, 341, 225 };
constexpr int stereoSpread = 23;

int scaledSize (float factor, int length, int capacity) noexcept
{
    const int size = std::min ((int) (factor * (float) length), capacity);
    return size <= 0 ? 1 : size;
}
} // namespace

void ReverbModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = (float) spec.sampleRate;
    resetToPrepared();
}

// A prepare also returns the levels to 0.5 room, 0.5 damping, wet 1/3 and dry 0, which a reset
// keeps, so a module that the engine activates long after its prepare goes through it again.
void ReverbModule::resetToPrepared() noexcept
{
    roomSmoothed.reset ((double) sampleRate, 0.1);
    dampSmoothed.reset ((double) sampleRate, 0.1);
    preDelaySmoothed.reset ((double) sampleRate, 0.15);

    updateTunings (sampleRate);
    roomSize = 0.5f;
    damp = 0.5f;
    mixLevels.fetch_and (~1u);

    for (auto& allPass : allPasses)
        allPass.feedback = 0.5f;

    updateReverb();
    inputGain.invalidate();
    outputGain.invalidate();
    preDelayOf.invalidate();
    mixFraction.invalidate();
    reset();
}

void ReverbModule::reset()
{
    for (auto* bank : { combsLeft, combsRight })
    {
        for (int i = 0; i < numCombs; ++i)
        {
            std::fill (std::begin (bank[i].buffer), std::end (bank[i].buffer), 0.0f);
            bank[i].filterStore = 0.0f;
            bank[i].index = 0;
        }
    }

    for (auto& allPass : allPasses)
    {
        std::fill (std::begin (allPass.buffer), std::end (allPass.buffer), 0.0f);
        allPass.index = 0;
    }

    std::fill (std::begin (preDelayLine.buffer), std::end (preDelayLine.buffer), 0.0f);
    preDelayLine.index = 0;

    // The pre-delay glides from the unscaled setting towards its target after every reset.
    roomSmoothed.setCurrentAndTargetValue (roomSize);
    dampSmoothed.setCurrentAndTargetValue (damp);
    preDelaySmoothed.setCurrentAndTargetValue (preDelay);
}

void ReverbModule::updateTargets() noexcept
{
    roomTarget = std::clamp (tail / 10.0f, 0.0f, 1.0f);
    dampTarget = std::clamp ((100.0f - diffuse) / 100.0f, 0.0f, 1.0f);
    preDelayTarget = std::clamp (preDelay * 2.5f, 0.0f, 250.0f);
}

void ReverbModule::updateReverb() noexcept
{
    wetGain = wetLevel();
    gain = 0.015f;

    const float combFeedback = roomSize * 0.28f + 0.7f;
    const float damp1 = damp * 0.4f;

    for (auto* bank : { combsLeft, combsRight })
    {
        for (int i = 0; i < numCombs; ++i)
        {
            bank[i].feedback = combFeedback;
            bank[i].damp1 = damp1;
            bank[i].damp2 = 1.0f - damp1;
        }
    }
}

void ReverbModule::updateTunings (float rate) noexcept
{
    const float factor = rate / 44100.0f;

    for (int i = 0; i < numCombs; ++i)
    {
        combsLeft[i].size = scaledSize (factor, combTuning[i], ReverbComb::capacity);
        combsRight[i].size = scaledSize (factor, combTuning[i] + stereoSpread, ReverbComb::capacity);
        combsLeft[i].index = 0;
        combsRight[i].index = 0;
    }

    for (int i = 0; i < 4; ++i)
    {
        allPasses[i].size = scaledSize (factor, allPassTuning[i], ReverbAllPass::capacity);
        allPasses[i + 4].size = scaledSize (factor, allPassTuning[i] + stereoSpread, ReverbAllPass::capacity);
        allPasses[i].index = 0;
        allPasses[i + 4].index = 0;
    }
}

void ReverbModule::setMix (float value) noexcept
{
    if (std::abs (value - mix) > 0.001f)
    {
        mix = value;
        mixLevels.fetch_add (2u); // counted first, so an activation that misses the flag sees the count
        mixLevels.fetch_or (1u);
    }
}
