#include "core/ParameterDocument.h"

#include <cmath>
#include <cstring>

namespace ParameterDocument
{
bool hasParameterRoot (const juce::AudioProcessorValueTreeState& tree, const juce::XmlElement& element)
{
    return element.getTagName().equalsIgnoreCase (tree.state.getType().toString());
}

bool apply (juce::AudioProcessorValueTreeState& tree, const juce::XmlElement& document)
{
    if (! hasParameterRoot (tree, document))
        return false;

    // Last valid value per ID in the document; a later duplicate overwrites an earlier one.
    std::map<juce::String, double> documentValues;

    for (auto* child : document.getChildIterator())
    {
        if (! child->hasAttribute ("id") || ! child->hasAttribute ("value"))
            continue;

        const auto value = child->getStringAttribute ("value").getDoubleValue();

        if (std::isfinite (value))
            documentValues[child->getStringAttribute ("id")] = value;
    }

    // Start from the current state so that omitted parameters keep their values, and keep the
    // tree's own child order (one PARAM per parameter, sorted by ID).
    auto merged = tree.copyState();

    for (auto child : merged)
    {
        const auto found = documentValues.find (child.getProperty ("id").toString());

        if (found != documentValues.end())
            child.setProperty ("value", found->second, nullptr);
    }

    tree.replaceState (merged);
    return true;
}

std::unique_ptr<juce::XmlElement> parseStateBlob (const void* data, int sizeInBytes)
{
    constexpr uint32_t magic = 0x21324356; // "VC2!"

    if (data == nullptr || sizeInBytes < 9)
        return nullptr;

    const auto* bytes = static_cast<const char*> (data);

    if (juce::ByteOrder::littleEndianInt (bytes) != magic)
        return nullptr;

    const auto textLength = (int32_t) juce::ByteOrder::littleEndianInt (bytes + 4);

    if (textLength <= 0)
        return nullptr;

    const auto available = juce::jmin ((int64_t) textLength, (int64_t) sizeInBytes - 8);
    const auto text = juce::String::fromUTF8 (bytes + 8, (int) available);

    return juce::parseXML (text);
}
} // namespace ParameterDocument
