#pragma once

#include "engine/modules/ModuleKit.h"

struct PhaserStage
{
    float coefficient = 0.0f;
    float state = 0.0f;
};

struct PhaserLfo
{
    float sampleRate = 44100.0f;
    float rate = 1.0f;        // Hz
    float phase = 0.0f;       // radians
    float increment = 0.0f;   // radians per sample
};

// Up to six first-order all-pass stages sharing one coefficient swept by a sine LFO, fed by a
// softly saturated mix of the input and a fixed feedback, added to the dry signal.
struct PhaserModule
{
    static constexpr int maxStages = 6;

    float sampleRate = 44100.0f;
    int numChannels = 0;
    fx::Setting<float> depth = 25.0f, depthRange = 25.0f; // percent
    fx::Setting<float> mix = 0.0f, mixRange = 0.0f;       // percent
    fx::Setting<float> rate = 1.0f, rateRange = 1.0f;     // Hz
    fx::Setting<float> order = 2.0f;                      // number of stages, not swept
    fx::Setting<float> input = 0.0f, inputRange = 0.0f;   // dB
    fx::Setting<float> output = 0.0f, outputRange = 0.0f; // dB
    fx::Setting<int> follow = fx::followStutter;
    PhaserStage stages[2][maxStages];
    PhaserLfo lfos[2];
    float feedbackSample[2] {};
    float sweepMin = 0.0f, sweepMax = 0.0f;               // fractions of half the sample rate

    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset();

    float followValue (float base, float range, int cyclePosition, int stutterLength, int refreshPosition, int refreshLength) const noexcept
    {
        return fx::followValue (follow, base, range, cyclePosition, stutterLength, refreshPosition, refreshLength);
    }

    float processSample (float x, int channel, int cyclePosition, int stutterLength, int refreshPosition, int refreshLength) noexcept;

private:
    fx::CachedDecibelGain inputGain, outputGain;
    fx::LastResult mixFraction;
};

inline float PhaserModule::processSample (float x, int channel, int cyclePosition, int stutterLength, int refreshPosition, int refreshLength) noexcept
{
    constexpr float twoPi = juce::MathConstants<float>::twoPi;

    if (follow == fx::followInactive)
        return x;

    const float phase = fx::followPhase (follow, cyclePosition, stutterLength, refreshPosition, refreshLength);
    const float driven = fx::clampUnit (x) * inputGain (fx::sweep (input, inputRange, phase));
    const float mixNow = fx::sweep (mix, mixRange, phase);

    if (std::abs (mixNow) < 0.001f)
        return fx::clampUnit (driven * outputGain (fx::sweep (output, outputRange, phase)));

    const float depthNow = fx::sweep (depth, depthRange, phase);
    const float rateNow = fx::sweep (rate, rateRange, phase);
    const int c = std::clamp (channel, 0, 1);

    // Only this thread writes the LFOs, and their increment always belongs to their rate: it is
    // recomputed only when the rate moves.
    auto& lfo = lfos[c];
    const float lfoRate = std::clamp (rateNow, 0.01f, 50.0f);

    if (lfoRate != lfo.rate)
    {
        lfo.rate = lfoRate;
        lfo.increment = lfo.rate * twoPi / lfo.sampleRate;
    }

    const float w = std::sin (lfo.phase);
    lfo.phase += lfo.increment;

    if (lfo.phase >= twoPi)
        lfo.phase -= twoPi;

    const float a = sweepMin + (sweepMax - sweepMin) * (w + 1.0f) / 2.0f * depthNow / 100.0f;
    const float k = std::clamp ((1.0f - a) / (1.0f + a), -0.99f, 0.99f);

    auto& chain = stages[c];

    for (auto& stage : chain)
        stage.coefficient = k;

    float v = fx::roundedTanh ((feedbackSample[c] * 0.7f + driven) * 0.8f);

    // The stored order is at least 1 through the engine; anything lower runs no stage at all.
    const int numStages = std::min ((int) order, maxStages);

    for (int n = 0; n < numStages; ++n)
    {
        auto& stage = chain[n];
        const float y = stage.state - k * v;
        stage.state = y * k + v;
        v = y;
    }

    feedbackSample[c] = v;

    return fx::clampUnit ((mixFraction (mixNow, [] (float m) { return m / 100.0f; }) * v + driven) * outputGain (fx::sweep (output, outputRange, phase)));
}
