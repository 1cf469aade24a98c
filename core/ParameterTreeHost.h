/*
 * Makes a processor that does nothing but own an AudioProcessorValueTreeState built from
 * createParameterLayout, with no undo manager and PARAMETERS as its state type. Every override
 * returns a fixed answer or does nothing: no editor, no MIDI, no tail, and one nameless program.
 */
#pragma once

#include "core/Parameters.h"

#include <juce_audio_processors/juce_audio_processors.h>

// Owns a parameter tree built from the plug-in's own layout and processes nothing: for the tools
// and tests that need the parameters without the processor around them.
class ParameterTreeHost final : public juce::AudioProcessor
{
    const juce::String name;

public:
    explicit ParameterTreeHost (juce::String hostName) : name (std::move (hostName)) {}

    const juce::String getName() const override { return name; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    // The state calls keep nothing, so parameter values live only in the tree and only while this
    // object does.
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

    // Declared after name, so it is built last. Its state type is what hasParameterRoot compares a
    // document's root name with.
    juce::AudioProcessorValueTreeState parameters { *this, nullptr, "PARAMETERS", createParameterLayout() };
};
