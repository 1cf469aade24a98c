#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <string_view>
#include <vector>

// Reading the XML text of saved states and preset files, which come from outside: a host, a
// damaged project, a crafted file. The text is read by expat, a streaming parser that does not
// recurse and refuses malformed XML, with bounds of our own on top, and only what a load needs
// is taken from it: the root's name and the id and value of the root's direct children. Nothing
// else of a document ever reaches the plug-in's state.
namespace DocumentText
{
// Bounds on a document, each far above what the plug-in writes: a preset document or a state
// is about 15 KB of text in two levels, the root and its 277 PARAM children with two attributes
// each. They keep the work and the memory a load costs small whatever the
// document holds.
constexpr size_t maxBytes = 1 << 20;
constexpr size_t maxMarkupBytes = 64 * 1024; // one tag with its attributes, comment or instruction
constexpr int maxDepth = 32;
constexpr int maxElements = 4096;
constexpr int maxAttributesPerElement = 64;
constexpr int maxAttributes = 8192;

// What a load takes from a document.
struct Content
{
    // A direct child of the root with an `id` attribute, and the number its `value` attribute
    // gives; without a `value` attribute the parameter's default applies (nullopt). A child whose
    // value is not a finite number is left out.
    struct Entry
    {
        juce::String id;
        std::optional<float> value;
    };

    juce::String rootName;
    std::vector<Entry> entries; // document order
};

// Reads UTF-8 text up to its first zero byte. Nothing when the text is larger than maxBytes,
// is not well-formed XML in UTF-8 (duplicate attributes and undeclared entities included), has
// a DOCTYPE, or exceeds any bound above (a piece of markup is measured every 16 KiB, so one of
// up to maxMarkupBytes always passes and one of more than maxMarkupBytes + 16 KiB never does).
// White space, comments and processing instructions may precede the root, comments, processing
// instructions and CDATA may stand inside it, and whatever follows the root's end tag is not
// read.
std::optional<Content> read (const char* utf8, size_t numBytes);
std::optional<Content> read (const juce::String& text);

// The number a `value` attribute gives, read as JUCE reads a double from text (leading white
// space skipped, an optional sign, the longest decimal prefix, trailing text ignored), limited
// to the float range and rounded to a float. Nothing for text without a number ("", "abc") and
// for a number that is not finite ("nan", "inf", "1e400").
std::optional<float> readValue (std::string_view text);

// The text of a regular file of at most maxBytes: UTF-16 after a UTF-16 byte-order mark (either
// byte order, surrogate pairs joined), otherwise UTF-8 with or without its byte-order mark. Nothing for anything
// that is not a regular file (a folder, a FIFO, a device, also behind a symbolic link), for a
// file that cannot be opened or read, for a larger one and for one that grows while it is read;
// a FIFO is opened without waiting for a writer, and no more than maxBytes + 1 bytes are read.
std::optional<juce::String> readFile (const juce::File& file);

// readFile, then read.
std::optional<Content> readDocumentFile (const juce::File& file);
} // namespace DocumentText
