// Writes the 50 factory preset documents, "<preset name>.rq7p", into the folder given as the only
// argument. Each document is made the way a user would make it: every parameter is reset to its
// default through the parameter itself (so a default is written as the parameter's step
// rounding leaves it), the preset's row from presets/FactoryPresetTable.h is loaded through the
// same document merge the plug-in uses, and the state is saved through the same writer as the
// preset manager's save. Loading a factory preset and saving it therefore gives its bytes back.

#include "core/ParameterDocument.h"
#include "core/Parameters.h"
#include "presets/FactoryPresetTable.h"

#include <iostream>

namespace
{
// Owns a parameter tree built from the plug-in's own layout; processes nothing.
class ParameterHost final : public juce::AudioProcessor
{
public:
    ParameterHost() = default;

    const juce::String getName() const override { return "FactoryPresetGenerator"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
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
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

    juce::AudioProcessorValueTreeState parameters { *this, nullptr, "PARAMETERS", createParameterLayout() };
};

bool writePreset (const FactoryPresetRow& row, const juce::File& folder)
{
    ParameterHost host;

    for (auto* parameter : host.getParameters())
        parameter->setValueNotifyingHost (parameter->getDefaultValue());

    auto document = host.parameters.copyState().createXml();

    for (const auto& [id, valueText] : factoryPresetValues (row))
    {
        auto* child = document->getChildByAttribute ("id", id);

        if (child == nullptr || valueText.isEmpty())
        {
            std::cerr << "preset \"" << row.name << "\": no parameter \"" << id << "\" or no value\n";
            return false;
        }

        child->setAttribute ("value", valueText);
    }

    const auto file = folder.getChildFile (juce::String (row.name) + ".rq7p");

    if (! ParameterDocument::apply (host.parameters, *document) || ! ParameterDocument::writeToFile (host.parameters, file))
    {
        std::cerr << "cannot write " << file.getFullPathName() << "\n";
        return false;
    }

    return true;
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: FactoryPresetGenerator <output folder>\n";
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));

    if (! folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    for (const auto& row : factoryPresetTable)
        if (! writePreset (row, folder))
            return 1;

    return 0;
}
