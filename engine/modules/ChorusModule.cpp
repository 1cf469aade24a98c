/*
 * Sets up a three-voice chorus for two sides. prepare derives each voice's phase increment, 15 ms
 * base delay, stagger and gain from the sample rate, and the smoothers' coefficient. It then drops
 * cached results and clears the running state.
 */
#include "engine/modules/ChorusModule.h"

void ChorusModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    constexpr float twoPi = juce::MathConstants<float>::twoPi;

    sampleRate = (float) spec.sampleRate;
    // At most two channels count, but voices for both sides are always set up.
    numChannels = (int) std::min<juce::uint32> (spec.numChannels, 2);

    for (auto& smooth : smoothing)
        smooth.coefficient = 1.0f - std::exp (-twoPi * 12000.0f / sampleRate);

    // With no valid rate, the voices keep their previous settings.
    if (sampleRate > 0.0f)
    {
        // A mono host hears channel 0's weights; in stereo the weights differ per side.
        static constexpr float monoGains[3] = { 0.8f, 0.3f, 0.3f };
        static constexpr float stereoGains[2][3] = { { 0.8f, 0.255f, 0.21f }, { 0.56f, 0.255f, 0.3f } };
        static constexpr float offsetsMs[3] = { 0.0f, 0.3f, 0.6f };

        for (int c = 0; c < 2; ++c)
        {
            for (int v = 0; v < 3; ++v)
            {
                auto& voice = voices[c][v];
                voice.sampleRate = sampleRate;
                voice.increment = voice.rate * twoPi / sampleRate;
                // 15 ms is about 661 samples at 44.1 kHz; the offsets add 0, 0.3 or 0.6 ms per
                // voice.
                voice.baseDelay = sampleRate * 15.0f / 1000.0f;
                voice.offset = sampleRate * offsetsMs[v] / 1000.0f;
                voice.gain = numChannels == 1 ? monoGains[v] : stereoGains[c][v];
            }
        }
    }

    // Cached gains and rates may come from the old sample rate, so they must be recomputed before
    // the next sample.
    forgetCaches();
    reset();
}

void ChorusModule::forgetCaches() noexcept
{
    inputGain.invalidate();
    outputGain.invalidate();
    modulationOf.invalidate();
    mixFraction.invalidate();
    voiceRatesFor[0] = voiceRatesFor[1] = notComputed;
}

void ChorusModule::reset()
{
    for (auto& set : voices)
    {
        for (auto& voice : set)
        {
            std::fill (std::begin (voice.buffer), std::end (voice.buffer), 0.0f);
            voice.writeIndex = 0;
            voice.phase = 0.0f;
        }
    }

    for (auto& smooth : smoothing)
        smooth.state = 0.0f;
}
