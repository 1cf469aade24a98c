/*
 * Imposes a stored gain curve on the input, read along the stutter slice or the refresh period,
 * with smoothed Mix, Volume, Input and Output and a fade at each segment's edges. The constructor
 * decodes every shape once. setFollow may run on any thread and only raises a flag, which
 * processSample consumes before it touches the smoothers, so reset runs on the audio thread.
 * shapeGain caches the last curve point, so channels of one frame at the same position read the
 * curve once.
 */
#include "engine/modules/SidechainModule.h"

#include <SidechainShapes.h>

namespace
{
struct EmbeddedShape
{
    const char* data;
    int size;
};

const EmbeddedShape embeddedShapes[SidechainModule::numShapes] = {
    { SidechainShapes::SidechainShape0_wav, SidechainShapes::SidechainShape0_wavSize },
    { SidechainShapes::SidechainShape1_wav, SidechainShapes::SidechainShape1_wavSize },
    { SidechainShapes::SidechainShape2_wav, SidechainShapes::SidechainShape2_wavSize },
    { SidechainShapes::SidechainShape3_wav, SidechainShapes::SidechainShape3_wavSize },
    { SidechainShapes::SidechainShape4_wav, SidechainShapes::SidechainShape4_wavSize },
    { SidechainShapes::SidechainShape5_wav, SidechainShapes::SidechainShape5_wavSize },
    { SidechainShapes::SidechainShape6_wav, SidechainShapes::SidechainShape6_wavSize },
};

// Volume at or below this gives a gain of exactly zero instead of a tiny decibel gain.
constexpr float silentVolume = -60.1f;
} // namespace

SidechainModule::SidechainModule()
{
    // Formats must be registered before loadShape runs, or no reader is created and every shape
    // becomes a silent sample.
    formatManager.registerBasicFormats();

    for (int i = 0; i < numShapes; ++i)
        loadShape (embeddedShapes[i].data, (size_t) embeddedShapes[i].size, shapes[i]);
}

void SidechainModule::loadShape (const void* data, size_t numBytes, juce::AudioBuffer<float>& buffer)
{
    auto stream = std::make_unique<juce::MemoryInputStream> (data, numBytes, false);
    std::unique_ptr<juce::AudioFormatReader> reader (formatManager.createReaderFor (std::move (stream)));

    // The length must fit an int, since the buffer is sized with ints.
    if (reader == nullptr || reader->numChannels < 1 || reader->lengthInSamples < 1
        || reader->lengthInSamples > std::numeric_limits<int>::max())
    {
        // A single zero sample makes the curve silence rather than letting the input through
        // unchanged.
        buffer.setSize (1, 1);
        buffer.clear();
        return;
    }

    const auto length = (int) reader->lengthInSamples;
    buffer.setSize ((int) reader->numChannels, length);
    buffer.clear();
    reader->read (&buffer, 0, length, 0, true, true);
}

void SidechainModule::setFollow (int newFollow) noexcept
{
    if (newFollow == follow)
        return;

    follow = newFollow;
    resetRequested.store (true);
}

void SidechainModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = (float) spec.sampleRate;
    numChannels = (int) spec.numChannels;
    segmentFade.prepare (spec.sampleRate, 10.0);

    for (auto* smoothed : { &mixSmoothed, &inputSmoothed, &outputSmoothed, &volumeSmoothed })
    {
        // A 50 ms ramp; the reset below snaps each smoother to the stored settings.
        smoothed->reset (spec.sampleRate, 0.05);
        smoothed->setCurrentAndTargetValue (smoothed == &volumeSmoothed ? silentVolume : 0.0f);
    }

    reset();
}

void SidechainModule::reset()
{
    // Cleared first, so a request that lands while this reset runs triggers one more.
    resetRequested.store (false);
    mixSmoothed.setCurrentAndTargetValue (mix);
    volumeSmoothed.setCurrentAndTargetValue (volume);
    inputSmoothed.setCurrentAndTargetValue (input);
    outputSmoothed.setCurrentAndTargetValue (output);
}

float SidechainModule::shapeGain (int position, int length) noexcept
{
    // Every channel of a frame asks for the same point of the same curve.
    const int shapeIndex = fx::stepIndex (shape, 0, numShapes - 1);

    // A repeat of the same position, length and shape returns the cached gain without reading the
    // buffer.
    if (position == lastShapePosition && length == lastShapeLength && shapeIndex == lastShapeIndex)
        return lastShapeGain;

    lastShapePosition = position;
    lastShapeLength = length;
    lastShapeIndex = shapeIndex;
    lastShapeGain = computeShapeGain (shapeIndex, position, length);
    return lastShapeGain;
}

float SidechainModule::computeShapeGain (int shapeIndex, int position, int length) const noexcept
{
    const auto& curve = shapes[shapeIndex];
    const int n = curve.getNumSamples();

    if (n <= 0)
        return 1.0f;

    if (length <= 0)
        return 1.0f;

    // Example: n 1000, length 48000, position 47999 gives scaled 999.98, so i is 999, j wraps to 0
    // and fraction is 0.98, joining the curve's end to its start.
    const auto scaled = (float) n * ((float) (position % length) / (float) length);
    const auto whole = std::floor (scaled);
    const auto fraction = scaled - whole;
    const int i = juce::jlimit (0, n - 1, (int) whole);
    const int j = juce::jlimit (0, n - 1, (i + 1) % n);
    const auto* gains = curve.getReadPointer (0);

    return (1.0f - fraction) * gains[i] + fraction * gains[j];
}

float SidechainModule::processSample (float x, int cyclePosition, int stutterLength, int refreshPosition, int refreshLength,
                                      bool isPlaying, int /*stutterLengthAgain*/, int /*refreshLengthAgain*/)
{
    if (resetRequested.load (std::memory_order_relaxed) && resetRequested.exchange (false))
        reset();

    // Read once, so one sample uses one mode throughout.
    const int mode = follow;

    if (mode == fx::followInactive)
        return x;

    // This module follows the refresh cycle for every mode other than Stutter.
    const auto phase = fx::followPhase (mode == fx::followStutter ? fx::followStutter : fx::followRefresh,
                                        cyclePosition, stutterLength, refreshPosition, refreshLength);

    mixSmoothed.setTargetValue (fx::sweep (mix, mixRange, phase));
    volumeSmoothed.setTargetValue (fx::sweep (volume, volumeRange, phase));
    inputSmoothed.setTargetValue (fx::sweep (input, inputRange, phase));
    outputSmoothed.setTargetValue (fx::sweep (output, outputRange, phase));

    // The smoothers advance even when the mix is near zero, so their ramps keep time.
    const auto mixPercent = mixSmoothed.getNextValue();
    const auto volumeDb = volumeSmoothed.getNextValue();
    const auto inputDb = inputSmoothed.getNextValue();
    const auto outputDb = outputSmoothed.getNextValue();

    if (mixPercent <= 0.005f)
        return x;

    const auto driven = fx::clampUnit (inputGain (inputDb) * x);

    auto gain = 1.0f;

    // When not playing the curve is skipped and the gain stays 1.
    if (isPlaying)
        gain = mode == fx::followStutter ? shapeGain (cyclePosition, stutterLength)
                                         : shapeGain (refreshPosition, refreshLength);

    const auto volumeGain = volumeDb <= silentVolume ? 0.0f : volumeGainCache (volumeDb);
    auto wet = gain * driven * volumeGain;

    if (mode == fx::followStutter)
        wet = segmentFade.applyToSlice (wet, cyclePosition, stutterLength);
    else
        wet = segmentFade.fadeOutTail (segmentFade.applyToSlice (wet, refreshPosition, refreshLength), refreshPosition, refreshLength);

    // A linear blend from the driven input at 0 % to the shaped wet signal at 100 %, then the
    // output gain and clampUnit.
    return fx::clampUnit ((driven + mixPercent * 0.01f * (wet - driven)) * outputGain (outputDb));
}
