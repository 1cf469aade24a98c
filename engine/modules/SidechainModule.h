#pragma once

#include "engine/SegmentFade.h"
#include "engine/modules/ModuleKit.h"

#include <juce_audio_formats/juce_audio_formats.h>

// Pumping volume curve without a key input: one of seven stored gain shapes is stretched over the
// followed stutter slice or refresh period and read once per sample. The shapes are decoded from
// embedded WAV data when the record is built, never while processing.
struct SidechainModule
{
    static constexpr int numShapes = 7;

    SidechainModule();

    float sampleRate = 44100.0f;
    int numChannels = 2;
    fx::Setting<int> follow = 0;
    fx::Setting<float> volume = -60.1f, volumeRange = -60.1f; // dB; -60.1 and below is silence
    fx::Setting<float> mix = 0.0f, mixRange = 0.0f;           // percent
    fx::Setting<float> shape = 0.0f;                          // shape index 0..6
    fx::Setting<float> input = 0.0f, inputRange = 0.0f;       // dB
    fx::Setting<float> output = 0.0f, outputRange = 0.0f;     // dB
    SegmentFade segmentFade;
    juce::SmoothedValue<float> mixSmoothed, volumeSmoothed, inputSmoothed, outputSmoothed;
    juce::AudioFormatManager formatManager;
    juce::AudioBuffer<float> shapes[numShapes];

    // Stores a new follow mode from any thread. A changed mode also snaps the smoothed values to
    // the stored settings; the audio thread does that before its next sample, so the smoothers
    // are never written from two threads at once.
    void setFollow (int newFollow) noexcept;

    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset();

    // The stutter and refresh lengths come twice, as the engine's chain passes them; the first
    // pair is the one used.
    float processSample (float x, int cyclePosition, int stutterLength, int refreshPosition, int refreshLength,
                         bool isPlaying, int stutterLengthAgain, int refreshLengthAgain);

    // Decodes one embedded shape; a shape that yields no reader becomes a single silent sample.
    void loadShape (const void* data, size_t numBytes, juce::AudioBuffer<float>& buffer);

private:
    // Gains kept while their (smoothed) decibels hold still.
    fx::CachedDecibelGain inputGain, volumeGainCache, outputGain;

    // The last point read from a shape curve.
    float computeShapeGain (int shapeIndex, int position, int length) const noexcept;
    int lastShapePosition = -1, lastShapeLength = -1, lastShapeIndex = -1;
    float lastShapeGain = 1.0f;
    float shapeGain (int position, int length) noexcept;

    std::atomic<bool> resetRequested { false };

    JUCE_DECLARE_NON_COPYABLE (SidechainModule)
};
