#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// Texts and blobs for the tests of state restore and preset loading; deep and large documents
// are built here rather than committed as files.
namespace DocumentFixtures
{
// The binary state form around a text: magic, 32-bit length (the text's, unless overridden),
// the UTF-8 text and a zero byte.
inline juce::MemoryBlock stateBlob (const juce::String& text, std::optional<int> lengthOverride = {}, const char* magic = "VC2!")
{
    juce::MemoryOutputStream out;
    out.write (magic, 4);
    const auto length = (int) text.getNumBytesAsUTF8();
    out.writeInt (lengthOverride.value_or (length));
    out.write (text.toRawUTF8(), (size_t) length);
    out.writeByte (0);
    return out.getMemoryBlock();
}

// A document that would set "mix" to 12, with `levels` elements nested inside its root after
// that, closed again or left open.
inline juce::String nestedDocument (int levels, bool closed)
{
    return "<PARAMETERS><PARAM id=\"mix\" value=\"12\"/>" + juce::String::repeatedString ("<a>", levels)
           + (closed ? juce::String::repeatedString ("</a>", levels) + "</PARAMETERS>" : juce::String());
}

// A document that would set "mix" to 12, padded with a comment to exactly `size` bytes.
inline juce::String documentOfSize (size_t size)
{
    const juce::String head = "<PARAMETERS><PARAM id=\"mix\" value=\"12\"/><!--", tail = "--></PARAMETERS>";
    const auto padding = size - (size_t) head.length() - (size_t) tail.length();
    return head + juce::String::repeatedString ("x", (int) padding) + tail;
}
} // namespace DocumentFixtures
