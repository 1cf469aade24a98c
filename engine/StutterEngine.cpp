#include "engine/StutterEngine.h"

#include <cmath>
#include <thread>
#include <algorithm>
#include <cstdint>
#include <limits>

namespace
{
float clampSetting (float value, float lowest, float highest) noexcept
{
    return value < lowest ? lowest : std::min (highest, value);
}

// Truncated toward zero, then clamped to Stutter (0) .. Inactive (2); NaN counts as 0.
int followIndex (float value) noexcept
{
    return value >= 2.0f ? 2 : (value >= 1.0f ? 1 : 0);
}

// The settings whose distance from their defaults activates each module, in FxModuleKind order.
constexpr const char* testedParameterIDs[numFxModules][6] {
    { "gateThreshold", "gateMix", "gateAttack", "gateRelease", "gateInput", "gateOutput" },
    { "sidechainVol", "sidechainMix", "sidechainInput", "sidechainOutput" },
    { "fadeVol", "fadeMix", "fadeInput", "fadeOutput" },
    { "lopassFreq", "lopassMix", "lopassQ", "lopassInput", "lopassOutput" },
    { "hipassFreq", "hipassMix", "hipassQ", "hipassInput", "hipassOutput" },
    { "telephonePeak", "telephoneMix", "telephoneInput", "telephoneOutput" },
    { "saturationDrive", "saturationMix", "saturationInput", "saturationOutput" },
    { "distortionDrive", "distortionMix", "distortionInput", "distortionOutput" },
    { "exciterFreq", "exciterMix", "exciterInput", "exciterOutput" },
    { "bitcrusherBit", "bitcrusherMix", "bitcrusherInput", "bitcrusherOutput" },
    { "lofiDegrade", "lofiMix", "lofiInput", "lofiOutput" },
    { "vinylAge", "vinylMix", "vinylInput", "vinylOutput" },
    { "vibratoRate", "vibratoMix", "vibratoInput", "vibratoOutput" },
    { "tremoloSpeed", "tremoloMix", "tremoloInput", "tremoloOutput" },
    { "tapesimWow", "tapesimMix", "tapesimInput", "tapesimOutput" },
    { "chorusDepth", "chorusMix", "chorusInput", "chorusOutput" },
    { "flangerDepth", "flangerMix", "flangerInput", "flangerOutput" },
    { "phaserDepth", "phaserMix", "phaserInput", "phaserOutput" },
    { "deesserFreq", "deesserMix", "deesserInput", "deesserOutput" },
    { "delayTime", "delayMix", "delayInput", "delayOutput" },
    { "reverbTail", "reverbMix", "reverbInput", "reverbOutput" },
    { "spreadWidth", "spreadMix", "spreadInput", "spreadOutput" },
    { "compressorThreshold", "compressorMix", "compressorInput", "compressorOutput" },
    { "limiterThreshold", "limiterMix", "limiterInput", "limiterOutput" },
};

constexpr FxModuleKind kindAt (int index) noexcept { return static_cast<FxModuleKind> (index); }

// Runs the given function on every module record with its kind, in chain order.
template <typename Engine, typename Function>
void forEachModule (Engine& e, Function&& f)
{
    f (FxModuleKind::gate, e.gate);             f (FxModuleKind::sidechain, e.sidechain);
    f (FxModuleKind::fade, e.fade);             f (FxModuleKind::lopass, e.lopass);
    f (FxModuleKind::hipass, e.hipass);         f (FxModuleKind::telephone, e.telephone);
    f (FxModuleKind::saturation, e.saturation); f (FxModuleKind::distortion, e.distortion);
    f (FxModuleKind::exciter, e.exciter);       f (FxModuleKind::bitcrusher, e.bitcrusher);
    f (FxModuleKind::lofi, e.lofi);             f (FxModuleKind::vinyl, e.vinyl);
    f (FxModuleKind::vibrato, e.vibrato);       f (FxModuleKind::tremolo, e.tremolo);
    f (FxModuleKind::tapesim, e.tapesim);       f (FxModuleKind::chorus, e.chorus);
    f (FxModuleKind::flanger, e.flanger);       f (FxModuleKind::phaser, e.phaser);
    f (FxModuleKind::deesser, e.deesser);       f (FxModuleKind::delay, e.delay);
    f (FxModuleKind::reverb, e.reverb);         f (FxModuleKind::spread, e.spread);
    f (FxModuleKind::compressor, e.compressor); f (FxModuleKind::limiter, e.limiter);
}

// Activation must leave a module as a fresh prepare would. Every module was prepared in the
// engine's prepare already, so for most a reset does that; a module whose prepare also sets
// state that its reset keeps (where a smoother starts from, levels, a gain) has resetToPrepared,
// the same steps without allocating.
template <typename Module>
auto resetAsPrepared (Module& module, int) -> decltype (module.resetToPrepared()) { module.resetToPrepared(); }

template <typename Module>
void resetAsPrepared (Module& module, long) { module.reset(); }

// After a prepare whose allocation failed, a module that holds JUCE buffers lets them go (its
// releaseMemory); the others hold only standard containers, which a failed allocation leaves as
// they were, and fixed arrays.
template <typename Module>
auto releaseMemoryOf (Module& module, int) -> decltype (module.releaseMemory()) { module.releaseMemory(); }

template <typename Module>
void releaseMemoryOf (Module&, long) {}
} // namespace

StutterEngine::StutterEngine (juce::AudioProcessorValueTreeState& parameterTree)
    : parameters (parameterTree)
{
    stutterTiming = findTimingParameters ("stutterSync", "stutterTimeBpm", "stutterTimeFree", 0);
    refreshTiming = findTimingParameters ("refreshSync", "refreshTimeBpm", "refreshTimeFree", 3);
    findTestedParameters();
}

void StutterEngine::findTestedParameters()
{
    for (int k = 0; k < numFxModules; ++k)
    {
        auto& tested = testedParameters[(size_t) k];

        for (const char* id : testedParameterIDs[k])
        {
            if (id == nullptr)
                break;

            auto& entry = tested.entries[(size_t) tested.count++];
            entry.parameter = parameters.getParameter (id);

            if (entry.parameter != nullptr)
                entry.defaultValue = entry.parameter->getDefaultValue();
        }
    }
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
bool StutterEngine::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = (float) spec.sampleRate;
    blockSize = spec.maximumBlockSize;
    numChannels = (int) spec.numChannels;

    // Twelve seconds are in use after a prepare, but room for sixteen (two bars at 30 BPM) is
    // allocated here, so that slow tempos grow the buffer on the audio thread without allocating.
    const int capacity = CycleTiming::captureCapacity (sampleRate);
    const int reserve = (int) std::min ((int64_t) capacity * 4 / 3, (int64_t) std::numeric_limits<int>::max());

    if (reservedCaptureSamples != reserve || captureBuffer.getNumChannels() != numChannels)
    {
        try
        {
            captureBuffer.setSize (numChannels, reserve);
        }
        catch (...)
        {
            // The buffer freed its old memory before the allocation failed, so its pointers
            // lead nowhere: it is emptied, which frees nothing more, and the engine counts as
            // having no channels, so process() passes blocks untouched.
            captureBuffer = {};
            reservedCaptureSamples = 0;
            numChannels = 0;
            return false;
        }

        reservedCaptureSamples = reserve;
    }

    captureBuffer.setSize (numChannels, capacity, false, false, true);
    captureBuffer.clear();

    segmentFade.prepare (spec.sampleRate, 15.0);

    const bool modulesPrepared = refreshActiveModules();
    enginePrepared.store (true);

    wasPlaying = false;
    restartPending = false;
    restartCycles();
    return modulesPrepared;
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

    if (newSize <= reservedCaptureSamples)
    {
        // Within the room allocated in prepare: no allocation.
        captureBuffer.setSize (numChannels, newSize, false, false, true);
        return true;
    }

    try
    {
        juce::AudioBuffer<float> grown (numChannels, newSize);
        captureBuffer = std::move (grown);
        reservedCaptureSamples = newSize;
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

    consumeSidechainResetRequest();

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

    // Tempo changes count in hundredths of a beat per minute. Compared as truncated floats,
    // which equals the integer test and stays defined for any input.
    const bool tempoChanged = bpm > 0.0f && std::trunc (bpm * 100.0f) != std::trunc (lastBpm * 100.0f);
    const bool transportStarts = ! wasPlaying;

    // At a transport start both cycles start afresh anyway, so a new tempo is taken before they
    // do and the block is processed: the grid starts on the play position.
    if (transportStarts && tempoChanged)
        lastBpm = bpm;

    if (transportStarts || restartPending)
    {
        updateStutterLength();
        updateRefreshLength();
        resetActiveModules();
        restartPending = false;
    }

    wasPlaying = true;

    // While playing, the block that brings a new tempo passes untouched and both cycles restart
    // with it on the next block.
    if (tempoChanged && ! transportStarts)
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
float StutterEngine::processModuleChain (float x, int channel, int cyclePosition, int stutterLength,
                                         int periodPosition, int refreshLength, bool isPlaying, int sampleIndex) noexcept
{
    const int cp = cyclePosition, sl = stutterLength, rp = periodPosition, rl = refreshLength;

    if (isActive (FxModuleKind::gate))       x = gate.processSample (x, channel, cp, sl, rp, rl);
    if (isActive (FxModuleKind::sidechain))  x = sidechain.processSample (x, cp, sl, rp, rl, isPlaying, sl, rl);
    if (isActive (FxModuleKind::fade))       x = fade.processSample (x, cp, sl, rp, rl);
    if (isActive (FxModuleKind::lopass))     x = lopass.processSample (x, channel, cp, sl, rp, rl);
    if (isActive (FxModuleKind::hipass))     x = hipass.processSample (x, channel, cp, sl, rp, rl);
    if (isActive (FxModuleKind::telephone))  x = telephone.processSample (x, channel, cp, sl, rp, rl);
    if (isActive (FxModuleKind::saturation)) x = saturation.processSample (x, channel, cp, sl, rp, rl);
    if (isActive (FxModuleKind::distortion)) x = distortion.processSample (x, channel, cp, sl, rp, rl);
    if (isActive (FxModuleKind::exciter))    x = exciter.processSample (x, channel, cp, sl, rp, rl);
    if (isActive (FxModuleKind::bitcrusher)) x = bitcrusher.processSample (x, channel, cp, sl, rp, rl);
    if (isActive (FxModuleKind::lofi))       x = lofi.processSample (x, channel, cp, sl, rp, rl);
    if (isActive (FxModuleKind::vinyl))      x = vinyl.processSample (x, channel, cp, sl, rp, rl, sampleIndex);
    if (isActive (FxModuleKind::vibrato))    x = vibrato.processSample (x, channel, cp, sl, rp, rl);
    if (isActive (FxModuleKind::tremolo))    x = tremolo.processSample (x, channel, cp, sl, rp, rl);
    if (isActive (FxModuleKind::tapesim))    x = tapesim.processSample (x, channel, cp, sl, rp, rl);
    if (isActive (FxModuleKind::chorus))     x = chorus.processSample (x, channel, cp, sl, rp, rl);
    if (isActive (FxModuleKind::flanger))    x = flanger.processSample (x, channel, cp, sl, rp, rl);
    if (isActive (FxModuleKind::phaser))     x = phaser.processSample (x, channel, cp, sl, rp, rl);
    if (isActive (FxModuleKind::deesser))    x = deesser.processSample (x, channel, cp, sl, rp, rl);
    if (isActive (FxModuleKind::delay))      x = delay.processSample (x, channel, cp, sl, rp, rl);
    if (isActive (FxModuleKind::reverb))     x = reverb.processSample (x, channel, cp, sl, rp, rl);
    if (isActive (FxModuleKind::spread))     x = spread.processSample (x, channel, cp, sl, rp, rl);
    if (isActive (FxModuleKind::compressor)) x = compressor.processSample (x, channel, cp, sl, rp, rl);

    return x;
}

// The limiter works on whole blocks of the chain's output. Blocks longer than prepared (which
// the processor never sends) are handed over in prepared-size pieces, so the limiter's own
// buffers, sized in prepare, always suffice.
void StutterEngine::processLimiter (juce::AudioBuffer<float>& block, int cyclePosition) noexcept
{
    if (! isActive (FxModuleKind::limiter))
        return;

    const int numSamples = block.getNumSamples();
    const int piece = blockSize > 0 ? (int) blockSize : numSamples;

    if (numSamples <= piece)
    {
        limiter.processBlock (block, cyclePosition, stutterLengthSamples, refreshPosition, refreshLengthSamples);
        return;
    }

    for (int start = 0; start < numSamples; start += piece)
    {
        juce::AudioBuffer<float> part (block.getArrayOfWritePointers(), block.getNumChannels(),
                                       start, juce::jmin (piece, numSamples - start));
        limiter.processBlock (part, cyclePosition, stutterLengthSamples, refreshPosition, refreshLengthSamples);
    }
}

//==============================================================================
void StutterEngine::prepareModule (FxModuleKind kind, const juce::dsp::ProcessSpec& spec)
{
    forEachModule (*this, [&] (FxModuleKind k, auto& module) { if (k == kind) module.prepare (spec); });
}

void StutterEngine::resetModule (FxModuleKind kind) noexcept
{
    forEachModule (*this, [&] (FxModuleKind k, auto& module) { if (k == kind) module.reset(); });
}

void StutterEngine::releaseModuleMemory (FxModuleKind kind)
{
    forEachModule (*this, [&] (FxModuleKind k, auto& module) { if (k == kind) releaseMemoryOf (module, 0); });
}

void StutterEngine::resetModuleAsPrepared (FxModuleKind kind) noexcept
{
    forEachModule (*this, [&] (FxModuleKind k, auto& module) { if (k == kind) resetAsPrepared (module, 0); });
}

void StutterEngine::claimModule (FxModuleKind kind) noexcept
{
    // Only prepare waits here, off the audio thread; an activation holds a claim for one reset.
    while (moduleClaimed[(size_t) kind].exchange (true, std::memory_order_acquire))
        std::this_thread::yield();
}

void StutterEngine::releaseModule (FxModuleKind kind) noexcept
{
    moduleClaimed[(size_t) kind].store (false, std::memory_order_release);
}

// Every module is prepared here, active or not, so that its memory exists before any parameter
// change can activate it: activation then only returns it to its prepared state and never
// allocates, whichever thread (the audio thread included, for host automation) makes the change.
// False when a module could not allocate its memory.
bool StutterEngine::refreshActiveModules()
{
    const juce::dsp::ProcessSpec spec { (double) sampleRate, blockSize, (juce::uint32) juce::jmax (0, numChannels) };
    bool allPrepared = true;

    for (int k = 0; k < numFxModules; ++k)
    {
        const auto kind = kindAt (k);
        claimModule (kind);
        moduleActive[(size_t) k].store (false);

        bool prepared = true;

        try
        {
            prepareModule (kind, spec);
        }
        catch (...)
        {
            // Stays inactive; the next prepare tries again from empty buffers. Letting go takes
            // a few bytes at most, so only a process that has run out of memory entirely fails
            // here too.
            prepared = false;

            try
            {
                releaseModuleMemory (kind);
            }
            catch (...) {}
        }

        allPrepared = allPrepared && prepared;

        modulePrepared[(size_t) k].store (prepared);
        moduleActive[(size_t) k].store (prepared && ! isModuleAtDefaults (kind), std::memory_order_release);
        releaseModule (kind);
    }

    return allPrepared;
}

void StutterEngine::resetActiveModules() noexcept
{
    for (int k = 0; k < numFxModules; ++k)
        if (isActive (kindAt (k)))
            resetModule (kindAt (k));
}

bool StutterEngine::isModuleActive (FxModuleKind kind) const noexcept
{
    return isActive (kind);
}

bool StutterEngine::isModuleAtDefaults (FxModuleKind kind) const noexcept
{
    const auto& tested = testedParameters[(size_t) kind];

    for (int i = 0; i < tested.count; ++i)
    {
        const auto& entry = tested.entries[(size_t) i];

        if (entry.parameter == nullptr || isOffDefault (entry.parameter->getValue(), entry.defaultValue))
            return false;
    }

    return true;
}

void StutterEngine::activateModuleForParameter (const juce::String& parameterID)
{
    const int index = parameterIndex (parameterID);

    if (index < 0 || parameterTable[index].module < 0 || parameterID.endsWith ("Follow"))
        return;

    requestActivation (kindAt (parameterTable[index].module));
}

// The test concerns the whole module, not the setting that changed: a Range twin or an untested
// knob activates the module only when a tested setting is already off its default.
void StutterEngine::requestActivation (FxModuleKind kind) noexcept
{
    if (isActive (kind) || isModuleAtDefaults (kind))
        return;

    activateModule (kind);
}

void StutterEngine::activateModule (FxModuleKind kind) noexcept
{
    const auto k = (size_t) kind;

    // Counted before the claim: a thread that finds the reverb claimed and stores its Mix counts
    // that store after this count (sequentially consistent, like the claim itself), and the reset
    // below must not undo it.
    const auto reverbMixStores = reverb.mixStores();

    if (moduleActive[k].load() || moduleClaimed[k].exchange (true))
        return; // already running, or another thread is preparing or activating it

    // Another thread may have finished activating it between the test and the claim; resetting
    // it now would clear state the audio thread is using.
    if (moduleActive[k].load())
    {
        releaseModule (kind);
        return;
    }

    if (! enginePrepared.load())
    {
        // Not prepared yet: raise the flag only; the first prepare re-tests and prepares it.
        moduleActive[k].store (true);
    }
    else if (modulePrepared[k].load())
    {
        // The audio thread does not touch an inactive module, so it can be returned to its
        // prepared state here; the release store then publishes that state with the flag.
        resetModuleAsPrepared (kind);

        if (kind == FxModuleKind::reverb)
            reverb.keepMixStoredSince (reverbMixStores);

        moduleActive[k].store (true, std::memory_order_release);
    }

    releaseModule (kind);
}

void StutterEngine::consumeSidechainResetRequest() noexcept
{
    if (sidechainResetRequested.load (std::memory_order_relaxed)
        && sidechainResetRequested.exchange (false, std::memory_order_acquire)
        && isActive (FxModuleKind::sidechain))
        sidechain.reset();
}

//==============================================================================
// Setters.
#define ENGINE_PAIR_CLAMPED(Name, id, module, field, lo, hi)                                      \
    void StutterEngine::set##Name (float value)                                                    \
    {                                                                                              \
        requestActivation (FxModuleKind::module);                                                  \
        module.field = clampSetting (value, lo, hi);                                               \
    }                                                                                              \
    void StutterEngine::set##Name##Range (float value)                                             \
    {                                                                                              \
        requestActivation (FxModuleKind::module);                                                  \
        module.field##Range = clampSetting (value, lo, hi);                                        \
    }
#define ENGINE_PAIR_PLAIN(Name, id, module, field)                                                 \
    void StutterEngine::set##Name (float value)                                                    \
    {                                                                                              \
        requestActivation (FxModuleKind::module);                                                  \
        module.field = value;                                                                      \
    }                                                                                              \
    void StutterEngine::set##Name##Range (float value)                                             \
    {                                                                                              \
        requestActivation (FxModuleKind::module);                                                  \
        module.field##Range = value;                                                               \
    }
#define ENGINE_SINGLE_CLAMPED(Name, id, module, field, lo, hi)                                    \
    void StutterEngine::set##Name (float value)                                                    \
    {                                                                                              \
        requestActivation (FxModuleKind::module);                                                  \
        module.field = clampSetting (value, lo, hi);                                               \
    }
#define ENGINE_SWITCH(Name, id, module, field)                                                     \
    void StutterEngine::set##Name (float value)                                                    \
    {                                                                                              \
        requestActivation (FxModuleKind::module);                                                  \
        module.field = value > 0.5f;                                                               \
    }
#define ENGINE_FOLLOW(Name, id, module)                                                            \
    void StutterEngine::set##Name (float value) { module.follow = followIndex (value); }
#define ENGINE_CUSTOM(Name, id, module)
#include "engine/EngineSetters.inc"

void StutterEngine::setSidechainFollow (float value)
{
    const int index = followIndex (value);

    if (index == sidechain.follow)
        return;

    sidechain.follow = index;
    sidechainResetRequested.store (true, std::memory_order_release);
}

// The reverb stores these only when they move by more than 0.001 and marks its tank for
// recomputation itself (its setters store the mark; the audio thread takes it with an exchange).
#define ENGINE_REVERB_SETTING(Name, setter, lo, hi)                                                \
    void StutterEngine::set##Name (float value)                                                    \
    {                                                                                              \
        requestActivation (FxModuleKind::reverb);                                                  \
        reverb.setter (clampSetting (value, lo, hi));                                              \
    }
ENGINE_REVERB_SETTING (ReverbTail, setTail, 0.1f, 10.0f)
ENGINE_REVERB_SETTING (ReverbTailRange, setTailRange, 0.1f, 10.0f)
ENGINE_REVERB_SETTING (ReverbPreDelay, setPreDelay, 0.0f, 100.0f)
ENGINE_REVERB_SETTING (ReverbPreDelayRange, setPreDelayRange, 0.0f, 100.0f)
ENGINE_REVERB_SETTING (ReverbDiffuse, setDiffuse, 0.0f, 100.0f)
ENGINE_REVERB_SETTING (ReverbDiffuseRange, setDiffuseRange, 0.0f, 100.0f)
ENGINE_REVERB_SETTING (ReverbMix, setMix, 0.0f, 100.0f)
#undef ENGINE_REVERB_SETTING

void StutterEngine::setCompressorThreshold (float value)
{
    requestActivation (FxModuleKind::compressor);
    const float threshold = clampSetting (value, -60.0f, 0.0f);
    compressor.threshold = threshold;
    compressor.thresholdGain = std::pow (10.0f, threshold * 0.05f);
}

void StutterEngine::setCompressorRatio (float value)
{
    requestActivation (FxModuleKind::compressor);
    const float ratio = clampSetting (value, 1.0f, 20.0f);
    compressor.ratio = ratio;
    compressor.inverseRatio = 1.0f / ratio;
}

//==============================================================================
StutterEngine::Setter StutterEngine::setterFor (const juce::String& parameterID)
{
    struct Entry { const char* id; Setter setter; };

    static const Entry entries[] {
#define ENGINE_PAIR_CLAMPED(Name, id, module, field, lo, hi) { #id, &StutterEngine::set##Name }, { #id "Range", &StutterEngine::set##Name##Range },
#define ENGINE_PAIR_PLAIN(Name, id, module, field) { #id, &StutterEngine::set##Name }, { #id "Range", &StutterEngine::set##Name##Range },
#define ENGINE_SINGLE_CLAMPED(Name, id, module, field, lo, hi) { #id, &StutterEngine::set##Name },
#define ENGINE_SWITCH(Name, id, module, field) { #id, &StutterEngine::set##Name },
#define ENGINE_FOLLOW(Name, id, module) { #id, &StutterEngine::set##Name },
#define ENGINE_CUSTOM(Name, id, module) { #id, &StutterEngine::set##Name },
#include "engine/EngineSetters.inc"
    };

    for (const auto& entry : entries)
        if (parameterID == entry.id)
            return entry.setter;

    return nullptr;
}
