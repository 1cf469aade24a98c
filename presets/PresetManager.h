#pragma once

#include "core/DocumentText.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <optional>
#include <vector>

class TarrowindAudioProcessor;

// One factory preset: its display name and its embedded preset document.
struct FactoryPreset
{
    juce::String name;
    const char* data = nullptr; // UTF-8 document text, lives as long as the module
    size_t dataSize = 0;        // bytes of text (the zero byte after it not counted)
};

// The preset list behind the editor's preset bar: the 50 embedded factory presets, stepping
// through them via a "Default" position, and user preset files (".rq7p") in the folder
// "Tarrowind Presets" under the user's documents folder. Every successful load sets the
// parameters its document names, so the changed ones notify the host and reach the
// processor's listener on the calling thread. A load or save that fails any check
// changes nothing: no value, name, index or folder.
//
// Message thread only. The current name and index live only as long as the manager.
class PresetManager
{
public:
    explicit PresetManager (juce::AudioProcessorValueTreeState& parameterTree);
    explicit PresetManager (TarrowindAudioProcessor& processor);

    // Makes factory preset `index` (0..49) current; an index out of range changes nothing.
    void loadFactoryPreset (int index);

    // Next runs "Default", 1, 2, ..., 50, "Default", ... in a cycle; previous stops at "Default".
    void loadNextPreset();
    void loadPreviousPreset();

    // Moves to the "Default" position. Only a rename: it changes no parameter value
    // (setting every parameter to its default is the editor's "Reset").
    void loadDefaultPreset();

    // Loads a user preset file: extension ".rq7p" in any letter case, XML whose root is
    // "PARAMETERS" in any letter case. The name becomes the file name without extension, the
    // index -1, and the preset folder the file's folder.
    void loadPresetFile (const juce::File& file);

    // Writes the current state as a preset document, to `file` with its extension replaced by
    // ".rq7p" unless it already has that extension (any case). Only a successful write changes
    // the name, the index (-1) and the preset folder.
    void savePresetFile (const juce::File& file);

    juce::StringArray getFactoryPresetNames() const;

    juce::String getCurrentPresetName() const { return currentPresetName; }
    void setCurrentPresetName (const juce::String& newName) { currentPresetName = newName; }

    // The index of the current factory preset, or -1 for "Default" or a user file.
    int getCurrentPresetIndex() const noexcept { return currentPresetIndex; }

    const std::vector<FactoryPreset>& getFactoryPresets() const noexcept { return factoryPresets; }
    int getNumFactoryPresets() const noexcept { return (int) factoryPresets.size(); }

    // Where the editor's file choosers start: the user preset folder, then the folder of the last
    // file loaded or saved.
    juce::File getPresetFolder() const { return presetFolder; }

    // The user preset folder for a given documents and home folder: "Tarrowind Presets" in the
    // documents folder, or in the home folder when the documents folder is unknown (an empty
    // path) or a file-system root; an empty File when neither is usable.
    static juce::File userPresetFolder (const juce::File& documentsFolder, const juce::File& homeFolder);

    static constexpr const char* presetFolderName = "Tarrowind Presets";
    static constexpr const char* presetFileExtension = ".rq7p";

private:
    void buildFactoryPresetList();
    // Takes the parameter values of a document already read by DocumentText (no XML tree: the
    // name is the preset manager's established one); false, changing nothing, for a refused
    // document or another root.
    bool applyPresetXml (const std::optional<DocumentText::Content>& document);
    void setPresetFolderFromFile (const juce::File& file);

    juce::AudioProcessorValueTreeState& parameters;
    juce::String currentPresetName { "Default" };
    int currentPresetIndex = -1;
    juce::File presetFolder;
    std::vector<FactoryPreset> factoryPresets;

    JUCE_DECLARE_NON_COPYABLE (PresetManager)
};
