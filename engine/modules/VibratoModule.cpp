#include "engine/modules/VibratoModule.h"

void VibratoModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = (float) spec.sampleRate;
    // About one second plus one block: far more than the 50 ms the LFO can reach.
    bufferLength = (int) spec.maximumBlockSize + (int) spec.sampleRate;

    if (delayBuffer.getNumChannels() != delayChannels || delayBuffer.getNumSamples() != bufferLength)
        delayBuffer.setSize (delayChannels, std::max (0, bufferLength));

    reset();
}

void VibratoModule::reset() noexcept
{
    delayBuffer.clear();
    writeIndex = 0;
    phase = 0.0f;
    phaseIncrement.invalidate(); // it depends on the sample rate too
}

float VibratoModule::processSample (float x, int channel, int cyclePosition, int stutterLength,
                                    int refreshPosition, int refreshLength) noexcept
{
    if (follow == fx::followInactive)
        return x;

    // One phase for every setting (followValue would divide once per setting).
    const float cycle = fx::followPhase (follow, cyclePosition, stutterLength, refreshPosition, refreshLength);
    const float mixNow = fx::sweep (mix, mixRange, cycle);
    const float driven = fx::clampUnit (x) * inputGain (fx::sweep (input, inputRange, cycle));
    const float outputGainNow = outputGain (fx::sweep (output, outputRange, cycle));

    if (std::abs (mixNow) < 0.001f)
        return fx::clampUnit (driven * outputGainNow);

    const float rateNow = std::clamp (fx::sweep (rate, rateRange, cycle), 0.01f, 50.0f);
    const float depthNow = fx::sweep (depth, depthRange, cycle);
    const bool hasLine = bufferLength >= 2 && delayBuffer.getNumSamples() == bufferLength;
    float delayed = driven;

    if (hasLine)
    {
        auto* line = delayBuffer.getWritePointer (std::clamp (channel, 0, delayChannels - 1));

        // Write before reading, so a delay of 0 is the current sample and not the one about to
        // be overwritten (a second old).
        line[writeIndex] = driven;

        // Channel 1 reads the phase channel 0 left behind, so the second channel and the next
        // frame's first share one sine.
        const float sine = lfoSine (phase, [] (float p) { return std::sin (p); });
        const float delaySamples = std::clamp ((sine + 1.0f) * 0.5f * (depthNow * 0.01f * 50.0f) / 1000.0f * sampleRate,
                                               0.0f, (float) (bufferLength - 2));

        // In double: a float position a second into the line is too coarse for a smooth sweep,
        // and just below the wrap it could round up onto the wrap itself.
        double readPosition = (double) writeIndex - (double) delaySamples;
        if (readPosition < 0.0)
            readPosition += bufferLength;

        // readPosition lies in [0, bufferLength], so one subtraction does the wrap.
        const int whole = (int) readPosition;
        const int i = whole >= bufferLength ? whole - bufferLength : whole;
        const int j = i + 1 >= bufferLength ? i + 1 - bufferLength : i + 1;
        const auto fraction = (float) std::clamp (readPosition - (double) whole, 0.0, 1.0);

        delayed = (1.0f - fraction) * line[i] + fraction * line[j];
    }

    if (channel == 0)
    {
        constexpr float twoPi = juce::MathConstants<float>::twoPi;
        phase += phaseIncrement (rateNow, [this] (float r) { return r * twoPi / sampleRate; });
        if (phase > twoPi)
            phase -= twoPi;

        if (hasLine)
            writeIndex = writeIndex + 1 >= bufferLength ? 0 : writeIndex + 1;
    }

    return fx::clampUnit (driven + mixNow / 100.0f * (outputGainNow * delayed - driven));
}
