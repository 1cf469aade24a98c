#pragma once

#include "core/DocumentText.h"

#include <juce_audio_processors/juce_audio_processors.h>

// Preset documents and saved states share one form: a PARAMETERS element with one
// PARAM (id, value) child per parameter.
namespace ParameterDocument
{
// True when the document's root name is the tree's state type, compared without regard to case.
bool hasParameterRoot (const juce::AudioProcessorValueTreeState& tree, const DocumentText::Content& document);

// Takes the document's parameter values into the tree. Returns false, changing nothing, when
// the root is wrong. Otherwise, for each parameter:
//  - named by an entry with a value: takes that value; a later entry with the same ID wins;
//  - named by an entry without a value: takes its default;
//  - not named: is not written at all, so a change that another thread makes meanwhile
//    (automation, the generator) stands.
// A parameter is set, with host notification, only when its value differs, in the order of the
// entries that decide them. Nothing else changes: the state keeps its children, their order and
// its type, so every later save writes the tree's own document. Only parameter values are set,
// so a load may run on any thread.
bool apply (juce::AudioProcessorValueTreeState& tree, const DocumentText::Content& document);

// Writes the tree's current state as a preset document (UTF-8, CR LF, JUCE's default header,
// one PARAM line per child) through a temporary file that then replaces the target.
// Returns false, leaving an existing file untouched, when the write fails.
bool writeToFile (juce::AudioProcessorValueTreeState& tree, const juce::File& file);

// Reads the binary XML state form ("VC2!", 32-bit length, UTF-8 text). Nothing for a blob that
// fails any check, including those of DocumentText::read.
std::optional<DocumentText::Content> readStateBlob (const void* data, int sizeInBytes);
} // namespace ParameterDocument
