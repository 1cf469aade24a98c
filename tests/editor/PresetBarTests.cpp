/*
 * Tests the editor's preset bar: the dropdown of factory presets, the burger menu, the static
 * checks on preset files and save targets, the README look-up for each install layout, the arrow
 * buttons, and the handlers for chosen files and menu results. A fixture builds a processor and
 * its editor inside a temporary home folder and reaches private editor parts through
 * EditorTestAccess. Its helpers set parameters, read raw values, write files into that folder and
 * probe whether a page's knobs are bound. Tests whose handlers act only on a visible editor call
 * putOnScreen first and skip when no display exists. Work the editor posts to the message loop is
 * drained with waitUntil or deliverMessagesPostedSoFar before results are checked.
 */
#include "EditorTestAccess.h"
#include "editor/PageKnobBindings.h"
#include "editor/widgets/PresetBar.h"
#include "support/MessageLoopWaits.h"
#include "support/ScopedTemporaryHome.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <iostream>

namespace
{
using MessageLoopWaits::deliverMessagesPostedSoFar;
using MessageLoopWaits::waitUntil;

// Members are built in declaration order: home is declared first, so it is in place before the
// processor and editor are constructed and is destroyed after them. access wraps the editor, so it
// must follow it.
struct PresetBarFixture : ::testing::Test
{
    ScopedTemporaryHome home { "TarrowindPresetBarTestHome-" };
    TarrowindAudioProcessor processor;
    // The editor is owned here rather than by the processor, so a test can destroy it early with
    // reset, as DropdownChoiceOfThirdPreset does.
    std::unique_ptr<TarrowindAudioProcessorEditor> editor {
        dynamic_cast<TarrowindAudioProcessorEditor*> (processor.createEditor())
    };
    EditorTestAccess access { *editor };

    // The null check covers tests that already reset the editor. Removing it from the desktop
    // undoes putOnScreen before the members are destroyed.
    ~PresetBarFixture() override
    {
        if (editor != nullptr)
            editor->removeFromDesktop();
    }

    // Takes the value in the parameter's own units and converts it to the normalised 0 to 1 range
    // before notifying the host, so set (pageNum, 5) selects page 5 whatever the range's span.
    void set (const juce::String& id, float value)
    {
        auto* parameter = processor.parameters.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    // Reads the value in real units, unlike getValue, which is normalised.
    float valueOf (const juce::String& id) { return processor.parameters.getRawParameterValue (id)->load(); }

    // The handlers of file results, the menu and Reset act only on an editor that is on screen.
    bool putOnScreen()
    {
        // Without DISPLAY set or without a primary display, no window peer can be made, so the
        // caller skips instead of failing.
        if (std::getenv ("DISPLAY") == nullptr || juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
            return false;

        editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        editor->setVisible (true);
        // isShowing turns true only once the peer is up, which can take turns of the message loop.
        // The result is read again because waitUntil may give up.
        waitUntil ([this] { return editor->isShowing(); });
        return editor->isShowing();
    }

    // True when the top knob of a slot drives and follows the given page's parameter.
    bool mainKnobFollows (int page, size_t slot)
    {
        // The parameter is moved to a probe far from its current value, 0.75 when below half and
        // otherwise 0.25, so the knob can match only by following it; a previous value of 0.3
        // gives the probe 0.75. The knob holds real units, hence convertFrom0to1. The old value is
        // put back afterwards.
        const auto& id = PageKnobs::bindingFor (page, (int) slot).mainID;
        auto* parameter = processor.parameters.getParameter (id);
        const auto previous = parameter->getValue();
        const auto probe = previous < 0.5f ? 0.75f : 0.25f;
        parameter->setValueNotifyingHost (probe);
        const auto follows = std::abs (access.mainKnob (slot).getValue() - parameter->convertFrom0to1 (probe)) < 1.0e-3;
        parameter->setValueNotifyingHost (previous);
        return follows;
    }

    // True when all three top knobs are bound to the given page's parameters; reads only.
    bool mainKnobsBoundTo (int page)
    {
        // Compares parameter IDs only and moves no value, so it can be polled inside waitUntil
        // without side effects.
        for (size_t slot = 0; slot < 3; ++slot)
            if (access.mainKnob (slot).getParameterID() != PageKnobs::bindingFor (page, (int) slot).mainID)
                return false;
        return true;
    }

    juce::File writeFile (const juce::String& name, const juce::String& text)
    {
        auto file = home.folder.getChildFile (name);
        file.replaceWithText (text);
        return file;
    }

    // Builds a minimal preset holding only the mix parameter under the given root tag, so tests
    // can vary the tag and the mix value.
    static juce::String presetDocument (const juce::String& root, float mix)
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + root + "><PARAM id=\"mix\" value=\""
               + juce::String (mix) + "\"/></" + root + ">\n";
    }
};
} // namespace

// Dropdown IDs are offset because JUCE reserves ID 0 for no selection: "Load Custom Preset..." has
// ID 1 and factory preset i has ID i + 2. With 50 presets that gives 51 items with IDs 1 to 51.
TEST_F (PresetBarFixture, DropdownItemsAndIds)
{
    auto& box = access.presetBox();
    const auto names = access.presetManager().getFactoryPresetNames();
    ASSERT_EQ (names.size(), 50);

    ASSERT_EQ (box.getNumItems(), 51);
    EXPECT_EQ (box.getItemText (0), "Load Custom Preset...");
    EXPECT_EQ (box.getItemId (0), 1);

    for (int index = 0; index < names.size(); ++index)
    {
        EXPECT_EQ (box.getItemText (index + 1), names[index]);
        EXPECT_EQ (box.getItemId (index + 1), index + 2);
    }

    // A separator follows the first item.
    int position = 0;
    bool separatorSecond = false;
    // The separator is not an item of the box, so it is found by walking the root menu, where it
    // is the second entry, at position 1.
    for (juce::PopupMenu::MenuItemIterator it (*box.getRootMenu()); it.next(); ++position)
        if (position == 1)
            separatorSecond = it.getItem().isSeparator;
    EXPECT_TRUE (separatorSecond);

    // Default is not an item of the list, so the box shows its name as text while no ID is
    // selected.
    EXPECT_EQ (box.getSelectedId(), 0) << "nothing selected at construction";
    EXPECT_EQ (box.getText(), "Default");
    EXPECT_EQ (&box.getLookAndFeel(), &access.presetDropdownLookAndFeel());
}

// The menu's result codes are Reset 1, Save Preset 2, Load Preset 3, Manual 4 and Help 5, with
// separators between the groups. The loop and the final count together require exactly these seven
// entries in this order.
TEST (PresetBarMenu, ItemsAndIds)
{
    const auto menu = PresetBar::createMenu();
    struct Entry { juce::String text; int id; bool separator; };
    const Entry expected[] = { { "Reset", 1, false }, { {}, 0, true }, { "Save Preset", 2, false },
                               { "Load Preset", 3, false }, { {}, 0, true }, { "Manual", 4, false },
                               { "Help", 5, false } };

    size_t position = 0;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next(); ++position)
    {
        // Stops before indexing past expected if the menu has extra entries.
        ASSERT_LT (position, std::size (expected));
        const auto& item = it.getItem();
        EXPECT_EQ (item.isSeparator, expected[position].separator);

        if (! item.isSeparator)
        {
            EXPECT_EQ (item.text, expected[position].text);
            EXPECT_EQ (item.itemID, expected[position].id);
            EXPECT_TRUE (item.isEnabled);
            EXPECT_FALSE (item.isTicked);
        }
    }
    EXPECT_EQ (position, std::size (expected));
}

TEST_F (PresetBarFixture, PresetFileChecks)
{
    // A directory carrying the preset extension must be rejected although its name matches.
    const auto folderNamedLikeAPreset = home.folder.getChildFile ("Folder.rq7p");
    folderNamedLikeAPreset.createDirectory();

    struct Case { juce::File file; bool loadable; const char* what; };
    // The cases show that extension and root tag are matched regardless of case, while the file
    // must exist, be a regular file, parse as XML and have a PARAMETERS root.
    const Case cases[] = {
        { writeFile ("Upper.RQ7P", presetDocument ("PARAMETERS", 10.0f)), true, "extension in capitals" },
        { writeFile ("Lower.rq7p", presetDocument ("parameters", 10.0f)), true, "root tag in lower case" },
        { writeFile ("Wrong.rq7p", presetDocument ("PRESET", 10.0f)), false, "another root tag" },
        { writeFile ("Text.rq7p", "this is not XML"), false, "not XML" },
        { writeFile ("Other.xml", presetDocument ("PARAMETERS", 10.0f)), false, "another extension" },
        { folderNamedLikeAPreset, false, "a folder" },
        { home.folder.getChildFile ("Missing.rq7p"), false, "a missing file" },
        { juce::File(), false, "an empty path" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (PresetBar::canLoadPresetFile (c.file), c.loadable) << c.what;

    // isValidPresetFile agrees on the root tag: cases[0] passes and cases[2], with root PRESET,
    // fails.
    EXPECT_TRUE (PresetBar::isValidPresetFile (cases[0].file));
    EXPECT_FALSE (PresetBar::isValidPresetFile (cases[2].file));
}

TEST_F (PresetBarFixture, SaveTargetsAndReplacement)
{
    const auto folder = home.folder;
    // saveTargetFor appends the extension when none is given, swaps another extension ("My
    // Loop.txt" becomes "My Loop.rq7p") and keeps a preset extension in whatever case it was
    // typed.
    EXPECT_EQ (PresetBar::saveTargetFor (folder.getChildFile ("My Loop")), folder.getChildFile ("My Loop.rq7p"));
    EXPECT_EQ (PresetBar::saveTargetFor (folder.getChildFile ("My Loop.txt")), folder.getChildFile ("My Loop.rq7p"));
    EXPECT_EQ (PresetBar::saveTargetFor (folder.getChildFile ("Loud.RQ7P")), folder.getChildFile ("Loud.RQ7P"));

    // wouldReplaceUnchosenFile is true only when the renamed target differs from the picked file
    // and already exists. Before the write nothing exists; after it, both "My Loop.txt" and "My
    // Loop" map onto the existing file, and picking that file itself gives false.
    EXPECT_FALSE (PresetBar::wouldReplaceUnchosenFile (folder.getChildFile ("My Loop.txt")));
    writeFile ("My Loop.rq7p", presetDocument ("PARAMETERS", 10.0f));
    EXPECT_TRUE (PresetBar::wouldReplaceUnchosenFile (folder.getChildFile ("My Loop.txt")));
    EXPECT_TRUE (PresetBar::wouldReplaceUnchosenFile (folder.getChildFile ("My Loop")));
    EXPECT_FALSE (PresetBar::wouldReplaceUnchosenFile (folder.getChildFile ("My Loop.rq7p")))
        << "the dialog itself warns about the picked file";
}

TEST_F (PresetBarFixture, DocumentationIsFoundBesideThePlugIn)
{
    // The look-up order shown: nothing found gives an empty File, a README beside the binary is
    // found, and a README in the bundle's Resources folder then takes precedence over it.
    const auto bundle = home.folder.getChildFile ("Tarrowind.vst3/Contents");
    const auto binary = bundle.getChildFile ("x86_64-linux/Tarrowind.so");
    binary.create();
    EXPECT_EQ (PresetBar::documentationFileFor (binary), juce::File());

    const auto beside = binary.getSiblingFile ("README.md");
    beside.replaceWithText ("# Tarrowind");
    EXPECT_EQ (PresetBar::documentationFileFor (binary), beside);

    const auto inResources = bundle.getChildFile ("Resources/README.md");
    inResources.create();
    EXPECT_EQ (PresetBar::documentationFileFor (binary), inResources);
}

// Where each format is installed with its README: the VST3 bundle as built, the Standalone app
// as scripts/build-and-install.sh installs it, and the Standalone app in the build tree.
TEST_F (PresetBarFixture, DocumentationIsFoundWhereEachFormatIsInstalled)
{
    // Each case lays out a binary and its README as in one install layout under the temporary
    // home. The look-up must find nothing before the README exists and exactly that file after.
    struct Case { const char* format; const char* binary; const char* readme; };
    const Case cases[] {
        { "VST3", ".vst3/Tarrowind.vst3/Contents/x86_64-linux/Tarrowind.so", ".vst3/Tarrowind.vst3/Contents/Resources/README.md" },
        { "installed Standalone", ".local/bin/Tarrowind", ".local/share/doc/Tarrowind/README.md" },
        { "Standalone in the build tree", "build/Tarrowind_artefacts/Release/Standalone/Tarrowind",
          "build/Tarrowind_artefacts/Release/Standalone/README.md" },
    };

    for (const auto& c : cases)
    {
        const auto binary = home.folder.getChildFile (c.binary);
        ASSERT_TRUE (binary.create());
        EXPECT_EQ (PresetBar::documentationFileFor (binary), juce::File()) << c.format;
        // openDocumentation reports false when no README exists.
        EXPECT_FALSE (PresetBar::openDocumentation (binary)) << c.format;

        // What the alert then tells the user: not found, and where it was looked for.
        const auto alertLines = juce::StringArray::fromLines (PresetBar::documentationNotFoundMessage (binary));
        EXPECT_EQ (alertLines[0], "The manual (README.md) was not found. It was looked for in:") << c.format;
        EXPECT_TRUE (alertLines.contains (home.folder.getChildFile (c.readme).getFullPathName()))
            << c.format << ": " << alertLines.joinIntoString (" | ");

        const auto readme = home.folder.getChildFile (c.readme);
        // create also makes the missing parent folders, and replaceWithText then gives the file
        // content.
        ASSERT_TRUE (readme.create() && readme.replaceWithText ("# Tarrowind"));
        EXPECT_EQ (PresetBar::documentationFileFor (binary), readme) << c.format;
    }
}

// Where no README is found (the test program has none beside it), "Manual" and "Help" each show
// the alert, without waiting for it to be dismissed; its text is the message tested above.
TEST_F (PresetBarFixture, ManualAndHelpWithoutAReadmeShowAnAlert)
{
    if (! putOnScreen())
        GTEST_SKIP() << "needs a display";

    // documentationBinary (false) gives the binary the look-up starts from in this process. A
    // README beside it would open instead of the alert, so the test skips.
    const auto binary = PresetBar::documentationBinary (false);
    if (PresetBar::documentationFileFor (binary).existsAsFile())
        GTEST_SKIP() << "a README lies beside " << binary.getFullPathName();

    auto& modal = *juce::ModalComponentManager::getInstance();

    // manual and help are the menu's result codes. Each must open exactly one modal component, an
    // AlertWindow titled documentationNotFoundTitle.
    for (const auto item : { PresetBar::manual, PresetBar::help })
    {
        access.handleBurgerMenuResult (item);
        ASSERT_EQ (modal.getNumModalComponents(), 1) << item;

        auto* alert = dynamic_cast<juce::AlertWindow*> (modal.getModalComponent (0));
        ASSERT_NE (alert, nullptr) << item;
        EXPECT_EQ (alert->getName(), PresetBar::documentationNotFoundTitle) << item;

        // The alert is closed by hand and its removal waited for, so the next item starts with no
        // modal component left and its count of one holds.
        alert->exitModalState (0);
        waitUntil ([&modal] { return modal.getNumModalComponents() == 0; });
        EXPECT_EQ (modal.getNumModalComponents(), 0) << item;
    }
}

// "Manual" and "Help" hand the README to the desktop's opener: a stand-in xdg-open first on the
// PATH logs what it was given.
TEST_F (PresetBarFixture, DocumentationOpensInTheDesktopsViewerForEachFormat)
{
    // A shell script named xdg-open goes into a tools folder put first on PATH, so the desktop
    // opener call finds it before any other. It appends its first argument to the log, one line
    // per call.
    const auto tools = home.folder.getChildFile ("tools");
    const auto log = home.folder.getChildFile ("opened.txt");
    const auto opener = tools.getChildFile ("xdg-open");
    ASSERT_TRUE (tools.createDirectory());
    // The arguments write the script without Unicode header bytes and with plain newlines, so the
    // shebang line is read correctly by the shell.
    ASSERT_TRUE (opener.replaceWithText ("#!/bin/sh\necho \"$1\" >> '" + log.getFullPathName() + "'\n", false, false, "\n"));
    ASSERT_TRUE (opener.setExecutePermission (true));

    const std::string previousPath = std::getenv ("PATH") != nullptr ? std::getenv ("PATH") : "";
    setenv ("PATH", (tools.getFullPathName().toStdString() + ":" + previousPath).c_str(), 1);
    // The guard restores PATH on every exit, including an ASSERT returning early.
    const juce::ScopeGuard restorePath { [&previousPath] { setenv ("PATH", previousPath.c_str(), 1); } };

    const struct { const char* binary; const char* readme; } installs[] {
        { "vst3/Tarrowind.vst3/Contents/x86_64-linux/Tarrowind.so", "vst3/Tarrowind.vst3/Contents/Resources/README.md" },
        { "local/bin/Tarrowind", "local/share/doc/Tarrowind/README.md" },
    };

    juce::StringArray expected;
    for (const auto& install : installs)
    {
        const auto binary = home.folder.getChildFile (install.binary);
        const auto readme = home.folder.getChildFile (install.readme);
        ASSERT_TRUE (binary.create() && readme.create() && readme.replaceWithText ("# Tarrowind"));
        EXPECT_TRUE (PresetBar::openDocumentation (binary)) << install.binary;
        // The test expects the opener to receive the README as a file URL, one per install, in
        // call order.
        expected.add (juce::URL (readme).toString (false));

        // The opener runs in a process of its own.
        const auto end = juce::Time::getMillisecondCounter() + 10000;
        while (juce::StringArray::fromLines (log.loadFileAsString().trim()).size() < expected.size()
               && juce::Time::getMillisecondCounter() < end)
            juce::Thread::sleep (10);
    }

    // trim drops the trailing newline, so no empty last line is counted.
    EXPECT_EQ (juce::StringArray::fromLines (log.loadFileAsString().trim()), expected);
}

// A user starts the installed app by name through PATH, from any folder; JUCE's executable-file
// look-up then names a file in the working folder. The test binary starts itself that way and
// reports the binary it would look beside.
TEST (PresetBarDocumentation, TheStandaloneAppFindsItsExecutableWhenStartedByName)
{
    // The test runs twice. As parent it launches this binary by bare file name with this test's
    // gtest filter and the variable set; as child it sees the variable, prints the binary
    // documentationBinary (true) resolves, and returns.
    constexpr auto childMode = "TARROWIND_PRINT_STANDALONE_BINARY";

    if (std::getenv (childMode) != nullptr)
    {
        std::cout << "binary=" << PresetBar::documentationBinary (true).getFullPathName() << "\n";
        return;
    }

    const auto self = juce::File::getSpecialLocation (juce::File::hostApplicationPath);
    const auto previousFolder = juce::File::getCurrentWorkingDirectory();
    const std::string previousPath = std::getenv ("PATH") != nullptr ? std::getenv ("PATH") : "";
    // The guard puts back the working folder and PATH and clears the child variable on every exit,
    // including failed ASSERTs.
    const juce::ScopeGuard restore { [&]
    {
        previousFolder.setAsCurrentWorkingDirectory();
        setenv ("PATH", previousPath.c_str(), 1);
        unsetenv (childMode);
    } };

    // Moving to the temp folder makes a name resolved against the working folder point at the
    // wrong file, and putting the binary's folder on PATH lets the child be found by name.
    ASSERT_TRUE (juce::File::getSpecialLocation (juce::File::tempDirectory).setAsCurrentWorkingDirectory());
    setenv ("PATH", (self.getParentDirectory().getFullPathName().toStdString() + ":" + previousPath).c_str(), 1);
    setenv (childMode, "1", 1);

    juce::ChildProcess child;
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Passing only the file name as the first argument starts the child the way a user typing the
    // name would.
    ASSERT_TRUE (child.start (juce::StringArray { self.getFileName(),
                                                  juce::String ("--gtest_filter=") + test->test_suite_name() + "." + test->name() }));
    const auto output = child.readAllProcessOutput();
    // The child's reported binary must be the parent's own full path.
    EXPECT_TRUE (output.contains ("binary=" + self.getFullPathName() + "\n")) << output;
}

// The arrows treat Default, index -1, as the position before the first preset: next from Default
// gives preset 0 with ID 2, and next from the last preset, 49, returns to Default, while previous
// from Default does not wrap.
TEST_F (PresetBarFixture, ArrowsWalkDefaultThroughTheFactoryPresets)
{
    auto& manager = access.presetManager();
    const auto names = manager.getFactoryPresetNames();
    const auto next = [this] { access.nextPresetButton().onClick(); };
    const auto previous = [this] { access.previousPresetButton().onClick(); };

    next();
    EXPECT_EQ (manager.getCurrentPresetIndex(), 0);
    EXPECT_EQ (access.presetBox().getText(), names[0]);
    EXPECT_EQ (access.presetBox().getSelectedId(), 2);

    previous();
    EXPECT_EQ (manager.getCurrentPresetIndex(), -1);
    EXPECT_EQ (access.presetBox().getText(), "Default");

    previous();
    EXPECT_EQ (manager.getCurrentPresetIndex(), -1) << "previous from Default stays there";

    manager.loadFactoryPreset (49);
    next();
    EXPECT_EQ (manager.getCurrentPresetIndex(), -1);
    EXPECT_EQ (access.presetBox().getText(), "Default");

    manager.loadFactoryPreset (9);
    previous();
    EXPECT_EQ (manager.getCurrentPresetIndex(), 8);
    EXPECT_EQ (access.presetBox().getText(), names[8]);
}

TEST_F (PresetBarFixture, ChoosingAFactoryPresetLoadsItAndSwitchesThePage)
{
    // Find a factory preset that lives on another page than the one shown.
    auto& manager = access.presetManager();
    int chosen = -1;
    float presetPage = 1.0f;

    // Scans each factory preset's embedded XML for a pageNum value above 1.5, that is a page after
    // the first. Setting chosen ends the loop at the first match.
    for (int index = 0; index < manager.getNumFactoryPresets() && chosen < 0; ++index)
    {
        const auto& preset = manager.getFactoryPresets()[(size_t) index];
        const auto document = juce::parseXML (juce::String::fromUTF8 (preset.data, (int) preset.dataSize));
        ASSERT_NE (document, nullptr);

        for (auto* param : document->getChildIterator())
            if (param->getStringAttribute ("id") == ParamID::pageNum && param->getDoubleAttribute ("value") > 1.5)
            {
                chosen = index;
                presetPage = (float) param->getDoubleAttribute ("value");
            }
    }
    ASSERT_GE (chosen, 0) << "some factory preset opens on a later page";

    set (ParamID::pageNum, 1.0f);
    // Page 1 is forced first so the preset's page differs from the shown one. Selecting ID chosen
    // + 2 with a synchronous notification runs the dropdown's handler, which loads the preset at
    // once.
    access.presetBox().setSelectedId (chosen + 2, juce::sendNotificationSync);

    EXPECT_EQ (manager.getCurrentPresetIndex(), chosen);
    EXPECT_EQ (access.presetBox().getText(), manager.getFactoryPresetNames()[chosen]);
    EXPECT_FLOAT_EQ (valueOf (ParamID::pageNum), presetPage);
    // Right after loading, the parameter already holds the new page while the knobs still follow
    // page 1.
    EXPECT_TRUE (mainKnobFollows (1, 0)) << "the knobs are rebound only by the posted refresh";

    waitUntil ([&] { return mainKnobsBoundTo ((int) presetPage); }); // the posted refresh runs even off screen
    EXPECT_FLOAT_EQ (valueOf (ParamID::pageNum), presetPage);
    // After the refresh, every top knob follows the preset's page and the page value has not been
    // changed back.
    for (size_t slot = 0; slot < 3; ++slot)
        EXPECT_TRUE (mainKnobFollows ((int) presetPage, slot)) << slot;
}

TEST_F (PresetBarFixture, ArrowsDoNotRebindThePageKnobs)
{
    // Starting on page 1 with preset 0, fifty clicks of next pass through every later preset and
    // Default. Once all posted messages run, the knobs must still follow page 1.
    set (ParamID::pageNum, 1.0f);
    access.presetManager().loadFactoryPreset (0);

    for (int step = 0; step < 50; ++step)
        access.nextPresetButton().onClick();

    deliverMessagesPostedSoFar(); // whatever the arrows posted has run
    EXPECT_TRUE (mainKnobFollows (1, 0));
}

TEST_F (PresetBarFixture, DropdownChoiceOfThirdPreset)
{
    // ID 4 maps to factory index 2 under the rule ID equals index plus 2.
    access.presetBox().setSelectedId (4, juce::sendNotificationSync);
    EXPECT_EQ (access.presetManager().getCurrentPresetIndex(), 2);
    EXPECT_EQ (access.presetBox().getText(), access.presetManager().getFactoryPresetNames()[2]);
    editor.reset(); // the posted refresh must find nothing to do
    // The refresh posted by the selection then runs with the editor gone and must not touch it.
    EXPECT_TRUE (deliverMessagesPostedSoFar());
}

// Off screen, loadChosenPreset leaves mix at the 100 it held before, and saveChosenPreset writes
// no file.
TEST_F (PresetBarFixture, FileResultsAreIgnoredOffScreen)
{
    const auto file = writeFile ("Loud.rq7p", presetDocument ("PARAMETERS", 12.0f));
    access.loadChosenPreset (file);
    EXPECT_FLOAT_EQ (valueOf (ParamID::mix), 100.0f);

    access.saveChosenPreset (home.folder.getChildFile ("Saved"));
    EXPECT_FALSE (home.folder.getChildFile ("Saved.rq7p").exists());
}

TEST_F (PresetBarFixture, LoadingChosenFilesOnScreen)
{
    if (! putOnScreen())
        GTEST_SKIP() << "needs a display";

    // A PRESET root is rejected, leaving mix and the box text as they were. A capital extension
    // with a lower-case root is accepted, and the box then shows the file name without its
    // extension.
    const auto rejected = writeFile ("Wrong.rq7p", presetDocument ("PRESET", 12.0f));
    access.loadChosenPreset (rejected);
    EXPECT_FLOAT_EQ (valueOf (ParamID::mix), 100.0f);
    EXPECT_EQ (access.presetBox().getText(), "Default");

    const auto accepted = writeFile ("Quiet Mix.RQ7P", presetDocument ("parameters", 12.0f));
    access.loadChosenPreset (accepted);
    EXPECT_FLOAT_EQ (valueOf (ParamID::mix), 12.0f);
    EXPECT_EQ (access.presetBox().getText(), "Quiet Mix");
    EXPECT_TRUE (deliverMessagesPostedSoFar()); // the posted refresh, on screen
}

TEST_F (PresetBarFixture, SavingRenamesAndNeverReplacesAnUnchosenFileSilently)
{
    if (! putOnScreen())
        GTEST_SKIP() << "needs a display";

    int questions = 0;
    bool answer = false;
    // The confirmation hook is replaced by one that counts questions and replies at once with
    // answer, so no dialog opens and the test controls the choice.
    access.setConfirmPresetReplace ([&] (const juce::File&, std::function<void (bool)> reply)
    {
        ++questions;
        reply (answer);
    });

    // A new name with no existing target saves without asking and shows that name in the box.
    access.saveChosenPreset (home.folder.getChildFile ("My Loop"));
    const auto saved = home.folder.getChildFile ("My Loop.rq7p");
    EXPECT_TRUE (saved.existsAsFile());
    EXPECT_EQ (access.presetBox().getText(), "My Loop");
    EXPECT_EQ (questions, 0);

    // "My Loop.txt" would become the existing "My Loop.rq7p": ask, and keep it on "no".
    saved.replaceWithText ("keep me");
    access.saveChosenPreset (home.folder.getChildFile ("My Loop.txt"));
    EXPECT_EQ (questions, 1);
    EXPECT_EQ (saved.loadFileAsString(), "keep me");

    answer = true;
    // On yes, the existing preset is overwritten with a valid preset and no ".txt" file is
    // created.
    access.saveChosenPreset (home.folder.getChildFile ("My Loop.txt"));
    EXPECT_EQ (questions, 2);
    EXPECT_TRUE (PresetBar::isValidPresetFile (saved));
    EXPECT_FALSE (home.folder.getChildFile ("My Loop.txt").exists());
}

TEST_F (PresetBarFixture, ResetSetsEveryParameterToItsDefault)
{
    if (! putOnScreen())
        GTEST_SKIP() << "needs a display";

    // The state before Reset differs from defaults in several ways: preset 4 loaded, page 6 with
    // the knobs rebound there by the page button, and mix and delayFeedback moved.
    access.presetManager().loadFactoryPreset (4);
    set (ParamID::pageNum, 5.0f);
    access.pageButton (1).onClick(); // page 6, knobs bound there
    ASSERT_TRUE (mainKnobFollows (6, 0));
    set (ParamID::mix, 20.0f);
    set ("delayFeedback", 0.8f);

    // Result 0 is what a dismissed menu returns, and it must change nothing, page included.
    access.handleBurgerMenuResult (0); // dismissed: nothing
    EXPECT_FLOAT_EQ (valueOf (ParamID::pageNum), 6.0f);

    access.handleBurgerMenuResult (PresetBar::reset);
    // Only ranged parameters have a default to compare with; each must be back at its normalised
    // default.
    for (auto* parameter : processor.getParameters())
    {
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
        {
            EXPECT_FLOAT_EQ (ranged->getValue(), ranged->getDefaultValue()) << ranged->getParameterID();
        }
    }

    // The knob rebinding and the names in the box and manager change through posted work, so the
    // test waits for all three before checking.
    waitUntil ([this]
    {
        return mainKnobsBoundTo (1) && access.presetBox().getText() == "Default"
               && access.presetManager().getCurrentPresetName() == "Default";
    });
    EXPECT_FLOAT_EQ (valueOf (ParamID::pageNum), 1.0f);
    for (size_t slot = 0; slot < 3; ++slot)
        EXPECT_TRUE (mainKnobFollows (1, slot)) << slot;
    EXPECT_EQ (access.presetBox().getText(), "Default");
    EXPECT_EQ (access.presetManager().getCurrentPresetName(), "Default");
    EXPECT_EQ (access.presetManager().getCurrentPresetIndex(), 4) << "the arrows go on from the preset before";
}
