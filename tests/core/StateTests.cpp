/*
 * Tests saving and restoring processor state as a binary blob made of a short header and XML text.
 * It covers a full round trip, blobs that must be rejected whole, variants that must be accepted,
 * and per-value skipping of non-finite and unknown entries. It also checks that a restore keeps
 * the state tree's child order and type. Values are compared through snapshot, the raw real values
 * in parameterTable order. One test also checks firstFrozenIndex, the sample within a block at
 * which a freeze starts.
 */
#include "core/PluginProcessor.h"
#include "core/FreezeWindow.h"
#include "support/DocumentFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace
{
using DocumentFixtures::stateBlob;

// Every parameter's real value, in layout order.
std::vector<float> snapshot (TarrowindAudioProcessor& p)
{
    std::vector<float> values;
    for (const auto& info : parameterTable)
        values.push_back (p.parameters.getRawParameterValue (info.id)->load());
    return values;
}

// Moves every parameter away from its default, so a restore that changed anything shows in the
// snapshot.
void moveEveryParameter (TarrowindAudioProcessor& p, float normalised)
{
    for (auto* param : p.getParameters())
        param->setValueNotifyingHost (normalised);
}
} // namespace

TEST (State, RoundTripRestoresEveryParameter)
{
    TarrowindAudioProcessor source;
    juce::Random random (42);
    for (auto* param : source.getParameters())
        param->setValueNotifyingHost (random.nextFloat());

    juce::MemoryBlock blob;
    source.getStateInformation (blob);
    // The first four bytes are a fixed magic word, read little-endian.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (blob.getData()), 0x21324356u);
    // The next four bytes hold the length of what follows; it equals the size less nine, that is,
    // the eight header bytes and one more.
    EXPECT_EQ ((size_t) juce::ByteOrder::littleEndianInt ((const char*) blob.getData() + 4), blob.getSize() - 9);

    TarrowindAudioProcessor target;
    target.setStateInformation (blob.getData(), (int) blob.getSize());
    EXPECT_EQ (snapshot (target), snapshot (source));
    // The restored input gain must also reach the processor's own inputGainDb copy, not only the
    // parameter.
    EXPECT_EQ (target.inputGainDb.load(), source.parameters.getRawParameterValue ("input")->load());
}

TEST (State, MalformedBlobsChangeNothing)
{
    const std::string good = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <PARAMETERS><PARAM id=\"mix\" value=\"12\"/></PARAMETERS>";

    struct Case { const char* what; juce::MemoryBlock blob; };
    std::vector<Case> cases;
    cases.push_back ({ "empty", {} });
    // A header alone, whose length word claims one byte that is not there.
    cases.push_back ({ "eight bytes", juce::MemoryBlock ("VC2!\x01\0\0\0", 8) });
    cases.push_back ({ "bad magic", stateBlob (good, {}, "VC3!") });
    cases.push_back ({ "zero length", stateBlob (good, 0) });
    // Cast to int, this length is negative.
    cases.push_back ({ "negative length", stateBlob (good, (int) 0x80000010) });
    cases.push_back ({ "broken xml", stateBlob ("<PARAMETERS><PARAM id=\"mix\" value=\"12\"") });
    cases.push_back ({ "not xml", stateBlob ("hello") });
    cases.push_back ({ "other root", stateBlob ("<PARAMS><PARAM id=\"mix\" value=\"12\"/></PARAMS>") });

    for (auto& c : cases)
    {
        // Each case runs on a fresh processor, so one rejected blob cannot hide another's effect.
        TarrowindAudioProcessor p;
        moveEveryParameter (p, 0.3f);
        const auto before = snapshot (p);
        p.setStateInformation (c.blob.getData(), (int) c.blob.getSize());
        EXPECT_EQ (snapshot (p), before) << c.what;
    }
}

TEST (State, AcceptedVariants)
{
    struct Case { const char* what; juce::MemoryBlock blob; float expectedMix; };
    const std::string lower = "<parameters><PARAM id=\"mix\" value=\"12\"/></parameters>";
    const std::string normal = "<PARAMETERS><PARAM id=\"mix\" value=\"12\"/></PARAMETERS>";
    std::vector<Case> cases;
    cases.push_back ({ "lower-case root", stateBlob (lower), 12.0f });
    // A length larger than the data is accepted, and the XML is still read.
    cases.push_back ({ "length beyond the data", stateBlob (normal, 100000), 12.0f });

    auto noTerminator = stateBlob (normal);
    noTerminator.setSize (noTerminator.getSize() - 1);
    cases.push_back ({ "no zero byte", noTerminator, 12.0f });

    for (auto& c : cases)
    {
        TarrowindAudioProcessor p;
        p.setStateInformation (c.blob.getData(), (int) c.blob.getSize());
        EXPECT_FLOAT_EQ (p.parameters.getRawParameterValue ("mix")->load(), c.expectedMix) << c.what;
        // mixPercent must follow the restored mix parameter as well.
        EXPECT_FLOAT_EQ (p.mixPercent.load(), c.expectedMix) << c.what;
    }
}

TEST (State, OmittedAndNonFiniteValuesKeepCurrentValues)
{
    TarrowindAudioProcessor p;
    moveEveryParameter (p, 0.75f);
    const auto before = snapshot (p);

    const auto blob = stateBlob ("<PARAMETERS>"
                                    "<PARAM id=\"gateThreshold\" value=\"-10\"/>"
                                    "<PARAM id=\"mix\" value=\"nan\"/>"
                                    "<PARAM id=\"output\" value=\"inf\"/>"
                                    "<PARAM id=\"noSuchParameter\" value=\"3\"/>"
                                    "<PARAM id=\"input\" value=\"1\"/>"
                                    "<PARAM id=\"input\" value=\"2\"/>"
                                    "</PARAMETERS>");
    p.setStateInformation (blob.getData(), (int) blob.getSize());

    // Only the threshold and the later input entry may change; nan, inf and the unknown id are
    // skipped. So the comparison at the end patches those two slots back and demands that the rest
    // are unchanged.
    auto after = snapshot (p);
    const int threshold = parameterIndex ("gateThreshold");
    const int input = parameterIndex ("input");
    EXPECT_FLOAT_EQ (after[(size_t) threshold], -10.0f);
    EXPECT_FLOAT_EQ (after[(size_t) input], 2.0f); // the later duplicate wins
    EXPECT_TRUE (std::isfinite (p.mixPercent.load()));
    EXPECT_TRUE (std::isfinite (p.outputGainDb.load()));

    after[(size_t) threshold] = before[(size_t) threshold];
    after[(size_t) input] = before[(size_t) input];
    EXPECT_EQ (after, before);
}

TEST (FreezeWindow, FirstFrozenIndex)
{
    struct Case { double blockStart; int numSamples; double freezeStart; int expected; };
    const Case cases[] {
        { 990, 64, 1000, 10 },
        { 900, 64, 1000, -1 },
        { 1000, 64, 1000, 0 },
        { 5000, 64, 1000, 0 },
        { 936, 64, 1000, -1 },
        { 937, 64, 1000, 63 },
        { 0, 0, 0, -1 },
    };

    // Worked cases: a block at 990 with the freeze at 1000 gives 10, and a block at 937 gives 63,
    // its last sample. A block at 936 would need index 64 of 64, so it gives -1. A block starting
    // at or after the freeze gives 0, and an empty block gives -1.
    for (const auto& c : cases)
        EXPECT_EQ (firstFrozenIndex (c.blockStart, c.numSamples, c.freezeStart), c.expected)
            << c.blockStart << " " << c.freezeStart;
}

// A restore sets parameter values and nothing else: the state keeps its children in their own
// order, takes no foreign child and no root attribute, and keeps its type's letter case.
TEST (State, ARestoreSetsValuesAndKeepsTheStatesShape)
{
    TarrowindAudioProcessor restored, reference;
    const auto save = [] (TarrowindAudioProcessor& p)
    {
        juce::MemoryBlock blob;
        p.getStateInformation (blob);
        return blob;
    };

    // Every parameter in reverse ID order, foreign children between them.
    std::vector<juce::String> ids;
    for (const auto& info : parameterTable)
        ids.emplace_back (info.id);
    // Sorts descending, so the restore cannot rely on reading PARAM entries in layout order.
    std::sort (ids.begin(), ids.end(), [] (const juce::String& a, const juce::String& b) { return a.compare (b) > 0; });

    juce::Random random (5);
    juce::String document = "<parameters version=\"3\">";

    for (const auto& id : ids)
    {
        auto& parameter = *reference.parameters.getParameter (id);
        parameter.setValueNotifyingHost (random.nextFloat());
        const auto value = reference.parameters.getRawParameterValue (id)->load();
        // Each PARAM follows an Extra element with an attribute, which the restore must not carry
        // into the state.
        document << "<Extra note=\"kept?\"/><PARAM id=\"" << id << "\" value=\"" << juce::var ((double) value).toString() << "\"/>";
    }

    const auto blob = stateBlob ((document + "</parameters>").toStdString());
    restored.setStateInformation (blob.getData(), (int) blob.getSize());

    EXPECT_EQ (snapshot (restored), snapshot (reference));
    // Equal saved blobs show that the restored tree holds the same children in the same order,
    // with no Extra child and no version attribute.
    EXPECT_EQ (save (restored), save (reference));
    // The type keeps upper case even though the document's root was lower case.
    EXPECT_EQ (restored.parameters.state.getType().toString(), "PARAMETERS");
}
