/*
 * Implements the preset manager. At construction it pairs each factory table row with its embedded
 * document by file name and chooses a user preset folder. Loading a factory preset or a user file
 * reads the document through DocumentText and hands it to ParameterDocument::apply; the name,
 * index and folder change only when that succeeds. Next and previous step through the factory
 * list, using index -1 as the "Default" position. Saving writes the live parameter state through
 * ParameterDocument.
 */
#include "presets/PresetManager.h"

#include "core/DocumentText.h"
#include "core/ParameterDocument.h"
#include "core/PluginProcessor.h"
#include "presets/FactoryPresetTable.h"

#include <FactoryPresetData.h>

namespace
{
const juce::String defaultPresetName { "Default" };

bool hasPresetExtension (const juce::File& file)
{
    return file.hasFileExtension (PresetManager::presetFileExtension);
}

// A usable base for the preset folder: known, and not the root of the file system.
bool isUsableBaseFolder (const juce::File& folder)
{
    return folder.getFullPathName().isNotEmpty() && ! folder.isRoot();
}
} // namespace

PresetManager::PresetManager (juce::AudioProcessorValueTreeState& parameterTree)
    : parameters (parameterTree)
{
    buildFactoryPresetList();

    presetFolder = userPresetFolder (juce::File::getSpecialLocation (juce::File::userDocumentsDirectory),
                                     juce::File::getSpecialLocation (juce::File::userHomeDirectory));

    // A folder that cannot be created is left missing; the file choosers still open.
    if (presetFolder != juce::File() && ! presetFolder.isDirectory())
        presetFolder.createDirectory();
}

PresetManager::PresetManager (TarrowindAudioProcessor& processor)
    : PresetManager (processor.parameters)
{
}

juce::File PresetManager::userPresetFolder (const juce::File& documentsFolder, const juce::File& homeFolder)
{
    if (isUsableBaseFolder (documentsFolder))
        return documentsFolder.getChildFile (presetFolderName);

    if (isUsableBaseFolder (homeFolder))
        return homeFolder.getChildFile (presetFolderName);

    return {};
}

void PresetManager::buildFactoryPresetList()
{
    // The documents are embedded under their file names, "<preset name>.rq7p".
    for (const auto& row : factoryPresetTable)
    {
        const auto fileName = juce::String (row.name) + presetFileExtension;

        // Searches the embedded resources for each row in turn. A row with no matching file is
        // skipped, so every later row takes a lower index and the count check below fails in debug
        // builds.
        for (int i = 0; i < FactoryPresetData::namedResourceListSize; ++i)
        {
            if (fileName == FactoryPresetData::originalFilenames[i])
            {
                int size = 0;
                const auto* data = FactoryPresetData::getNamedResource (FactoryPresetData::namedResourceList[i], size);
                // jmax turns a negative size from the lookup into 0. Only the pointer to the
                // embedded text is stored.
                factoryPresets.push_back ({ row.name, data, (size_t) juce::jmax (0, size) });
                break;
            }
        }
    }

    jassert (factoryPresets.size() == (size_t) numFactoryPresets);
}

juce::StringArray PresetManager::getFactoryPresetNames() const
{
    juce::StringArray names;

    for (const auto& preset : factoryPresets)
        names.add (preset.name);

    return names;
}

void PresetManager::loadFactoryPreset (int index)
{
    // With no factory presets found the count is 0, so this rejects every index.
    if (index < 0 || index >= getNumFactoryPresets())
        return;

    const auto& preset = factoryPresets[(size_t) index];

    // When DocumentText::read yields no content or apply refuses the document, applyPresetXml
    // returns false and the name and index keep their old values.
    if (applyPresetXml (DocumentText::read (preset.data, preset.dataSize)))
    {
        currentPresetName = preset.name;
        currentPresetIndex = index;
    }
}

void PresetManager::loadNextPreset()
{
    // From "Default" or a user file (index -1), next goes to the first factory preset.
    if (currentPresetIndex < 0)
    {
        loadFactoryPreset (0); // does nothing when the list is empty
        return;
    }

    // From the last preset, index 49 of 50, next goes to "Default" rather than index 0, so the
    // cycle passes through it.
    if (currentPresetIndex >= getNumFactoryPresets() - 1)
        loadDefaultPreset();
    else
        loadFactoryPreset (currentPresetIndex + 1);
}

void PresetManager::loadPreviousPreset()
{
    // Previous from the first preset, from "Default" or from a user file lands on "Default"; it
    // never wraps round to the last preset.
    if (currentPresetIndex <= 0)
        loadDefaultPreset();
    else
        loadFactoryPreset (currentPresetIndex - 1);
}

void PresetManager::loadDefaultPreset()
{
    // A rename only. Copying the state and putting it back would change no value either, but it
    // could undo a parameter change that another thread makes between the copy and the replace.
    currentPresetName = defaultPresetName;
    currentPresetIndex = -1;
}

void PresetManager::loadPresetFile (const juce::File& file)
{
    if (! hasPresetExtension (file))
        return;

    if (applyPresetXml (DocumentText::readDocumentFile (file)))
    {
        currentPresetName = file.getFileNameWithoutExtension();
        currentPresetIndex = -1;
        setPresetFolderFromFile (file);
    }
}

void PresetManager::savePresetFile (const juce::File& file)
{
    // withFileExtension replaces whatever extension is there, so "song.xml" is saved as
    // "song.rq7p". A name already ending in ".RQ7P" keeps its own spelling.
    const auto target = hasPresetExtension (file) ? file : file.withFileExtension (presetFileExtension);

    if (! ParameterDocument::writeToFile (parameters, target))
        return;

    currentPresetName = target.getFileNameWithoutExtension();
    currentPresetIndex = -1;
    setPresetFolderFromFile (target);
}

bool PresetManager::applyPresetXml (const std::optional<DocumentText::Content>& document)
{
    return document.has_value() && ParameterDocument::apply (parameters, *document);
}

void PresetManager::setPresetFolderFromFile (const juce::File& file)
{
    presetFolder = file.getParentDirectory();
}
