/*
 * Wraps one AiGenPopup by reference and hands tests its private widgets, flags, report, rule table
 * and worker; the pop-up must outlive the wrapper.
 */
#pragma once

#include "editor/widgets/AiGenPopup.h"

// Reaches the pop-up's private parts that the tests probe; declared a friend by the pop-up.
struct AiGenPopupTestAccess
{
    explicit AiGenPopupTestAccess (AiGenPopup& p) : popup (p) {}

    juce::TextButton& closeButton() const { return popup.closeButton; }
    juce::TextEditor& promptEditor() const { return popup.promptEditor; }
    juce::TextButton& generateButton() const { return popup.generateButton; }
    juce::Label& resultLabel() const { return popup.resultLabel; }
    juce::Label& statusLabel() const { return popup.statusLabel; }
    // Returns the raw pointer, which tests check against null before use, as they do with
    // backgroundComponent.
    PopupBlocker* blocker() const { return popup.blocker.get(); }
    juce::ImageComponent* backgroundComponent() const { return popup.backgroundComponent.get(); }
    // Reads the atomic flags, so a test thread may poll them while a worker runs.
    bool isGenerating() const { return popup.isGenerating.load(); }
    bool generationFinished() const { return popup.generationFinished.load(); }
    const juce::String& applyReport() const { return popup.applyReport; }
    const SoundRuleTable& soundRules() const { return popup.soundRules; }
    GenerationWorker& worker() const { return *popup.generationWorker; }

    AiGenPopup& popup;
};
