#pragma once

#include <juce_core/juce_core.h>
#include <vector>

// One parameter move of a keyword rule: once the rule has matched, the setting takes part with
// `probability` (1 means always) and its value is drawn between `low` and `high`, in the
// parameter's own units (milliseconds, division index, 1 for a sync switch on, ...).
// The bounds may leave the parameter's range; applying clamps the drawn value.
struct RuleSetting
{
    juce::String parameterID;
    float low = 0.0f;
    float high = 0.0f;
    float probability = 1.0f;
};

// A keyword rule: when any keyword occurs in a cleaned prompt, the rule matches; each hit adds
// `weight` to its score. Keywords are lower case; settings stay in their written order, and one
// ID may appear several times in a row (the drawing step averages the entries that pass).
struct SoundRule
{
    SoundRule (juce::StringArray keywordList, float ruleWeight);

    void addSetting (RuleSetting setting);

    juce::StringArray keywords;
    std::vector<RuleSetting> settings;
    float weight = 1.0f;
};

using SoundRuleTable = std::vector<SoundRule>;

// Empties the table and fills it with the five rule groups in their fixed order: timing, tone,
// intensity, genre, character. Table order matters: ties in the ranking keep it, and the random
// draws follow it.
void rebuildSoundRules (SoundRuleTable& soundRules);

// A freshly built table.
SoundRuleTable makeSoundRules();

// The group builders; each appends its rules, in order, to the end of the table.
void addTimingRules (SoundRuleTable& soundRules);
void addToneRules (SoundRuleTable& soundRules);
void addIntensityRules (SoundRuleTable& soundRules);
void addGenreRules (SoundRuleTable& soundRules);
void addCharacterRules (SoundRuleTable& soundRules);
