// Loads the built VST3 module through JUCE's own VST3 hosting, as a DAW would, and checks what
// a host sees: identity, parameters, audio with a play head, and state through the host interface;
// and checks the README copies that the build puts beside the VST3 module and the Standalone app.
#include <juce_audio_processors/juce_audio_processors.h>
#include <gtest/gtest.h>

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

    // The host's own state form around the plug-in's: the plug-in's state blob ("VC2!", length,
    // text, zero byte) in the "IComponent" element.
    juce::MemoryBlock hostState;
    instance->getStateInformation (hostState);
    const auto hostXml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
    ASSERT_NE (hostXml, nullptr);
    ASSERT_NE (hostXml->getChildByName ("IComponent"), nullptr);

    const auto withPluginText = [&hostXml] (const juce::String& text)
    {
        juce::MemoryOutputStream blob;
        blob.write ("VC2!", 4);
        blob.writeInt ((int) text.getNumBytesAsUTF8());
        blob << text;
        blob.writeByte (0);

        auto xml = *hostXml;
        auto* component = xml.getChildByName ("IComponent");
        component->deleteAllChildElements();
        component->addTextElement (blob.getMemoryBlock().toBase64Encoding());

        juce::MemoryBlock state;
        juce::AudioProcessor::copyXmlToBinary (xml, state);
        return state;
    };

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
        const auto state = withPluginText (c.text);
        instance->setStateInformation (state.getData(), (int) state.getSize());
        EXPECT_NEAR (output->getValue(), c.expectedOutput, 1.0e-4f) << c.what;

        // The next save is the plug-in's own, as large as ever.
        juce::MemoryBlock saved;
        instance->getStateInformation (saved);
        EXPECT_LT (saved.getSize(), hostState.getSize() + 1000) << c.what;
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
