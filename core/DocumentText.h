#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <optional>

// Reading and checking the XML text of saved states and preset files before JUCE parses it.
//
// JUCE's XML parser recurses once per element level, so a few hundred kilobytes of nested
// elements overflow the stack of whichever thread parses them; it also expands entities that a
// DOCTYPE declares (one that refers to itself recurses without end) and reads files that a
// DOCTYPE names. Text from a host or a file therefore passes one scan, without recursion,
// before it is parsed: it must be well-formed UTF-8 in the plain XML that the plug-in's own
// documents use. Anything else is refused rather than guessed at, because the scan is only a
// safe bound on what the parser does when both read the text the same way.
namespace DocumentText
{
// Far above anything the plug-in writes (a preset document or a state is about 15 KB).
constexpr size_t maxBytes = 1 << 20;

// The plug-in's documents are two levels deep.
constexpr int maxDepth = 32;

// Each element holds at most this many attributes. JUCE looks attributes up one by one when a
// tree is saved or merged, so a single element with many thousands of them costs seconds;
// the plug-in writes two per element.
constexpr int maxAttributesPerElement = 64;

// True when the text (up to its first zero byte) is at most maxBytes of well-formed UTF-8 and
// one element nested at most maxDepth deep, optionally preceded by white space, comments and
// processing instructions (the XML declaration is one); text after that element is ignored, as
// the parser ignores it. Inside the element: start tags whose names and attribute names are
// ASCII, quoted attribute values, at most maxAttributesPerElement per element, character data,
// comments, processing instructions and CDATA sections. Only the five predefined entities and
// decimal or hexadecimal character references are accepted; a DOCTYPE is refused.
bool isSafeToParse (const char* utf8, size_t numBytes);
bool isSafeToParse (const juce::String& text);

// The document element of the text, or nullptr when the text is refused or does not parse.
std::unique_ptr<juce::XmlElement> parse (const juce::String& text);

// The text of a regular file of at most maxBytes, decoded as JUCE's file parser decodes it
// (UTF-16 with a byte-order mark, otherwise UTF-8 with or without one). Nothing for anything
// that is not a regular file (a folder, a FIFO, a device, also behind a symbolic link), for a
// file that cannot be opened or read, for a larger one and for one that grows while it is read;
// a FIFO is opened without waiting for a writer, and no more than maxBytes + 1 bytes are read.
std::optional<juce::String> readFile (const juce::File& file);

// readFile, then parse.
std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file);
} // namespace DocumentText
