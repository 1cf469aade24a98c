#pragma once

#include "engine/SegmentFade.h"
#include "engine/modules/ModuleKit.h"

#include <array>
#include <cstdint>

// A band-limited random step generator: a staircase of random levels at `rate` steps per sample,
// each jump spread over two samples so it does not alias.
struct SteppedNoise
{
    float phase = 0.0f;
    float last = 0.0f;   // the current step level
    float offset = 0.0f; // the level to output next, including the step correction
    float rate = 0.001f;
    float sampleRate = 44100.0f;

    float next() noexcept;
};

// Record-player noise: a low rumble of two random staircases, clicks on the rumble's jumps,
// random crackles with a short decay and low-passed hiss, all scaled by Age. The noise is added
// to the driven signal, which then gets this module's own 10 ms slice fades.
struct VinylModule
{

    float sampleRate = 44100.0f;
    uint32_t blockSize = 512;
    int numChannels = 2;
    fx::Setting<int> follow = fx::followStutter;

    fx::Setting<float> age = 50.0f, ageRange = 50.0f;
    fx::Setting<float> mix = 0.0f, mixRange = 0.0f;
    fx::Setting<float> input = 0.0f, inputRange = 0.0f;
    fx::Setting<float> output = 0.0f, outputRange = 0.0f;

    SegmentFade segmentFade;
    SteppedNoise rumbleA, rumbleB;
    std::array<float, 2> stepEnvelope {};
    std::array<float, 2> crackleEnvelope {};
    float decay = 0.0f; // per-sample decay of the click and crackle envelopes (8 ms)
    std::array<fx::Biquad, 2> hissFilter;
    fx::CachedDecibelGain inputGain, outputGainCache; // kept while Input and Output hold still
    juce::Random random;
    int lastSampleIndex = -1;      // in-block index of the frame whose noise is in `noise`
    std::array<float, 2> noise {}; // left and right noise of that frame
    std::array<float, 2> lastRumble {};

    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset() noexcept;

    // sampleIndex is the sample's index within the block: in stereo the noise advances once per
    // frame, on the first channel processed.
    float processSample (float x, int channel, int cyclePosition, int stutterLength,
                         int refreshPosition, int refreshLength, int sampleIndex) noexcept;

    // Adds one sample of left and right noise at the given age (0..1) to the accumulators.
    void generateNoise (float ageFraction, float& left, float& right) noexcept;

private:
    float followValue (float base, float range, int cyclePosition, int stutterLength,
                       int refreshPosition, int refreshLength) const noexcept
    {
        return fx::followValue (follow, base, range, cyclePosition, stutterLength, refreshPosition, refreshLength);
    }
};
