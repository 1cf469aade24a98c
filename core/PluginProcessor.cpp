#include "core/PluginProcessor.h"
#include "core/ParameterDocument.h"
#include "core/FreezeWindow.h"
#include "editor/PluginEditor.h"

#include <cmath>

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
    gainParameters = { parameters.getRawParameterValue (ParamID::input),
                       parameters.getRawParameterValue (ParamID::mix),
                       parameters.getRawParameterValue (ParamID::output) };

    for (const auto& p : parameterTable)
        if (const auto setter = StutterEngine::setterFor (p.id))
            engineHandOver.push_back ({ parameters.getRawParameterValue (p.id), setter });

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
    const int numChannels = getTotalNumOutputChannels();
    preparedBlockSize = juce::jmax (1, maximumExpectedSamplesPerBlock);

    if (dryBuffer.getNumChannels() != numChannels || dryBuffer.getNumSamples() != preparedBlockSize)
        dryBuffer.setSize (numChannels, preparedBlockSize);

    dryBuffer.clear();
    freezeBuffer.setSize (numChannels, preparedBlockSize);
    freezeBuffer.clear();

    engine.prepare ({ sampleRate, (juce::uint32) preparedBlockSize, (juce::uint32) numChannels });
    updateEngineFromParameters();
}

void TarrowindAudioProcessor::releaseResources() {}

void TarrowindAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    const int numSamples = buffer.getNumSamples();

    for (int ch = getTotalNumInputChannels(); ch < getTotalNumOutputChannels(); ++ch)
        buffer.clear (ch, 0, numSamples);

    applyGainDb (buffer, inputGainDb.load());
    silenceNonFiniteSamples (buffer);
    storeLevels (inputLevel, buffer);

    float bpm = lastValidBpm;
    double timeInSamples = 0.0;
    bool isPlaying = false;
    bool hasSamplePosition = false;

    if (auto* playHead = getPlayHead())
    {
        if (const auto position = playHead->getPosition())
        {
            if (const auto hostBpm = position->getBpm())
            {
                // A tempo the engine could not use is ignored, never passed on.
                if (std::isfinite (*hostBpm) && *hostBpm > 0.0 && *hostBpm < 1.0e6)
                    bpm = lastValidBpm = (float) *hostBpm;
            }
            else
            {
                bpm = 120.0f;
            }

            if (const auto samples = position->getTimeInSamples())
            {
                timeInSamples = (double) *samples;
                hasSamplePosition = true;
            }

            isPlaying = position->getIsPlaying();
        }
        else
        {
            bpm = 120.0f;
        }
    }
    else
    {
        bpm = 120.0f;
    }

    lastHostSamplePosition.store (timeInSamples);
    lastHostSamplePositionValid.store (hasSamplePosition);

    // Blocks longer than prepared, or with more channels, are processed in prepared-size pieces
    // over the prepared channels so that nothing is allocated here.
    const int numChannels = juce::jmin (buffer.getNumChannels(), dryBuffer.getNumChannels());

    if (numChannels == 0 || preparedBlockSize == 0)
        return;

    for (int start = 0; start < numSamples; start += preparedBlockSize)
    {
        const int length = juce::jmin (preparedBlockSize, numSamples - start);
        juce::AudioBuffer<float> chunk (buffer.getArrayOfWritePointers(), numChannels, start, length);
        processChunk (chunk, timeInSamples + start, bpm, isPlaying);
    }

    storeLevels (outputLevel, buffer);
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
    const auto state = ParameterDocument::copyState (parameters);

    if (const auto xml = state.createXml())
        copyXmlToBinary (*xml, destData);
}

void TarrowindAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (const auto xml = ParameterDocument::parseStateBlob (data, sizeInBytes))
        ParameterDocument::apply (parameters, *xml);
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
void TarrowindAudioProcessor::updateEngineFromParameters()
{
    for (const auto& handOver : engineHandOver)
        (engine.*handOver.setter) (handOver.value->load (std::memory_order_relaxed));

    inputGainDb.store (gainParameters[0]->load());
    mixPercent.store (gainParameters[1]->load());
    outputGainDb.store (gainParameters[2]->load());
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
    double position = 0.0;

    if (getLastHostSamplePosition (position))
    {
        freezeStartSample.store (position, std::memory_order_release);
        freezeStartCaptured.store (true, std::memory_order_release);
    }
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
