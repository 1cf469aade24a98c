#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Preset documents and saved states share one form: a PARAMETERS element with one
// PARAM (id, value) child per parameter.
namespace ParameterDocument
{
// True when the element's tag is the tree's state type, compared without regard to case.
bool hasParameterRoot (const juce::AudioProcessorValueTreeState& tree, const juce::XmlElement& element);

// Installs the document into the tree. Returns false, changing nothing, when the root is wrong.
// Otherwise, for each parameter:
//  - named with a finite value: takes that value; a later child with the same ID wins;
//  - named without a value attribute: takes its default;
//  - not named, or named only with non-finite values: is not written at all, so a change that
//    another thread makes meanwhile (automation, the generator) stands.
// A parameter is set, with host notification, only when its value differs.
// The state takes the document's shape: its child order (one child per parameter, at the place
// of its winning child), the children that name no parameter (replacing those of an earlier
// document), the root's attributes; parameters the document does not name follow at the end in
// ID order. The state keeps the tree's own type name whatever the letter case of the document's
// root, so every later save still writes PARAMETERS.
// The state is reshaped in place rather than replaced: replacing it makes the tree set every
// parameter from the new children, which would write back values copied before the change.
bool apply (juce::AudioProcessorValueTreeState& tree, const juce::XmlElement& document);

// The tree's state with every parameter's current value (AudioProcessorValueTreeState::copyState),
// taken so that it never overlaps a reshaping by apply on another thread.
juce::ValueTree copyState (juce::AudioProcessorValueTreeState& tree);

// Writes the tree's current state as a preset document (UTF-8, CR LF, JUCE's default header,
// one PARAM line per child) through a temporary file that then replaces the target.
// Returns false, leaving an existing file untouched, when the write fails.
bool writeToFile (juce::AudioProcessorValueTreeState& tree, const juce::File& file);

// Reads the binary XML state form ("VC2!", 32-bit length, UTF-8 text). Returns nullptr for a
// blob that fails any check, including the text checks of DocumentText.
std::unique_ptr<juce::XmlElement> parseStateBlob (const void* data, int sizeInBytes);
} // namespace ParameterDocument
