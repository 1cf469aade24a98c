#pragma once

#include "engine/CycleTiming.h"
#include "engine/SegmentFade.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>
#include <array>
#include <atomic>
#include <limits>

// The stutter engine: records a slice of its input at the start of every refresh period and
// replays it in the stutter cycle until the period ends, fading the slice edges, then runs every
// sample through the effect modules.
//
// Threads: process runs on the audio thread; prepare on the host's thread while no block is
// processed. The timing parameters are read from the tree only when a new capture starts.
class StutterEngine
{
public:
    explicit StutterEngine (juce::AudioProcessorValueTreeState& parameterTree);

    void prepare (const juce::dsp::ProcessSpec& spec);
    void process (juce::AudioBuffer<float>& buffer, float bpm, bool isPlaying);

    // Starts both cycles again from a new capture, with lengths read from the tree now.
    void restartCycles();

    // Cycle progress (0 to 1), written by the audio thread, read by the editor.
    std::atomic<float> stutterProgress { 0.0f };
    std::atomic<float> refreshProgress { 0.0f };

    // Read-only views of the cycle state, for the processor and tests (audio thread or
    // while no block is processed).
    int getStutterLengthSamples() const noexcept { return stutterLengthSamples; }
    int getRefreshLengthSamples() const noexcept { return refreshLengthSamples; }
    int getRefreshPosition() const noexcept { return refreshPosition; }
    int getCaptureCapacity() const noexcept { return captureBuffer.getNumSamples(); }
    int getCaptureChannels() const noexcept { return captureBuffer.getNumChannels(); }
    int getFadeLengthSamples() const noexcept { return segmentFade.fadeLengthSamples; }
    float getLastBpm() const noexcept { return lastBpm; }

    // Growing the capture buffer past this many samples per channel counts as a failed
    // allocation; the slice is then clamped to the capacity the buffer already has. Left at its
    // maximum in the plug-in; tests lower it to take the failure path.
    int captureGrowthLimit = std::numeric_limits<int>::max();

private:
    void updateStutterLength();
    void updateRefreshLength();
    bool growCaptureBuffer (int minimumSamples);
    bool isReadyToProcess() const noexcept;

    float processModuleChain (float x, int channel, int cyclePosition, int stutterLength,
                              int refreshPosition, int refreshLength, bool isPlaying, int sampleIndex) noexcept;
    void processLimiter (juce::AudioBuffer<float>& block, int cyclePosition) noexcept;
    void resetActiveModules() noexcept;

    // The three settings of one cycle, cached once from the tree (never null after construction).
    struct TimingParameters
    {
        std::atomic<float>* sync = nullptr;
        std::atomic<float>* division = nullptr;
        std::atomic<float>* milliseconds = nullptr;
    };

    TimingParameters findTimingParameters (const juce::String& syncID, const juce::String& divisionID,
                                           const juce::String& millisecondsID, size_t fallbackIndex);
    int cycleLength (const TimingParameters& timing) const noexcept;

    juce::AudioProcessorValueTreeState& parameters;

    // Stand-ins for timing parameters a tree does not have: synchronised, "1/8 D" slices in
    // "1/4" periods (the catalogue's defaults).
    std::array<std::atomic<float>, 6> timingFallbacks { { { 1.0f }, { 14.0f }, { 375.0f }, { 1.0f }, { 16.0f }, { 500.0f } } };
    TimingParameters stutterTiming, refreshTiming;

    float sampleRate = 44100.0f;
    juce::uint32 blockSize = 0;
    int numChannels = 0;
    float lastBpm = 120.0f;

    juce::AudioBuffer<float> captureBuffer;
    int stutterLengthSamples = 0;
    int writePosition = 0;
    int readPosition = 0;
    int refreshLengthSamples = 0;
    int refreshPosition = 0;
    bool isRecording = true;
    bool wasPlaying = false;
    bool restartPending = false;

    SegmentFade segmentFade;

    JUCE_DECLARE_NON_COPYABLE (StutterEngine)
};
