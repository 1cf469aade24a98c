// Loads the built VST3 module through JUCE's own VST3 hosting, as a DAW would, and checks what
// a host sees: identity, parameters, audio with a play head, and state through the host interface;
// and checks the README copies that the build puts beside the VST3 module and the Standalone app.
#include <juce_audio_processors/juce_audio_processors.h>
#include <gtest/gtest.h>

#include <pluginterfaces/base/ibstream.h>
#include <pluginterfaces/vst/ivstcomponent.h>

#include <optional>
#include <string>

namespace
{
struct HostPlayHead : juce::AudioPlayHead
{
    juce::int64 time = 0;

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (120.0);
        info.setTimeInSamples (time);
        info.setIsPlaying (true);
        return info;
    }
};

struct HostedPlugin : ::testing::Test
{
    HostPlayHead playHead; // outlives the instance that points to it
    juce::VST3PluginFormat format;
    juce::PluginDescription description;
    std::unique_ptr<juce::AudioPluginInstance> instance;
    juce::AudioProcessorParameter* output = nullptr;

    static constexpr float outputRaisedBy6Db = 0.5f + 6.0f / 48.0f; // on the -24..24 dB range

    void SetUp() override
    {
        juce::OwnedArray<juce::PluginDescription> found;
        format.findAllTypesForFile (found, TARROWIND_VST3_PATH);
        ASSERT_EQ (found.size(), 1) << "no plug-in found in " << TARROWIND_VST3_PATH;
        description = *found[0];

        juce::String error;
        instance = format.createInstanceFromDescription (description, 48000.0, 512, error);
        ASSERT_NE (instance, nullptr) << error;
    }

    juce::AudioProcessorParameter* parameterNamed (const juce::String& name)
    {
        for (auto* p : instance->getParameters())
            if (p->getName (100) == name)
                return p;
        return nullptr;
    }

    // Prepares the plug-in with the play head and raises its "Output" by 6 dB.
    void prepareWithOutputRaised (int blockSize)
    {
        instance->setPlayHead (&playHead);
        instance->enableAllBuses();
        instance->prepareToPlay (48000.0, blockSize);

        output = parameterNamed ("Output");
        ASSERT_NE (output, nullptr);
        output->setValueNotifyingHost (outputRaisedBy6Db);
    }

    // Runs blocks of a constant 0.1 through the plug-in, the play head advancing with them.
    void processConstantBlocks (juce::AudioBuffer<float>& buffer, int count)
    {
        juce::MidiBuffer midi;

        for (int block = 0; block < count; ++block)
        {
            for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
                juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), 0.1f, buffer.getNumSamples());

            instance->processBlock (buffer, midi);
            playHead.time += buffer.getNumSamples();
        }
    }

    static float raisedLevel() { return 0.1f * juce::Decibels::decibelsToGain (6.0f); }

    // The loudest sample of `count` constant blocks: the engine's fades at cycle boundaries dip
    // the level for a while, never raise it.
    float peakOfConstantBlocks (int count)
    {
        juce::AudioBuffer<float> buffer (2, 512);
        float peak = 0.0f;

        for (int block = 0; block < count; ++block)
        {
            processConstantBlocks (buffer, 1);
            peak = juce::jmax (peak, buffer.getMagnitude (0, buffer.getNumSamples()));
        }

        return peak;
    }

    // The plug-in's own state form: magic, 32-bit length, the text and a zero byte.
    static juce::MemoryBlock pluginBlob (const juce::String& text)
    {
        juce::MemoryOutputStream blob;
        blob.write ("VC2!", 4);
        blob.writeInt ((int) text.getNumBytesAsUTF8());
        blob << text;
        blob.writeByte (0);
        return blob.getMemoryBlock();
    }

    // The raw component bytes inside a host's state ("IComponent", in base64).
    static juce::MemoryBlock componentBytesOf (const juce::MemoryBlock& hostState)
    {
        juce::MemoryBlock bytes;
        if (const auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize()))
            if (const auto* component = xml->getChildByName ("IComponent"))
                bytes.fromBase64Encoding (component->getAllSubText());
        return bytes;
    }

    // The host's state form around the given component bytes, as a DAW project stores it.
    juce::MemoryBlock hostStateHolding (const juce::MemoryBlock& componentBytes)
    {
        juce::MemoryBlock current;
        instance->getStateInformation (current);
        auto xml = juce::AudioProcessor::getXmlFromBinary (current.getData(), (int) current.getSize());
        auto* component = xml != nullptr ? xml->getChildByName ("IComponent") : nullptr;

        if (component == nullptr)
        {
            ADD_FAILURE() << "the host's state has no IComponent element";
            return {};
        }

        component->deleteAllChildElements();
        component->addTextElement (componentBytes.toBase64Encoding());

        juce::MemoryBlock state;
        juce::AudioProcessor::copyXmlToBinary (*xml, state);
        return state;
    }

    void restoreComponentBytes (const juce::MemoryBlock& componentBytes)
    {
        const auto state = hostStateHolding (componentBytes);
        instance->setStateInformation (state.getData(), (int) state.getSize());
    }

    // Switches the host's bypass and lets one block carry it to the plug-in.
    void setBypass (bool bypassed)
    {
        auto* bypass = instance->getBypassParameter();
        ASSERT_NE (bypass, nullptr);
        bypass->setValueNotifyingHost (bypassed ? 1.0f : 0.0f);
        juce::AudioBuffer<float> buffer (2, 64);
        processConstantBlocks (buffer, 1);
    }

    bool isBypassed() const { return instance->getBypassParameter()->getValue() >= 0.5f; }
};

// The end of a component state as the VST3 wrapper writes it: 8 bytes of padding, the private
// data, its 64-bit size and the identifier.
juce::MemoryBlock withPrivateData (const juce::MemoryBlock& pluginPart, const juce::MemoryBlock& privateData,
                                   bool padded = true, std::optional<juce::uint64> sizeOverride = {})
{
    juce::MemoryOutputStream out;
    out << pluginPart;
    if (padded)
        out.writeInt64 (0);
    out << privateData;
    out.writeInt64 ((juce::int64) sizeOverride.value_or (privateData.getSize()));
    out << "JUCEPrivateData";
    return out.getMemoryBlock();
}

juce::MemoryBlock bytes (std::initializer_list<std::string> pieces)
{
    juce::MemoryBlock block;
    for (const auto& piece : pieces)
        block.append (piece.data(), piece.size());
    return block;
}

// The wrapper's private data with the bypass flag written as the given value.
juce::MemoryBlock privateDataWithBypass (const juce::var& bypass)
{
    juce::ValueTree tree ("JUCEPrivateData");
    tree.setProperty ("Bypass", bypass, nullptr);
    juce::MemoryOutputStream out;
    tree.writeToStream (out);
    return out.getMemoryBlock();
}

// A host's stream over component bytes that hands out at most `chunk` bytes a read, may report
// more than it gave, and may not tell its size.
class HostStream final : public Steinberg::IBStream,
                         public Steinberg::ISizeableStream
{
public:
    HostStream (const juce::MemoryBlock& bytesIn, bool tellsSize, int chunkIn, int overstatementIn)
        : bytes (bytesIn), sizeable (tellsSize), chunk (chunkIn), overstatement (overstatementIn) {}

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** object) override
    {
        using Steinberg::FUnknownPrivate::iidEqual;

        if (iidEqual (iid, Steinberg::FUnknown::iid) || iidEqual (iid, Steinberg::IBStream::iid))
            *object = static_cast<Steinberg::IBStream*> (this);
        else if (sizeable && iidEqual (iid, Steinberg::ISizeableStream::iid))
            *object = static_cast<Steinberg::ISizeableStream*> (this);
        else
            *object = nullptr;

        if (*object == nullptr)
            return Steinberg::kNoInterface;

        addRef();
        return Steinberg::kResultOk;
    }

    // Lives on the test's stack.
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

    Steinberg::tresult PLUGIN_API read (void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesRead) override
    {
        const auto count = (Steinberg::int32) juce::jmin ((juce::int64) numBytes, (juce::int64) chunk,
                                                          (juce::int64) bytes.getSize() - position);
        bytes.copyTo (buffer, (int) position, (size_t) count);
        position += count;

        if (numBytesRead != nullptr)
            *numBytesRead = count > 0 ? count + overstatement : 0;

        return Steinberg::kResultOk;
    }

    Steinberg::tresult PLUGIN_API write (void*, Steinberg::int32, Steinberg::int32*) override { return Steinberg::kNotImplemented; }

    Steinberg::tresult PLUGIN_API seek (Steinberg::int64 pos, Steinberg::int32 mode, Steinberg::int64* result) override
    {
        if (mode != kIBSeekSet || pos < 0 || pos > (Steinberg::int64) bytes.getSize())
            return Steinberg::kInvalidArgument;

        position = pos;
        if (result != nullptr)
            *result = position;
        return Steinberg::kResultOk;
    }

    Steinberg::tresult PLUGIN_API tell (Steinberg::int64* pos) override
    {
        *pos = position;
        return Steinberg::kResultOk;
    }

    Steinberg::tresult PLUGIN_API getStreamSize (Steinberg::int64& size) override
    {
        size = (Steinberg::int64) bytes.getSize();
        return Steinberg::kResultOk;
    }

    Steinberg::tresult PLUGIN_API setStreamSize (Steinberg::int64) override { return Steinberg::kNotImplemented; }

private:
    juce::MemoryBlock bytes;
    bool sizeable;
    int chunk, overstatement;
    Steinberg::int64 position = 0;
};
} // namespace

TEST_F (HostedPlugin, IdentityAsTheHostSeesIt)
{
    EXPECT_EQ (description.name, "Tarrowind");
    EXPECT_EQ (description.manufacturerName, "Quenwick");
    EXPECT_EQ (description.version, "2.2.6");
    EXPECT_FALSE (description.isInstrument);
    EXPECT_TRUE (description.category.contains ("Fx"));
    EXPECT_EQ (instance->getName(), "Tarrowind");
}

TEST_F (HostedPlugin, EveryParameterIsVisibleByDisplayName)
{
    // The host may add a bypass parameter of its own.
    EXPECT_GE (instance->getParameters().size(), 277);

    for (const auto* name : { "Page Num", "Input", "Mix", "Output", "Stutter Sync", "Stutter Time BPM",
                              "Gate Threshold Range", "Sidechain Volume", "Lopass Frequency", "Reverb Pre-Delay",
                              "Delay Ping Pong Direction", "Limiter Output Range" })
        EXPECT_NE (parameterNamed (name), nullptr) << name;

    auto* follow = parameterNamed ("Gate Follow");
    ASSERT_NE (follow, nullptr);
    EXPECT_EQ (follow->getNumSteps(), 3);
}

TEST_F (HostedPlugin, ProcessesAudioAndRoundTripsState)
{
    ASSERT_NO_FATAL_FAILURE (prepareWithOutputRaised (512));

    juce::AudioBuffer<float> buffer (2, 512);
    processConstantBlocks (buffer, 8);

    EXPECT_NEAR (buffer.getSample (0, 100), raisedLevel(), 1.0e-3f);
    EXPECT_NEAR (buffer.getSample (1, 511), raisedLevel(), 1.0e-3f);

    juce::MemoryBlock state;
    instance->getStateInformation (state);
    ASSERT_GT (state.getSize(), 100u);

    output->setValueNotifyingHost (0.5f);
    EXPECT_NEAR (output->getValue(), 0.5f, 1.0e-6f);

    instance->setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_NEAR (output->getValue(), outputRaisedBy6Db, 1.0e-4f);

    instance->releaseResources();
}

// A DAW deactivates and re-activates the plug-in at the start of every offline export, on its
// audio thread between two blocks. Through the module's own VST3 interfaces, each cycle of
// releaseResources and prepareToPlay (the same block size, then another) must leave the plug-in
// processing as before, with the parameter it was given.
TEST_F (HostedPlugin, ReactivatesBetweenBlocksAsAnExportDoes)
{
    ASSERT_NO_FATAL_FAILURE (prepareWithOutputRaised (1024));

    for (const int blockSize : { 1024, 1024, 512, 1024 })
    {
        instance->releaseResources();
        instance->prepareToPlay (48000.0, blockSize);

        juce::AudioBuffer<float> buffer (2, blockSize);
        processConstantBlocks (buffer, 4);

        EXPECT_NEAR (buffer.getSample (0, 0), raisedLevel(), 1.0e-3f) << "block size " << blockSize;
        EXPECT_NEAR (buffer.getSample (1, blockSize - 1), raisedLevel(), 1.0e-3f) << "block size " << blockSize;
    }

    instance->releaseResources();
}

// A damaged project or a crafted file hands the plug-in state through the host. Documents that
// once crashed the host or bloated every later save give the plug-in their parameter values only.
TEST_F (HostedPlugin, HostileStatesGiveOnlyTheirParameterValues)
{
    ASSERT_NO_FATAL_FAILURE (prepareWithOutputRaised (512));

    juce::MemoryBlock hostState;
    instance->getStateInformation (hostState);

    struct Case { const char* what; juce::String text; float expectedOutput; };
    const Case cases[] = {
        { "a binary property of negative size", "<PARAMETERS base64:a=\"-1.\"/>", outputRaisedBy6Db },
        { "a binary property of the smallest size on a child",
          "<PARAMETERS><x base64:a=\"-2147483648.\"/><PARAM id=\"output\" value=\"-6\"/></PARAMETERS>", 0.5f - 6.0f / 48.0f },
        { "a binary property of 200 MB", "<PARAMETERS><x base64:a=\"200000000.\"/></PARAMETERS>", outputRaisedBy6Db },
        { "a DOCTYPE", "<!DOCTYPE PARAMETERS><PARAMETERS><PARAM id=\"output\" value=\"0\"/></PARAMETERS>", outputRaisedBy6Db },
    };

    for (const auto& c : cases)
    {
        output->setValueNotifyingHost (outputRaisedBy6Db);
        restoreComponentBytes (pluginBlob (c.text));
        EXPECT_NEAR (output->getValue(), c.expectedOutput, 1.0e-4f) << c.what;

        // The next save is the plug-in's own, as large as ever.
        juce::MemoryBlock saved;
        instance->getStateInformation (saved);
        EXPECT_LT (saved.getSize(), hostState.getSize() + 1000) << c.what;
    }

    instance->releaseResources();
}

// The VST3 wrapper reads the end of a component state itself: an 8-byte padding, private data
// (the host bypass), its 64-bit size and "JUCEPrivateData". A damaged or crafted project must
// neither crash the host there nor hand the plug-in bytes from outside its own part: a trailer
// that does not fit refuses the state whole, and private data of any shape but the wrapper's own
// is ignored while the plug-in's part is still taken.
TEST_F (HostedPlugin, CraftedPrivateDataNeverTakesTheHostDown)
{
    ASSERT_NO_FATAL_FAILURE (prepareWithOutputRaised (512));

    const auto lowered = pluginBlob ("<PARAMETERS><PARAM id=\"output\" value=\"-6\"/></PARAMETERS>");
    constexpr float outputLowered = 0.5f - 6.0f / 48.0f;

    std::string nested; // a tree inside a tree, 200,000 levels deep
    for (int i = 0; i < 200000; ++i)
        nested += std::string ("a\0\0\1\1", 5);
    nested += std::string ("a\0\0\0", 4);
    const auto nestedData = bytes ({ nested });
    const auto hugeArray = bytes ({ std::string ("a\0\1\1p\0\1\2\7\4\xff\xff\xff\x7f", 14) }); // 2^31 entries
    const auto wrappersOwn = privateDataWithBypass (false);
    const auto oneByteMore = bytes ({ std::string (static_cast<const char*> (wrappersOwn.getData()), wrappersOwn.getSize()), "x" });

    struct Case { const char* what; juce::MemoryBlock component; float expectedOutput; bool expectBypassed; };
    const Case cases[] = {
        // Refused whole: the trailer does not fit.
        { "a size of 2^40 in a 31-byte state", withPrivateData ({}, {}, true, (1ull << 40) + 64), outputRaisedBy6Db, true },
        { "private data nested 200,000 levels, without padding", withPrivateData ({}, nestedData, false), outputRaisedBy6Db, true },
        { "private data of 2^31 array entries, without padding", withPrivateData ({}, hugeArray, false), outputRaisedBy6Db, true },
        { "a size one byte larger than fits",
          withPrivateData (lowered, wrappersOwn, true, lowered.getSize() + wrappersOwn.getSize() + 1), outputRaisedBy6Db, true },
        // Well-sized trailers of another shape: the plug-in's part is taken, bypass stays.
        { "private data nested 200,000 levels", withPrivateData (lowered, nestedData), outputLowered, true },
        { "private data of 2^31 array entries", withPrivateData (lowered, hugeArray), outputLowered, true },
        { "the bypass flag written as a number", withPrivateData (lowered, privateDataWithBypass (0)), outputLowered, true },
        { "the wrapper's own private data and a byte more", withPrivateData (lowered, oneByteMore), outputLowered, true },
        { "no private data", withPrivateData (lowered, {}), outputLowered, true },
        // The wrapper's own private data is taken, also when it fills the state to the byte.
        { "the wrapper's own private data", withPrivateData (lowered, wrappersOwn), outputLowered, false },
        { "the wrapper's own private data and no plug-in part", withPrivateData ({}, wrappersOwn), outputRaisedBy6Db, false },
    };

    for (const auto& c : cases)
    {
        output->setValueNotifyingHost (outputRaisedBy6Db);
        ASSERT_NO_FATAL_FAILURE (setBypass (true)) << c.what;

        restoreComponentBytes (c.component);

        EXPECT_NEAR (output->getValue(), c.expectedOutput, 1.0e-4f) << c.what;
        EXPECT_EQ (isBypassed(), c.expectBypassed) << c.what;
    }

    instance->releaseResources();
}

// The module's own saves carry the wrapper's private data with the host bypass, and a restore
// brings the bypass back, with the plug-in processing that way.
TEST_F (HostedPlugin, BypassRoundTripsThroughTheState)
{
    ASSERT_NO_FATAL_FAILURE (prepareWithOutputRaised (512));

    for (const bool bypassed : { true, false, true })
    {
        ASSERT_NO_FATAL_FAILURE (setBypass (bypassed));
        juce::MemoryBlock saved;
        instance->getStateInformation (saved);

        const auto component = componentBytesOf (saved);
        const auto ending = withPrivateData ({}, privateDataWithBypass (bypassed));
        ASSERT_GT (component.getSize(), ending.getSize());
        EXPECT_EQ (juce::MemoryBlock (static_cast<const char*> (component.getData()) + component.getSize() - ending.getSize(),
                                      ending.getSize()),
                   ending)
            << "bypassed " << bypassed;

        ASSERT_NO_FATAL_FAILURE (setBypass (! bypassed));
        instance->setStateInformation (saved.getData(), (int) saved.getSize());
        EXPECT_EQ (isBypassed(), bypassed);

        EXPECT_NEAR (peakOfConstantBlocks (4), bypassed ? 0.1f : raisedLevel(), 1.0e-3f) << "bypassed " << bypassed;
    }

    instance->releaseResources();
}

// Hosts hand the component state through a stream of their own. The wrapper must read it whole
// when a read gives only part of what was asked for, with or without the stream's size, and must
// never take a count larger than it asked for: the plug-in's values and the bypass at the end of
// the state come back. (An unsized stream that overstates leaves the wrapper no way to tell how
// much is real; there the plug-in's own part, which carries its length, is still taken.)
TEST_F (HostedPlugin, StateIsReadWholeFromAHostStreamOfAnyKind)
{
    ASSERT_NO_FATAL_FAILURE (prepareWithOutputRaised (512));
    ASSERT_NO_FATAL_FAILURE (setBypass (true));

    juce::MemoryBlock raised;
    instance->getStateInformation (raised);
    const auto raisedComponent = componentBytesOf (raised);

    output->setValueNotifyingHost (0.5f);
    ASSERT_NO_FATAL_FAILURE (setBypass (false));
    juce::MemoryBlock neutral;
    instance->getStateInformation (neutral);

    struct ComponentOf : juce::ExtensionsVisitor
    {
        Steinberg::Vst::IComponent* component = nullptr;
        void visitVST3Client (const VST3Client& client) override { component = client.getIComponentPtr(); }
    } visitor;

    instance->getExtensions (visitor);
    auto* component = visitor.component;
    ASSERT_NE (component, nullptr);

    // The component bytes without the wrapper's trailer: the plug-in's own part.
    const auto trailerSize = withPrivateData ({}, privateDataWithBypass (true)).getSize();
    const auto pluginPart = [trailerSize] (const juce::MemoryBlock& bytes)
    {
        return juce::MemoryBlock (bytes.getData(), bytes.getSize() > trailerSize ? bytes.getSize() - trailerSize : 0);
    };

    struct Case { const char* what; bool tellsSize; int chunk; int overstatement; bool wholeState; };
    const Case cases[] = {
        { "a sized stream of 7 bytes a read", true, 7, 0, true },
        { "an unsized stream of 7 bytes a read", false, 7, 0, true },
        { "a sized stream that claims 5,000 bytes more than it gave", true, 1 << 30, 5000, true },
        { "an unsized stream that claims 5,000 bytes more than it gave", false, 1 << 30, 5000, false },
    };

    for (const auto& c : cases)
    {
        instance->setStateInformation (neutral.getData(), (int) neutral.getSize());
        ASSERT_NE (componentBytesOf (neutral), raisedComponent);

        HostStream stream (raisedComponent, c.tellsSize, c.chunk, c.overstatement);
        EXPECT_EQ (component->setState (&stream), Steinberg::kResultTrue) << c.what;

        juce::MemoryBlock saved;
        instance->getStateInformation (saved);
        const auto restored = componentBytesOf (saved);

        if (c.wholeState)
            EXPECT_EQ (restored, raisedComponent) << c.what;
        else
            EXPECT_EQ (pluginPart (restored), pluginPart (raisedComponent)) << c.what;
    }

    instance->releaseResources();
}

// "Manual" and "Help" open the README that the build puts in the VST3 bundle and beside the
// Standalone app. Each copy must show its pictures: every image it links, relative to the copy,
// is a picture that loads.
TEST (BuiltArtefacts, EveryReadmeCopyCarriesThePicturesItLinks)
{
    const juce::File copies[] { juce::File (TARROWIND_VST3_PATH).getChildFile ("Contents/Resources/README.md"),
                                juce::File (TARROWIND_STANDALONE_FOLDER).getChildFile ("README.md") };

    for (const auto& readme : copies)
    {
        ASSERT_TRUE (readme.existsAsFile()) << readme.getFullPathName();

        int pictures = 0;
        for (const auto& line : juce::StringArray::fromLines (readme.loadFileAsString()))
        {
            if (! line.startsWith ("!["))
                continue;

            const auto link = line.fromFirstOccurrenceOf ("](", false, false).upToFirstOccurrenceOf (")", false, false);
            const auto picture = readme.getParentDirectory().getChildFile (link);
            EXPECT_TRUE (juce::ImageFileFormat::loadFrom (picture).isValid()) << picture.getFullPathName();
            ++pictures;
        }

        EXPECT_GT (pictures, 0) << readme.getFullPathName();
    }
}

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
