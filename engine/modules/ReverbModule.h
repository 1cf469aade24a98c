#pragma once

#include "engine/modules/ModuleKit.h"

namespace reverbDetail
{
// Values this small would otherwise decay through the denormal range for a long time.
inline float flushed (float value) noexcept { return std::abs (value) < 1.0e-37f ? 0.0f : value; }
} // namespace reverbDetail

// Damped comb filter.
struct ReverbComb
{
    static constexpr int capacity = 4096;

    float buffer[capacity] {};
    float feedback = 0.0f;
    float filterStore = 0.0f;
    float damp1 = 0.0f;
    float damp2 = 1.0f;
    int size = 0;
    int index = 0;

    float step (float input) noexcept
    {
        if (size <= 0)
            return 0.0f;

        const float out = reverbDetail::flushed (buffer[index]);
        filterStore = reverbDetail::flushed (out * damp2 + filterStore * damp1);
        buffer[index] = input + filterStore * feedback;

        if (++index >= size) // index stays below size, so this is (index + 1) mod size
            index = 0;

        return out;
    }
};

struct ReverbAllPass
{
    static constexpr int capacity = 2048;

    float buffer[capacity] {};
    float feedback = 0.5f;
    int size = 0;
    int index = 0;

    float step (float input) noexcept
    {
        if (size <= 0)
            return input;

        const float buffered = reverbDetail::flushed (buffer[index]);
        buffer[index] = input + buffered * feedback;

        if (++index >= size)
            index = 0;

        return buffered - input;
    }
};

struct ReverbPreDelay
{
    static constexpr int capacity = 22050;

    float buffer[capacity] {};
    int delay = 0;
    int index = 0;

    void setDelay (int samples) noexcept
    {
        delay = samples <= 0 ? 1 : std::min (samples, capacity - 1);
        index = delay < 2 ? 0 : index % delay;
    }

    float step (float input) noexcept
    {
        if (delay <= 1)
            return input;

        int readIndex = index - delay; // index < capacity and delay < capacity: one wrap at most
        if (readIndex < 0)
            readIndex += capacity;

        const float out = buffer[readIndex];
        buffer[index] = input;

        if (++index >= capacity)
            index = 0;

        return out;
    }
};

// Comb-and-all-pass reverb: a pre-delay, two banks of eight damped combs (left and right tunings)
// and four series all-passes per bank. Tail, Diffuse and Pre-Delay come from their base settings
// through linear smoothers; Mix, Input and Output sweep. Every call advances the whole reverb by
// one step; channel 0 hears the left bank, any other channel the right bank.
struct ReverbModule
{
    static constexpr int numCombs = 8;
    static constexpr int numAllPasses = 8; // 0..3 left bank, 4..7 right bank

    float sampleRate = 44100.0f;
    int preDelaySamples = 0;
    fx::Setting<int> follow = fx::followStutter;
    fx::Setting<float> tail = 2.0f, tailRange = 2.0f;         // 0.1 to 10
    fx::Setting<float> mix = 0.0f, mixRange = 0.0f;           // percent
    fx::Setting<float> preDelay = 0.0f, preDelayRange = 0.0f; // 0 to 100
    fx::Setting<float> diffuse = 70.0f, diffuseRange = 70.0f; // percent
    fx::Setting<float> input = 0.0f, inputRange = 0.0f;       // dB
    fx::Setting<float> output = 0.0f, outputRange = 0.0f;     // dB
    float roomTarget = 0.2f, dampTarget = 0.3f, preDelayTarget = 0.0f;
    // Set by the parameter thread, taken by the audio thread with an exchange, so a change that
    // lands while the audio thread applies the previous one is never lost.
    std::atomic<bool> settingsChanged { true };
    float gain = 0.015f;
    float roomSize = 0.5f, damp = 0.5f;
    // The wet and dry levels: 1/3 and 0 after a prepare, then derived from the Mix once a Mix
    // change has been stored. The dry level is worked out from the stored Mix where the output
    // uses it, and the wet gain from it at each reverb update; the Mix store writes neither, so
    // two hand-overs storing their Mix at once can never leave levels of one with the Mix of the
    // other. Bit 0 says whether the levels follow the Mix; the bits above count the Mix stores,
    // so that an activation (which returns the levels to 1/3 and 0) can keep a Mix that another
    // thread stored while it ran: that Mix would not be stored again until it moved.
    std::atomic<uint32_t> mixLevels { 0 };
    float wetGain = 0.0f;
    ReverbComb combsLeft[numCombs];
    ReverbComb combsRight[numCombs];
    ReverbAllPass allPasses[numAllPasses];
    ReverbPreDelay preDelayLine;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> roomSmoothed, dampSmoothed, preDelaySmoothed;

    ReverbModule() = default;

    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset();

    // Everything prepare does once the sample rate is known: the state of a fresh prepare. The
    // reverb holds its buffers in itself, so this never allocates.
    void resetToPrepared() noexcept;

    void updateTargets() noexcept;
    void updateReverb() noexcept;
    void updateTunings (float rate) noexcept;

    bool levelsFollowMix() const noexcept { return (mixLevels.load (std::memory_order_relaxed) & 1u) != 0; }
    float wetLevel() const noexcept { return levelsFollowMix() ? mix * 0.01f / 3.0f : 1.0f / 3.0f; }
    float dryLevel() const noexcept { return levelsFollowMix() ? (100.0f - mix) * 0.01f * 0.5f : 0.0f; }

    // How many Mix changes have been stored so far (modulo 2^31).
    uint32_t mixStores() const noexcept { return mixLevels.load() >> 1; }

    // After an activation's return to the prepared state: the levels follow the Mix again when a
    // Mix change was stored since the count was taken.
    void keepMixStoredSince (uint32_t storesBefore) noexcept
    {
        if (mixStores() != storesBefore)
            mixLevels.fetch_or (1u);
    }

    // Stores for the engine's setters, given values already clamped to the engine's bounds.
    // Tail, Pre-Delay and Diffuse (and their Range twins) store only a change of more than 0.001
    // and then mark the settings as changed; the Mix stores only such a change, and from then on
    // the wet and dry levels follow it. Any thread: every one of them is an fx::Setting, stored
    // whole, as the audio thread may be reading it.
    void setTail (float value) noexcept          { storeAndMark (tail, value); }
    void setTailRange (float value) noexcept     { storeAndMark (tailRange, value); }
    void setPreDelay (float value) noexcept      { storeAndMark (preDelay, value); }
    void setPreDelayRange (float value) noexcept { storeAndMark (preDelayRange, value); }
    void setDiffuse (float value) noexcept       { storeAndMark (diffuse, value); }
    void setDiffuseRange (float value) noexcept  { storeAndMark (diffuseRange, value); }
    void setMix (float value) noexcept;
    void markSettingsChanged() noexcept { settingsChanged.store (true, std::memory_order_release); }

    float followValue (float base, float range, int cyclePosition, int stutterLength, int refreshPosition, int refreshLength) const noexcept
    {
        return fx::followValue (follow, base, range, cyclePosition, stutterLength, refreshPosition, refreshLength);
    }

    float processSample (float x, int channel, int cyclePosition, int stutterLength, int refreshPosition, int refreshLength) noexcept;

private:
    void storeAndMark (fx::Setting<float>& field, float value) noexcept
    {
        if (std::abs (value - field) > 0.001f)
        {
            field = value;
            markSettingsChanged();
        }
    }

    fx::CachedDecibelGain inputGain, outputGain;
    fx::LastResult preDelayOf, mixFraction;

    JUCE_DECLARE_NON_COPYABLE (ReverbModule)
};

inline float ReverbModule::processSample (float x, int channel, int cyclePosition, int stutterLength, int refreshPosition, int refreshLength) noexcept
{
    if (follow == fx::followInactive)
        return x;

    const float phase = fx::followPhase (follow, cyclePosition, stutterLength, refreshPosition, refreshLength);
    const float driven = x * inputGain (fx::sweep (input, inputRange, phase));
    const float mixNow = fx::sweep (mix, mixRange, phase);

    if (std::abs (mixNow) < 0.001f)
        return fx::clampUnit (driven * outputGain (fx::sweep (output, outputRange, phase)));

    // The relaxed look keeps the common case free of a locked instruction; the exchange claims
    // the mark before the settings are read, so a later mark always triggers another update.
    if (settingsChanged.load (std::memory_order_relaxed) && settingsChanged.exchange (false, std::memory_order_acquire))
        updateTargets();

    roomSmoothed.setTargetValue (roomTarget);
    dampSmoothed.setTargetValue (dampTarget);
    preDelaySmoothed.setTargetValue (preDelayTarget);
    const float room = roomSmoothed.getNextValue();
    const float damping = dampSmoothed.getNextValue();
    const float preDelayMs = preDelaySmoothed.getNextValue();

    if (std::abs (roomSize - room) > 0.001f || std::abs (damp - damping) > 0.001f)
    {
        roomSize = room;
        damp = damping;
        updateReverb();
    }

    const int preDelayNow = (int) preDelayOf (preDelayMs, [this] (float ms) { return ms * sampleRate / 1000.0f; });

    if (preDelayNow != preDelaySamples)
    {
        preDelaySamples = preDelayNow;
        preDelayLine.setDelay (preDelayNow);
    }

    const float toCombs = preDelayLine.step (driven) * gain;

    // Both banks advance on every call, whichever channel it is for.
    float left = 0.0f, right = 0.0f;

    for (auto& comb : combsLeft)
        left += comb.step (toCombs);

    for (auto& comb : combsRight)
        right += comb.step (toCombs);

    for (int i = 0; i < 4; ++i)
        left = allPasses[i].step (left);

    for (int i = 4; i < 8; ++i)
        right = allPasses[i].step (right);

    const float wetSample = wetGain * (channel <= 0 ? left : right);

    const float wetShare = mixFraction (mixNow, [] (float m) { return m / 100.0f; });
    return fx::clampUnit ((wetShare * (wetSample + driven * dryLevel()) + (1.0f - wetShare) * driven)
                          * outputGain (fx::sweep (output, outputRange, phase)));
}
