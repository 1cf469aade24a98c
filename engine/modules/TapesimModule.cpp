/*
 * Tapes the driven signal per channel: a band-limiting high-pass and low-pass pair, optional tanh
 * saturation, a short delay whose read point wobbles with two LFOs, and modulated hiss, blended
 * with the dry sample by Mix. Prepare must run first: it sets the LFO steps, sizes each line to 10
 * ms plus one sample and designs the filters before resetting. The wow and flutter phases are
 * shared and advance only on channel 0, so each frame needs channel 0 processed before channel 1.
 */
#include "engine/modules/TapesimModule.h"

namespace
{
constexpr float twoPi = juce::MathConstants<float>::twoPi;

// Wraps a phase in cycles with one subtraction, which holds while increments stay below 1.
void advance (float& cycles, float increment) noexcept
{
    cycles += increment;
    if (cycles >= 1.0f)
        cycles -= 1.0f;
}
} // namespace

void TapesimModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = (float) spec.sampleRate;
    wowIncrement = 0.5f / sampleRate;
    flutterIncrement = 15.0f / sampleRate;

    // At 44100 Hz this is 1 + 441 = 442 samples, enough for the 10 ms upper clamp on the read
    // delay.
    const int maximumDelay = 1 + (int) (sampleRate * 0.01f);

    for (auto& line : delayLine)
        line.prepare (maximumDelay);

    updateCoefficients();
    reset();
}

void TapesimModule::updateCoefficients() noexcept
{
    if (sampleRate <= 0.0f)
        return;

    using Array = juce::dsp::IIR::ArrayCoefficients<float>;
    // The 35 Hz corner only drops below 35 at rates under about 78 Hz.
    const auto highPassCorner = std::min (0.45f * sampleRate, 35.0f);
    const auto lowPassValues = Array::makeLowPass (sampleRate, std::min (0.45f * sampleRate, 15000.0f), 0.707f);

    highPass[0].setHighPass (highPassCorner, sampleRate, 0.707);
    highPass[1].takeDesign (highPass[0]);

    for (auto& filter : lowPass)
        filter.setCoefficients (lowPassValues);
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

    // One phase for every setting (followValue would divide once per setting).
    const float cycle = fx::followPhase (follow, cyclePosition, stutterLength, refreshPosition, refreshLength);
    const float mixNow = fx::sweep (mix, mixRange, cycle);
    const float driven = fx::clampUnit (x) * inputGain (fx::sweep (input, inputRange, cycle));
    const float outputGain = outputGainCache (fx::sweep (output, outputRange, cycle));

    // The early return skips the filters, the lines and the LFOs, so their state stays put while
    // Mix is near zero.
    if (std::abs (mixNow) < 0.001f)
        return fx::clampUnit (driven * outputGain);

    const float wowNow = fx::sweep (wow, wowRange, cycle);
    const float flutterNow = fx::sweep (flutter, flutterRange, cycle);
    const auto ch = (size_t) channel;

    float taped = lowPass[ch].processSample (highPass[ch].processSample (driven));

    // With the default Wow and Flutter of 25 each, saturation is 0.25: the sample is driven by
    // 1.75 into tanh and divided by 1.125.
    const float saturation = (wowNow + flutterNow) * 0.005f;
    if (saturation >= 0.001f)
        taped = fx::roundedTanh ((3.0f * saturation + 1.0f) * taped) / (0.5f * saturation + 1.0f);

    delayLine[ch].pushSample (taped);

    if (channel == 0)
    {
        advance (wowPhase, wowIncrement);
        advance (flutterPhase, flutterIncrement);
    }

    const float wowAmount = wowNow * 0.01f;
    const float flutterAmount = flutterNow * 0.01f;
    // The LFOs advance on channel 0 only, so channel 1 reuses channel 0's sines.
    const float wowMs = wowAmount >= 0.001f ? wowAmount * wowSine (wowPhase, [] (float p) { return std::sin (twoPi * p); }) : 0.0f;

    float flutterMs = 0.0f;
    if (flutterAmount >= 0.001f)
    {
        const float shape = flutterShape (flutterPhase, [] (float p)
        {
            const float theta = twoPi * p;
            return 0.3f * std::sin (3.0f * theta) + std::sin (theta) + 0.1f * std::sin (7.0f * theta);
        });
        flutterMs = flutterAmount * shape * 0.5f;
    }

    // One sample plus up to +-(wow + flutter) milliseconds, never below 0.1 samples nor above 10 ms.
    const float delaySamples = std::clamp (1.0f + (wowMs + flutterMs) * 0.001f * sampleRate, 0.1f, 0.01f * sampleRate);
    // At 44100 Hz a wow of +0.25 ms gives 1 + 11.025 = 12.025 samples; at -0.25 ms the sum is
    // negative and clamps to 0.1.
    const float wobbled = delayLine[ch].popSample (delaySamples);

    float hiss = 0.0f;
    // Noise follows Wow alone: Wow 25 gives 0.125, so each channel's noise phase steps 0.0125
    // cycles per sample.
    const float noiseAmount = wowNow * 0.005f;
    if (noiseAmount >= 0.001f)
    {
        advance (noisePhase[ch], 0.1f * noiseAmount);
        // The draw is mapped from 0 to maximum onto -1 to 1.
        const float draw = (float) fx::Noise::next() / (float) fx::Noise::maximum * 2.0f - 1.0f;
        hiss = std::sin (twoPi * noisePhase[ch]) * draw * 0.1f * noiseAmount;
    }

    // Mix is in percent; at 100 the result is the output-gained tape path alone, at 0 the ungained
    // driven sample.
    return fx::clampUnit (driven + mixNow * 0.01f * (outputGain * (wobbled + hiss) - driven));
}
