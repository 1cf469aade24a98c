#include "core/ParameterDocument.h"

#include "core/DocumentText.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>

namespace ParameterDocument
{
bool hasParameterRoot (const juce::AudioProcessorValueTreeState& tree, const juce::XmlElement& element)
{
    return element.getTagName().equalsIgnoreCase (tree.state.getType().toString());
}

namespace
{
const juce::Identifier paramType { "PARAM" }, idProperty { "id" }, valueProperty { "value" };

// The tree's parameter IDs in code-point order, the order JUCE gives a freshly built state.
juce::StringArray parameterIdsInStateOrder (const juce::AudioProcessorValueTreeState& tree)
{
    std::vector<juce::String> ids;

    for (auto* parameter : tree.processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            if (tree.getParameter (ranged->paramID) == ranged)
                ids.push_back (ranged->paramID);

    std::sort (ids.begin(), ids.end(), [] (const juce::String& a, const juce::String& b) { return a.compare (b) < 0; });
    return juce::StringArray (ids.data(), (int) ids.size());
}

juce::RangedAudioParameter* namedParameter (juce::AudioProcessorValueTreeState& tree, const juce::XmlElement& child)
{
    return child.hasAttribute (idProperty.toString()) ? tree.getParameter (child.getStringAttribute (idProperty.toString()))
                                                      : nullptr;
}
} // namespace

bool apply (juce::AudioProcessorValueTreeState& tree, const juce::XmlElement& document)
{
    if (! hasParameterRoot (tree, document))
        return false;

    // The child that decides each named parameter, and the value it gives.
    struct Winner
    {
        int childIndex;
        double value;
    };

    std::map<juce::String, Winner> winners;
    int childIndex = 0;

    for (auto* child : document.getChildIterator())
    {
        if (auto* parameter = namedParameter (tree, *child))
        {
            if (! child->hasAttribute (valueProperty.toString()))
            {
                winners[parameter->paramID] = { childIndex, (double) parameter->convertFrom0to1 (parameter->getDefaultValue()) };
            }
            else
            {
                const auto value = child->getStringAttribute (valueProperty.toString()).getDoubleValue();

                // A non-finite value would reach the engine and the gains unchecked; skip it.
                // Parameters hold 32-bit floats; the state keeps the value as that float, so a
                // later save writes the number the parameter really has. Values outside a
                // parameter's range are limited by the parameter itself.
                if (std::isfinite (value))
                {
                    constexpr auto largestFloat = (double) std::numeric_limits<float>::max();
                    winners[parameter->paramID] = { childIndex, (double) (float) juce::jlimit (-largestFloat, largestFloat, value) };
                }
            }
        }

        ++childIndex;
    }

    // Flushes the current values, so that parameters the document leaves out can keep them.
    const auto current = tree.copyState();
    juce::ValueTree merged (current.getType());
    childIndex = 0;

    for (auto* child : document.getChildIterator())
    {
        if (auto* parameter = namedParameter (tree, *child))
        {
            const auto winner = winners.find (parameter->paramID);

            if (winner != winners.end() && winner->second.childIndex == childIndex)
                merged.appendChild (juce::ValueTree (paramType, { { idProperty, parameter->paramID },
                                                                  { valueProperty, winner->second.value } }),
                                    nullptr);
        }
        else
        {
            const auto untouched = juce::ValueTree::fromXml (*child);

            if (untouched.isValid())
                merged.appendChild (untouched, nullptr);
        }

        ++childIndex;
    }

    for (const auto& id : parameterIdsInStateOrder (tree))
    {
        if (winners.count (id) != 0)
            continue;

        auto kept = current.getChildWithProperty (idProperty, id).createCopy();

        if (! kept.isValid() || ! kept.hasProperty (valueProperty))
            kept = juce::ValueTree (paramType, { { idProperty, id },
                                                 { valueProperty, (double) tree.getRawParameterValue (id)->load() } });

        merged.appendChild (kept, nullptr);
    }

    tree.replaceState (merged);
    return true;
}

bool writeToFile (juce::AudioProcessorValueTreeState& tree, const juce::File& file)
{
    const auto xml = tree.copyState().createXml();

    // The default format: JUCE's XML header, a blank line, CR LF line ends, lines wrapped only
    // after 60 characters of attributes (never within a PARAM line).
    return xml != nullptr && xml->writeTo (file, juce::XmlElement::TextFormat {});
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

    const auto available = (size_t) juce::jmin ((int64_t) textLength, (int64_t) sizeInBytes - 8);

    if (available > DocumentText::maxBytes)
        return nullptr;

    const auto* text = bytes + 8;
    return DocumentText::parse (juce::String (juce::CharPointer_UTF8 (text), juce::CharPointer_UTF8 (text + available)));
}
} // namespace ParameterDocument
