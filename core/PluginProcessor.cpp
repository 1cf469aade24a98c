#include "core/PluginProcessor.h"
#include "core/ParameterDocument.h"
#include "core/FreezeWindow.h"
#include "core/SupportedSampleRates.h"
#include "editor/PluginEditor.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <new>

namespace
{
void storeLevels (std::array<std::atomic<float>, 2>& levels, const juce::AudioBuffer<float>& buffer)
{
    const int numMetered = juce::jmin (buffer.getNumChannels(), 2);

    for (int ch = 0; ch < numMetered; ++ch)
        levels[(size_t) ch].store (buffer.getRMSLevel (ch, 0, buffer.getNumSamples()));
}

// One NaN or infinity from upstream would be captured and replayed, and would stay in the
// feedback state of filters, delays and the reverb until the next restart; it becomes silence.
void silenceNonFiniteSamples (juce::AudioBuffer<float>& buffer) noexcept
{
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
    {
        auto* samples = buffer.getWritePointer (ch);

        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (! std::isfinite (samples[i]))
                samples[i] = 0.0f;
    }
}

void applyGainDb (juce::AudioBuffer<float>& buffer, float gainDb)
{
    buffer.applyGain (juce::Decibels::decibelsToGain (gainDb));
}
} // namespace

TarrowindAudioProcessor::TarrowindAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr, "PARAMETERS", createParameterLayout()),
      engine (parameters)
{
    for (const auto& p : parameterTable)
        if (const auto setter = StutterEngine::setterFor (p.id))
            handOvers.push_back ({ parameters.getRawParameterValue (p.id), setter, nullptr });

    handOvers.push_back ({ parameters.getRawParameterValue (ParamID::input), nullptr, &inputGainDb });
    handOvers.push_back ({ parameters.getRawParameterValue (ParamID::mix), nullptr, &mixPercent });
    handOvers.push_back ({ parameters.getRawParameterValue (ParamID::output), nullptr, &outputGainDb });
    jassert (handOvers.size() <= (size_t) numParameters);

    for (const auto& p : parameterTable)
        parameters.addParameterListener (p.id, this);
}

TarrowindAudioProcessor::~TarrowindAudioProcessor()
{
    for (const auto& p : parameterTable)
        parameters.removeParameterListener (p.id, this);
}

const juce::String TarrowindAudioProcessor::getName() const { return "Tarrowind"; }

void TarrowindAudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    // A rate the plug-in does not support (the VST3 wrapper refuses such a setup before it gets
    // here) would make sample counts and allocations that no type or memory holds: the
    // preparation the processor has stays as it is.
    if (! SupportedSampleRates::contains (sampleRate))
        return;

    const int numChannels = getTotalNumOutputChannels();

    if (wrapperType == wrapperType_Standalone)
        restartStandalonePositions();

    if (prepareBuffersAndEngine (sampleRate, juce::jmax (1, maximumExpectedSamplesPerBlock), numChannels))
    {
        preparedSampleRate.store (sampleRate);
        suspendProcessing (false);
    }
    else
    {
        // Out of memory: processBlock passes blocks untouched (no prepared size, no channels), and
        // suspended, JUCE's clients do not even call it; the VST3 wrapper refuses the activation.
        preparedBlockSize = 0;
        dryBuffer = {};
        freezeBuffer = {};
        suspendProcessing (true);
    }

    updateEngineFromParameters();
}

// False when an allocation failed. JUCE's buffers free their old memory before they allocate, so
// the caller drops whatever a failure left.
bool TarrowindAudioProcessor::prepareBuffersAndEngine (double sampleRate, int maximumBlockSize, int numChannels)
{
    try
    {
        if (dryBuffer.getNumChannels() != numChannels || dryBuffer.getNumSamples() != maximumBlockSize)
            dryBuffer.setSize (numChannels, maximumBlockSize);

        dryBuffer.clear();
        freezeBuffer.setSize (numChannels, maximumBlockSize);
        freezeBuffer.clear();
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }

    preparedBlockSize = maximumBlockSize;
    return engine.prepare ({ sampleRate, (juce::uint32) maximumBlockSize, (juce::uint32) numChannels });
}

void TarrowindAudioProcessor::releaseResources() {}

void TarrowindAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    const int numSamples = buffer.getNumSamples();

    for (int ch = getTotalNumInputChannels(); ch < getTotalNumOutputChannels(); ++ch)
        buffer.clear (ch, 0, numSamples);

    // Only the prepared channels have a dry copy and engine memory. Any further channel (only a
    // host that breaks the prepare contract sends one) passes untouched, gains included.
    const int numChannels = juce::jmin (buffer.getNumChannels(), dryBuffer.getNumChannels());
    juce::AudioBuffer<float> preparedChannels (buffer.getArrayOfWritePointers(), numChannels, numSamples);

    applyGainDb (preparedChannels, inputGainDb.load());
    silenceNonFiniteSamples (preparedChannels);
    storeLevels (inputLevel, buffer);

    const auto transport = readTransport (numSamples);

    lastHostSamplePosition.store (transport.timeInSamples);
    lastHostSamplePositionValid.store (transport.hasSamplePosition);

    if (preparedBlockSize > 0)
    {
        // Blocks longer than prepared are processed in prepared-size pieces so that nothing is
        // allocated here. An empty block still reaches the engine once: hosts send them to pass
        // on tempo and transport changes.
        int start = 0;

        do
        {
            const int length = juce::jmin (preparedBlockSize, numSamples - start);
            juce::AudioBuffer<float> chunk (preparedChannels.getArrayOfWritePointers(), numChannels, start, length);
            processChunk (chunk, transport.timeInSamples + start, transport.bpm, transport.isPlaying);
            start += preparedBlockSize;
        }
        while (start < numSamples);
    }

    storeLevels (outputLevel, buffer);
}

TarrowindAudioProcessor::BlockTransport TarrowindAudioProcessor::readTransport (int numSamples) noexcept
{
    if (wrapperType == wrapperType_Standalone)
    {
        // JUCE's Standalone play head reports a sample position but neither a tempo nor a playing
        // flag, so the engine would never leave its stopped state: the app runs a transport of its
        // own instead, playing at 120 BPM from the moment audio starts.
        const BlockTransport transport { standaloneBpm, (double) standaloneSamplesProcessed, true, true };
        standaloneSamplesProcessed += numSamples;
        return transport;
    }

    BlockTransport transport { 120.0f, 0.0, false, false }; // what a host that reports nothing gets

    if (auto* hostPlayHead = getPlayHead())
    {
        if (const auto position = hostPlayHead->getPosition())
        {
            if (const auto hostBpm = position->getBpm())
            {
                // A tempo the engine could not use (not a positive float) is ignored: the engine
                // keeps the tempo it last received. Any other tempo, however fast, is passed on;
                // the engine keeps its lengths at one sample or more.
                const double hostTempo = *hostBpm; // NaN fails both tests
                const bool fitsFloat = hostTempo > 0.0 && hostTempo <= (double) std::numeric_limits<float>::max();
                const float bpm = fitsFloat ? (float) hostTempo : 0.0f;
                transport.bpm = bpm > 0.0f ? bpm : bpmHandedToEngine;
            }

            if (const auto samples = position->getTimeInSamples())
            {
                transport.timeInSamples = (double) *samples;
                transport.hasSamplePosition = true;
            }

            transport.isPlaying = position->getIsPlaying();
        }
    }

    bpmHandedToEngine = transport.bpm;
    return transport;
}

// The app's positions start again at 0 whenever audio restarts (another device, sample rate or
// buffer size). A freeze start taken before the restart lies before every new position, so it is
// restated as the first block after it: Freeze stays in force instead of letting every block up
// to the old position pass dry. A freeze switched on before that block starts there as well.
// prepareToPlay may run on a device thread while the message thread switches freeze; see
// captureFreezeStart for the other half.
void TarrowindAudioProcessor::restartStandalonePositions() noexcept
{
    standaloneSamplesProcessed = 0;
    lastHostSamplePosition.store (0.0);
    lastHostSamplePositionValid.store (true);
    standalonePositionRestarts.fetch_add (1);
    freezeStartSample.store (0.0);
}

void TarrowindAudioProcessor::processChunk (juce::AudioBuffer<float>& chunk, double timeInSamples, float bpm, bool isPlaying)
{
    const int numChannels = chunk.getNumChannels();
    const int numSamples = chunk.getNumSamples();

    for (int ch = 0; ch < numChannels; ++ch)
        dryBuffer.copyFrom (ch, 0, chunk, ch, 0, numSamples);

    if (frozen.load() && freezeStartCaptured.load (std::memory_order_acquire))
    {
        for (int ch = 0; ch < numChannels; ++ch)
            freezeBuffer.copyFrom (ch, 0, chunk, ch, 0, numSamples);

        const int firstFrozen = firstFrozenIndex (timeInSamples, numSamples, freezeStartSample.load());

        engine.process (chunk, bpm, isPlaying);

        // Samples before the freeze start keep the signal as it was before the engine.
        const int restored = firstFrozen < 0 ? numSamples : firstFrozen;

        for (int ch = 0; ch < numChannels; ++ch)
            if (restored > 0)
                chunk.copyFrom (ch, 0, freezeBuffer, ch, 0, restored);
    }
    else
    {
        engine.process (chunk, bpm, isPlaying);
    }

    const float wetAmount = mixPercent.load() / 100.0f;

    for (int i = 0; i < numSamples; ++i)
    {
        for (int ch = 0; ch < numChannels; ++ch)
        {
            const float dry = dryBuffer.getSample (ch, i);
            const float wet = chunk.getSample (ch, i);
            chunk.setSample (ch, i, dry + (wet - dry) * wetAmount);
        }
    }

    applyGainDb (chunk, outputGainDb.load());
}

double TarrowindAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool TarrowindAudioProcessor::acceptsMidi() const { return false; }
bool TarrowindAudioProcessor::producesMidi() const { return false; }
bool TarrowindAudioProcessor::isMidiEffect() const { return false; }

juce::AudioProcessorEditor* TarrowindAudioProcessor::createEditor()
{
    return new TarrowindAudioProcessorEditor (*this, parameters);
}

bool TarrowindAudioProcessor::hasEditor() const { return true; }

int TarrowindAudioProcessor::getNumPrograms() { return 1; }
int TarrowindAudioProcessor::getCurrentProgram() { return 0; }
void TarrowindAudioProcessor::setCurrentProgram (int) {}
const juce::String TarrowindAudioProcessor::getProgramName (int) { return {}; }
void TarrowindAudioProcessor::changeProgramName (int, const juce::String&) {}

void TarrowindAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    const auto state = parameters.copyState();

    if (const auto xml = state.createXml())
        copyXmlToBinary (*xml, destData);
}

void TarrowindAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (const auto document = ParameterDocument::readStateBlob (data, sizeInBytes))
        ParameterDocument::apply (parameters, *document);
}

bool TarrowindAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto out = layouts.getMainOutputChannelSet();

    if (out != juce::AudioChannelSet::mono() && out != juce::AudioChannelSet::stereo())
        return false;

    return layouts.getMainInputChannelSet() == out;
}

void TarrowindAudioProcessor::parameterChanged (const juce::String&, float)
{
    updateEngineFromParameters();
}

// Runs on whichever thread changed a parameter, for every change, and re-reads every value: the
// engine's setters activate modules and clamp into the engine's bounds; the gains are kept as
// the tree holds them. No lock: each value is written whole.
//
// Passes overlap: changes of different parameters run under different locks, and prepareToPlay
// runs a pass under none. A pass that read a value before another thread changed it could store
// it after that thread's own pass stored the newer one, and the engine would keep the older value
// until some later change. So once a pass has stored every value it reads them all again and
// hands over those that moved, until none did: whichever pass stores a setting last then finds
// the tree agreeing with it, or the writer's own pass stores after it.
void TarrowindAudioProcessor::updateEngineFromParameters()
{
    std::array<float, numParameters> handed;
    const auto* const entries = handOvers.data();
    const auto count = handOvers.size();

    // A store followed by a load of another location may be reordered (a store buffer does it,
    // on x86 too): a pass's re-read could miss a change made before its own store landed, while
    // the changing thread's pass missed that store. Sequentially consistent fences, one before
    // each sweep (so between the tree's change and the changing pass's stores, and between a
    // pass's stores and its re-read), rule that outcome out.
    std::atomic_thread_fence (std::memory_order_seq_cst);

    for (size_t i = 0; i < count; ++i)
    {
        handed[i] = entries[i].value->load (std::memory_order_relaxed);
        handOver (entries[i], handed[i]);
    }

    // Each further sweep only follows a change another thread made meanwhile. Compared bit for
    // bit, so a NaN from a host counts as unchanged once handed over.
    for (bool moved = true; moved;)
    {
        std::atomic_thread_fence (std::memory_order_seq_cst);
        moved = false;

        for (size_t i = 0; i < count; ++i)
        {
            const float value = entries[i].value->load (std::memory_order_relaxed);

            if (std::memcmp (&value, &handed[i], sizeof (float)) != 0)
            {
                handed[i] = value;
                handOver (entries[i], value);
                moved = true;
            }
        }
    }
}

void TarrowindAudioProcessor::handOver (const HandOver& entry, float value)
{
    if (entry.setter != nullptr)
        (engine.*entry.setter) (value);
    else
        entry.cached->store (value, std::memory_order_relaxed);
}

void TarrowindAudioProcessor::setFrozen (bool shouldBeFrozen)
{
    frozen.store (shouldBeFrozen);

    if (! shouldBeFrozen)
    {
        freezeStartCaptured.store (false);
        return;
    }

    captureFreezeStart();
}

void TarrowindAudioProcessor::captureFreezeStart()
{
    const auto restartsBefore = standalonePositionRestarts.load();
    double position = 0.0;

    if (! getLastHostSamplePosition (position))
        return;

    freezeStartSample.store (position);

    // An audio restart between reading the position and storing it may have restated the start
    // before this store put an old position back: restate it here too.
    if (standalonePositionRestarts.load() != restartsBefore)
        freezeStartSample.store (0.0);

    // Published after the start, so the audio thread never sees the flag with an older start.
    freezeStartCaptured.store (true);
}

bool TarrowindAudioProcessor::getLastHostSamplePosition (double& position) const noexcept
{
    if (! lastHostSamplePositionValid.load())
        return false;

    position = lastHostSamplePosition.load();
    return true;
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new TarrowindAudioProcessor();
}
