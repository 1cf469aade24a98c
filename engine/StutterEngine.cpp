#include "engine/StutterEngine.h"

#include <cmath>

StutterEngine::StutterEngine (juce::AudioProcessorValueTreeState& parameterTree)
    : parameters (parameterTree)
{
    stutterTiming = findTimingParameters ("stutterSync", "stutterTimeBpm", "stutterTimeFree", 0);
    refreshTiming = findTimingParameters ("refreshSync", "refreshTimeBpm", "refreshTimeFree", 3);
}

StutterEngine::TimingParameters StutterEngine::findTimingParameters (const juce::String& syncID,
                                                                     const juce::String& divisionID,
                                                                     const juce::String& millisecondsID,
                                                                     size_t fallbackIndex)
{
    auto find = [this] (const juce::String& id, size_t fallback)
    {
        auto* value = parameters.getRawParameterValue (id);
        jassert (value != nullptr);
        return value != nullptr ? value : &timingFallbacks[fallback];
    };

    return { find (syncID, fallbackIndex), find (divisionID, fallbackIndex + 1), find (millisecondsID, fallbackIndex + 2) };
}

//==============================================================================
void StutterEngine::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = (float) spec.sampleRate;
    blockSize = spec.maximumBlockSize;
    numChannels = (int) spec.numChannels;

    const int capacity = CycleTiming::captureCapacity (sampleRate);

    if (captureBuffer.getNumSamples() != capacity || captureBuffer.getNumChannels() != numChannels)
        captureBuffer.setSize (numChannels, capacity);

    captureBuffer.clear();

    segmentFade.prepare (spec.sampleRate, 15.0);

    wasPlaying = false;
    restartPending = false;
    restartCycles();
}

void StutterEngine::restartCycles()
{
    if (sampleRate <= 0.0f)
        return;

    updateStutterLength();
    updateRefreshLength();
    resetActiveModules();
    wasPlaying = false;
    restartPending = false;
}

//==============================================================================
int StutterEngine::cycleLength (const TimingParameters& timing) const noexcept
{
    return CycleTiming::lengthInSamples (timing.sync->load (std::memory_order_relaxed),
                                         timing.division->load (std::memory_order_relaxed),
                                         timing.milliseconds->load (std::memory_order_relaxed),
                                         lastBpm, sampleRate);
}

// Starts a new capture. The buffer is not cleared: replay only ever reads positions that the
// same capture has written (for every prepared channel, see process), so clearing would change
// nothing audible and would cost time in proportion to the whole capacity on the audio thread.
void StutterEngine::updateStutterLength()
{
    if (sampleRate <= 0.0f || numChannels < 1)
        return;

    int length = cycleLength (stutterTiming);

    if (length > captureBuffer.getNumSamples() && ! growCaptureBuffer (length))
        length = captureBuffer.getNumSamples();

    stutterLengthSamples = juce::jmax (1, length);
    writePosition = 0;
    readPosition = 0;
}

void StutterEngine::updateRefreshLength()
{
    if (sampleRate <= 0.0f)
        return;

    refreshPosition = 0;
    refreshLengthSamples = cycleLength (refreshTiming);
}

// Runs on the audio thread when a synchronised slice is longer than the capacity (slow tempos,
// long divisions). The new buffer is built aside and moved in only once it exists, so a failed
// allocation leaves the current buffer intact and the caller clamps the slice to it.
bool StutterEngine::growCaptureBuffer (int minimumSamples)
{
    const int newSize = juce::jmax (minimumSamples, CycleTiming::captureCapacity (sampleRate));

    if (newSize > captureGrowthLimit)
        return false;

    try
    {
        juce::AudioBuffer<float> grown (numChannels, newSize);
        captureBuffer = std::move (grown);
        return true;
    }
    catch (...)
    {
        return false;
    }
}

//==============================================================================
bool StutterEngine::isReadyToProcess() const noexcept
{
    return numChannels > 0 && sampleRate > 0.0f && captureBuffer.getNumChannels() >= numChannels
        && stutterLengthSamples > 0 && stutterLengthSamples <= captureBuffer.getNumSamples()
        && refreshLengthSamples > 0;
}

void StutterEngine::process (juce::AudioBuffer<float>& buffer, float bpm, bool isPlaying)
{
    // Before the first prepare, or after one that gave no usable rate or channels, there is
    // nothing to record into: the block passes untouched.
    if (! isReadyToProcess())
        return;

    if (! isPlaying)
    {
        if (wasPlaying)
        {
            updateStutterLength();
            updateRefreshLength();
            resetActiveModules();
            stutterProgress.store (0.0f, std::memory_order_relaxed);
            refreshProgress.store (0.0f, std::memory_order_relaxed);
            restartPending = false;
        }

        wasPlaying = false;
        return;
    }

    if (! wasPlaying || restartPending)
    {
        updateStutterLength();
        updateRefreshLength();
        resetActiveModules();
        restartPending = false;
    }

    wasPlaying = true;

    // Tempo changes count in hundredths of a beat per minute; the block that brings one passes
    // untouched and both cycles restart with the new tempo on the next block. Compared as
    // truncated floats, which equals the integer test and stays defined for any input.
    if (bpm > 0.0f && std::trunc (bpm * 100.0f) != std::trunc (lastBpm * 100.0f))
    {
        lastBpm = bpm;
        restartPending = true;
        return;
    }

    // Channels beyond those prepared have no capture memory: they pass untouched.
    const int channelsInBlock = juce::jmin (buffer.getNumChannels(), numChannels);
    const int numSamples = buffer.getNumSamples();
    int cyclePosition = isRecording ? writePosition : readPosition;

    for (int i = 0; i < numSamples; ++i)
    {
        if (refreshPosition >= refreshLengthSamples)
        {
            updateStutterLength();
            updateRefreshLength();
        }

        if (readPosition >= stutterLengthSamples)
            readPosition = 0;

        isRecording = writePosition < stutterLengthSamples;
        cyclePosition = isRecording ? writePosition : readPosition;
        const bool fadeSlice = stutterLengthSamples < refreshLengthSamples;

        for (int c = 0; c < channelsInBlock; ++c)
        {
            float* channel = buffer.getWritePointer (c);
            float* capture = captureBuffer.getWritePointer (c);
            float s;

            if (isRecording)
            {
                s = channel[i];
                capture[writePosition] = s;
            }
            else
            {
                s = capture[readPosition];
            }

            if (fadeSlice)
            {
                s = segmentFade.applyToSlice (s, cyclePosition, stutterLengthSamples);

                if (! isRecording)
                    s = segmentFade.fadeOutTail (s, refreshPosition, refreshLengthSamples);
            }

            channel[i] = processModuleChain (s, c, cyclePosition, stutterLengthSamples,
                                             refreshPosition, refreshLengthSamples, isPlaying, i);
        }

        // A prepared channel missing from this block records silence, so its replay reads what
        // this capture wrote and never an older slice.
        if (isRecording)
            for (int c = channelsInBlock; c < numChannels; ++c)
                captureBuffer.setSample (c, writePosition, 0.0f);

        if (isRecording)
            ++writePosition;
        else
            ++readPosition;

        ++refreshPosition;
    }

    if (numSamples > 0)
    {
        const auto progress = [] (int position, int length)
        {
            return length > 0 ? juce::jlimit (0.0f, 1.0f, (float) position / (float) length) : 0.0f;
        };

        // The editor only ever sees the latest value, so the last sample's is stored.
        stutterProgress.store (progress (cyclePosition, stutterLengthSamples), std::memory_order_relaxed);
        refreshProgress.store (progress (refreshPosition - 1, refreshLengthSamples), std::memory_order_relaxed);
    }

    juce::AudioBuffer<float> preparedChannels (buffer.getArrayOfWritePointers(), channelsInBlock, numSamples);
    processLimiter (preparedChannels, isRecording ? writePosition : readPosition);
}

//==============================================================================
float StutterEngine::processModuleChain (float x, int, int, int, int, int, bool, int) noexcept
{
    return x;
}

void StutterEngine::processLimiter (juce::AudioBuffer<float>&, int) noexcept
{
}

void StutterEngine::resetActiveModules() noexcept
{
}
