#include "AiGenPopupTestAccess.h"
#include "EditorTestAccess.h"
#include "editor/DesignCanvas.h"
#include "support/MessageLoopWaits.h"

#include <gtest/gtest.h>
#include <thread>

namespace
{
using MessageLoopWaits::deliverMessagesPostedSoFar;
using MessageLoopWaits::waitUntil;

const juce::String hint { "Enter your sound description..." };

// Worker threads that wait at a gate before they generate, so a test can act while a generation
// is under way. Counts the threads it was asked for.
struct GatedLauncher
{
    std::shared_ptr<juce::WaitableEvent> gate = std::make_shared<juce::WaitableEvent> (true);
    std::shared_ptr<std::atomic<int>> launches = std::make_shared<std::atomic<int>> (0);

    void installOn (GenerationWorker& worker) const
    {
        worker.setThreadLauncher ([gate = gate, launches = launches] (std::function<void()> body)
        {
            ++*launches;
            return std::thread ([gate, body = std::move (body)] { gate->wait (-1); body(); });
        });
    }

    void open() const { gate->signal(); }
};

struct AiGenPopupFixture : ::testing::Test
{
    TarrowindAudioProcessor processor;
    std::unique_ptr<TarrowindAudioProcessorEditor> editor {
        dynamic_cast<TarrowindAudioProcessorEditor*> (processor.createEditor())
    };
    EditorTestAccess access { *editor };
    AiGenPopup& popup { *access.aiGenPopup() };
    AiGenPopupTestAccess parts { popup };
    GatedLauncher launcher;

    ~AiGenPopupFixture() override
    {
        // A failed check must not leave a worker waiting at the gate while the editor goes.
        launcher.open();
    }

    void open() { access.aiGenButton().onClick(); }

    void generate (const juce::String& description)
    {
        parts.promptEditor().setText (description, true);
        parts.generateButton().onClick();
    }

    std::vector<float> parameterValues() const
    {
        std::vector<float> values;
        for (auto* parameter : processor.getParameters())
            values.push_back (parameter->getValue());
        return values;
    }

    // A sample of the editor's main controls, all hidden while a pop-up is open.
    std::vector<juce::Component*> mainControls() const
    {
        return { &access.aiGenButton(), &access.inputSlider(), &access.mainKnob (0), &access.stutterSyncButton(),
                 access.inputMeter (0), access.progressIndicator() };
    }

    bool mainControlsShown() const
    {
        for (auto* control : mainControls())
            if (! control->isVisible())
                return false;
        return true;
    }

    bool mainControlsHidden() const
    {
        for (auto* control : mainControls())
            if (control->isVisible())
                return false;
        return true;
    }

    int indexOf (juce::Component& child) const { return popup.getIndexOfChildComponent (&child); }
};

// A description with words from several rule groups; some settings always take part.
const juce::String description { "warm vintage tape with a heavy glitchy lofi stutter" };
} // namespace

TEST_F (AiGenPopupFixture, ComesUpHiddenAndOpensWithTheHintAndNoLabels)
{
    EXPECT_FALSE (popup.isVisible());
    EXPECT_EQ (popup.getParentComponent(), editor.get());
    EXPECT_EQ (parts.soundRules().size(), 288u);
    editor->timerCallback(); // shows the progress display
    EXPECT_TRUE (mainControlsShown());

    open();
    EXPECT_TRUE (mainControlsHidden());

    EXPECT_TRUE (popup.isVisible());
    EXPECT_EQ (popup.getBounds(), editor->getLocalBounds());
    EXPECT_EQ (parts.promptEditor().getText(), hint);
    EXPECT_FALSE (parts.resultLabel().isVisible());
    EXPECT_FALSE (parts.statusLabel().isVisible());
    EXPECT_TRUE (parts.generateButton().isEnabled());
    EXPECT_EQ (parts.generateButton().getButtonText(), "Generate");
    EXPECT_TRUE (parts.promptEditor().isMultiLine());
    EXPECT_TRUE (parts.promptEditor().getReturnKeyStartsNewLine());

    // Above the rest of the editor, and in the pop-up: blocker, card, field, button, cross, with
    // both labels in front of the card.
    EXPECT_EQ (editor->getIndexOfChildComponent (&popup), editor->getNumChildComponents() - 1);
    ASSERT_NE (parts.blocker(), nullptr);
    ASSERT_NE (parts.backgroundComponent(), nullptr);
    EXPECT_TRUE (parts.blocker()->isVisible());
    EXPECT_EQ (parts.blocker()->getBounds(), popup.getLocalBounds());
    EXPECT_EQ (indexOf (*parts.blocker()), 0);
    EXPECT_LT (indexOf (*parts.backgroundComponent()), indexOf (parts.promptEditor()));
    EXPECT_LT (indexOf (parts.promptEditor()), indexOf (parts.generateButton()));
    EXPECT_LT (indexOf (parts.generateButton()), indexOf (parts.closeButton()));
    EXPECT_GT (indexOf (parts.resultLabel()), indexOf (*parts.backgroundComponent()));
    EXPECT_GT (indexOf (parts.statusLabel()), indexOf (*parts.backgroundComponent()));

    // Opening twice keeps one blocker.
    auto* firstBlocker = parts.blocker();
    open();
    EXPECT_EQ (parts.blocker(), firstBlocker);
    EXPECT_EQ (indexOf (*parts.blocker()), 0);
}

TEST_F (AiGenPopupFixture, AnEmptyOrUnchangedDescriptionStartsNothing)
{
    launcher.installOn (parts.worker());
    open();
    const auto before = parameterValues();

    for (const auto& text : { juce::String(), juce::String ("   "), juce::String ("\n\t \n"), hint,
                              "  " + hint + "  \n" })
    {
        parts.resultLabel().setVisible (false);
        generate (text);

        EXPECT_EQ (parts.resultLabel().getText(), "Please enter a description") << text;
        EXPECT_TRUE (parts.resultLabel().isVisible()) << text;
        EXPECT_FALSE (parts.statusLabel().isVisible()) << text;
        EXPECT_FALSE (parts.isGenerating()) << text;
        EXPECT_TRUE (parts.generateButton().isEnabled()) << text;
        EXPECT_EQ (parts.generateButton().getButtonText(), "Generate") << text;
        EXPECT_FALSE (popup.isTimerRunning()) << text;
        EXPECT_TRUE (popup.isVisible()) << text;
    }

    EXPECT_EQ (launcher.launches->load(), 0);
    EXPECT_EQ (parameterValues(), before);

    // The hint in other letters is a description like any other.
    generate (hint.toLowerCase());
    EXPECT_EQ (launcher.launches->load(), 1);
    EXPECT_TRUE (parts.isGenerating());
    launcher.open();
    EXPECT_TRUE (waitUntil ([&] { return ! parts.isGenerating(); }));
}

TEST_F (AiGenPopupFixture, ASecondRequestWhileOneRunsIsIgnored)
{
    launcher.installOn (parts.worker());
    open();
    generate (description);

    EXPECT_TRUE (parts.isGenerating());
    EXPECT_FALSE (parts.generateButton().isEnabled());
    EXPECT_EQ (parts.generateButton().getButtonText(), "Generating...");
    EXPECT_EQ (parts.statusLabel().getText(), "Analyzing your description...");
    EXPECT_TRUE (parts.statusLabel().isVisible());
    EXPECT_FALSE (parts.resultLabel().isVisible());
    EXPECT_TRUE (popup.isTimerRunning());
    EXPECT_EQ (popup.getTimerInterval(), 16);

    // The button is disabled, but the handler must hold on its own (a click already queued, a
    // call from elsewhere), even with a different description.
    generate ("bright airy shimmer");
    popup.startGeneration();
    EXPECT_EQ (launcher.launches->load(), 1);
    EXPECT_EQ (parts.statusLabel().getText(), "Analyzing your description...");

    launcher.open();
    ASSERT_TRUE (waitUntil ([&] { return ! popup.isVisible(); }));
    EXPECT_EQ (launcher.launches->load(), 1);
    EXPECT_FALSE (parts.isGenerating());
}

TEST_F (AiGenPopupFixture, AGenerationAppliesParametersShowsTheReportAndCloses)
{
    open();
    const auto before = parameterValues();
    generate (description);

    EXPECT_TRUE (mainControlsHidden());
    ASSERT_TRUE (waitUntil ([&] { return ! popup.isVisible(); }));

    EXPECT_TRUE (mainControlsShown());
    EXPECT_NE (parameterValues(), before);
    EXPECT_FALSE (parts.isGenerating());
    EXPECT_FALSE (parts.generationFinished());
    EXPECT_FALSE (popup.isTimerRunning());
    EXPECT_EQ (parts.statusLabel().getText(), "Generation complete!");
    EXPECT_TRUE (parts.applyReport().isNotEmpty());
    EXPECT_NE (parts.applyReport(), PromptGenerator::noKeywordsReport);
    EXPECT_EQ (parts.resultLabel().getText(), "Applied Settings:\n" + parts.applyReport());
    EXPECT_TRUE (parts.generateButton().isEnabled());
    EXPECT_EQ (parts.generateButton().getButtonText(), "Generate");

    // Closed: everything of the pop-up hidden.
    for (auto* child : { static_cast<juce::Component*> (parts.blocker()), static_cast<juce::Component*> (parts.backgroundComponent()),
                         static_cast<juce::Component*> (&parts.closeButton()), static_cast<juce::Component*> (&parts.promptEditor()),
                         static_cast<juce::Component*> (&parts.generateButton()), static_cast<juce::Component*> (&parts.resultLabel()),
                         static_cast<juce::Component*> (&parts.statusLabel()) })
        EXPECT_FALSE (child->isVisible());

    // Reopened: the last description is still there, both labels hidden.
    open();
    EXPECT_EQ (parts.promptEditor().getText(), description);
    EXPECT_FALSE (parts.resultLabel().isVisible());
    EXPECT_FALSE (parts.statusLabel().isVisible());
    EXPECT_TRUE (parts.blocker()->isVisible());
    EXPECT_TRUE (parts.backgroundComponent()->isVisible());
}

TEST_F (AiGenPopupFixture, NoKeywordsIsReportedAndChangesNothing)
{
    open();
    const auto before = parameterValues();
    generate ("qqqq zzzz");

    ASSERT_TRUE (waitUntil ([&] { return ! popup.isVisible(); }));
    EXPECT_EQ (parameterValues(), before);
    EXPECT_EQ (parts.resultLabel().getText(), "Applied Settings:\n" + PromptGenerator::noKeywordsReport);
}

TEST_F (AiGenPopupFixture, ClosingDuringAGenerationLetsItFinish)
{
    launcher.installOn (parts.worker());
    open();
    const auto before = parameterValues();
    generate (description);

    parts.closeButton().onClick();
    EXPECT_FALSE (popup.isVisible());

    // Reopened before the end: still busy.
    open();
    EXPECT_FALSE (parts.generateButton().isEnabled());
    EXPECT_EQ (parts.generateButton().getButtonText(), "Generating...");
    EXPECT_FALSE (parts.statusLabel().isVisible());
    parts.closeButton().onClick();
    EXPECT_TRUE (mainControlsShown());

    launcher.open();
    ASSERT_TRUE (waitUntil ([&] { return ! parts.isGenerating(); }));
    EXPECT_NE (parameterValues(), before);
    EXPECT_TRUE (parts.generateButton().isEnabled());
    // The delayed close, started with the completion, has run before the next open.
    EXPECT_TRUE (MessageLoopWaits::waitForTimersDueWithin (1));
    EXPECT_FALSE (popup.isVisible());

    // The next request runs normally.
    open();
    generate ("dark dub delay");
    EXPECT_EQ (launcher.launches->load(), 2);
    EXPECT_TRUE (waitUntil ([&] { return ! popup.isVisible(); }));
}

TEST_F (AiGenPopupFixture, ControlsScaleWithTheWindowButTheirTextsDoNot)
{
    struct Case { int width, height; juce::Rectangle<int> close, prompt, generate, result, status; };
    const Case cases[] {
        { 800, 600, { 600, 125, 25, 25 }, { 175, 180, 450, 150 }, { 340, 345, 120, 30 }, { 175, 385, 450, 100 }, { 250, 350, 300, 30 } },
        { 1600, 1200, { 1200, 250, 50, 50 }, { 350, 360, 900, 300 }, { 680, 690, 240, 60 }, { 350, 770, 900, 200 }, { 500, 700, 600, 60 } },
        // Not 4:3: on the card, which is centred 100 to the right.
        { 1000, 600, { 700, 125, 25, 25 }, { 275, 180, 450, 150 }, { 440, 345, 120, 30 }, { 275, 385, 450, 100 }, { 350, 350, 300, 30 } },
        // s = 0.5: truncated, 62.5 becomes 62.
        { 400, 300, { 300, 62, 12, 12 }, { 87, 90, 225, 75 }, { 170, 172, 60, 15 }, { 87, 192, 225, 50 }, { 125, 175, 150, 15 } },
    };

    for (const auto& c : cases)
    {
        editor->setSize (c.width, c.height);
        open();
        EXPECT_EQ (popup.getBounds(), juce::Rectangle<int> (0, 0, c.width, c.height));
        EXPECT_EQ (parts.closeButton().getBounds(), c.close) << c.width;
        EXPECT_EQ (parts.promptEditor().getBounds(), c.prompt) << c.width;
        EXPECT_EQ (parts.generateButton().getBounds(), c.generate) << c.width;
        EXPECT_EQ (parts.resultLabel().getBounds(), c.result) << c.width;
        EXPECT_EQ (parts.statusLabel().getBounds(), c.status) << c.width;
        // The card is drawn where the editor draws its face.
        EXPECT_EQ (parts.backgroundComponent()->getBounds(), DesignCanvas::forSize (c.width, c.height).area()) << c.width;
        EXPECT_EQ (parts.blocker()->getBounds(), popup.getLocalBounds()) << c.width;

        EXPECT_FLOAT_EQ (parts.promptEditor().getFont().getHeight(), 14.0f);
        EXPECT_FLOAT_EQ (parts.resultLabel().getFont().getHeight(), 12.0f);
        EXPECT_FLOAT_EQ (parts.statusLabel().getFont().getHeight(), 14.0f);
        EXPECT_TRUE (parts.statusLabel().getFont().isBold());
        parts.closeButton().onClick();
    }
}

TEST_F (AiGenPopupFixture, TheCardIsShownAndTheCloseCrossLiesUnderTheCloseButton)
{
    open();
    const auto image = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);

    // Dimmed outside the card, white inside it, dark at the cross.
    const auto outside = image.getPixelAt (50, 300);
    const auto card = image.getPixelAt (200, 450);
    EXPECT_LT (outside.getBrightness(), 0.35f);
    EXPECT_GT (card.getBrightness(), 0.95f);

    auto darkest = 1.0f;
    const auto cross = parts.closeButton().getBounds();
    for (int y = cross.getY(); y < cross.getBottom(); ++y)
        for (int x = cross.getX(); x < cross.getRight(); ++x)
            darkest = std::min (darkest, image.getPixelAt (x, y).getBrightness());
    EXPECT_LT (darkest, 0.4f);
}

TEST_F (AiGenPopupFixture, AThreadThatCannotStartLeavesThePopupIdleWithAMessage)
{
    parts.worker().setThreadLauncher ([] (std::function<void()>) -> std::thread
    {
        throw std::system_error (std::make_error_code (std::errc::resource_unavailable_try_again));
    });
    open();
    const auto before = parameterValues();
    generate (description);

    EXPECT_FALSE (parts.isGenerating());
    EXPECT_TRUE (parts.generateButton().isEnabled());
    EXPECT_EQ (parts.generateButton().getButtonText(), "Generate");
    EXPECT_FALSE (parts.statusLabel().isVisible());
    EXPECT_TRUE (parts.resultLabel().isVisible());
    EXPECT_EQ (parts.resultLabel().getText(), GenerationWorker::threadNotStartedReport);
    EXPECT_FALSE (popup.isTimerRunning());
    EXPECT_TRUE (popup.isVisible());
    EXPECT_EQ (parameterValues(), before);
}

// Run under AddressSanitizer in CI: the worker, its posted completion and the delayed close must
// not reach a deleted pop-up or editor.
TEST_F (AiGenPopupFixture, DeletingTheEditorWhileAGenerationRunsIsSafe)
{
    launcher.installOn (parts.worker());
    open();
    const auto before = parameterValues();
    generate (description);

    // The editor goes while the worker waits at the gate; the gate opens a moment later, while
    // the editor's destruction waits for the worker.
    std::thread opener ([gate = launcher.gate] { juce::Thread::sleep (50); gate->signal(); });
    editor.reset();
    opener.join();

    EXPECT_TRUE (deliverMessagesPostedSoFar()); // the completion, with nothing left to reach
    EXPECT_NE (parameterValues(), before);
}

TEST_F (AiGenPopupFixture, DeletingTheEditorBeforeTheDelayedCloseIsSafe)
{
    open();
    generate (description);

    // Take the timer's part by hand, so the editor can go between the completion and the close.
    popup.stopTimer();
    ASSERT_TRUE (waitUntil ([&] { return parts.generationFinished(); }));
    popup.timerCallback();
    EXPECT_EQ (parts.statusLabel().getText(), "Generation complete!");
    EXPECT_TRUE (popup.isVisible());

    editor.reset();
    EXPECT_TRUE (MessageLoopWaits::waitForTimersDueWithin (1)); // the delayed close, with nothing left to close
}

TEST_F (AiGenPopupFixture, DeletingTheEditorBeforeTheCompletionArrivesIsSafe)
{
    open();
    generate (description);

    // The worker has finished and posted its completion, which has not run yet.
    parts.worker().waitUntilIdle();
    EXPECT_FALSE (parts.generationFinished());

    editor.reset();
    EXPECT_TRUE (deliverMessagesPostedSoFar()); // the completion, with nothing left to reach
}

// The README's picture of the generator: the real pop-up over the real editor as a user sees it
// before pressing Generate, with a description typed. (The report after a generation shows only
// for the millisecond before the pop-up closes.)
TEST_F (AiGenPopupFixture, PictureForTheReadme)
{
    open();
    parts.promptEditor().setText ("warm vintage tape with a glitchy lofi stutter", true);
    ASSERT_TRUE (parts.generateButton().isEnabled());
    ASSERT_FALSE (parts.statusLabel().isVisible());
    ASSERT_FALSE (parts.resultLabel().isVisible());

    const auto image = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
    juce::MemoryOutputStream png;
    ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (image, png));
    EXPECT_GT (png.getDataSize(), 10000u);

    const auto target = juce::SystemStats::getEnvironmentVariable ("TARROWIND_GENERATOR_PICTURE", {});

    if (target.isNotEmpty())
    {
        const juce::File file (juce::File::getCurrentWorkingDirectory().getChildFile (target));
        file.deleteFile();
        EXPECT_TRUE (file.replaceWithData (png.getData(), png.getDataSize()));
    }
}
