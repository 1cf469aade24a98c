/*
 * Builds keyword rule tables: RuleRows turns each literal row into a SoundRule, keeps its settings
 * in written order and appends it, while the table builders clear a table and then refill it group
 * by group.
 */
#include "presets/generator/SoundRules.h"
#include "presets/generator/SoundRuleRows.h"

SoundRule::SoundRule (juce::StringArray keywordList, float ruleWeight)
    : keywords (std::move (keywordList)), weight (ruleWeight)
{
}

void SoundRule::addSetting (RuleSetting setting)
{
    settings.push_back (std::move (setting));
}

void RuleRows::operator() (std::initializer_list<const char*> keywordTexts, float weight,
                           std::initializer_list<SettingRow> settingRows) const
{
    juce::StringArray keywords;
    for (const auto* keyword : keywordTexts)
        keywords.add (keyword);

    SoundRule rule (std::move (keywords), weight);

    for (const auto& row : settingRows)
        rule.addSetting ({ row.parameterID, row.low, row.high, row.probability });

    rules.push_back (std::move (rule));
}

void rebuildSoundRules (SoundRuleTable& soundRules)
{
    // Clearing first makes a rebuild replace the rules; without it every call would append a
    // second copy of each group.
    soundRules.clear();
    addTimingRules (soundRules);
    addToneRules (soundRules);
    addIntensityRules (soundRules);
    addGenreRules (soundRules);
    addCharacterRules (soundRules);
}

SoundRuleTable makeSoundRules()
{
    SoundRuleTable table;
    rebuildSoundRules (table);
    return table;
}
