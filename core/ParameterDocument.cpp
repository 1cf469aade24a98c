#include "core/ParameterDocument.h"

#include "core/DocumentText.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

namespace ParameterDocument
{
bool hasParameterRoot (const juce::AudioProcessorValueTreeState& tree, const juce::XmlElement& element)
{
    return element.getTagName().equalsIgnoreCase (tree.state.getType().toString());
}

namespace
{
const juce::Identifier idProperty { "id" }, valueProperty { "value" };

// Held while the state's children are rearranged and while the state is copied, so that a save
// on another thread never walks a half-rearranged tree. Never held while a parameter is set, so
// no host or listener callback runs under it.
juce::CriticalSection& stateShapeLock()
{
    static juce::CriticalSection lock;
    return lock;
}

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

// The child that decides a named parameter, and the value it gives.
struct Winner
{
    int childIndex;
    juce::RangedAudioParameter* parameter;
    float value;
};

std::map<juce::String, Winner> findWinners (juce::AudioProcessorValueTreeState& tree, const juce::XmlElement& document)
{
    std::map<juce::String, Winner> winners;
    int childIndex = 0;

    for (auto* child : document.getChildIterator())
    {
        if (auto* parameter = namedParameter (tree, *child))
        {
            if (! child->hasAttribute (valueProperty.toString()))
            {
                winners[parameter->paramID] = { childIndex, parameter, parameter->convertFrom0to1 (parameter->getDefaultValue()) };
            }
            else
            {
                const auto value = child->getStringAttribute (valueProperty.toString()).getDoubleValue();

                // A non-finite value would reach the engine and the gains unchecked; skip it.
                // Values outside a parameter's range are limited by the parameter itself.
                if (std::isfinite (value))
                {
                    constexpr auto largestFloat = (double) std::numeric_limits<float>::max();
                    winners[parameter->paramID] = { childIndex, parameter, (float) juce::jlimit (-largestFloat, largestFloat, value) };
                }
            }
        }

        ++childIndex;
    }

    return winners;
}

// Gives the state the document's shape without replacing it. Replacing would make the tree set
// every parameter from the new children, also those the document does not name; and adding a
// parameter's child anew does the same for that parameter. So the tree's own PARAM children are
// only ever moved; children that name no parameter are removed and copied in freely, since the
// tree ignores them.
void reshapeState (juce::AudioProcessorValueTreeState& tree,
                   const juce::XmlElement& document,
                   const std::map<juce::String, Winner>& winners)
{
    auto& state = tree.state;

    // Children of an earlier document that name no parameter go. Removing from the back moves
    // only the parameter children behind each one, however many there were.
    for (int i = state.getNumChildren(); --i >= 0;)
        if (tree.getParameter (state.getChild (i).getProperty (idProperty).toString()) == nullptr)
            state.removeChild (i, nullptr);

    std::map<juce::String, juce::ValueTree> ownChildren;

    for (const auto& child : state)
        ownChildren.emplace (child.getProperty (idProperty).toString(), child);

    // The new order: each winning child's parameter at its place, copies of the children that
    // name no parameter at theirs, then the parameters the document does not name.
    std::vector<juce::ValueTree> shape;

    const auto takeOwnChild = [&] (const juce::String& id)
    {
        const auto found = ownChildren.find (id);

        if (found != ownChildren.end())
            shape.push_back (found->second);
    };

    int childIndex = 0;

    for (auto* child : document.getChildIterator())
    {
        if (auto* parameter = namedParameter (tree, *child))
        {
            const auto winner = winners.find (parameter->paramID);

            if (winner != winners.end() && winner->second.childIndex == childIndex)
                takeOwnChild (parameter->paramID);
        }
        else if (auto copy = juce::ValueTree::fromXml (*child); copy.isValid())
        {
            shape.push_back (std::move (copy));
        }

        ++childIndex;
    }

    for (const auto& id : parameterIdsInStateOrder (tree))
        if (winners.count (id) == 0)
            takeOwnChild (id);

    int position = 0;

    for (const auto& child : shape)
    {
        if (child.getParent() == state)
        {
            const auto from = state.indexOf (child);

            if (from != position)
                state.moveChild (from, position, nullptr);

            ++position;
        }
    }

    // Front to back, so only parameter children follow each insertion point.
    for (size_t index = 0; index < shape.size(); ++index)
        if (! shape[index].getParent().isValid())
            state.addChild (shape[index], (int) index, nullptr);

    juce::XmlElement rootAttributes (document.getTagName());

    for (int i = 0; i < document.getNumAttributes(); ++i)
        rootAttributes.setAttribute (document.getAttributeName (i), document.getAttributeValue (i));

    state.copyPropertiesFrom (juce::ValueTree::fromXml (rootAttributes), nullptr);
}

// As the tree does for a changed state child: only a different value is set, and then the host
// and the listeners hear of it.
void setIfDifferent (juce::AudioProcessorValueTreeState& tree, juce::RangedAudioParameter& parameter, float value)
{
    if (value != tree.getRawParameterValue (parameter.paramID)->load())
        parameter.setValueNotifyingHost (parameter.convertTo0to1 (value));
}
} // namespace

bool apply (juce::AudioProcessorValueTreeState& tree, const juce::XmlElement& document)
{
    if (! hasParameterRoot (tree, document))
        return false;

    const auto winners = findWinners (tree, document);

    {
        const juce::ScopedLock shape (stateShapeLock());
        reshapeState (tree, document, winners);
    }

    std::vector<Winner> inDocumentOrder;

    for (const auto& entry : winners)
        inDocumentOrder.push_back (entry.second);

    std::sort (inDocumentOrder.begin(), inDocumentOrder.end(), [] (const Winner& a, const Winner& b) { return a.childIndex < b.childIndex; });

    for (const auto& winner : inDocumentOrder)
        setIfDifferent (tree, *winner.parameter, winner.value);

    return true;
}

juce::ValueTree copyState (juce::AudioProcessorValueTreeState& tree)
{
    const juce::ScopedLock shape (stateShapeLock());
    return tree.copyState();
}

bool writeToFile (juce::AudioProcessorValueTreeState& tree, const juce::File& file)
{
    const auto xml = copyState (tree).createXml();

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
