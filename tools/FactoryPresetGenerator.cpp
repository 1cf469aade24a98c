// Writes the 50 factory preset documents, "<preset name>.rq7p", into the folder given as the only
// argument. Each document is made the way a user would make it: every parameter is reset to its
// default through the parameter itself (so a default is written as the parameter's step
// rounding leaves it), the preset's row from presets/FactoryPresetTable.h is loaded as a
// document through the same reader and merge the plug-in uses, and the state is saved through
// the same writer as the preset manager's save. Loading a factory preset and saving it therefore
// gives its bytes back.

#include "core/ParameterDocument.h"
#include "core/ParameterTreeHost.h"
#include "presets/FactoryPresetTable.h"

#include <iostream>

namespace
{
bool writePreset (const FactoryPresetRow& row, const juce::File& folder)
{
    ParameterTreeHost host { "FactoryPresetGenerator" };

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

    const auto read = DocumentText::read (document->toString());

    if (! read.has_value() || ! ParameterDocument::apply (host.parameters, *read)
        || ! ParameterDocument::writeToFile (host.parameters, file))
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
