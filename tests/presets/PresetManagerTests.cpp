/*
 * Tests the preset manager against a real processor and a temporary home folder. The areas covered
 * are loading factory presets from the embedded table, saving and reloading user files, accepting
 * variant files, rejecting bad files, and stepping through presets with next and previous. Helpers
 * read every parameter in parameter-table order and scramble all of them with a seeded random
 * source. A Snapshot captures values, name, index and folder, so a test can prove an operation
 * left all of them untouched. Saved files are compared byte for byte with the embedded documents.
 */
#include "core/PluginProcessor.h"
#include "presets/FactoryPresetTable.h"
#include "presets/PresetManager.h"
#include "support/ScopedTemporaryHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

namespace
{
// Everything a preset operation may change.
struct Snapshot
{
    std::vector<float> values; // layout order
    juce::String name;
    // The manager's current preset index; the tests expect -1 whenever no factory preset is
    // current, including after loading or saving a user file.
    int index;
    juce::File folder;

    // Equality covers all four fields, so comparing snapshots taken before and after an operation
    // fails if any value, the name, the index or the folder moved.
    bool operator== (const Snapshot& other) const
    {
        return values == other.values && name == other.name && index == other.index && folder == other.folder;
    }
};

// Lets gtest print a Snapshot in a failed expectation; the values are left out, so a mismatch in
// values alone prints two identical lines.
std::ostream& operator<< (std::ostream& out, const Snapshot& s)
{
    return out << "{ name \"" << s.name << "\", index " << s.index << ", folder " << s.folder.getFullPathName() << " }";
}

// The ID must name a parameter in the tree, since the returned pointer is dereferenced without a
// check.
juce::RangedAudioParameter& parameter (TarrowindAudioProcessor& p, const char* id)
{
    return *p.parameters.getParameter (id);
}

float valueOf (TarrowindAudioProcessor& p, const juce::String& id)
{
    // Reads the raw value in the parameter's own units (mix reads 12, not a 0..1 fraction).
    return p.parameters.getRawParameterValue (id)->load();
}

// One entry per parameterTable row in table order, so vectors taken at two moments line up index
// by index and parameterIndex (id) addresses them.
std::vector<float> parameterValues (TarrowindAudioProcessor& p)
{
    std::vector<float> values;
    for (const auto& info : parameterTable)
        values.push_back (valueOf (p, info.id));
    return values;
}

// setValueNotifyingHost takes a normalised 0..1 value, so each parameter lands anywhere in its
// range; the same seed always gives the same values, and tests use different seeds so the
// scrambled state differs from the state before it.
void moveEveryParameter (TarrowindAudioProcessor& p, int seed)
{
    juce::Random random (seed);
    for (auto* param : p.getParameters())
        param->setValueNotifyingHost (random.nextFloat());
}

// The whole file as raw bytes; a file that cannot be read leaves the block empty and gives an
// empty vector.
std::vector<char> bytesOf (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    const auto* data = static_cast<const char*> (block.getData());
    return { data, data + block.getSize() };
}

// The embedded document without the terminating NUL that sits at data[dataSize].
std::vector<char> bytesOf (const FactoryPreset& preset)
{
    return { preset.data, preset.data + preset.dataSize };
}

// The parameter IDs as a saved state orders them: by code point.
std::vector<juce::String> idsInCodePointOrder()
{
    std::vector<juce::String> ids;
    for (const auto& info : parameterTable)
        ids.emplace_back (info.id);
    // compare orders by character value, so for example "mix" sorts before "output" and any
    // upper-case letter sorts before any lower-case one.
    std::sort (ids.begin(), ids.end(), [] (const juce::String& a, const juce::String& b) { return a.compare (b) < 0; });
    return ids;
}

// IDs of the root's children in file order; a file that does not parse gives an empty vector,
// which never equals the full ID list.
std::vector<juce::String> idsInFile (const juce::File& file)
{
    std::vector<juce::String> ids;
    if (auto xml = juce::parseXML (file))
        for (auto* child : xml->getChildIterator())
            ids.push_back (child->getStringAttribute ("id"));
    return ids;
}

// The table's texts were written where step rounding may differ in the last bit (and gives
// -1.3e-6 where it gives 0 here), so values are compared to well within one step.
bool closeEnough (float actual, double expected)
{
    // The tolerance is relative with a floor of 1: for an expected 0 or 0.5 it is 1e-5 absolute,
    // so -1.3e-6 passes, and for 20000 it is 0.2.
    return std::abs ((double) actual - expected) <= 1.0e-5 * juce::jmax (1.0, std::abs (expected));
}

class PresetManagerTest : public ::testing::Test
{
protected:
    // Members are built in declaration order (home, processor, then this manager), so the manager
    // starts inside the temporary home with a fully built processor.
    void SetUp() override { manager = std::make_unique<PresetManager> (processor); }

    Snapshot snapshot()
    {
        return { parameterValues (processor), manager->getCurrentPresetName(), manager->getCurrentPresetIndex(),
                 manager->getPresetFolder() };
    }

    // The folder the manager should choose when a documents folder exists.
    juce::File userFolder() const { return home.folder.getChildFile ("Documents").getChildFile ("Tarrowind Presets"); }

    // Creates any missing parent first, so tests can write anywhere under the home; returns the
    // file so it can be passed straight into a load call.
    juce::File writeFile (const juce::File& file, const juce::String& text) const
    {
        file.getParentDirectory().createDirectory();
        file.replaceWithText (text);
        return file;
    }

    ScopedTemporaryHome home { "TarrowindPresetTestHome-" }; // before the manager, which looks up the documents folder
    TarrowindAudioProcessor processor;
    // Destroyed before the processor, as members die in reverse order.
    std::unique_ptr<PresetManager> manager;
};
} // namespace

TEST_F (PresetManagerTest, FreshManagerStartsAtDefaultAndCreatesTheUserFolder)
{
    EXPECT_EQ (manager->getCurrentPresetName(), "Default");
    EXPECT_EQ (manager->getCurrentPresetIndex(), -1);
    EXPECT_EQ (manager->getPresetFolder(), userFolder());
    EXPECT_TRUE (userFolder().isDirectory());

    juce::StringArray tableNames;
    for (const auto& row : factoryPresetTable)
        tableNames.add (row.name);
    EXPECT_EQ (manager->getFactoryPresetNames(), tableNames);
    // The stepping tests below rely on indices 0 to 49.
    EXPECT_EQ (manager->getNumFactoryPresets(), 50);
}

TEST (PresetFolder, DocumentsFolderOrHomeNeverTheRoot)
{
    // userPresetFolder works only on paths, so these made-up paths need not exist.
    const juce::File documents ("/home/someone/Documents"), home ("/home/someone"), root ("/");

    struct Case { const char* what; juce::File documents, home, expected; };
    // A documents folder at the root counts as unusable and falls back to home; when home is also
    // the root there is no folder at all, only an empty File.
    const Case cases[] = {
        { "documents known", documents, home, documents.getChildFile ("Tarrowind Presets") },
        { "documents unknown", juce::File(), home, home.getChildFile ("Tarrowind Presets") },
        { "documents at the root", root, home, home.getChildFile ("Tarrowind Presets") },
        { "neither usable", juce::File(), root, juce::File() },
    };

    for (const auto& c : cases)
        EXPECT_EQ (PresetManager::userPresetFolder (c.documents, c.home), c.expected) << c.what;
}

TEST_F (PresetManagerTest, EveryFactoryPresetLoadsItsTableValues)
{
    ASSERT_EQ (manager->getNumFactoryPresets(), numFactoryPresets);

    for (int index = 0; index < numFactoryPresets; ++index)
    {
        const auto& row = factoryPresetTable[index];
        // A different seed per preset, so no value can match just because it was left over from
        // the previous row.
        moveEveryParameter (processor, index + 1); // so the preset must set every value itself
        manager->loadFactoryPreset (index);

        EXPECT_EQ (manager->getCurrentPresetName(), row.name);
        EXPECT_EQ (manager->getCurrentPresetIndex(), index);

        std::map<juce::String, double> listed;
        // If a row lists an ID twice, the later text overwrites the earlier one in the map.
        for (const auto& [id, text] : factoryPresetValues (row))
            listed[id] = text.getDoubleValue();

        for (const auto& info : parameterTable)
        {
            auto& param = parameter (processor, info.id);
            const auto found = listed.find (info.id);
            // Unlisted parameters hold their default as the parameter rounds it to its step
            // (a Q of 0.707 reads 0.71).
            const double expected = found != listed.end() ? found->second
                                                          : (double) param.convertFrom0to1 (param.getDefaultValue());
            EXPECT_TRUE (closeEnough (valueOf (processor, info.id), expected))
                << row.name << ": " << info.id << " is " << valueOf (processor, info.id) << ", table " << expected;
        }

        // Checked with a tighter bound than closeEnough: every preset must leave hipassQ at
        // exactly its stepped value.
        EXPECT_NEAR (valueOf (processor, "hipassQ"), 0.71f, 1.0e-6f) << row.name;
        // The processor's cached mix must follow the tree after a factory load.
        EXPECT_EQ (processor.mixPercent.load(), valueOf (processor, "mix")) << row.name;
    }
}

TEST_F (PresetManagerTest, SidechainTripletBounceSetsShapeAndFollow)
{
    // Rows are zero-based while the names carry a one-based number, so index 23 is preset 24.
    manager->loadFactoryPreset (23);
    EXPECT_EQ (manager->getCurrentPresetName(), "24-Sidechain Triplet Bounce");
    EXPECT_EQ (manager->getCurrentPresetIndex(), 23);
    EXPECT_EQ (valueOf (processor, "sidechainShape"), 5.0f);
    EXPECT_EQ (valueOf (processor, "sidechainFollow"), 1.0f);
}

TEST_F (PresetManagerTest, EmbeddedDocumentsHaveThePresetFileLayout)
{
    // The header is followed by one blank line, and every line end is CR LF.
    const juce::String head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PARAMETERS>\r\n";
    const juce::String tail = "</PARAMETERS>\r\n";
    const auto expectedIds = idsInCodePointOrder();

    for (const auto& preset : manager->getFactoryPresets())
    {
        ASSERT_GT (preset.dataSize, 0u) << preset.name;
        // The table stores a NUL just past the document, so its text also works as a C string.
        EXPECT_EQ (preset.data[preset.dataSize], '\0') << preset.name;

        const auto text = juce::String::fromUTF8 (preset.data, (int) preset.dataSize);
        ASSERT_TRUE (text.startsWith (head)) << preset.name;
        ASSERT_TRUE (text.endsWith (tail)) << preset.name;

        const auto body = text.substring (head.length(), text.length() - tail.length());
        // Replacing each CR LF with a lone CR shortens the body by one per pair, so the difference
        // counts the pairs; it must equal the number of PARAM lines.
        EXPECT_EQ (body.length() - body.replace ("\r\n", "\r").length(), numParameters) << preset.name << ": CR LF line ends";
        // Once every CR LF is removed, any CR or LF still left is a lone one.
        EXPECT_FALSE (body.replace ("\r\n", {}).containsAnyOf ("\r\n")) << preset.name << ": a bare CR or LF";

        auto lines = juce::StringArray::fromLines (body);
        // With false, only truly empty entries go, such as the one after the last line end; a
        // whitespace-only line stays and fails the count.
        lines.removeEmptyStrings (false);
        ASSERT_EQ (lines.size(), numParameters) << preset.name;

        for (int i = 0; i < lines.size(); ++i)
        {
            const auto& line = lines[i];
            const auto id = line.fromFirstOccurrenceOf ("id=\"", false, false).upToFirstOccurrenceOf ("\"", false, false);
            const auto value = line.fromFirstOccurrenceOf ("value=\"", false, false).upToFirstOccurrenceOf ("\"", false, false);
            // The line is rebuilt from the expected ID at position i and the line's own value, so
            // one comparison checks indent, attribute order, ID order and the self-closing form.
            const auto expectedLine = "  <PARAM id=\"" + expectedIds[(size_t) i] + "\" value=\"" + value + "\"/>";
            EXPECT_EQ (line, expectedLine) << preset.name;

            // The value tree's own text for a 32-bit float widened to double.
            EXPECT_EQ (value, juce::var ((double) (float) value.getDoubleValue()).toString()) << preset.name << " " << id;
        }
    }
}

TEST_F (PresetManagerTest, SavingALoadedFactoryPresetReproducesItsDocument)
{
    for (int index = 0; index < numFactoryPresets; ++index)
    {
        moveEveryParameter (processor, 100 + index);
        manager->loadFactoryPreset (index);

        // Saved outside the user folder, under a numeric name such as 7.rq7p.
        const auto file = home.folder.getChildFile ("saved").getChildFile (juce::String (index) + ".rq7p");
        file.getParentDirectory().createDirectory();
        manager->savePresetFile (file);

        const auto& preset = manager->getFactoryPresets()[(size_t) index];
        // Byte equality means a save of a loaded preset reproduces the embedded document exactly,
        // including line ends and value texts.
        EXPECT_EQ (bytesOf (file), bytesOf (preset)) << preset.name;
        // Saving renames the current preset to the file's base name ("7" for 7.rq7p) and clears
        // the factory index.
        EXPECT_EQ (manager->getCurrentPresetName(), juce::String (index));
        EXPECT_EQ (manager->getCurrentPresetIndex(), -1);
    }
}

TEST_F (PresetManagerTest, UserPresetRoundTripWithEveryParameterMoved)
{
    moveEveryParameter (processor, 7);
    const auto saved = parameterValues (processor);
    const auto file = userFolder().getChildFile ("My Chops.rq7p");

    manager->savePresetFile (file);
    ASSERT_TRUE (file.existsAsFile());
    // The saved document lists every parameter, in code-point order.
    EXPECT_EQ (idsInFile (file), idsInCodePointOrder());

    moveEveryParameter (processor, 8);
    manager->loadFactoryPreset (3);
    // Guard: unless this load changes something, the equality after reloading would prove nothing.
    ASSERT_NE (parameterValues (processor), saved);

    manager->loadPresetFile (file);
    // Exact float equality: every value survives the text round trip unchanged.
    EXPECT_EQ (parameterValues (processor), saved);
    EXPECT_EQ (manager->getCurrentPresetName(), "My Chops");
    EXPECT_EQ (manager->getCurrentPresetIndex(), -1);
    EXPECT_EQ (manager->getPresetFolder(), userFolder());

    // The processor's listener carried the values on: the gains it uses follow the tree.
    EXPECT_EQ (processor.inputGainDb.load(), valueOf (processor, "input"));
    EXPECT_EQ (processor.mixPercent.load(), valueOf (processor, "mix"));
    EXPECT_EQ (processor.outputGainDb.load(), valueOf (processor, "output"));
}

TEST_F (PresetManagerTest, FailedLoadsChangeNothing)
{
    // A valid document, so in the name cases below only the file name or location can cause the
    // rejection.
    const auto good = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<PARAMETERS>\r\n  <PARAM id=\"mix\" value=\"12.0\"/>\r\n</PARAMETERS>\r\n";
    const auto elsewhere = home.folder.getChildFile ("elsewhere");

    struct Case { const char* what; std::function<void()> action; };
    const Case cases[] = {
        { "wrong extension", [&] { manager->loadPresetFile (writeFile (elsewhere.getChildFile ("a.xml"), good)); } },
        { "no extension", [&] { manager->loadPresetFile (writeFile (elsewhere.getChildFile ("a"), good)); } },
        { "extension only in the name", [&] { manager->loadPresetFile (writeFile (elsewhere.getChildFile ("a.rq7p.txt"), good)); } },
        { "other root", [&] { manager->loadPresetFile (writeFile (elsewhere.getChildFile ("b.rq7p"), "<PRESET><PARAM id=\"mix\" value=\"12\"/></PRESET>")); } },
        { "not XML", [&] { manager->loadPresetFile (writeFile (elsewhere.getChildFile ("c.rq7p"), "mix = 12")); } },
        { "broken XML", [&] { manager->loadPresetFile (writeFile (elsewhere.getChildFile ("d.rq7p"), "<PARAMETERS><PARAM id=\"mix\" value=\"12\"")); } },
        { "empty file", [&] { manager->loadPresetFile (writeFile (elsewhere.getChildFile ("e.rq7p"), {})); } },
        { "missing file", [&] { manager->loadPresetFile (elsewhere.getChildFile ("missing.rq7p")); } },
        { "a folder", [&] { elsewhere.getChildFile ("f.rq7p").createDirectory(); manager->loadPresetFile (elsewhere.getChildFile ("f.rq7p")); } },
        { "no file at all", [&] { manager->loadPresetFile (juce::File()); } },
        { "factory index -1", [&] { manager->loadFactoryPreset (-1); } },
        { "factory index 50", [&] { manager->loadFactoryPreset (50); } },
    };

    for (const auto& c : cases)
    {
        // Each case starts from factory preset 4 and then scrambles, so the snapshot differs from
        // both the preset and the file's mix of 12.
        manager->loadFactoryPreset (4);
        moveEveryParameter (processor, 3);
        const auto before = snapshot();

        c.action();
        // A failed load must keep the values, name, index 4 and folder.
        EXPECT_EQ (snapshot(), before) << c.what;
    }
}

TEST_F (PresetManagerTest, AcceptedFileVariants)
{
    const auto folder = home.folder.getChildFile ("variants");

    struct Case { const char* what; const char* fileName; const char* text; };
    // The extension and root name are matched without regard to case, and the XML header is
    // optional.
    const Case cases[] = {
        { "upper-case extension", "Loud.RQ7P", "<PARAMETERS><PARAM id=\"mix\" value=\"12\"/></PARAMETERS>" },
        { "lower-case root", "quiet.rq7p", "<parameters><PARAM id=\"mix\" value=\"12\"/></parameters>" },
        { "mixed-case root, no header", "Mixed.Rq7p", "<Parameters><PARAM id=\"mix\" value=\"12\"/></Parameters>" },
    };

    for (const auto& c : cases)
    {
        // Loading preset 9 first gives a known factory index and name that the file load must
        // replace.
        manager->loadFactoryPreset (9);
        const auto file = writeFile (folder.getChildFile (c.fileName), c.text);
        manager->loadPresetFile (file);

        EXPECT_EQ (valueOf (processor, "mix"), 12.0f) << c.what;
        EXPECT_EQ (manager->getCurrentPresetName(), file.getFileNameWithoutExtension()) << c.what;
        EXPECT_EQ (manager->getCurrentPresetIndex(), -1) << c.what;
        // The preset folder moves to the folder of the loaded file.
        EXPECT_EQ (manager->getPresetFolder(), folder) << c.what;
        // The state keeps its own type name, so later saves and host states still write PARAMETERS.
        EXPECT_EQ (processor.parameters.state.getType().toString(), "PARAMETERS") << c.what;
    }
}

TEST_F (PresetManagerTest, PartialDocumentsMergeIntoTheCurrentState)
{
    moveEveryParameter (processor, 11);
    const auto before = parameterValues (processor);
    // Covers a duplicate ID, an unknown ID, nan, -inf, a missing value and an out-of-range value.
    const auto file = writeFile (userFolder().getChildFile ("Partial.rq7p"),
                                 "<PARAMETERS>"
                                 "<PARAM id=\"mix\" value=\"12\"/>"
                                 "<PARAM id=\"input\" value=\"1\"/>"
                                 "<PARAM id=\"noSuchParameter\" value=\"3\"/>"
                                 "<PARAM id=\"input\" value=\"2\"/>"
                                 "<PARAM id=\"output\" value=\"nan\"/>"
                                 "<PARAM id=\"gateThreshold\" value=\"-inf\"/>"
                                 "<PARAM id=\"gateMix\"/>"
                                 "<PARAM id=\"gateRelease\" value=\"1e300\"/>"
                                 "</PARAMETERS>");
    manager->loadPresetFile (file);

    auto expected = before;
    expected[(size_t) parameterIndex ("mix")] = 12.0f;
    expected[(size_t) parameterIndex ("input")] = 2.0f;   // the later duplicate wins
    expected[(size_t) parameterIndex ("gateMix")] = 0.0f; // named without a value: its default
    expected[(size_t) parameterIndex ("gateRelease")] = 500.0f; // limited to the parameter's range
    // The unknown ID is ignored, and output (nan) and gateThreshold (-inf) keep their scrambled
    // values, like every parameter the file does not name.
    EXPECT_EQ (parameterValues (processor), expected);
    // The cached output gain never takes the nan.
    EXPECT_TRUE (std::isfinite (processor.outputGainDb.load()));

    // The next save writes the tree's own document: every parameter, in ID order, nothing else.
    const auto saved = userFolder().getChildFile ("Partial saved.rq7p");
    manager->savePresetFile (saved);
    EXPECT_EQ (idsInFile (saved), idsInCodePointOrder());

    // Reloading the saved file gives the same values back.
    moveEveryParameter (processor, 12);
    manager->loadPresetFile (saved);
    // Scrambling with another seed first makes the reload itself restore every value.
    EXPECT_EQ (parameterValues (processor), expected);
}

TEST_F (PresetManagerTest, SavingNamesTheFileAndFollowsItsFolder)
{
    const auto folder = home.folder.getChildFile ("saves");
    folder.createDirectory();

    struct Case { const char* what; const char* chosen; const char* written; };
    // A missing or other extension becomes .rq7p, while an upper-case .RQ7P is kept as written.
    const Case cases[] = {
        { "no extension", "Chops", "Chops.rq7p" },
        { "other extension", "Chops.txt", "Chops.rq7p" },
        { "upper-case extension kept", "Loud.RQ7P", "Loud.RQ7P" },
    };

    for (const auto& c : cases)
    {
        manager->loadFactoryPreset (0);
        manager->savePresetFile (folder.getChildFile (c.chosen));

        const auto written = folder.getChildFile (c.written);
        EXPECT_TRUE (written.existsAsFile()) << c.what;
        EXPECT_EQ (manager->getCurrentPresetName(), written.getFileNameWithoutExtension()) << c.what;
        EXPECT_EQ (manager->getCurrentPresetIndex(), -1) << c.what;
        EXPECT_EQ (manager->getPresetFolder(), folder) << c.what;
    }

    // No file is left under the chosen names, only under the corrected ones.
    EXPECT_FALSE (folder.getChildFile ("Chops").exists());
    EXPECT_FALSE (folder.getChildFile ("Chops.txt").exists());
}

TEST_F (PresetManagerTest, SavingOverAFileReplacesItAndAFailedSaveChangesNothing)
{
    const auto file = userFolder().getChildFile ("Take.rq7p");
    // The user folder exists because the fixture's manager created it.
    file.replaceWithText ("old contents");

    manager->loadFactoryPreset (2);
    manager->savePresetFile (file);
    // The old contents are fully replaced by the preset's document.
    EXPECT_EQ (bytesOf (file), bytesOf (manager->getFactoryPresets()[2]));

    // A plain file, so a path beneath it can never be created.
    const auto blocker = home.folder.getChildFile ("not a folder");
    blocker.replaceWithText ("x");

    // One target's parent is missing, the other's parent is a file; a save does not create the
    // missing folder.
    const juce::File unwritable[] = { home.folder.getChildFile ("missing folder").getChildFile ("A.rq7p"),
                                      blocker.getChildFile ("B.rq7p") };

    for (const auto& target : unwritable)
    {
        manager->loadFactoryPreset (6);
        const auto before = snapshot();
        manager->savePresetFile (target);
        EXPECT_EQ (snapshot(), before) << target.getFullPathName();
        // The failed save leaves no partial file behind.
        EXPECT_FALSE (target.exists()) << target.getFullPathName();
    }
}

TEST_F (PresetManagerTest, SteppingThroughThePresets)
{
    // The user file names only mix, so loading it changes one value at most.
    const auto userFile = writeFile (userFolder().getChildFile ("Mine.rq7p"), "<PARAMETERS><PARAM id=\"mix\" value=\"40\"/></PARAMETERS>");

    struct Start { const char* what; std::function<void()> setUp; };
    const Start defaultStart { "Default", [] {} };
    const Start first { "first", [&] { manager->loadFactoryPreset (0); } };
    const Start middle { "middle", [&] { manager->loadFactoryPreset (24); } };
    const Start secondToLast { "second to last", [&] { manager->loadFactoryPreset (48); } };
    const Start last { "last", [&] { manager->loadFactoryPreset (49); } };
    const Start user { "user file", [&] { manager->loadPresetFile (userFile); } };
    // The index stays 10 while the name reads Default, so stepping follows the index, not the
    // name.
    const Start renamed { "factory renamed Default", [&] { manager->loadFactoryPreset (10); manager->setCurrentPresetName ("Default"); } };

    enum class Step { next, previous };
    struct Case { const Start& start; Step step; int expectedIndex; };
    // Next from Default goes to 0 and from the last preset wraps to Default; previous from Default
    // or the first preset lands on Default; a user file steps like Default.
    const Case cases[] = {
        { defaultStart, Step::next, 0 },       { defaultStart, Step::previous, -1 },
        { first, Step::next, 1 },              { first, Step::previous, -1 },
        { middle, Step::next, 25 },            { middle, Step::previous, 23 },
        { secondToLast, Step::next, 49 },      { secondToLast, Step::previous, 47 },
        { last, Step::next, -1 },              { last, Step::previous, 48 },
        { user, Step::next, 0 },               { user, Step::previous, -1 },
        { renamed, Step::next, 11 },           { renamed, Step::previous, 9 },
    };

    for (const auto& c : cases)
    {
        const auto what = juce::String (c.start.what) + (c.step == Step::next ? " next" : " previous");

        c.start.setUp();
        // The same seed for every case, so a factory load that follows must change at least one
        // value.
        moveEveryParameter (processor, 21); // knobs turned after the start position
        const auto valuesBefore = parameterValues (processor);

        if (c.step == Step::next)
            manager->loadNextPreset();
        else
            manager->loadPreviousPreset();

        EXPECT_EQ (manager->getCurrentPresetIndex(), c.expectedIndex) << what;

        if (c.expectedIndex < 0)
        {
            // "Default" only renames: every turned knob keeps its value.
            EXPECT_EQ (manager->getCurrentPresetName(), "Default") << what;
            EXPECT_EQ (parameterValues (processor), valuesBefore) << what;
        }
        else
        {
            EXPECT_EQ (manager->getCurrentPresetName(), factoryPresetTable[c.expectedIndex].name) << what;
            // With the seed-21 values, any factory preset reached must change at least one
            // parameter.
            EXPECT_NE (parameterValues (processor), valuesBefore) << what;
        }
    }
}

TEST_F (PresetManagerTest, NextCyclesThroughDefaultAndPreviousStopsThere)
{
    // The cycle has 51 positions (Default plus 50 presets), so 102 steps make two full cycles and
    // end on Default.
    for (int i = 0; i < 2 * (numFactoryPresets + 1); ++i)
        manager->loadNextPreset();
    EXPECT_EQ (manager->getCurrentPresetIndex(), -1);

    manager->loadNextPreset();
    EXPECT_EQ (manager->getCurrentPresetIndex(), 0);

    // From 0, one step back reaches Default, and further steps back stay there.
    for (int i = 0; i < 3; ++i)
        manager->loadPreviousPreset();
    EXPECT_EQ (manager->getCurrentPresetIndex(), -1);
    EXPECT_EQ (manager->getCurrentPresetName(), "Default");
}
