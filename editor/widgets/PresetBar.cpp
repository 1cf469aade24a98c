/*
 * Builds the preset drop-down and menu and checks preset paths. A save target gets the .rq7p
 * extension, and a load needs an existing file whose extension and root tag match. The manual is
 * looked for in a fixed list of places relative to a binary, and the not-found message lists them
 * in the same order.
 */
#include "editor/widgets/PresetBar.h"

#include "core/DocumentText.h"

namespace PresetBar
{
void fillPresetBox (juce::ComboBox& box, const juce::StringArray& factoryPresetNames)
{
    box.clear (juce::dontSendNotification);
    box.addItem ("Load Custom Preset...", loadCustomPresetItemId);
    box.addSeparator();

    // Empty names get no item, but ids still follow the index: names A, empty, C give ids 2 and 4,
    // so subtracting 2 always finds the name.
    for (int index = 0; index < factoryPresetNames.size(); ++index)
        if (factoryPresetNames[index].isNotEmpty())
            box.addItem (factoryPresetNames[index], index + firstFactoryPresetItemId);
}

juce::PopupMenu createMenu()
{
    juce::PopupMenu menu;
    menu.addItem (reset, "Reset");
    menu.addSeparator();
    menu.addItem (savePreset, "Save Preset");
    menu.addItem (loadPreset, "Load Preset");
    menu.addSeparator();
    menu.addItem (manual, "Manual");
    menu.addItem (help, "Help");
    return menu;
}

bool isValidPresetFile (const juce::File& file, const juce::String& rootTag)
{
    // The extension is tested first, so other files are never read.
    if (! file.getFileExtension().equalsIgnoreCase (presetFileExtension))
        return false;

    const auto document = DocumentText::readDocumentFile (file);
    return document.has_value() && document->rootName.equalsIgnoreCase (rootTag);
}

bool canLoadPresetFile (const juce::File& file, const juce::String& rootTag)
{
    if (file.getFullPathName().isEmpty())
        return false;

    // A path that does not exist fails the attribute query, which counts as a folder. Anything
    // else that is not a regular file is refused when it is read.
    if (! file.existsAsFile())
        return false;

    return isValidPresetFile (file, rootTag);
}

juce::File saveTargetFor (const juce::File& chosen)
{
    // Examples: take.RQ7P stays as chosen, while take.txt and take both become take.rq7p.
    return chosen.getFileExtension().equalsIgnoreCase (presetFileExtension)
               ? chosen
               : chosen.withFileExtension (presetFileExtension);
}

bool wouldReplaceUnchosenFile (const juce::File& chosen)
{
    const auto target = saveTargetFor (chosen);
    // A chosen name that already ends in .rq7p is its own target, so overwriting it is not
    // reported here.
    return target != chosen && target.exists();
}

juce::Array<juce::File> documentationCandidatesFor (const juce::File& binary)
{
    const auto folder = binary.getParentDirectory();

    // getSiblingFile looks in the parent of the binary's folder: for <prefix>/bin/Tarrowind the
    // second place is <prefix>/share/doc/Tarrowind/README.md.
    return { folder.getSiblingFile ("Resources").getChildFile ("README.md"),
             folder.getSiblingFile ("share").getChildFile ("doc/Tarrowind/README.md"),
             folder.getChildFile ("README.md") };
}

juce::File documentationFileFor (const juce::File& binary)
{
    for (const auto& candidate : documentationCandidatesFor (binary))
        if (candidate.existsAsFile())
            return candidate;

    return {};
}

juce::String documentationNotFoundMessage (const juce::File& binary)
{
    juce::StringArray lines { "The manual (README.md) was not found. It was looked for in:" };

    for (const auto& candidate : documentationCandidatesFor (binary))
        lines.add (candidate.getFullPathName());

    return lines.joinIntoString ("\n");
}

juce::File documentationBinary (bool standaloneApp)
{
    // hostApplicationPath is the running process's executable, symbolic links followed, however
    // the app was started; currentExecutableFile is the module that holds this code.
    return juce::File::getSpecialLocation (standaloneApp ? juce::File::hostApplicationPath
                                                         : juce::File::currentExecutableFile);
}

bool openDocumentation (const juce::File& binary)
{
    const auto documentation = documentationFileFor (binary);
    // The browser is launched only when the file exists, since && stops at the first false test.
    return documentation.existsAsFile() && juce::URL (documentation).launchInDefaultBrowser();
}
} // namespace PresetBar
