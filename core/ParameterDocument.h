#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Preset documents and saved states share one form: a PARAMETERS element with one
// PARAM (id, value) child per parameter.
namespace ParameterDocument
{
// True when the element's tag is the tree's state type, compared without regard to case.
bool hasParameterRoot (const juce::AudioProcessorValueTreeState& tree, const juce::XmlElement& element);

// Installs the document's values into the tree under the tree's lock (replaceState), so every
// changed parameter notifies the host and its listeners. A parameter the document does not
// name, or names with a non-finite value, keeps its current value; unknown IDs are ignored and
// a later duplicate of an ID wins. Returns false, changing nothing, when the root is wrong.
bool apply (juce::AudioProcessorValueTreeState& tree, const juce::XmlElement& document);

// Reads the binary XML state form ("VC2!", 32-bit length, UTF-8 text). Returns nullptr for a
// blob that fails any check.
std::unique_ptr<juce::XmlElement> parseStateBlob (const void* data, int sizeInBytes);
} // namespace ParameterDocument
