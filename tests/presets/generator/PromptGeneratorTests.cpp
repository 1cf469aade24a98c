/*
 * Checks PromptGenerator from prompt text to applied parameters: prompt clean-up, keyword scoring
 * and ranking, seeded value draws, two-decimal formatting, extraction of "id=value" lines, and
 * writing those lines into a processor's parameter tree with a report. Most tests build small
 * SoundRuleTable fixtures with makeRule, while the seed-only constructor brings in the built-in
 * table. Draw tests replay a second std::mt19937 with the same seed, so they pin the exact number
 * and order of draws, not just the value ranges. Apply tests create a fresh
 * TarrowindAudioProcessor per case and compare full parameter snapshots taken before and after.
 */
#include "core/PluginProcessor.h"
#include "presets/generator/PromptGenerator.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace
{
// Settings are added through addSetting in the order given, so each fixture controls the append
// order that the generator sees.
SoundRule makeRule (juce::StringArray keywords, float weight, std::vector<RuleSetting> settings = {})
{
    SoundRule rule (std::move (keywords), weight);
    for (auto& setting : settings)
        rule.addSetting (std::move (setting));
    return rule;
}

// The unit draw written independently of the generator: the top 24 bits over 2^24.
float referenceUnit (std::mt19937& engine)
{
    // Shifting the 32-bit output right by 8 keeps 24 bits, at most 16777215, so the quotient is
    // exact in a float and always below 1.
    return (float) (engine() >> 8) / 16777216.0f;
}

// Turns ranked rule pointers back into zero-based table indices by subtracting table.data(), so
// every pointer must point into that same vector.
std::vector<int> positionsOf (const std::vector<const SoundRule*>& ranked, const SoundRuleTable& table)
{
    std::vector<int> positions;
    for (const auto* rule : ranked)
        positions.push_back ((int) (rule - table.data()));
    return positions;
}

float valueOf (TarrowindAudioProcessor& processor, const char* id)
{
    // Reads the raw parameter value in its real range, not the normalised 0..1 form.
    return processor.parameters.getRawParameterValue (id)->load();
}

// Records every ID in parameterTable so that a test can diff the whole parameter set before and
// after applying text.
std::map<juce::String, float> snapshot (TarrowindAudioProcessor& processor)
{
    std::map<juce::String, float> values;
    for (const auto& info : parameterTable)
        values[info.id] = valueOf (processor, info.id);
    return values;
}
} // namespace

TEST (PromptGenerator, NormalisePromptCleansPunctuationCaseAndSpacing)
{
    // Each pair is a prompt and its cleaned form: the characters , . ! ? ; : become word breaks,
    // upper case folds to lower, runs of spaces collapse to one space, and the ends are trimmed.
    const std::pair<const char*, const char*> cases[] = {
        { "", "" },
        { "  ,.!?;:  ", "" },
        { "Warm, VINTAGE. glitch!", "warm vintage glitch" },
        { "Glitch,glitch...GLITCH!!!", "glitch glitch glitch" },
        { "dark;   airy:bright?", "dark airy bright" },
        { "lo-fi \"tape\" it's 808", "lo-fi \"tape\" it's 808" },   // hyphens, quotes, apostrophes, digits stay
        { "a\tb\nc", "a\tb\nc" },                                   // tabs and line breaks are not spaces
        { "   padded   ", "padded" },
    };

    for (const auto& [prompt, expected] : cases)
        EXPECT_EQ (PromptGenerator::normalisePrompt (prompt), juce::String (expected)) << prompt;
}

// Going by the case comments, a rule scores its weight for one distinct keyword hit and 2.6 times
// its weight for two, and rules with no hit drop out.
TEST (PromptGenerator, MatchingCountsSubstringHitsOncePerKeywordAndRanksStably)
{
    SoundRuleTable table;
    table.push_back (makeRule ({ "rap", "trap", "hip hop" }, 1.0f));   // 0
    table.push_back (makeRule ({ "glitch", "stutter" }, 1.0f));        // 1
    table.push_back (makeRule ({ "warm", "cozy" }, 1.0f));             // 2
    table.push_back (makeRule ({ "dark" }, 2.5f));                     // 3
    table.push_back (makeRule ({ "dark", "deep" }, 2.7f));             // 4
    table.push_back (makeRule ({}, 9.0f));                             // 5: no keywords, never matches
    table.push_back (makeRule ({ "glitch" }, 1.0f));                   // 6
    table.push_back (makeRule ({ "boom" }, 2.0f));                     // 7

    // Ranking uses no draws, so the seed has no effect on these expectations.
    const PromptGenerator generator (table, 1);

    // Example "trap dark": rule 4 scores 2.7, rule 0 (hits "rap" and "trap" at weight 1) scores
    // 2.6, and rule 3 scores 2.5, which gives the order 4, 0, 3.
    const std::pair<const char*, std::vector<int>> cases[] = {
        { "", {} },
        { "nothing known", {} },
        { "trap", { 0 } },                              // "rap" hits inside "trap": 2 hits
        { "glitch glitch glitch", { 1, 6 } },           // equal scores keep table order
        { "glitch glitch glitch boom", { 7, 1, 6 } },   // a repeated keyword is one hit (1 < 2)
        { "warm glitch", { 1, 2, 6 } },                 // three ties in table order
        { "trap dark", { 4, 0, 3 } },                   // one hit of 2.7 > two hits of 1 (2.6) > one of 2.5
        { "dark deep", { 4, 3 } },                      // 2.6 x 2.7 beats 2.5
        { "stutter glitch warm cozy", { 1, 2, 6 } },    // two-hit rules (2.6) tie, then the one-hit rule
    };

    // The prompts are already lower case and unpunctuated, so they go straight to
    // findMatchingRules without normalisePrompt.
    for (const auto& [prompt, expected] : cases)
        EXPECT_EQ (positionsOf (generator.findMatchingRules (prompt), generator.getSoundRules()), expected) << prompt;
}

// Sixty equal scores plus one higher score: the 1.1-weight rule at index 60 must lead, and the
// sixty ties must follow in index order 0..59.
TEST (PromptGenerator, TiesKeepTableOrderBeyondThirtyTwoMatches)
{
    SoundRuleTable table;
    for (int i = 0; i < 60; ++i)
        table.push_back (makeRule ({ "same" }, 1.0f));
    table.push_back (makeRule ({ "same" }, 1.1f));

    const PromptGenerator generator (table, 1);
    const auto ranked = positionsOf (generator.findMatchingRules ("same"), generator.getSoundRules());

    // 61 entries because every rule holds "same"; rank i (from 1) must hold index i - 1.
    ASSERT_EQ (ranked.size(), 61u);
    EXPECT_EQ (ranked.front(), 60);
    for (int i = 1; i < 61; ++i)
        EXPECT_EQ (ranked[(size_t) i], i - 1);
}

TEST (PromptGenerator, FirstDrawsOfTheStandardSeedAreTheKnownConstants)
{
    // Default-seeded MT19937 starts 3499211612, 581869302: the probability test takes the first,
    // the value the second: (581869302 >> 8) / 2^24 = 0.135477... of 0..100.
    PromptGenerator generator ({ makeRule ({ "x" }, 1.0f, { { "mix", 0.0f, 100.0f, 1.0f } }) }, 5489u);
    // Probability 1 keeps the setting for any draw below 1, and the value is 0 + 0.135477 × 100 =
    // 13.5477, which prints as "13.55" with a trailing newline.
    EXPECT_EQ (generator.generatePreset ("x"), "mix=13.55\n");
}

TEST (PromptGenerator, DrawsFollowRankedRulesThenParameterIDsInCodePointOrder)
{
    // Rule order in the table differs from rank order; IDs include an upper-case one (sorts first)
    // and one ID set by two rules (its bounds are averaged in append order).
    SoundRuleTable table;
    // "zeta" appears in both rules, so its kept bounds are averaged; "fixed" has equal bounds, so
    // it still takes a draw but its value cannot vary.
    table.push_back (makeRule ({ "soft" }, 1.0f, { { "zeta", 20.0f, 60.0f, 1.0f },
                                                   { "beta", 0.0f, 10.0f, 0.5f },
                                                   { "fixed", 7.25f, 7.25f, 0.9f } }));
    table.push_back (makeRule ({ "loud" }, 2.0f, { { "zeta", 40.0f, 80.0f, 1.0f },
                                                   { "Alpha", -3.0f, 3.0f, 0.3f },
                                                   { "gamma", 0.1f, 0.2f, 0.7f } }));

    // Each seed gets a fresh generator and a matching reference engine, so draw counts must agree
    // from the very first call.
    for (std::uint32_t seed : { 1u, 7u, 42u, 2024u, 99991u })
    {
        PromptGenerator generator (table, seed);
        std::mt19937 reference (seed);

        // Ranked: "loud" (2.0) before "soft" (1.0); one draw per setting, kept or not.
        std::map<juce::String, std::vector<std::pair<float, float>>, std::less<>> kept;
        std::vector<std::pair<juce::String, std::pair<float, float>>> order;
        const auto consider = [&] (const char* id, float low, float high, float probability)
        {
            // A setting survives when its probability is at least the draw, and a draw is used
            // even when the probability is 1.
            if (probability >= referenceUnit (reference))
                kept[id].push_back ({ low, high });
        };
        // Replays the generator's probability draws: all of "loud"'s settings first, as it ranks
        // higher, then all of "soft"'s, each rule in its own append order.
        consider ("zeta", 40.0f, 80.0f, 1.0f);
        consider ("Alpha", -3.0f, 3.0f, 0.3f);
        consider ("gamma", 0.1f, 0.2f, 0.7f);
        consider ("zeta", 20.0f, 60.0f, 1.0f);
        consider ("beta", 0.0f, 10.0f, 0.5f);
        consider ("fixed", 7.25f, 7.25f, 0.9f);

        juce::String expected;
        // "Alpha" comes first because 'A' (65) is below every lower-case letter.
        for (const char* id : { "Alpha", "beta", "fixed", "gamma", "zeta" }) // code-point order
        {
            const auto found = kept.find (juce::String (id));
            if (found == kept.end())
                continue;

            // Averages the kept bounds; zeta, always kept twice, gets low (40+20)/2 = 30 and high
            // (80+60)/2 = 70.
            float low = 0.0f, high = 0.0f;
            for (const auto& bounds : found->second)
            {
                low += bounds.first;
                high += bounds.second;
            }
            low /= (float) found->second.size();
            high /= (float) found->second.size();

            // Value draws come only after all probability draws, one per kept ID in sorted order,
            // mapped as u × (high − low) + low.
            const float u = referenceUnit (reference);
            expected << id << "=" << formatTwoDecimals ((double) (u * (high - low) + low)) << "\n";
        }

        // The prompt cleans to "loud and soft", which hits both rules once.
        EXPECT_EQ (generator.generatePreset ("Loud and SOFT!"), expected) << seed;
        EXPECT_TRUE (expected.contains ("zeta=")) << "zeta always takes part";
        // The engine runs on: both generators have made exactly the same number of draws.
        EXPECT_EQ (generator.drawUnit(), referenceUnit (reference)) << seed;
    }
}

// Seed 3 with an empty table; the test checks only randomBetween and drawUnit, so no rules are
// needed.
TEST (PromptGenerator, RandomBetweenIsExactAtEqualBoundsAndStaysInside)
{
    PromptGenerator generator (SoundRuleTable {}, 3u);

    for (int i = 0; i < 1000; ++i)
    {
        // Equal bounds give u × 0 + low, which is exactly the bound whatever u is drawn.
        EXPECT_EQ (generator.randomBetween (7.25f, 7.25f), 7.25f);
        const auto value = generator.randomBetween (-2.0f, 5.0f);
        EXPECT_GE (value, -2.0f);
        EXPECT_LT (value, 5.0f);
        const auto unit = generator.drawUnit();
        EXPECT_GE (unit, 0.0f);
        EXPECT_LT (unit, 1.0f);
    }
}

// One rule whose single setting survives a draw with chance 0.1.
TEST (PromptGenerator, NoMatchOrNoSurvivingSettingGivesAnEmptyText)
{
    PromptGenerator generator ({ makeRule ({ "rare" }, 1.0f, { { "mix", 0.0f, 100.0f, 0.1f } }) }, 11u);

    // An empty prompt, and one that cleans to empty, match no rule and give an empty string.
    EXPECT_EQ (generator.generatePreset (""), "");
    EXPECT_EQ (generator.generatePreset ("!!! ..."), "");

    // A 0.1 chance fails most of the time; whenever it fails, nothing at all is generated.
    int empty = 0;
    for (int i = 0; i < 50; ++i)
    {
        const auto text = generator.generatePreset ("rare");
        EXPECT_TRUE (text.isEmpty() || text.startsWith ("mix="));
        empty += text.isEmpty() ? 1 : 0;
    }
    // About 45 of 50 tries are expected to fail at a 0.1 chance, so more than 25 empty results
    // leaves a wide margin.
    EXPECT_GT (empty, 25);
}

TEST (PromptGenerator, FormatsTwoDecimalsRoundingHalfAwayFromZero)
{
    const std::pair<double, const char*> cases[] = {
        { 0.125, "0.13" },   // a tie in binary too: rounds up, not to even
        { 2.675, "2.68" },   // 267.5 after scaling
        { -0.625, "-0.63" },
        { 0.5, "0.50" },
        { 12.0, "12.00" },
        { 0.0, "0.00" },
        { -0.001, "-0.00" }, // the sign stays though every digit is zero
        { 0.004999, "0.00" },
        { 0.005, "0.01" },
        { 99.995, "100.00" },
        { -2.5, "-2.50" },
        { 10000.0, "10000.00" },
        { (double) 2.675f, "2.67" }, // the single-precision neighbour lies below the tie
    };

    for (const auto& [value, expected] : cases)
        EXPECT_EQ (formatTwoDecimals (value), juce::String (expected)) << value;

    // For very large magnitudes the result must equal JUCE's own two-decimal String constructor.
    EXPECT_EQ (formatTwoDecimals (1.0e20), juce::String (1.0e20, 2));
}

TEST (PromptGenerator, ExtractParameterLinesKeepsTrimmedAssignments)
{
    // Lines holding '=' are trimmed and kept, others are dropped, the kept lines are joined by
    // "\n" with no trailing newline, and "\r\n" or a lone "\r" also ends a line.
    const std::pair<const char*, const char*> cases[] = {
        { "", "" },
        { "no assignments here\n\n", "" },
        { "  mix = 25 \r\nnoise\r\n\r\nreverbTail=2.00\n", "mix = 25\nreverbTail=2.00" },
        { "a=1\rb=2", "a=1\nb=2" },
    };

    for (const auto& [text, expected] : cases)
        EXPECT_EQ (PromptGenerator::extractParameterLines (text), juce::String (expected)) << text;
}

TEST (PromptGenerator, ApplySnapsToRangeAndStepAndReportsParsedValues)
{
    struct Case
    {
        const char* line;
        const char* id;
        float expectedValue;
        const char* reportLine;
    };

    // Each case gives the stored value after clamping to the parameter's range and snapping to its
    // step, while the report shows the parsed value in two decimals before snapping.
    const Case cases[] = {
        { "stutterTimeBpm=12.40", "stutterTimeBpm", 12.0f, "stutterTimeBpm = 12.40" },
        { "refreshTimeBpm=12.50", "refreshTimeBpm", 13.0f, "refreshTimeBpm = 12.50" },     // half rounds up to the step
        { "mix=150.00", "mix", 100.0f, "mix = 150.00" },                                   // clamped into the range
        { "stutterTimeFree=1.00", "stutterTimeFree", 5.0f, "stutterTimeFree = 1.00" },
        { "spreadWidth=163.27", "spreadWidth", 100.0f, "spreadWidth = 163.27" },
        { "gateRelease=20.60", "gateRelease", 21.0f, "gateRelease = 20.60" },              // step 1
        { "compressorRatio=4.44", "compressorRatio", 4.4f, "compressorRatio = 4.44" },      // step 0.1
        { "stutterSync=1.00", "stutterSync", 1.0f, "stutterSync = 1.00" },
        { "refreshSync=0.40", "refreshSync", 0.0f, "refreshSync = 0.40" },
        { "lopassFreq=1234.50", "lopassFreq", 1234.5f, "lopassFreq = 1234.50" },           // logarithmic, continuous
        { "sidechainVol=-12.00", "sidechainVol", -12.0f, "sidechainVol = -12.00" },
        { " delayPingPong = 1 ", "delayPingPong", 1.0f, "delayPingPong = 1.00" },
        { "vinylAge=abc", "vinylAge", 0.0f, "vinylAge = 0.00" },                           // no number reads 0
    };

    for (const auto& c : cases)
    {
        // A fresh processor per case stops earlier cases from changing the starting values.
        TarrowindAudioProcessor processor;
        PromptGenerator generator (SoundRuleTable {}, 1u);

        generator.applyGeneratedPreset (c.line, processor.parameters);

        // The tolerance, relative 1e-4 plus absolute 1e-4, absorbs float error from the
        // parameter's normalised storage.
        EXPECT_NEAR (valueOf (processor, c.id), c.expectedValue, std::abs (c.expectedValue) * 1.0e-4f + 1.0e-4f) << c.line;
        EXPECT_EQ (generator.getApplyReport(), "1 parameters applied:\n" + juce::String (c.reportLine) + "\n") << c.line;
    }
}

TEST (PromptGenerator, ApplyReportsAndSkipsExactlyAsSpecified)
{
    struct Case
    {
        const char* text;
        const char* report;
    };

    // IDs are matched case-sensitively ("Mix" is unknown), an empty ID or a NaN value is rejected,
    // and in "mix = 40 = 50" only the leading number after the first '=' counts.
    const Case cases[] = {
        { "", "No keywords recognized. Parameters unchanged." },
        { "just words\nno assignments", "No keywords recognized. Parameters unchanged." },
        { "nonsense=5\nMix=50\n=3", "No valid parameters found to apply" },
        { "mix=nan", "No valid parameters found to apply" },
        { "mix=40.00\nunknown=1\nreverbMix=33.30\nreverbTail=2.00\n",
          "3 parameters applied:\nmix = 40.00\nreverbMix = 33.30\nreverbTail = 2.00\n" },
        { "mix = 40 = 50", "1 parameters applied:\nmix = 40.00\n" },
    };

    for (const auto& c : cases)
    {
        TarrowindAudioProcessor processor;
        const auto before = snapshot (processor);
        PromptGenerator generator (SoundRuleTable {}, 1u);

        generator.applyGeneratedPreset (c.text, processor.parameters);
        EXPECT_EQ (generator.getApplyReport(), juce::String (c.report)) << c.text;

        const auto after = snapshot (processor);
        for (const auto& [id, value] : before)
        {
            // A parameter named in the text, with or without a space before '=', may change, and
            // every other parameter must keep its exact value.
            const bool named = juce::String (c.text).contains (id + "=") || juce::String (c.text).contains (id + " =");
            if (! named)
                EXPECT_EQ (after.at (id), value) << c.text << ": " << id;
        }
    }
}

TEST (PromptGenerator, WarmVintageGlitchChangesOnlyTheMatchedRulesParameters)
{
    for (std::uint32_t seed : { 1u, 2u, 3u, 17u, 123456u, 0xdeadbeefu })
    {
        TarrowindAudioProcessor processor;
        // The seed-only constructor uses the built-in rule table.
        PromptGenerator generator (seed);
        const juce::String prompt ("Warm, vintage... GLITCH!");

        std::set<juce::String> matchedIDs;
        // Cleans the prompt first, so the matched rules are the same ones generatePreset sees.
        const auto matched = generator.findMatchingRules (PromptGenerator::normalisePrompt (prompt));
        ASSERT_FALSE (matched.empty());
        for (const auto* rule : matched)
            for (const auto& setting : rule->settings)
                matchedIDs.insert (setting.parameterID);

        const auto text = generator.generatePreset (prompt);
        ASSERT_TRUE (text.isNotEmpty()) << seed;

        // Lines are "id=value" with two decimals, in code-point order of the IDs.
        juce::StringArray ids;
        for (const auto& line : juce::StringArray::fromLines (text.trim()))
        {
            ids.add (line.upToFirstOccurrenceOf ("=", false, false));
            // Checks exactly two digits after the first '.' on each line.
            EXPECT_EQ (line.fromFirstOccurrenceOf (".", false, false).length(), 2) << line;
        }
        // A strictly increasing comparison proves code-point order and no repeated IDs.
        for (int i = 1; i < ids.size(); ++i)
            EXPECT_LT (ids[i - 1].compare (ids[i]), 0) << text;

        const auto before = snapshot (processor);
        generator.applyGeneratedPreset (text, processor.parameters);
        const auto after = snapshot (processor);

        EXPECT_TRUE (generator.getApplyReport().startsWith (juce::String (ids.size()) + " parameters applied:\n"));

        int changed = 0;
        for (const auto& [id, value] : before)
        {
            // Only changed values are checked, since snapping can leave a named parameter at its
            // old value; a change must come from a matched rule and from a line in the text.
            if (after.at (id) != value)
            {
                ++changed;
                EXPECT_TRUE (matchedIDs.count (id) != 0) << id << " is not moved by any matched rule";
                EXPECT_TRUE (ids.contains (id)) << id;
            }
        }
        EXPECT_GT (changed, 0) << seed;
    }
}

TEST (PromptGenerator, GeneratorsSeededAlikeRepeatEachOtherAndRunOn)
{
    // Equal seeds must give equal outputs call by call, and the second call on one generator
    // continues the engine, so its text differs from the first.
    PromptGenerator first (77u), second (77u);

    const auto a1 = first.generatePreset ("dark ambient reverb");
    const auto a2 = first.generatePreset ("dark ambient reverb");

    EXPECT_EQ (second.generatePreset ("dark ambient reverb"), a1);
    EXPECT_EQ (second.generatePreset ("dark ambient reverb"), a2);
    EXPECT_NE (a1, a2);
}
