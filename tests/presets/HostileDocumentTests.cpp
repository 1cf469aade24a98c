/*
 * The tests feed malformed and hostile parameter documents to the processor's state restore and to
 * the preset manager's file load, and check that each one is either refused with nothing changed
 * or has only its parameter values taken. A fixture holds a processor and a preset manager under a
 * temporary home folder. Snapshots capture values, preset name, index, folder and saved state, so
 * a case compares the whole before and after. Further tests check that a load leaves
 * out-of-document parameters alone while automation writes them, that accepted mutants round-trip
 * through save and restore, and that restores off the message thread coexist with the message loop
 * and with saves.
 */
#include "core/ParameterDocument.h"
#include "core/PluginProcessor.h"
#include "editor/widgets/PresetBar.h"
#include "presets/PresetManager.h"
#include "support/DocumentFixtures.h"
#include "support/ScopedTemporaryHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <random>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using DocumentFixtures::stateBlob;

namespace
{
struct HostileDocumentTest : ::testing::Test
{
    ScopedTemporaryHome home { "TarrowindHostileDocumentTestHome-" }; // before the manager
    TarrowindAudioProcessor processor;
    // Members are built in declaration order, so the manager is bound to a processor and home that
    // already exist.
    PresetManager manager { processor };

    // Everything a state restore or a preset load may change.
    struct Snapshot
    {
        std::vector<float> values;
        juce::String name;
        // A preset file loaded from disk is expected to leave -1 here, the file's stem as the name
        // and its parent as the folder, as the first test checks.
        int index;
        juce::File folder;
        juce::MemoryBlock state;

        // Compares all five fields, which lets EXPECT_EQ compare whole snapshots; a failure
        // message comes from the operator<< below.
        bool operator== (const Snapshot& other) const
        {
            return values == other.values && name == other.name && index == other.index && folder == other.folder
                   && state == other.state;
        }
    };

    static juce::MemoryBlock stateOf (TarrowindAudioProcessor& p)
    {
        juce::MemoryBlock blob;
        p.getStateInformation (blob);
        return blob;
    }

    // The blob's size is narrowed to int because setStateInformation takes an int length.
    static void restore (TarrowindAudioProcessor& p, const juce::MemoryBlock& blob)
    {
        p.setStateInformation (blob.getData(), (int) blob.getSize());
    }

    // Every parameter's value, in layout order.
    static std::vector<float> valuesOf (TarrowindAudioProcessor& p)
    {
        std::vector<float> values;
        // Raw values rather than normalized ones, so a document value such as mix 12 appears here
        // as 12.0f.
        for (const auto& info : parameterTable)
            values.push_back (p.parameters.getRawParameterValue (info.id)->load());
        return values;
    }

    juce::MemoryBlock savedState() { return stateOf (processor); }
    void restore (const juce::MemoryBlock& blob) { restore (processor, blob); }

    Snapshot snapshot()
    {
        return { valuesOf (processor), manager.getCurrentPresetName(), manager.getCurrentPresetIndex(), manager.getPresetFolder(), savedState() };
    }

    // A given seed always produces the same normalized values, so repeated calls with one seed
    // give the same starting point.
    void moveEveryParameter (int seed)
    {
        juce::Random random (seed);
        for (auto* parameter : processor.getParameters())
            parameter->setValueNotifyingHost (random.nextFloat());
    }

    // Any earlier file of the same name is overwritten, so cases can reuse "hostile.rq7p".
    juce::File writeFile (const juce::String& name, const std::string& bytes) const
    {
        const auto file = home.folder.getChildFile (name);
        file.replaceWithData (bytes.data(), bytes.size());
        return file;
    }
};

// Only the name, the index and the state size are printed; values and folder are left out of
// failure output.
std::ostream& operator<< (std::ostream& out, const HostileDocumentTest::Snapshot& s)
{
    return out << "{ name \"" << s.name << "\", index " << s.index << ", state of " << s.state.getSize() << " bytes }";
}

// A named pipe readable and writable only by its owner; opening it to read blocks until some
// writer appears.
juce::File makeFifo (const juce::File& file)
{
    mkfifo (file.getFullPathName().toRawUTF8(), 0600);
    return file;
}

// The final true asks JUCE to replace an existing file at the link's path.
juce::File linkTo (const juce::File& link, const char* target)
{
    juce::File (target).createSymbolicLink (link, true);
    return link;
}
} // namespace

// Each document is fed as a state blob and as a preset file: it is refused whole, or only its
// parameter values are taken. The other rows are preset "files" that are no regular file.
TEST_F (HostileDocumentTest, EachDocumentIsRefusedWholeOrGivesOnlyItsValues)
{
    using DocumentFixtures::Outcome;

    // Rows without bytes are not regular files; makeFile creates them, and they are only tried as
    // preset files.
    struct Case
    {
        const char* what;
        std::optional<std::string> bytes;
        Outcome outcome;
        std::function<juce::File()> makeFile = nullptr;
    };

    std::vector<Case> cases;

    for (const auto& document : DocumentFixtures::hostileDocuments())
        cases.push_back ({ document.what, document.bytes, document.outcome });

    const auto refused = Outcome::refused;
    cases.push_back ({ "a FIFO", {}, refused, [this] { return makeFifo (home.folder.getChildFile ("fifo.rq7p")); } });
    cases.push_back ({ "a link to /dev/zero", {}, refused, [this] { return linkTo (home.folder.getChildFile ("zeros.rq7p"), "/dev/zero"); } });
    cases.push_back ({ "a folder", {}, refused, [this] { const auto f = home.folder.getChildFile ("folder.rq7p"); f.createDirectory(); return f; } });
    // Reading /proc/self/mem from its start fails because address zero is not mapped.
    cases.push_back ({ "a file whose read fails", {}, refused, [this] { return linkTo (home.folder.getChildFile ("mem.rq7p"), "/proc/self/mem"); } });

    if (geteuid() != 0) // permissions do not stop root
        cases.push_back ({ "a file without read permission", {}, refused, [this]
        {
            // The content does not matter: mode 0 makes the open fail for any user but root.
            const auto file = writeFile ("locked.rq7p", DocumentFixtures::documentWith (""));
            chmod (file.getFullPathName().toRawUTF8(), 0);
            return file;
        } });

    for (const auto& c : cases)
    {
        // Resetting to factory preset 7 and applying seed 17 gives every case the same starting
        // snapshot, whatever the previous case loaded.
        manager.loadFactoryPreset (7);
        moveEveryParameter (17);
        const auto before = snapshot();

        // What a taken document leaves: the state as it was, with only "mix" set.
        auto expected = before;

        // The expected state comes from a second processor restored to the same state with mix set
        // to 12, so it is what the plug-in itself would save, not bytes built by hand.
        if (c.outcome == Outcome::takesMix)
        {
            TarrowindAudioProcessor reference;
            restore (reference, before.state);
            auto& mix = *reference.parameters.getParameter (ParamID::mix);
            mix.setValueNotifyingHost (mix.convertTo0to1 (12.0f));
            expected.state = stateOf (reference);
            expected.values[(size_t) parameterIndex (ParamID::mix)] = 12.0f;
        }

        // After the state check, restoring before.state and asserting equality makes the file
        // check start from the same point.
        if (c.bytes.has_value())
        {
            restore (DocumentFixtures::stateBlob (*c.bytes));
            EXPECT_EQ (snapshot(), expected) << c.what << " as a state";
            restore (before.state);
            ASSERT_EQ (snapshot(), before) << c.what;
        }

        // Rows with bytes are written as hostile.rq7p, which is why a taken file expects the name
        // "hostile".
        const auto file = c.makeFile != nullptr ? c.makeFile() : writeFile ("hostile.rq7p", *c.bytes);
        // The preset bar's pre-check must agree with the outcome: a row passes it only when its
        // document is taken.
        EXPECT_EQ (PresetBar::canLoadPresetFile (file), c.outcome == Outcome::takesMix) << c.what;
        manager.loadPresetFile (file);

        if (c.outcome == Outcome::takesMix)
        {
            expected.name = "hostile";
            expected.index = -1;
            expected.folder = home.folder;
        }

        EXPECT_EQ (snapshot(), expected) << c.what << " as a preset file";
    }
}

// A load never writes a parameter its document leaves out, so a change that another thread
// (host automation here) makes meanwhile is never reverted.
TEST_F (HostileDocumentTest, ALoadNeverWritesAParameterItLeavesOut)
{
    // delayMix appears in neither document, so any write to it during a load would come from the
    // load itself.
    auto* automated = processor.parameters.getParameter ("delayMix");

    // Two documents without delayMix, alternated so that every load changes some values.
    const auto document = [] (int mix, int gateMix)
    {
        return "<PARAMETERS><PARAM id=\"mix\" value=\"" + std::to_string (mix) + "\"/><PARAM id=\"gateMix\" value=\""
               + std::to_string (gateMix) + "\"/></PARAMETERS>";
    };
    // Loads alternate A, B, A, …; the 40th load (i = 39) is B, so mix must end at 70.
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
        // The id is captured on the test thread, the one that runs the loads, so writes from the
        // automation thread are not counted.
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
            // The loop keeps going while loads run and in any case until step reaches 100. Its
            // values cycle with step % 97, e.g. step 97 gives 0.1 and step 96 gives about 0.89.
            for (int step = 1; loading.load() || step < 100; ++step)
            {
                const auto value = 0.1f + 0.8f * (float) (step % 97) / 97.0f;
                automated->setValueNotifyingHost (value);
                lastAutomated = automated->getValue(); // as the parameter rounds it
                steps = step;
            }
        });

        // Loads begin only after the automation thread has made 10 writes, so the two overlap.
        while (steps.load() < 10)
            std::this_thread::yield();

        for (int i = 0; i < 40; ++i)
            loader.load (i);

        loading = false;
        automation.join();
        automated->removeListener (&loadWrites);

        EXPECT_EQ (loadWrites.count.load(), 0) << loader.what << ": a load wrote the parameter it leaves out";
        // Read after join: the parameter must still hold the automation thread's last write, not a
        // value a load put back.
        EXPECT_EQ (automated->getValue(), lastAutomated.load()) << loader.what << ": the last automated value was lost";
        EXPECT_EQ (processor.parameters.getRawParameterValue ("mix")->load(), 70.0f) << loader.what;
    }
}

// Documents a host or a hand could make of real ones: a factory preset or a saved state with
// bytes changed, markup put in, spans cut or repeated, and the hostile documents a load takes.
// Whatever a load accepts, the plug-in's next save is accepted again and restores the same values.
TEST_F (HostileDocumentTest, EveryAcceptedDocumentSavesAStateThatRestoresTheSameValues)
{
    // A fixed seed makes the 1500 mutants the same on every run.
    std::mt19937 random (1234);
    const auto draw = [&random] (size_t low, size_t high) { return std::uniform_int_distribution<size_t> (low, high) (random); };

    std::vector<std::string> sources;
    for (const auto& preset : manager.getFactoryPresets())
        sources.emplace_back (preset.data, preset.dataSize);

    for (int seed : { 1, 2 })
    {
        moveEveryParameter (seed);
        const auto blob = savedState();
        // The saved blob is used without its first 8 bytes and its last byte, as a text source
        // next to the factory presets.
        sources.emplace_back (static_cast<const char*> (blob.getData()) + 8, blob.getSize() - 9);
    }

    // Mutation material: out-of-range numbers, attributes with no value, foreign elements,
    // comments, processing instructions, CDATA, entities, a NUL, truncated and complete UTF-8, and
    // single markup characters.
    const std::string pieces[] = {
        "<PARAM id=\"mix\" value=\"1e9999999999\"/>", "<PARAM id=\"gateMix\"/>", "<PARAM id=\"output\" value=\"-1e30\"/>",
        "<Extra base64:a=\"-1.\"/>", "<x base64:b=\"200000000.\"/>", "<Extra note='\"\n\xc3\xa9'/>", "<a><PARAM id=\"mix\" value=\"3\"/></a>",
        "<!-- -->", "<?p?>", "<![CDATA[<]]>", "&amp;", "&#9;", "&#0;", "&a;", "<!DOCTYPE x>",
        " id=\"mix\"", " value=\"7\"", " base64:c=\"-2147483648.\"", "\"", "'", "<", ">", "/>", "</a>", "</PARAMETERS>",
        std::string (1, '\0'), "\xc3", "\xe2\x82\xac", "-", ".", "e", "9",
    };

    const auto mutate = [&] (std::string text)
    {
        // One or two edits each; an empty text stops early, because draw (0, size - 1) would have
        // no valid range.
        for (auto count = draw (1, 2); count > 0 && ! text.empty(); --count)
        {
            const auto at = draw (0, text.size() - 1);
            const auto& piece = pieces[draw (0, std::size (pieces) - 1)];
            // The span is clamped to the end of the text, e.g. size 100, at 90, draw 400 gives 10,
            // so substr and erase stay in range.
            const auto span = std::min (draw (1, 400), text.size() - at);

            switch (draw (0, 5))
            {
                case 0: text[at] = piece[0]; break;
                case 1: text.insert (at, piece); break;
                // Inserts just after the next '>', between tags, or at the position itself when no
                // '>' follows.
                case 2: text.insert (text.find ('>', at) == std::string::npos ? at : text.find ('>', at) + 1, piece); break;
                case 3: text.insert (draw (0, text.size()), text.substr (at, span)); break;
                case 4: text.erase (at, span); break;
                default: text.resize (at); break;
            }
        }

        return text;
    };

    std::vector<std::string> documents;
    // The fixture documents a load is expected to take are checked too, next to the mutants.
    for (const auto& document : DocumentFixtures::hostileDocuments())
        if (document.outcome == DocumentFixtures::Outcome::takesMix)
            documents.push_back (document.bytes);

    for (int i = 0; i < 1500; ++i)
        documents.push_back (mutate (sources[draw (0, sources.size() - 1)]));

    size_t accepted = 0;

    for (const auto& text : documents)
    {
        const auto blob = stateBlob (text);
        const auto document = ParameterDocument::readStateBlob (blob.getData(), (int) blob.getSize());

        // Only documents that parse and carry the parameter root are counted and restored; the
        // rest are skipped.
        if (! document.has_value() || ! ParameterDocument::hasParameterRoot (processor.parameters, *document))
            continue;

        ++accepted;
        restore (blob);
        const auto save = savedState();
        const auto values = valuesOf (processor);
        EXPECT_TRUE (std::all_of (values.begin(), values.end(), [] (float v) { return std::isfinite (v); }));

        // A fresh processor restoring the save must reproduce both the values and the exact bytes,
        // so the save is a fixed point of save and restore.
        TarrowindAudioProcessor fresh;
        restore (fresh, save);
        EXPECT_EQ (valuesOf (fresh), values) << text.substr (0, 300);
        EXPECT_EQ (stateOf (fresh), save) << text.substr (0, 300);
    }

    // The mutants are no vacuous test: many of them are accepted.
    EXPECT_GT (accepted, documents.size() / 10) << accepted << " of " << documents.size();
}

// Hosts restore state off the message thread. Meanwhile the message loop runs, the tree's
// timer flushes parameter values into the tree, and the host saves; at the end the processor
// is destroyed. Run under a race detector, this shows that a restore only sets values.
TEST_F (HostileDocumentTest, RestoresOffTheMessageThreadWhileTheTreeFlushes)
{
    // Documents that once reshaped the tree: another order with foreign children, partial ones
    // with foreign content; full states in between, one of them last.
    std::string reordered = "<PARAMETERS version=\"2\">";
    // The parameters in reverse table order, each with an <Extra/> sibling before it.
    for (auto info = std::rbegin (parameterTable); info != std::rend (parameterTable); ++info)
        reordered += std::string ("<Extra/><PARAM id=\"") + info->id + "\" value=\"1\"/>";
    reordered += "</PARAMETERS>";

    std::vector<juce::MemoryBlock> blobs { stateBlob (reordered) };
    blobs.push_back (stateBlob (DocumentFixtures::documentWith ("<Extra base64:a=\"-1.\"/><PARAM id=\"gateMix\" value=\"40\"/>")));

    moveEveryParameter (31);
    blobs.push_back (savedState());
    blobs.push_back (stateBlob ("<parameters><x base64:a=\"200000000.\"/><Other id=\"delayMix\" value=\"20\"/></parameters>"));
    moveEveryParameter (32);
    blobs.push_back (savedState());

    // Held in a unique_ptr so the test can destroy it explicitly at the end, after the threads and
    // the message loop are done.
    auto restored = std::make_unique<TarrowindAudioProcessor>();
    std::atomic<bool> restoring { true };

    std::thread host ([&]
    {
        // Thirty rounds over the five blobs; the last index is 149, and 149 % 5 = 4, so the final
        // restore is blobs.back().
        for (size_t i = 0; i < 30 * blobs.size(); ++i)
            restore (*restored, blobs[i % blobs.size()]);

        restoring = false;
    });

    auto* messageManager = juce::MessageManager::getInstance();

    // The message thread alternates 2 ms of dispatch, in which the tree's timer may flush, with a
    // save, for as long as the restores run.
    while (restoring)
    {
        messageManager->runDispatchLoopUntil (2);
        stateOf (*restored);
    }

    host.join();
    // One more dispatch after the join lets any pending flush run before values are compared.
    messageManager->runDispatchLoopUntil (50);

    TarrowindAudioProcessor reference;
    restore (reference, blobs.back());
    EXPECT_EQ (valuesOf (*restored), valuesOf (reference));
    // Byte-for-byte equality with the last full saved state shows the earlier documents left
    // nothing behind.
    EXPECT_EQ (stateOf (*restored), blobs.back());

    restored.reset();
}
