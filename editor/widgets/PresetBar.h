#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The fixed contents of the preset bar and the checks it makes on preset files; the editor's
// preset-bar handlers use these.
namespace PresetBar
{
// Drop-down: "Load Custom Preset..." (id 1), a separator, then the factory presets with id = index + 2.
constexpr int loadCustomPresetItemId = 1;
constexpr int firstFactoryPresetItemId = 2;
void fillPresetBox (juce::ComboBox& box, const juce::StringArray& factoryPresetNames);

// Menu ids.
enum MenuItem { reset = 1, savePreset = 2, loadPreset = 3, manual = 4, help = 5 };
juce::PopupMenu createMenu();

constexpr const char* presetFileFilter = "*.rq7p";
constexpr const char* presetFileExtension = ".rq7p";

// Extension ".rq7p" in any letter case, a regular file whose text DocumentText reads, root tag
// equal to rootTag in any case.
bool isValidPresetFile (const juce::File& file, const juce::String& rootTag = "PARAMETERS");

// The checks before a load: a non-empty path that is not a folder (a missing path counts as
// one), then isValidPresetFile.
bool canLoadPresetFile (const juce::File& file, const juce::String& rootTag = "PARAMETERS");

// The file a save writes: the chosen file, its extension replaced by ".rq7p" unless it already
// has that extension.
juce::File saveTargetFor (const juce::File& chosen);

// True when saving would replace a file the user did not pick: the renamed target exists.
bool wouldReplaceUnchosenFile (const juce::File& chosen);

// The plug-in's own documentation, README.md, where each format is installed with it: in the
// VST3 bundle's Resources folder (beside the folder of the binary); for the Standalone app
// installed as <prefix>/bin/Tarrowind, in <prefix>/share/doc/Tarrowind; in a build tree, beside
// the binary. A missing file gives File().
juce::File documentationFileFor (const juce::File& binary);

// Every place documentationFileFor looks, in the order it looks.
juce::Array<juce::File> documentationCandidatesFor (const juce::File& binary);

// The alert "Manual" and "Help" show when no documentation is found: the title, and a text that
// says so and lists where it was looked for.
constexpr const char* documentationNotFoundTitle = "Manual not found";
juce::String documentationNotFoundMessage (const juce::File& binary);

// The binary whose installation holds the documentation: the plug-in module, or the Standalone
// app's own executable (JUCE's executable-file look-up would give a path in the working folder
// when the app was started by name through PATH).
juce::File documentationBinary (bool standaloneApp);

// Opens the documentation found for that binary in the desktop's default viewer; false when
// there is none or nothing could be launched.
bool openDocumentation (const juce::File& binary);
} // namespace PresetBar
