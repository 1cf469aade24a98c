#pragma once

#include "presets/generator/SoundRules.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <cstdint>
#include <random>
#include <vector>

// Turns a free-text sound description into parameter values: the prompt is cleaned, matched
// against the keyword rules, the matched rules are ranked, their settings take part by chance,
// one value per parameter is drawn, written as "id=value" lines, and finally applied to a
// parameter tree with a short report for the user.
//
// The generator is not thread-safe: one generation at a time, and nobody else touches it while
// one runs (GenerationWorker guarantees both). It knows no component; the editor's pop-up owns it
// through a GenerationWorker.
class PromptGenerator
{
public:
    // The built-in rule table and a random engine seeded from one non-deterministic draw.
    PromptGenerator();
    // The built-in rule table and a fixed seed, so a sequence of generations can be repeated.
    explicit PromptGenerator (std::uint32_t seed);
    // Any rule table and seed.
    PromptGenerator (SoundRuleTable rules, std::uint32_t seed);

    // The whole text step: the generated lines, or an empty text when no rule matched or no
    // setting passed its probability test.
    juce::String generatePreset (const juce::String& prompt);

    // Sets every parameter a generated text names (host notified, so the processor's listener
    // runs on the calling thread) and replaces the report.
    void applyGeneratedPreset (const juce::String& generatedText, juce::AudioProcessorValueTreeState& parameters);

    // The report of the last applyGeneratedPreset.
    const juce::String& getApplyReport() const noexcept { return applyReport; }

    // Steps of the two operations above.
    static juce::String normalisePrompt (const juce::String& prompt);
    std::vector<const SoundRule*> findMatchingRules (const juce::String& normalisedPrompt) const;
    juce::String composePresetText (const std::vector<const SoundRule*>& rankedRules);
    static juce::String extractParameterLines (const juce::String& text);

    // One unit draw: the top 24 bits of the next engine output, scaled into [0, 1) in steps of 2^-24.
    float drawUnit();
    // drawUnit() * (high - low) + low, in single precision; exactly low when low equals high.
    float randomBetween (float low, float high);

    const SoundRuleTable& getSoundRules() const noexcept { return soundRules; }
    // Replaces the table with a freshly built copy of the built-in rules.
    void rebuildSoundRules();

    static const juce::String noKeywordsReport;
    static const juce::String noValidParametersReport;

private:
    SoundRuleTable soundRules;
    std::mt19937 randomEngine;
    juce::String applyReport;
};

// Two decimals, rounding half away from zero on the double's value (0.125 gives "0.13",
// 2.675 gives "2.68"); a negative value keeps its minus sign even when every digit is zero
// (-0.001 gives "-0.00").
juce::String formatTwoDecimals (double value);

// One 32-bit value from the platform's non-deterministic source.
std::uint32_t nonDeterministicSeed();
