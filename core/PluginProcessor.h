#pragma once

#include "core/Parameters.h"
#include "engine/StutterEngine.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <array>
#include <atomic>
#include <vector>

class TarrowindAudioProcessor : public juce::AudioProcessor,
                                public juce::AudioProcessorValueTreeState::Listener
{
public:
    TarrowindAudioProcessor();
    ~TarrowindAudioProcessor() override;

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    void parameterChanged (const juce::String& parameterID, float newValue) override;

    // Copies every parameter value into the engine and the cached gains.
    void updateEngineFromParameters();

    bool isFrozen() const noexcept { return frozen.load(); }
    void setFrozen (bool shouldBeFrozen);

    // The host sample position of the latest processed block, as processBlock saw it (in the
    // Standalone, the app's own position). The play head may only be asked inside processBlock,
    // so the message thread reads this.
    bool getLastHostSamplePosition (double& position) const noexcept;

    juce::AudioProcessorValueTreeState parameters;

private:
    juce::AudioBuffer<float> dryBuffer;

public:
    // Written by the hand-over on whichever thread sets a parameter; read by the audio thread.
    std::atomic<float> inputGainDb { 0.0f };
    std::atomic<float> mixPercent { 100.0f };
    std::atomic<float> outputGainDb { 0.0f };

    StutterEngine engine;

    // The rate of the latest prepareToPlay that succeeded, for the editor: JUCE's own
    // getSampleRate() is a plain double that a host or the Standalone's device sets on its own
    // thread while the editor runs.
    std::atomic<double> preparedSampleRate { 0.0 };

    // The freeze start is published before its flag, so a reader that sees the flag sees the start.
    std::atomic<double> freezeStartSample { 0.0 };
    std::atomic<bool> freezeStartCaptured { false };
    std::atomic<bool> frozen { false };

    // Level meters: RMS of channels 0 and 1, written by the audio thread.
    std::array<std::atomic<float>, 2> inputLevel {};
    std::array<std::atomic<float>, 2> outputLevel {};

private:
    // The tempo, position and playing flag one block runs with.
    struct BlockTransport
    {
        float bpm;
        double timeInSamples;   // of the block's first sample; 0 when unknown
        bool hasSamplePosition;
        bool isPlaying;
    };

    bool prepareBuffersAndEngine (double sampleRate, int maximumBlockSize, int numChannels);
    BlockTransport readTransport (int numSamples) noexcept;
    void restartStandalonePositions() noexcept;
    void processChunk (juce::AudioBuffer<float>& chunk, double timeInSamples, float bpm, bool isPlaying);
    void captureFreezeStart();

    juce::AudioBuffer<float> freezeBuffer;
    int preparedBlockSize = 0;
    float bpmHandedToEngine = 120.0f; // audio thread only

    static constexpr float standaloneBpm = 120.0f;
    juce::int64 standaloneSamplesProcessed = 0; // audio thread only; restarts with every prepare
    std::atomic<juce::uint32> standalonePositionRestarts { 0 }; // counts those restarts

    std::atomic<double> lastHostSamplePosition { 0.0 };
    std::atomic<bool> lastHostSamplePositionValid { false };

    // Every value a hand-over pass copies, in the order it copies them, so a pass needs no
    // look-up by ID: each module parameter with its engine setter, in layout order (each
    // module's follow mode first), then the input gain, mix and output gain with the field that
    // caches each.
    struct HandOver
    {
        std::atomic<float>* value;
        StutterEngine::Setter setter;     // null for a gain
        std::atomic<float>* cached;       // the gain's field; null for an engine setting
    };

    void handOver (const HandOver& entry, float value);

    std::vector<HandOver> handOvers;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TarrowindAudioProcessor)
};
