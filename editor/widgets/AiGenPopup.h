#pragma once

#include "editor/widgets/PopupBlocker.h"
#include "presets/generator/GenerationWorker.h"
#include "presets/generator/SoundRules.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <atomic>
#include <memory>
#include <random>

class TarrowindAudioProcessorEditor;

// The generator's panel: over a dimmed editor, a white card with a description field, a Generate
// button, a close cross and two labels for the status and the report. Generate turns the text
// into parameter values on a worker thread; a 16 ms timer notices the completion, shows the
// report and closes the panel a millisecond later.
//
// Lifetime: the worker belongs to the pop-up and its destructor waits for a running generation,
// so deleting the editor (which owns the pop-up) mid-generation is safe. The worker's completion
// is posted through GenerationWorker::onMessageThread and dropped once the pop-up is gone; the
// delayed close holds a SafePointer.
class AiGenPopup : public juce::Component,
                   public juce::Timer
{
public:
    explicit AiGenPopup (TarrowindAudioProcessorEditor& owner);
    ~AiGenPopup() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;

    // Puts the blocker, the card and the controls in their stacking, hides both labels and the
    // editor's main controls, and shows the pop-up. The last description, the button's state and
    // a generation under way are left as they are.
    void prepareToShow();

    // Generate: checks the description and starts a generation unless one is running.
    void startGeneration();

    // Hides the pop-up and brings back the editor's main controls; a running generation goes on.
    void closePopup();

    static constexpr const char* hintText = "Enter your sound description...";
    static constexpr const char* missingDescriptionText = "Please enter a description";
    static constexpr const char* generateText = "Generate";
    static constexpr const char* generatingText = "Generating...";
    static constexpr const char* analyzingText = "Analyzing your description...";
    static constexpr const char* completeText = "Generation complete!";
    static constexpr const char* reportHeading = "Applied Settings:\n";

    // Fixed text heights: the fields stay readable in the smallest window and do not grow with it.
    static constexpr float promptFontHeight = 14.0f;
    static constexpr float resultFontHeight = 12.0f;
    static constexpr float statusFontHeight = 14.0f;

    static constexpr int timerIntervalMs = 16;

private:
    friend struct AiGenPopupTestAccess;

    void rebuildSoundRules();
    void showNotStartedReport();
    void updateBackgroundImage();

    TarrowindAudioProcessorEditor* editor = nullptr;

    juce::Image backgroundImage;
    std::unique_ptr<juce::ImageComponent> backgroundComponent;
    std::unique_ptr<PopupBlocker> blocker;

    juce::TextButton closeButton;
    juce::TextEditor promptEditor;
    juce::TextButton generateButton;
    juce::Label resultLabel;
    juce::Label statusLabel;

    // Both are read and written on the message thread only; the worker never touches them.
    std::atomic<bool> generationFinished { false };
    std::atomic<bool> isGenerating { false };

    juce::String applyReport;
    SoundRuleTable soundRules;
    // Seeded once from the platform's non-deterministic source; its first draw seeds the
    // generator, so every pop-up draws a sequence of its own.
    std::mt19937 randomEngine;

    // Last member: destroyed first, waiting for a running generation while the rest still exists.
    std::unique_ptr<GenerationWorker> generationWorker;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AiGenPopup)
};
