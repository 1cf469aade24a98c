/*
 * Checks the built-in rule table as plain data, with no generator involved. Each group builder
 * fills a table on its own, and that table is compared with its slice of the full table from
 * rebuildSoundRules, along with per-group counts and weight ranges. Later tests check keyword
 * hygiene, weight and chance granularity, the parameter IDs used against parameterTable, which
 * settings may exceed their range, timing-group structure, and fixed rows value by value.
 * Positions are 1-based throughout, so the table index is always position − 1.
 */
#include "core/Parameters.h"
#include "presets/generator/SoundRules.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

// Guards the built-in rule table as data: its shape, vocabulary, parameter IDs, bounds and
// chances, and the rows whose values are fixed by the product's published behaviour.

namespace
{
// Expected shape of one builder's output: firstPosition is the 1-based position of its first rule
// in the full table, keywordEntries counts keyword entries including repeats across rules, and the
// weights are inclusive bounds.
struct GroupShape
{
    const char* name;
    void (*build) (SoundRuleTable&);
    int firstPosition;
    int rules;
    int keywordEntries;
    int settings;
    float minWeight;
    float maxWeight;
};

// Groups follow one another: each firstPosition is the previous one plus its rule count (1+55 =
// 56, 56+63 = 119, 119+38 = 157, 157+44 = 201), and 201+88−1 = 288 is the last position.
const GroupShape groups[] = {
    { "timing", addTimingRules, 1, 55, 287, 259, 0.7f, 2.5f },
    { "tone", addToneRules, 56, 63, 316, 267, 1.3f, 2.3f },
    { "intensity", addIntensityRules, 119, 38, 190, 253, 0.8f, 2.6f },
    { "genre", addGenreRules, 157, 44, 204, 329, 1.4f, 2.5f },
    { "character", addCharacterRules, 201, 88, 530, 530, 1.2f, 2.4f },
};

// Exact equality of keywords (order included), weight and every setting field in order; a float
// gap of any size counts as a difference.
bool sameRule (const SoundRule& a, const SoundRule& b)
{
    if (a.keywords != b.keywords || a.weight != b.weight || a.settings.size() != b.settings.size())
        return false;

    for (size_t i = 0; i < a.settings.size(); ++i)
    {
        const auto& x = a.settings[i];
        const auto& y = b.settings[i];

        if (x.parameterID != y.parameterID || x.low != y.low || x.high != y.high || x.probability != y.probability)
            return false;
    }

    return true;
}

// An unknown ID fails the test, but jmax still returns entry 0 so the caller can go on without a
// negative index.
const ParameterInfo& infoFor (const juce::String& id)
{
    const auto index = parameterIndex (id);
    EXPECT_GE (index, 0) << id;
    return parameterTable[juce::jmax (0, index)];
}

// The six stutter and refresh timing parameters, used to fence the timing group.
bool isTimingParameter (const juce::String& id)
{
    return id == "stutterSync" || id == "stutterTimeFree" || id == "stutterTimeBpm"
        || id == "refreshSync" || id == "refreshTimeFree" || id == "refreshTimeBpm";
}

// A fixed row: its 1-based position and every setting in exact order.
struct ExpectedRule
{
    int position;
    std::vector<RuleSetting> settings;
};

// Rows whose every bound and chance is given, by table position.
const std::vector<ExpectedRule> exactRows = {
    { 1, {
          { "stutterTimeFree", 1, 10, 1 }, { "stutterTimeBpm", 0, 2, 1 }, { "refreshTimeFree", 5, 25, 1 },
          { "refreshTimeBpm", 3, 5, 1 },
      } },
    { 2, {
          { "stutterTimeFree", 10, 31, 1 }, { "stutterTimeBpm", 3, 6, 1 }, { "refreshTimeFree", 25, 62, 1 },
          { "refreshTimeBpm", 6, 8, 1 },
      } },
    { 3, {
          { "stutterTimeFree", 31, 62, 1 }, { "stutterTimeBpm", 6, 8, 1 }, { "refreshTimeFree", 62, 125, 1 },
          { "refreshTimeBpm", 8, 10, 1 },
      } },
    { 4, {
          { "stutterTimeFree", 62, 125, 1 }, { "stutterTimeBpm", 8, 11, 1 }, { "refreshTimeFree", 125, 250, 1 },
          { "refreshTimeBpm", 10, 13, 1 },
      } },
    { 5, {
          { "stutterTimeFree", 125, 200, 1 }, { "stutterTimeBpm", 10, 12, 1 }, { "refreshTimeFree", 200, 375, 1 },
          { "refreshTimeBpm", 12, 15, 1 },
      } },
    { 6, {
          { "stutterTimeFree", 200, 375, 1 }, { "stutterTimeBpm", 12, 16, 1 }, { "refreshTimeFree", 375, 500, 1 },
          { "refreshTimeBpm", 14, 17, 1 },
      } },
    { 7, {
          { "stutterTimeFree", 375, 500, 1 }, { "stutterTimeBpm", 15, 17, 1 }, { "refreshTimeFree", 500, 750, 1 },
          { "refreshTimeBpm", 16, 19, 1 },
      } },
    { 8, {
          { "stutterTimeFree", 500, 750, 1 }, { "stutterTimeBpm", 17, 19, 1 }, { "refreshTimeFree", 750, 1000, 1 },
          { "refreshTimeBpm", 18, 20, 1 },
      } },
    { 9, {
          { "stutterTimeFree", 750, 1000, 1 }, { "stutterTimeBpm", 19, 21, 1 }, { "refreshTimeFree", 1000, 1500, 1 },
          { "refreshTimeBpm", 20, 22, 1 },
      } },
    { 10, {
          { "stutterTimeFree", 1000, 2000, 1 }, { "stutterTimeBpm", 20, 22, 1 }, { "refreshTimeFree", 1500, 3000, 1 },
          { "refreshTimeBpm", 21, 22, 1 },
      } },
    { 11, {
          { "stutterTimeFree", 2000, 4000, 1 }, { "stutterTimeBpm", 21, 22, 1 }, { "refreshTimeFree", 3000, 6000, 1 },
          { "refreshTimeBpm", 22, 22, 1 },
      } },
    { 12, {
          { "stutterTimeFree", 4000, 8000, 1 }, { "stutterTimeBpm", 22, 22, 1 }, { "refreshTimeFree", 6000, 10000, 1 },
          { "refreshTimeBpm", 22, 22, 1 },
      } },
    { 14, {
          { "stutterSync", 1, 1, 1 }, { "refreshSync", 1, 1, 1 }, { "stutterTimeBpm", 0, 0, 0.3f },
          { "stutterTimeBpm", 3, 3, 0.3f }, { "stutterTimeBpm", 6, 6, 0.4f }, { "stutterTimeBpm", 9, 9, 1 },
          { "stutterTimeBpm", 12, 12, 1 }, { "stutterTimeBpm", 15, 15, 0.8f }, { "stutterTimeBpm", 18, 18, 0.6f },
      } },
    { 19, {
          { "stutterTimeFree", 10, 500, 1 }, { "refreshTimeFree", 25, 1000, 1 }, { "stutterTimeBpm", 0, 22, 1 },
          { "refreshTimeBpm", 3, 22, 1 },
      } },
    { 44, {
          { "stutterSync", 1, 1, 1 }, { "refreshSync", 1, 1, 1 }, { "stutterTimeBpm", 1, 1, 0.1f },
          { "stutterTimeBpm", 4, 4, 0.1f }, { "stutterTimeBpm", 7, 7, 0.2f }, { "stutterTimeBpm", 10, 10, 0.3f },
          { "stutterTimeBpm", 13, 13, 0.5f }, { "stutterTimeBpm", 16, 16, 0.8f },
      } },
    { 52, {
          { "stutterSync", 1, 1, 1 }, { "refreshSync", 1, 1, 1 }, { "stutterTimeBpm", 13, 13, 1 },
          { "refreshTimeBpm", 16, 16, 1 },
      } },
    { 56, {
          { "lopassFreq", 1000, 8000, 1 }, { "lopassMix", 30, 80, 1 },
      } },
    { 60, {
          { "telephonePeak", 60, 100, 1 }, { "telephoneMix", 50, 90, 1 }, { "lopassFreq", 2000, 4000, 0.7f },
          { "lopassMix", 30, 60, 0.7f },
      } },
    { 74, {
          { "delayTime", 150, 400, 1 }, { "delayMix", 50, 80, 1 }, { "delayFeedback", 0.3f, 0.7f, 1 },
          { "delayPingPong", 1, 1, 1 },
      } },
    { 83, {
          { "flangerDepth", 70, 100, 1 }, { "flangerMix", 60, 90, 1 }, { "flangerRate", 0.1f, 0.5f, 1 },
          { "flangerFeedback", 0.7f, 0.95f, 1 },
      } },
    { 91, {
          { "spreadWidth", 120, 200, 1 }, { "spreadMix", 40, 80, 1 },
      } },
    { 118, {
          { "flangerDepth", 50, 90, 1 }, { "flangerRate", 0.2f, 1.5f, 1 }, { "flangerMix", 40, 70, 1 },
          { "phaserDepth", 40, 80, 0.8f }, { "phaserRate", 0.3f, 1.2f, 0.8f }, { "phaserMix", 30, 60, 0.8f },
          { "chorusDepth", 30, 60, 0.7f }, { "chorusMix", 25, 50, 0.7f },
      } },
    { 119, {
          { "stutterTimeFree", 300, 800, 0.8f }, { "mix", 15, 40, 1 }, { "lopassFreq", 6000, 15000, 0.6f },
          { "lopassMix", 10, 30, 0.7f },
      } },
    { 124, {
          { "stutterTimeFree", 15, 80, 1 }, { "bitcrusherBit", 2, 8, 1 }, { "bitcrusherMix", 35, 75, 1 },
          { "lofiDegrade", 40, 85, 1 }, { "lofiMix", 30, 65, 1 }, { "flangerDepth", 60, 100, 0.9f },
          { "flangerMix", 40, 70, 0.9f },
      } },
    { 128, {
          { "stutterTimeFree", 15, 50, 1 }, { "bitcrusherBit", 1, 4, 1 }, { "bitcrusherMix", 60, 95, 1 },
          { "distortionDrive", 90, 100, 1 }, { "distortionMix", 75, 100, 1 }, { "limiterThreshold", -5, 0, 1 },
          { "limiterMix", 90, 100, 1 },
      } },
    { 151, {
          { "stutterTimeFree", 300, 1000, 0.6f }, { "mix", 10, 30, 1 }, { "compressorThreshold", -25, -15, 1 },
          { "compressorMix", 40, 70, 1 }, { "deesserFreq", 5000, 9000, 0.8f }, { "deesserMix", 30, 60, 0.8f },
      } },
    { 156, {
          { "stutterTimeFree", 800, 2500, 0.7f }, { "reverbTail", 12, 25, 1 }, { "reverbMix", 70, 95, 1 },
          { "spreadWidth", 85, 100, 1 }, { "spreadMix", 75, 100, 1 }, { "chorusDepth", 40, 75, 0.9f },
          { "chorusMix", 45, 80, 0.9f },
      } },
    { 157, {
          { "stutterTimeFree", 31.25f, 125, 1 }, { "stutterTimeBpm", 6, 10, 1 }, { "bitcrusherBit", 4, 8, 1 },
          { "bitcrusherMix", 40, 70, 1 }, { "distortionDrive", 30, 60, 0.8f }, { "distortionMix", 35, 55, 0.8f },
      } },
    { 159, {
          { "stutterSync", 1, 1, 1 }, { "stutterTimeBpm", 12, 16, 1 }, { "sidechainVol", -12, -6, 1 },
          { "sidechainMix", 40, 70, 1 }, { "distortionDrive", 20, 40, 0.7f }, { "distortionMix", 30, 50, 0.7f },
      } },
    { 167, {
          { "stutterTimeFree", 125, 375, 1 }, { "chorusDepth", 30, 60, 1 }, { "chorusMix", 35, 65, 1 },
          { "tapesimWow", 20, 50, 1 }, { "tapesimMix", 25, 50, 1 }, { "saturationDrive", 30, 60, 0.9f },
          { "saturationMix", 40, 70, 0.9f }, { "delayTime", 200, 400, 0.8f }, { "delayMix", 25, 50, 0.8f },
      } },
    { 168, {
          { "stutterSync", 1, 1, 1 }, { "stutterTimeBpm", 7, 11, 1 }, { "distortionDrive", 80, 100, 1 },
          { "distortionMix", 85, 100, 1 }, { "compressorThreshold", -15, -5, 1 }, { "compressorMix", 80, 100, 1 },
          { "limiterThreshold", -3, 0, 1 }, { "limiterMix", 90, 100, 1 },
      } },
    { 172, {
          { "stutterTimeFree", 62.5f, 187.5f, 1 }, { "lopassFreq", 200, 2000, 1 }, { "lopassMix", 60, 95, 1 },
          { "distortionDrive", 50, 90, 1 }, { "distortionMix", 60, 90, 1 }, { "sidechainVol", -20, -10, 1 },
          { "sidechainMix", 70, 95, 1 },
      } },
    { 201, {
          { "vinylAge", 40, 80, 1 }, { "vinylMix", 30, 60, 1 }, { "tapesimWow", 30, 60, 0.8f },
          { "tapesimMix", 25, 50, 0.8f }, { "saturationDrive", 25, 50, 0.7f }, { "saturationMix", 35, 55, 0.7f },
      } },
    { 202, {
          { "bitcrusherBit", 2, 6, 1 }, { "bitcrusherMix", 50, 80, 1 }, { "distortionDrive", 50, 80, 0.8f },
          { "distortionMix", 60, 85, 0.8f }, { "telephonePeak", 70, 100, 0.7f }, { "telephoneMix", 40, 70, 0.7f },
      } },
    { 211, {
          { "exciterFreq", 8000, 15000, 1 }, { "exciterMix", 30, 60, 1 }, { "reverbTail", 2, 6, 1 },
          { "reverbMix", 25, 55, 1 }, { "flangerDepth", 20, 40, 0.6f }, { "flangerMix", 15, 35, 0.6f },
      } },
    { 231, {
          { "flangerDepth", 60, 100, 1 }, { "flangerRate", 0.2f, 1, 1 }, { "flangerMix", 40, 70, 1 },
          { "compressorThreshold", -20, -8, 0.8f }, { "compressorMix", 35, 65, 0.8f }, { "lopassFreq", 3000, 8000, 0.6f },
          { "lopassMix", 25, 50, 0.6f },
      } },
    { 238, {
          { "distortionDrive", 70, 100, 1 }, { "distortionMix", 70, 95, 1 }, { "bitcrusherBit", 1, 4, 1 },
          { "bitcrusherMix", 50, 85, 1 }, { "exciterFreq", 2000, 6000, 0.9f }, { "exciterMix", 40, 75, 0.9f },
      } },
};
} // namespace

TEST (SoundRuleTable, GroupsHaveTheirSizesAndStandInOrder)
{
    SoundRuleTable table;
    // Fills the table with every group, to be compared against each group built alone.
    rebuildSoundRules (table);
    ASSERT_EQ (table.size(), 288u);

    int keywordEntries = 0, settings = 0;

    for (const auto& group : groups)
    {
        SoundRuleTable alone;
        // Builds each group into an empty table, so the counts and checks cover that group alone.
        group.build (alone);

        int groupKeywords = 0, groupSettings = 0;
        for (const auto& rule : alone)
        {
            groupKeywords += rule.keywords.size();
            groupSettings += (int) rule.settings.size();
            // The 1e-6 margin keeps float weights such as 0.7f from failing against bounds written
            // as the same literal.
            EXPECT_GE (rule.weight, group.minWeight - 1.0e-6f) << group.name;
            EXPECT_LE (rule.weight, group.maxWeight + 1.0e-6f) << group.name;
        }

        EXPECT_EQ ((int) alone.size(), group.rules) << group.name;
        EXPECT_EQ (groupKeywords, group.keywordEntries) << group.name;
        EXPECT_EQ (groupSettings, group.settings) << group.name;

        // The group sits in the full table at its own positions, unchanged.
        for (size_t i = 0; i < alone.size(); ++i)
            EXPECT_TRUE (sameRule (table[(size_t) group.firstPosition - 1 + i], alone[i]))
                << group.name << " rule " << i + 1;

        keywordEntries += groupKeywords;
        settings += groupSettings;
    }

    // The sums of the group columns: 287+316+190+204+530 keywords and 259+267+253+329+530
    // settings.
    EXPECT_EQ (keywordEntries, 1527);
    EXPECT_EQ (settings, 1638);

    // Landmarks: the first rule of each group and the very last one.
    const std::map<int, std::pair<const char*, float>> landmarks = {
        { 1, { "instant", 2.5f } }, { 56, { "filter", 2.0f } }, { 119, { "subtle", 1.2f } },
        { 157, { "glitch", 2.5f } }, { 201, { "vintage", 1.8f } }, { 288, { "khaki", 1.7f } },
    };

    // Checks each landmark's first keyword and weight; position p is read at index p − 1.
    for (const auto& [position, expected] : landmarks)
    {
        EXPECT_EQ (table[(size_t) position - 1].keywords[0], expected.first) << position;
        EXPECT_FLOAT_EQ (table[(size_t) position - 1].weight, expected.second) << position;
    }

    // Index 200 is position 201, the first character rule, which holds eight keywords, the most
    // any rule may have.
    EXPECT_EQ (table[200].keywords.size(), 8);
}

TEST (SoundRuleTable, RebuildingReplacesRatherThanAppends)
{
    SoundRuleTable table;
    rebuildSoundRules (table);
    // Copies the first build so the second call can be compared against it.
    const auto first = table;

    // A second rebuild must leave 288 rules, not 576, with identical content.
    rebuildSoundRules (table);
    ASSERT_EQ (table.size(), 288u);

    for (size_t i = 0; i < table.size(); ++i)
        EXPECT_TRUE (sameRule (table[i], first[i])) << i + 1;
}

TEST (SoundRuleTable, KeywordsAreCleanLowerCaseTextsMatchableAfterPromptCleanUp)
{
    const auto table = makeSoundRules();
    std::set<juce::String> distinct;

    for (size_t i = 0; i < table.size(); ++i)
    {
        const auto& rule = table[i];
        // Each rule carries four to eight keywords.
        EXPECT_GE (rule.keywords.size(), 4) << i + 1;
        EXPECT_LE (rule.keywords.size(), 8) << i + 1;

        std::set<juce::String> inThisRule;

        for (const auto& keyword : rule.keywords)
        {
            EXPECT_TRUE (keyword.isNotEmpty()) << i + 1;
            // Keywords must already look like cleaned prompt text (lower case, trimmed, single
            // spaces, none of the stripped punctuation), or a keyword could never match.
            EXPECT_EQ (keyword, keyword.toLowerCase()) << keyword;
            EXPECT_EQ (keyword, keyword.trim()) << keyword;
            EXPECT_FALSE (keyword.contains ("  ")) << keyword;
            EXPECT_FALSE (keyword.containsAnyOf (",.!?;:")) << keyword;
            // insert reports false for a keyword already seen in this rule.
            EXPECT_TRUE (inThisRule.insert (keyword).second) << "twice in rule " << i + 1 << ": " << keyword;
            distinct.insert (keyword);
        }

        // Weights are whole tenths between 0.7 and 2.6.
        EXPECT_EQ (rule.weight, (float) (juce::roundToInt (rule.weight * 10.0f) / 10.0)) << i + 1;
        EXPECT_GE (rule.weight, 0.7f - 1.0e-6f);
        EXPECT_LE (rule.weight, 2.6f + 1.0e-6f);
    }

    // A checksum of the vocabulary: 1527 entries hold this many different texts.
    EXPECT_EQ (distinct.size(), 1178u);
}

TEST (SoundRuleTable, SettingsUseTheGeneratorsParametersWithSaneBoundsAndChances)
{
    const auto table = makeSoundRules();

    const std::set<juce::String> expectedIDs = {
        "mix", "stutterSync", "stutterTimeFree", "stutterTimeBpm", "refreshSync", "refreshTimeFree",
        "refreshTimeBpm", "gateThreshold", "gateMix", "gateAttack", "gateRelease", "sidechainVol",
        "sidechainMix", "sidechainShape", "lopassFreq", "lopassMix", "hipassFreq", "hipassMix",
        "telephonePeak", "telephoneMix", "saturationDrive", "saturationWarmth", "saturationMix",
        "distortionDrive", "distortionTone", "distortionMix", "exciterFreq", "exciterMix", "exciterAmt",
        "bitcrusherBit", "bitcrusherMix", "lofiDegrade", "lofiMix", "vinylAge", "vinylMix", "vibratoRate",
        "vibratoMix", "vibratoDepth", "tremoloSpeed", "tremoloMix", "tremoloDepth", "tapesimWow",
        "tapesimMix", "tapesimFlutter", "chorusDepth", "chorusMix", "chorusRate", "flangerDepth",
        "flangerMix", "flangerRate", "flangerFeedback", "phaserDepth", "phaserMix", "phaserRate",
        "phaserOrder", "deesserFreq", "deesserMix", "deesserThreshold", "delayTime", "delayMix",
        "delayFeedback", "delayPingPong", "reverbTail", "reverbMix", "reverbPreDelay", "reverbDiffuse",
        "spreadWidth", "spreadMix", "compressorThreshold", "compressorMix", "compressorRatio",
        "compressorAttack", "compressorRelease", "limiterThreshold", "limiterMix", "limiterRelease",
    };
    // Guards the list above against a lost or doubled entry.
    ASSERT_EQ (expectedIDs.size(), 76u);

    // The only settings allowed to leave their parameter's range: (position, parameter ID).
    const std::set<std::pair<int, juce::String>> allowedOutside = {
        { 1, "stutterTimeFree" }, { 23, "stutterTimeFree" }, { 48, "stutterTimeFree" },
        { 53, "stutterTimeFree" }, { 48, "refreshTimeFree" }, { 55 + 36, "spreadWidth" },
        { 118 + 38, "reverbTail" },
    };

    std::set<juce::String> usedIDs;
    std::set<std::pair<int, juce::String>> outside;
    int fixedValues = 0;
    std::map<juce::String, int> onlyOnce;

    for (size_t i = 0; i < table.size(); ++i)
    {
        const auto position = (int) i + 1;
        const auto& settings = table[i].settings;
        // Each rule carries two to ten settings.
        EXPECT_GE (settings.size(), 2u) << position;
        EXPECT_LE (settings.size(), 10u) << position;

        for (size_t s = 0; s < settings.size(); ++s)
        {
            const auto& setting = settings[s];
            usedIDs.insert (setting.parameterID);

            // Repeated IDs within a rule stand next to each other.
            for (size_t later = s + 2; later < settings.size(); ++later)
                EXPECT_TRUE (settings[later].parameterID != setting.parameterID
                             || settings[later - 1].parameterID == setting.parameterID) << position;

            // Equal bounds are allowed and count as fixed values.
            EXPECT_LE (setting.low, setting.high) << position << " " << setting.parameterID;
            if (setting.low == setting.high)
                ++fixedValues;

            // The chance must be a whole tenth from 0.1 to 1.0: 0.7f rounds to 7, and 7 / 10.0
            // cast back to float equals 0.7f.
            const auto tenths = juce::roundToInt (setting.probability * 10.0f);
            EXPECT_TRUE (tenths >= 1 && tenths <= 10 && setting.probability == (float) (tenths / 10.0))
                << position << " " << setting.parameterID << " " << setting.probability;

            // Any setting whose bounds leave the parameter's [minimum, maximum] is recorded, and
            // the recorded set must equal allowedOutside exactly, so adding an out-of-range
            // setting or bringing an allowed one inside both fail.
            const auto& info = infoFor (setting.parameterID);
            if (setting.low < info.minimum || setting.high > info.maximum)
                outside.insert ({ position, setting.parameterID });

            if (setting.parameterID.endsWith ("Sync"))
            {
                EXPECT_EQ (setting.low, 1.0f) << position; // no rule switches a sync off
            }

            // Timing rules move only timing; tone and character rules never touch it or the mix.
            if (position <= 55)
            {
                // Positions 1–55 are the timing group; tone (56–118) and character (201–288) are
                // fenced below, while intensity and genre may set timing and mix.
                EXPECT_TRUE (isTimingParameter (setting.parameterID)) << position << " " << setting.parameterID;
            }
            else if (position <= 118 || position > 200)
            {
                EXPECT_TRUE (! isTimingParameter (setting.parameterID) && setting.parameterID != "mix")
                    << position << " " << setting.parameterID;
            }

            // Counted across the whole table, each of these two IDs may appear only once.
            if (setting.parameterID == "sidechainShape" || setting.parameterID == "delayPingPong")
                ++onlyOnce[setting.parameterID];
        }
    }

    EXPECT_EQ (usedIDs, expectedIDs);
    EXPECT_EQ (outside, allowedOutside);
    // The number of settings with equal low and high bounds across the whole table.
    EXPECT_EQ (fixedValues, 137);
    EXPECT_EQ (onlyOnce, (std::map<juce::String, int> { { "delayPingPong", 1 }, { "sidechainShape", 1 } }));
}

TEST (SoundRuleTable, CycleLengthRulesKeepTheRefreshAtOrAboveTheStutter)
{
    const auto table = makeSoundRules();
    int lengthRules = 0;

    // Rules in the timing group that set stutterSync are the step-pattern rules, so they are
    // skipped; the rest set cycle lengths.
    for (int position = 1; position <= 55; ++position)
    {
        std::map<juce::String, RuleSetting> byID;
        for (const auto& setting : table[(size_t) position - 1].settings)
            byID[setting.parameterID] = setting;

        // byID keeps only the last setting per ID, which is enough here because the skipped rules
        // are the ones that repeat an ID.
        if (byID.count ("stutterSync") != 0)
            continue;

        ++lengthRules;
        // A length rule holds exactly the free and BPM lengths for stutter and refresh, so the
        // four lookups below find real settings.
        EXPECT_EQ (table[(size_t) position - 1].settings.size(), 4u) << position;

        for (const auto& [stutter, refresh] : { std::pair { "stutterTimeFree", "refreshTimeFree" },
                                                std::pair { "stutterTimeBpm", "refreshTimeBpm" } })
        {
            // Both refresh bounds must be at least the stutter bounds, e.g. row 1 gives
            // stutterTimeFree 1–10 and refreshTimeFree 5–25.
            EXPECT_GE (byID[refresh].low, byID[stutter].low) << position;
            EXPECT_GE (byID[refresh].high, byID[stutter].high) << position;
            EXPECT_EQ (byID[stutter].probability, 1.0f) << position;
            EXPECT_EQ (byID[refresh].probability, 1.0f) << position;
        }
    }

    // 34 of the 55 timing rules set lengths; the other 21 set stutterSync.
    EXPECT_EQ (lengthRules, 34);
}

TEST (SoundRuleTable, GivenRowsAreExact)
{
    const auto table = makeSoundRules();

    for (const auto& expected : exactRows)
    {
        const auto& rule = table[(size_t) expected.position - 1];
        // ASSERT stops at a size mismatch, so the loop below never reads past the end of either
        // list.
        ASSERT_EQ (rule.settings.size(), expected.settings.size()) << expected.position;

        for (size_t i = 0; i < expected.settings.size(); ++i)
        {
            const auto& actual = rule.settings[i];
            const auto& wanted = expected.settings[i];
            EXPECT_EQ (actual.parameterID, wanted.parameterID) << expected.position << " setting " << i;
            // Exact comparison works because both sides come from the same float literals, e.g.
            // 31.25f and 62.5f are exact.
            EXPECT_EQ (actual.low, wanted.low) << expected.position << " " << wanted.parameterID;
            EXPECT_EQ (actual.high, wanted.high) << expected.position << " " << wanted.parameterID;
            EXPECT_EQ (actual.probability, wanted.probability) << expected.position << " " << wanted.parameterID;
        }
    }

    // The pumping rule's shape choice, the one setting of that ID in the table.
    const auto& pumping = table[55 + 35 - 1];
    // Index 55 + 35 − 1 is position 90, the 35th tone rule, which must start with "pumping".
    EXPECT_EQ (pumping.keywords[0], "pumping");
    // Its third setting is the single sidechainShape setting, ranging over 1 to 4.
    EXPECT_EQ (pumping.settings[2].parameterID, "sidechainShape");
    EXPECT_EQ (pumping.settings[2].low, 1.0f);
    EXPECT_EQ (pumping.settings[2].high, 4.0f);
}
