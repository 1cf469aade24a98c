#include "core/DocumentText.h"
#include "core/PluginProcessor.h"
#include "editor/widgets/PresetBar.h"
#include "presets/PresetManager.h"
#include "support/DocumentFixtures.h"
#include "support/ScopedTemporaryHome.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using DocumentFixtures::nestedDocument;
using DocumentFixtures::stateBlob;

namespace
{
struct HostileDocumentTest : ::testing::Test
{
    ScopedTemporaryHome home { "TarrowindHostileDocumentTestHome-" }; // before the manager
    TarrowindAudioProcessor processor;
    PresetManager manager { processor };

    // Everything a state restore or a preset load may change.
    struct Snapshot
    {
        std::vector<float> values;
        juce::String name;
        int index;
        juce::File folder;
        juce::MemoryBlock state;

        bool operator== (const Snapshot& other) const
        {
            return values == other.values && name == other.name && index == other.index && folder == other.folder
                   && state == other.state;
        }
    };

    juce::MemoryBlock savedState()
    {
        juce::MemoryBlock blob;
        processor.getStateInformation (blob);
        return blob;
    }

    void restore (const juce::MemoryBlock& blob) { processor.setStateInformation (blob.getData(), (int) blob.getSize()); }

    Snapshot snapshot()
    {
        std::vector<float> values;
        for (const auto& info : parameterTable)
            values.push_back (processor.parameters.getRawParameterValue (info.id)->load());

        return { values, manager.getCurrentPresetName(), manager.getCurrentPresetIndex(), manager.getPresetFolder(), savedState() };
    }

    void moveEveryParameter (int seed)
    {
        juce::Random random (seed);
        for (auto* parameter : processor.getParameters())
            parameter->setValueNotifyingHost (random.nextFloat());
    }

    juce::File writeFile (const juce::String& name, const juce::String& text) const
    {
        const auto file = home.folder.getChildFile (name);
        file.replaceWithText (text);
        return file;
    }
};

std::ostream& operator<< (std::ostream& out, const HostileDocumentTest::Snapshot& s)
{
    return out << "{ name \"" << s.name << "\", index " << s.index << ", state of " << s.state.getSize() << " bytes }";
}

juce::File makeFifo (const juce::File& file)
{
    mkfifo (file.getFullPathName().toRawUTF8(), 0600);
    return file;
}

juce::File linkTo (const juce::File& link, const char* target)
{
    juce::File (target).createSymbolicLink (link, true);
    return link;
}
} // namespace

// Every document here would set "mix" to 12 if it were read; each is fed as a state blob and as
// a preset file, and the other rows are preset "files" that are no regular file.
TEST_F (HostileDocumentTest, ChangeNothingAndAGoodStateStillRoundTrips)
{
    const juce::String setsMix = "<PARAM id=\"mix\" value=\"12\"/>";

    struct Case
    {
        const char* what;
        juce::String text;                     // empty for the rows that are no regular file
        std::function<juce::File()> makeFile = nullptr;
    };

    std::vector<Case> cases {
        { "40,000 nested levels", nestedDocument (40000, true) },
        { "40,000 nested levels never closed", nestedDocument (40000, false) },
        { "larger than the bound", DocumentFixtures::documentOfSize (DocumentText::maxBytes + 1) },
        { "markup hidden behind a malformed character reference",
          "<PARAMETERS>" + setsMix + juce::String::repeatedString ("<a b=\"&#x\"></a>\">", 40000) + "</PARAMETERS>" },
        { "a DOCTYPE entity that refers to itself",
          "<!DOCTYPE PARAMETERS [<!ENTITY a \"&xa;\">]><PARAMETERS>" + setsMix + "&a;</PARAMETERS>" },
        { "a DOCTYPE that names /dev/zero",
          "<!DOCTYPE PARAMETERS SYSTEM \"/dev/zero\"><PARAMETERS>" + setsMix + "&a;</PARAMETERS>" },
        { "text after an instruction, on which the parser loops for ever",
          "<PARAMETERS>" + setsMix + "<?p?>t</PARAMETERS>" },
        { "a FIFO", {}, [this] { return makeFifo (home.folder.getChildFile ("fifo.rq7p")); } },
        { "a link to /dev/zero", {}, [this] { return linkTo (home.folder.getChildFile ("zeros.rq7p"), "/dev/zero"); } },
        { "a folder", {}, [this] { const auto f = home.folder.getChildFile ("folder.rq7p"); f.createDirectory(); return f; } },
        { "a file whose read fails", {}, [this] { return linkTo (home.folder.getChildFile ("mem.rq7p"), "/proc/self/mem"); } },
    };

    if (geteuid() != 0) // permissions do not stop root
        cases.push_back ({ "a file without read permission", {}, [this, setsMix]
        {
            const auto file = writeFile ("locked.rq7p", "<PARAMETERS>" + setsMix + "</PARAMETERS>");
            chmod (file.getFullPathName().toRawUTF8(), 0);
            return file;
        } });

    for (const auto& c : cases)
    {
        manager.loadFactoryPreset (7);
        moveEveryParameter (17);
        const auto before = snapshot();

        if (c.text.isNotEmpty())
            restore (stateBlob (c.text));

        const auto file = c.makeFile != nullptr ? c.makeFile() : writeFile ("hostile.rq7p", c.text);
        EXPECT_FALSE (PresetBar::canLoadPresetFile (file)) << c.what;
        manager.loadPresetFile (file);

        EXPECT_EQ (snapshot(), before) << c.what;

        // The good state still restores byte for byte, here and in a fresh instance.
        restore (before.state);
        EXPECT_EQ (savedState(), before.state) << c.what;

        TarrowindAudioProcessor fresh;
        fresh.setStateInformation (before.state.getData(), (int) before.state.getSize());
        juce::MemoryBlock freshState;
        fresh.getStateInformation (freshState);
        EXPECT_EQ (freshState, before.state) << c.what;
    }
}

// A load never writes a parameter its document leaves out, so a change that another thread
// (host automation here) makes meanwhile is never reverted.
TEST_F (HostileDocumentTest, ALoadNeverWritesAParameterItLeavesOut)
{
    auto* automated = processor.parameters.getParameter ("delayMix");

    // Two documents without delayMix, alternated so that every load changes some values.
    const auto document = [] (int mix, int gateMix)
    {
        return "<PARAMETERS><PARAM id=\"mix\" value=\"" + juce::String (mix) + "\"/><PARAM id=\"gateMix\" value=\""
               + juce::String (gateMix) + "\"/></PARAMETERS>";
    };
    const juce::File files[] = { writeFile ("A.rq7p", document (20, 30)), writeFile ("B.rq7p", document (70, 80)) };
    const juce::MemoryBlock blobs[] = { stateBlob (document (20, 30)), stateBlob (document (70, 80)) };

    struct Loader { const char* what; std::function<void (int)> load; };
    const Loader loaders[] = {
        { "preset file", [&] (int i) { manager.loadPresetFile (files[i % 2]); } },
        { "state restore", [&] (int i) { restore (blobs[i % 2]); } },
    };

    // Counts the writes made on the loading thread.
    struct WritesOnThread : juce::AudioProcessorParameter::Listener
    {
        const std::thread::id thread = std::this_thread::get_id();
        std::atomic<int> count { 0 };

        void parameterValueChanged (int, float) override
        {
            if (std::this_thread::get_id() == thread)
                ++count;
        }

        void parameterGestureChanged (int, bool) override {}
    };

    for (const auto& loader : loaders)
    {
        WritesOnThread loadWrites;
        automated->addListener (&loadWrites);

        std::atomic<bool> loading { true };
        std::atomic<int> steps { 0 };
        std::atomic<float> lastAutomated { 0.0f };

        std::thread automation ([&]
        {
            for (int step = 1; loading.load() || step < 100; ++step)
            {
                const auto value = 0.1f + 0.8f * (float) (step % 97) / 97.0f;
                automated->setValueNotifyingHost (value);
                lastAutomated = automated->getValue(); // as the parameter rounds it
                steps = step;
            }
        });

        while (steps.load() < 10)
            std::this_thread::yield();

        for (int i = 0; i < 40; ++i)
            loader.load (i);

        loading = false;
        automation.join();
        automated->removeListener (&loadWrites);

        EXPECT_EQ (loadWrites.count.load(), 0) << loader.what << ": a load wrote the parameter it leaves out";
        EXPECT_EQ (automated->getValue(), lastAutomated.load()) << loader.what << ": the last automated value was lost";
        EXPECT_EQ (processor.parameters.getRawParameterValue ("mix")->load(), 70.0f) << loader.what;
    }
}
