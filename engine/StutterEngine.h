#pragma once

#include "core/Parameters.h"
#include "engine/CycleTiming.h"
#include "engine/SegmentFade.h"
#include "engine/modules/BitcrusherModule.h"
#include "engine/modules/ChorusModule.h"
#include "engine/modules/CompressorModule.h"
#include "engine/modules/DeesserModule.h"
#include "engine/modules/DelayModule.h"
#include "engine/modules/DistortionModule.h"
#include "engine/modules/ExciterModule.h"
#include "engine/modules/FadeModule.h"
#include "engine/modules/FilterModules.h"
#include "engine/modules/FlangerModule.h"
#include "engine/modules/GateModule.h"
#include "engine/modules/LimiterModule.h"
#include "engine/modules/LofiModule.h"
#include "engine/modules/PhaserModule.h"
#include "engine/modules/ReverbModule.h"
#include "engine/modules/SaturationModule.h"
#include "engine/modules/SidechainModule.h"
#include "engine/modules/SpreadModule.h"
#include "engine/modules/TapesimModule.h"
#include "engine/modules/TelephoneModule.h"
#include "engine/modules/TremoloModule.h"
#include "engine/modules/VibratoModule.h"
#include "engine/modules/VinylModule.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>
#include <array>
#include <atomic>
#include <limits>

// The stutter engine: records a slice of its input at the start of every refresh period and
// replays it in the stutter cycle until the period ends, fading the slice edges, then runs every
// sample through the active effect modules in their fixed order.
//
// Threads: process runs on the audio thread; prepare on the host's thread while no block is
// processed. The timing parameters are read from the tree only when a new capture starts. The
// setters and activation run on whatever thread sets a parameter, without a lock: settings are
// fx::Setting values, stored and read whole on both sides; what a module derives from its
// settings and the sample rate it derives itself, on the thread that processes or prepares it;
// a module is published to the audio thread through its atomic flag only after it has been
// reset, and all module memory is allocated in prepare.
class StutterEngine
{
public:
    explicit StutterEngine (juce::AudioProcessorValueTreeState& parameterTree);

    // False when an allocation failed. Without its capture buffer the engine passes every block
    // untouched until a later prepare succeeds; a module that could not allocate stays inactive
    // until then. Either way the caller should not play this preparation.
    bool prepare (const juce::dsp::ProcessSpec& spec);
    void process (juce::AudioBuffer<float>& buffer, float bpm, bool isPlaying);

    // Starts both cycles again from a new capture, with lengths read from the tree now.
    void restartCycles();

    // Cycle progress (0 to 1), written by the audio thread, read by the editor.
    std::atomic<float> stutterProgress { 0.0f };
    std::atomic<float> refreshProgress { 0.0f };

    // The 24 effect modules, in chain order. Their settings are written only through the
    // setters below; their processing state belongs to the audio thread.
    GateModule gate;
    SidechainModule sidechain;
    FadeModule fade;
    LopassModule lopass;
    HipassModule hipass;
    TelephoneModule telephone;
    SaturationModule saturation;
    DistortionModule distortion;
    ExciterModule exciter;
    BitcrusherModule bitcrusher;
    LofiModule lofi;
    VinylModule vinyl;
    VibratoModule vibrato;
    TremoloModule tremolo;
    TapesimModule tapesim;
    ChorusModule chorus;
    FlangerModule flanger;
    PhaserModule phaser;
    DeesserModule deesser;
    DelayModule delay;
    ReverbModule reverb;
    SpreadModule spread;
    CompressorModule compressor;
    LimiterModule limiter;

    //==============================================================================
    // Activation. A module runs once one of its tested settings (its first knob, Mix, Input or
    // Output; the gate also Attack and Release, the filters also Q) is at least 0.001 of its
    // normalised range away from its default; it then stays active until the next prepare.

    // Lets the engine activate the module a parameter belongs to; any thread.
    void activateModuleForParameter (const juce::String& parameterID);
    bool isModuleActive (FxModuleKind kind) const noexcept;
    bool isModuleAtDefaults (FxModuleKind kind) const noexcept;

    // Normalised values (single precision) 0.001 or more apart count as moved.
    static bool isOffDefault (float normalisedValue, float normalisedDefault) noexcept
    {
        return std::abs (normalisedValue - normalisedDefault) >= 0.001f;
    }

    // A sidechain follow change waits for the audio thread to reset the module.
    bool isSidechainResetPending() const noexcept { return sidechainResetRequested.load(); }

    //==============================================================================
    // One setter per module parameter, named after its ID: activates the module when needed
    // (the follow modes excepted), then stores the value within the engine's bounds.
    using Setter = void (StutterEngine::*) (float);

#define ENGINE_PAIR_CLAMPED(Name, id, module, field, lo, hi) void set##Name (float value); void set##Name##Range (float value);
#define ENGINE_PAIR_PLAIN(Name, id, module, field) void set##Name (float value); void set##Name##Range (float value);
#define ENGINE_SINGLE_CLAMPED(Name, id, module, field, lo, hi) void set##Name (float value);
#define ENGINE_SWITCH(Name, id, module, field) void set##Name (float value);
#define ENGINE_FOLLOW(Name, id, module) void set##Name (float value);
#define ENGINE_CUSTOM(Name, id, module) void set##Name (float value);
#include "engine/EngineSetters.inc"

    // The setter of a module parameter, or nullptr for the global and timing parameters.
    static Setter setterFor (const juce::String& parameterID);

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
                              int periodPosition, int refreshLength, bool isPlaying, int sampleIndex) noexcept;
    void processLimiter (juce::AudioBuffer<float>& block, int cyclePosition) noexcept;

    bool isActive (FxModuleKind kind) const noexcept
    {
        return moduleActive[(size_t) kind].load (std::memory_order_acquire);
    }

    bool refreshActiveModules();
    void resetActiveModules() noexcept;
    void requestActivation (FxModuleKind kind) noexcept;
    void activateModule (FxModuleKind kind) noexcept;
    void prepareModule (FxModuleKind kind, const juce::dsp::ProcessSpec& spec);
    void resetModule (FxModuleKind kind) noexcept;
    void resetModuleAsPrepared (FxModuleKind kind) noexcept;
    void releaseModuleMemory (FxModuleKind kind);
    void claimModule (FxModuleKind kind) noexcept;
    void releaseModule (FxModuleKind kind) noexcept;
    void consumeSidechainResetRequest() noexcept;
    void findTestedParameters();

    // The parameters whose distance from their defaults decides activation, cached once so the
    // default test reads values without looking IDs up.
    struct TestedParameter
    {
        juce::RangedAudioParameter* parameter = nullptr; // null: missing, counts as moved
        float defaultValue = 0.0f;                       // normalised
    };

    static constexpr int maximumTestedParameters = 6;

    struct TestedParameters
    {
        std::array<TestedParameter, maximumTestedParameters> entries {};
        int count = 0;
    };

    std::array<TestedParameters, numFxModules> testedParameters {};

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
    int reservedCaptureSamples = 0; // samples per channel allocated in prepare (more than the 12 s in use)
    int stutterLengthSamples = 0;
    int writePosition = 0;
    int readPosition = 0;
    int refreshLengthSamples = 0;
    int refreshPosition = 0;
    bool isRecording = true;
    bool wasPlaying = false;
    bool restartPending = false;

    SegmentFade segmentFade;

    // Which modules run. Published with release stores after the module is ready; the audio
    // thread reads them with acquire loads.
    std::array<std::atomic<bool>, numFxModules> moduleActive {};

    // A module is claimed while one thread resets or prepares it, so that two never overlap.
    std::array<std::atomic<bool>, numFxModules> moduleClaimed {};

    // Whether the module's last prepare succeeded; only a prepared module is ever published.
    std::array<std::atomic<bool>, numFxModules> modulePrepared {};

    // Set once the first prepare has finished; before it, activation only raises the flag and
    // the first prepare re-tests it.
    std::atomic<bool> enginePrepared { false };

    // A new sidechain follow mode asks the audio thread to reset the module's running state at
    // the start of the next block, instead of resetting it from the setting thread.
    std::atomic<bool> sidechainResetRequested { false };

    JUCE_DECLARE_NON_COPYABLE (StutterEngine)
};
