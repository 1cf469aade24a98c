#include "engine/modules/TapesimModule.h"

namespace
{
constexpr float twoPi = juce::MathConstants<float>::twoPi;

void advance (float& cycles, float increment) noexcept
{
    cycles += increment;
    if (cycles >= 1.0f)
        cycles -= 1.0f;
}
} // namespace

TapesimModule::TapesimModule()
{
    // Biquad-sized coefficients and state from the start, so prepare only installs new values.
    for (size_t ch = 0; ch < 2; ++ch)
    {
        lowPass[ch] = juce::dsp::IIR::Filter<float> (fx::makeBiquadStorage());
        highPass[ch] = juce::dsp::IIR::Filter<float> (fx::makeBiquadStorage());
    }
}

void TapesimModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = (float) spec.sampleRate;

    // Each line only ever uses its own channel 0, so it is prepared for one channel.
    const juce::dsp::ProcessSpec lineSpec { spec.sampleRate, spec.maximumBlockSize, 1 };
    const int maximumDelay = 1 + (int) (sampleRate * 0.01f);

    for (auto& line : delayLine)
    {
        line.prepare (lineSpec);
        line.setMaximumDelayInSamples (maximumDelay);
    }

    updateCoefficients();
    reset();
}

void TapesimModule::updateCoefficients() noexcept
{
    if (sampleRate <= 0.0f)
        return;

    using Array = juce::dsp::IIR::ArrayCoefficients<float>;
    const auto highPassValues = Array::makeHighPass (sampleRate, std::min (0.45f * sampleRate, 35.0f), 0.707f);
    const auto lowPassValues = Array::makeLowPass (sampleRate, std::min (0.45f * sampleRate, 15000.0f), 0.707f);

    for (size_t ch = 0; ch < 2; ++ch)
    {
        fx::installCoefficients (*highPass[ch].coefficients, highPassValues);
        fx::installCoefficients (*lowPass[ch].coefficients, lowPassValues);
    }
}

void TapesimModule::reset() noexcept
{
    for (size_t ch = 0; ch < 2; ++ch)
    {
        delayLine[ch].reset();
        lowPass[ch].reset();
        highPass[ch].reset();
        noisePhase[ch] = 0.0f;
    }

    wowPhase = 0.0f;
    flutterPhase = 0.0f;
}

float TapesimModule::processSample (float x, int channel, int cyclePosition, int stutterLength,
                                    int refreshPosition, int refreshLength) noexcept
{
    if (follow == fx::followInactive || channel < 0 || channel > 1)
        return x;

    const float mixNow = followValue (mix, mixRange, cyclePosition, stutterLength, refreshPosition, refreshLength);
    const float driven = fx::clampUnit (x) * fx::decibelsToGain (followValue (input, inputRange, cyclePosition, stutterLength, refreshPosition, refreshLength));
    const float outputGain = fx::decibelsToGain (followValue (output, outputRange, cyclePosition, stutterLength, refreshPosition, refreshLength));

    if (std::abs (mixNow) < 0.001f)
        return fx::clampUnit (driven * outputGain);

    const float wowNow = followValue (wow, wowRange, cyclePosition, stutterLength, refreshPosition, refreshLength);
    const float flutterNow = followValue (flutter, flutterRange, cyclePosition, stutterLength, refreshPosition, refreshLength);
    const auto ch = (size_t) channel;

    float taped = lowPass[ch].processSample (highPass[ch].processSample (driven));

    const float saturation = (wowNow + flutterNow) * 0.005f;
    if (saturation >= 0.001f)
        taped = std::tanh ((3.0f * saturation + 1.0f) * taped) / (0.5f * saturation + 1.0f);

    delayLine[ch].pushSample (0, taped);

    if (channel == 0)
    {
        advance (wowPhase, 0.5f / sampleRate);
        advance (flutterPhase, 15.0f / sampleRate);
    }

    const float wowAmount = wowNow * 0.01f;
    const float flutterAmount = flutterNow * 0.01f;
    const float wowMs = wowAmount >= 0.001f ? wowAmount * std::sin (twoPi * wowPhase) : 0.0f;

    float flutterMs = 0.0f;
    if (flutterAmount >= 0.001f)
    {
        const float theta = twoPi * flutterPhase;
        flutterMs = flutterAmount * (0.3f * std::sin (3.0f * theta) + std::sin (theta) + 0.1f * std::sin (7.0f * theta)) * 0.5f;
    }

    // One sample plus up to +-(wow + flutter) milliseconds, never below 0.1 samples nor above 10 ms.
    const float delaySamples = std::clamp (1.0f + (wowMs + flutterMs) * 0.001f * sampleRate, 0.1f, 0.01f * sampleRate);
    const float wobbled = delayLine[ch].popSample (0, delaySamples);

    float hiss = 0.0f;
    const float noiseAmount = wowNow * 0.005f;
    if (noiseAmount >= 0.001f)
    {
        advance (noisePhase[ch], 0.1f * noiseAmount);
        const float draw = (float) fx::Noise::next() / (float) fx::Noise::maximum * 2.0f - 1.0f;
        hiss = std::sin (twoPi * noisePhase[ch]) * draw * 0.1f * noiseAmount;
    }

    return fx::clampUnit (driven + mixNow * 0.01f * (outputGain * (wobbled + hiss) - driven));
}
