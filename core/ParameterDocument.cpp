#include "core/ParameterDocument.h"

#include <unordered_map>

namespace ParameterDocument
{
bool hasParameterRoot (const juce::AudioProcessorValueTreeState& tree, const DocumentText::Content& document)
{
    return document.rootName.equalsIgnoreCase (tree.state.getType().toString());
}

bool apply (juce::AudioProcessorValueTreeState& tree, const DocumentText::Content& document)
{
    if (! hasParameterRoot (tree, document))
        return false;

    std::vector<juce::RangedAudioParameter*> named;
    std::unordered_map<juce::RangedAudioParameter*, size_t> decidingEntry;

    for (const auto& entry : document.entries)
    {
        named.push_back (tree.getParameter (entry.id));

        if (named.back() != nullptr)
            decidingEntry[named.back()] = named.size() - 1;
    }

    for (size_t index = 0; index < named.size(); ++index)
    {
        auto* parameter = named[index];

        if (parameter == nullptr || decidingEntry.at (parameter) != index)
            continue;

        // Values outside a parameter's range are limited by the parameter itself.
        const auto& entry = document.entries[index];
        const auto value = entry.value.has_value() ? *entry.value : parameter->convertFrom0to1 (parameter->getDefaultValue());

        // As the tree does for a changed state child: only a different value is set, and then
        // the host and the listeners hear of it.
        if (value != tree.getRawParameterValue (parameter->paramID)->load())
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    return true;
}

bool writeToFile (juce::AudioProcessorValueTreeState& tree, const juce::File& file)
{
    const auto xml = tree.copyState().createXml();

    // The default format: JUCE's XML header, a blank line, CR LF line ends, lines wrapped only
    // after 60 characters of attributes (never within a PARAM line).
    return xml != nullptr && xml->writeTo (file, juce::XmlElement::TextFormat {});
}

std::optional<DocumentText::Content> readStateBlob (const void* data, int sizeInBytes)
{
    constexpr uint32_t magic = 0x21324356; // "VC2!"

    if (data == nullptr || sizeInBytes < 9)
        return {};

    const auto* bytes = static_cast<const char*> (data);

    if (juce::ByteOrder::littleEndianInt (bytes) != magic)
        return {};

    const auto textLength = (int32_t) juce::ByteOrder::littleEndianInt (bytes + 4);

    if (textLength <= 0)
        return {};

    // A length beyond the data ends the text at the data's end.
    const auto available = (size_t) juce::jmin ((int64_t) textLength, (int64_t) sizeInBytes - 8);
    return DocumentText::read (bytes + 8, available);
}
} // namespace ParameterDocument
