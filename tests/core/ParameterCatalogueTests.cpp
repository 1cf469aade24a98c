/*
 * Checks the processor's parameter catalogue against fixed expectations: the count and order of
 * the layout; the kind, range, step, default and display name of sample rows; the naming and twin
 * rules over every parameter; the value mappings; and the order of the state tree's children. Each
 * test gets a fresh TarrowindAudioProcessor from the Fixture and reads parameters by ID from its
 * parameters tree, or by position from getParameters(). expectedDisplayName derives module display
 * names independently from the module prefix list, so a name that breaks the rule fails without
 * being listed by hand. Several counts are hard-coded and must change together: 277 in the layout
 * and the state tree, 250 floats and 24 choices.
 */
#include "core/PluginProcessor.h"

#include <gtest/gtest.h>
#include <set>

namespace
{
struct Fixture : ::testing::Test
{
    TarrowindAudioProcessor processor;

    // Looks a parameter up by ID and records a failure naming the ID if the tree has none.
    juce::RangedAudioParameter& param (const juce::String& id)
    {
        auto* p = processor.parameters.getParameter (id);
        EXPECT_NE (p, nullptr) << id;
        return *p;
    }
};

// Display names follow one rule from the ID; six setting words read differently.
juce::String expectedDisplayName (juce::String id)
{
    // The first prefix in fxModulePrefixes that the ID starts with decides the module, so the
    // list's order matters if one prefix begins another.
    for (const auto* prefix : fxModulePrefixes)
    {
        if (! id.startsWith (prefix))
            continue;

        const bool twin = id.endsWith ("Range");
        // Takes the text between the prefix and a trailing "Range" (5 characters). For example,
        // "exciterAmtRange" gives "Amt" with twin set, which the map turns into "Exciter Amount
        // Range".
        auto setting = id.substring ((int) strlen (prefix), twin ? id.length() - 5 : id.length());

        // The lookup matches the whole setting exactly, which is why "PingPongDirection" needs its
        // own entry beside "PingPong".
        static const std::map<juce::String, juce::String> words {
            { "Vol", "Volume" }, { "Freq", "Frequency" }, { "Amt", "Amount" }, { "PreDelay", "Pre-Delay" },
            { "PingPong", "Ping Pong" }, { "PingPongDirection", "Ping Pong Direction" }
        };

        if (auto it = words.find (setting); it != words.end())
            setting = it->second;

        auto word = juce::String (prefix);
        word = word.substring (0, 1).toUpperCase() + word.substring (1);
        return word + " " + setting + (twin ? " Range" : "");
    }

    // IDs outside every module, such as "input" or "pageNum", give an empty string, and the caller
    // then skips the name check for them.
    return {};
}
} // namespace

TEST_F (Fixture, LayoutHasAllParametersInOrder)
{
    const auto& params = processor.getParameters();
    ASSERT_EQ (params.size(), 277);

    // Positions are 1-based, as in the catalogue, so position 1 reads index 0.
    auto idAt = [&] (int position) { return dynamic_cast<juce::RangedAudioParameter*> (params[position - 1])->getParameterID(); };

    // Positions taken from the catalogue's module blocks.
    const std::vector<std::pair<int, const char*>> positions {
        { 1, "pageNum" }, { 2, "input" }, { 3, "mix" }, { 4, "output" }, { 5, "stutterSync" },
        { 7, "stutterTimeBpm" }, { 10, "refreshTimeBpm" }, { 11, "gateFollow" }, { 23, "gateOutputRange" },
        { 24, "sidechainFollow" }, { 29, "sidechainShape" }, { 34, "fadeFollow" }, { 44, "lopassFollow" },
        { 56, "hipassFollow" }, { 68, "telephoneFollow" }, { 77, "saturationFollow" }, { 80, "saturationWarmth" },
        { 88, "distortionFollow" }, { 99, "exciterFollow" }, { 110, "bitcrusherFollow" }, { 119, "lofiFollow" },
        { 128, "vinylFollow" }, { 137, "vibratoFollow" }, { 148, "tremoloFollow" }, { 159, "tapesimFollow" },
        { 170, "chorusFollow" }, { 181, "flangerFollow" }, { 194, "phaserFollow" }, { 201, "phaserOrder" },
        { 206, "deesserFollow" }, { 217, "delayFollow" }, { 224, "delayPingPong" }, { 225, "delayPingPongDirection" },
        { 230, "reverbFollow" }, { 243, "spreadFollow" }, { 252, "compressorFollow" }, { 267, "limiterFollow" },
        { 277, "limiterOutputRange" }
    };

    for (const auto& [position, id] : positions)
        EXPECT_EQ (idAt (position), id) << "position " << position;
}

TEST_F (Fixture, KindsRangesDefaultsAndNames)
{
    // A step of 0 marks a continuous range; the two rows with it are log frequencies.
    struct Row { const char* id; const char* name; float min, max, step, def; };

    // A sample of rows, including every special range and the word exceptions.
    const Row rows[] {
        { "input", "Input", -24, 24, 0.01f, 0 },
        { "mix", "Mix", 0, 100, 0.01f, 100 },
        { "stutterTimeFree", "Stutter Time Free", 5, 10000, 1, 375 },
        { "stutterTimeBpm", "Stutter Time BPM", 0, 22, 1, 14 },
        { "refreshTimeFree", "Refresh Time Free", 5, 10000, 1, 500 },
        { "refreshTimeBpm", "Refresh Time BPM", 0, 22, 1, 16 },
        { "gateThreshold", "Gate Threshold", -60, 0, 0.01f, -30 },
        { "gateAttackRange", "Gate Attack Range", 1, 100, 0.1f, 1 },
        { "sidechainVol", "Sidechain Volume", -60.1f, 0, 0.01f, 0 },
        { "fadeCurve", "Fade Curve", 0, 2, 1, 2 },
        { "lopassQ", "Lopass Q", 0.1f, 18, 0.01f, 0.707f },
        { "hipassFreq", "Hipass Frequency", 20, 18000, 0, 80 },
        { "exciterAmtRange", "Exciter Amount Range", 0, 100, 0.01f, 50 },
        { "bitcrusherBit", "Bitcrusher Bit", 1, 16, 1, 16 },
        { "flangerFeedback", "Flanger Feedback", -0.95f, 0.95f, 0.01f, 0 },
        { "phaserOrder", "Phaser Order", 0, 5, 1, 2 },
        { "deesserFreq", "Deesser Frequency", 1000, 10000, 0, 5000 },
        { "delayPingPongDirection", "Delay Ping Pong Direction", 0, 1, 1, 0 },
        { "reverbPreDelay", "Reverb Pre-Delay", 0, 250, 1, 0 },
        { "reverbTail", "Reverb Tail", 0.1f, 20, 0.01f, 2 },
        { "compressorRelease", "Compressor Release", 1, 1000, 1, 100 },
        { "limiterThreshold", "Limiter Threshold", -24, 0, 0.01f, -3 },
        { "spreadMixRange", "Spread Mix Range", 0, 100, 0.01f, 0 },
        { "tapesimOutput", "Tapesim Output", -24, 24, 0.01f, 0 },
    };

    for (const auto& row : rows)
    {
        auto* p = dynamic_cast<juce::AudioParameterFloat*> (processor.parameters.getParameter (row.id));
        ASSERT_NE (p, nullptr) << row.id;
        EXPECT_EQ (p->getName (100), row.name);
        EXPECT_EQ (p->range.start, row.min) << row.id;
        EXPECT_EQ (p->range.end, row.max) << row.id;
        EXPECT_EQ (p->range.interval, row.step) << row.id;
        // A default between two steps (0.707 on a 0.01 grid) is kept as given, not snapped.
        EXPECT_NEAR (p->convertFrom0to1 (static_cast<juce::AudioProcessorParameter*> (p)->getDefaultValue()), row.def, row.step * 0.5f + 1.0e-4f) << row.id;
        // get() must return the default exactly as listed, so the tolerance above only covers the
        // round trip through the 0-to-1 value. With step 0, that tolerance is just 1.0e-4.
        EXPECT_EQ (p->get(), row.def) << row.id;
    }

    // pageNum is the only integer parameter checked here: pages 1 to 8, starting on 1.
    auto* page = dynamic_cast<juce::AudioParameterInt*> (processor.parameters.getParameter ("pageNum"));
    ASSERT_NE (page, nullptr);
    EXPECT_EQ (page->getRange().getStart(), 1);
    EXPECT_EQ (page->getRange().getEnd(), 8);
    EXPECT_EQ (page->get(), 1);

    for (const auto* id : { "stutterSync", "refreshSync" })
    {
        auto* b = dynamic_cast<juce::AudioParameterBool*> (processor.parameters.getParameter (id));
        ASSERT_NE (b, nullptr) << id;
        EXPECT_TRUE (b->get());
    }

    for (const auto* prefix : fxModulePrefixes)
    {
        auto* c = dynamic_cast<juce::AudioParameterChoice*> (processor.parameters.getParameter (juce::String (prefix) + "Follow"));
        ASSERT_NE (c, nullptr) << prefix;
        EXPECT_EQ (c->choices, juce::StringArray ({ "Stutter", "Refresh", "Inactive" }));
        // Index 0 is "Stutter", so every module follows the stutter cycle by default.
        EXPECT_EQ (c->getIndex(), 0);
    }
}

TEST_F (Fixture, EveryParameterFollowsTheNamingAndTwinRules)
{
    std::set<juce::String> seen;
    int floats = 0, choices = 0;

    for (auto* base : processor.getParameters())
    {
        auto* p = dynamic_cast<juce::RangedAudioParameter*> (base);
        ASSERT_NE (p, nullptr);
        const auto id = p->getParameterID();
        // insert reports false on a second copy of the same ID, which flags the duplicate.
        EXPECT_TRUE (seen.insert (id).second) << "duplicate " << id;

        if (const auto expected = expectedDisplayName (id); expected.isNotEmpty())
            EXPECT_EQ (p->getName (100), expected);

        floats += dynamic_cast<juce::AudioParameterFloat*> (p) != nullptr ? 1 : 0;
        choices += dynamic_cast<juce::AudioParameterChoice*> (p) != nullptr ? 1 : 0;

        if (id.endsWith ("Range"))
        {
            // Dropping the 5 characters of "Range" names the main parameter; for example,
            // "gateAttackRange" pairs with "gateAttack".
            auto* main = dynamic_cast<juce::AudioParameterFloat*> (processor.parameters.getParameter (id.dropLastCharacters (5)));
            auto* twin = dynamic_cast<juce::AudioParameterFloat*> (p);
            ASSERT_NE (main, nullptr) << id;
            ASSERT_NE (twin, nullptr) << id;
            // The twin must sit directly after its main parameter in the layout.
            EXPECT_EQ (main->getParameterIndex() + 1, twin->getParameterIndex()) << id;
            EXPECT_EQ (main->range.start, twin->range.start);
            EXPECT_EQ (main->range.end, twin->range.end);
            EXPECT_EQ (main->range.interval, twin->range.interval);
            EXPECT_EQ (static_cast<juce::AudioProcessorParameter*> (main)->getDefaultValue(), static_cast<juce::AudioProcessorParameter*> (twin)->getDefaultValue());
            // The ends and step alone would not catch a different skew, so the mapping is also
            // compared at inner points.
            for (float v : { 0.0f, 0.3f, 0.5f, 1.0f })
                EXPECT_EQ (main->convertFrom0to1 (v), twin->convertFrom0to1 (v)) << id;
        }
    }

    // 250 floats plus 24 choices leaves 3 of the 277: the one integer and the two sync booleans
    // checked above.
    EXPECT_EQ (floats, 250);
    EXPECT_EQ (choices, 24);
}

TEST_F (Fixture, LogFrequenciesMapGeometrically)
{
    auto& lopass = param ("lopassFreq");
    // A geometric map puts 0.5 at sqrt(20 × 18000) = 600 Hz.
    EXPECT_NEAR (lopass.convertFrom0to1 (0.5f), 600.0f, 0.05f);
    EXPECT_NEAR (lopass.convertFrom0to1 (0.0f), 20.0f, 1.0e-3f);
    EXPECT_NEAR (lopass.convertFrom0to1 (1.0f), 18000.0f, 0.5f);
    // Under that map, v = ln(f / 20) / ln(900), so this default is 20 × 400 = 8000 Hz.
    EXPECT_NEAR (lopass.getDefaultValue(), std::log (400.0) / std::log (900.0), 1.0e-5);

    // Continuous: a log frequency does not snap.
    EXPECT_NEAR (lopass.convertFrom0to1 (lopass.convertTo0to1 (1234.5f)), 1234.5f, 0.01f);

    // sqrt(1000 × 20000) ≈ 4472 Hz; the de-esser twin's midpoint below is sqrt(1000 × 10000) ≈
    // 3162 Hz.
    EXPECT_NEAR (param ("exciterFreq").convertFrom0to1 (0.5f), std::sqrt (1000.0f * 20000.0f), 0.1f);
    EXPECT_NEAR (param ("deesserFreqRange").convertFrom0to1 (0.5f), std::sqrt (1000.0f * 10000.0f), 0.1f);
}

TEST_F (Fixture, SteppedParametersSnap)
{
    auto& division = param ("stutterTimeBpm");
    // An interval of 1 rounds 7.4 to the nearest step, 7.
    EXPECT_EQ (division.convertFrom0to1 (division.convertTo0to1 (7.4f)), 7.0f);
    auto& mix = param ("mix");
    // On a 0.01 grid, 33.337 rounds to 33.34.
    EXPECT_NEAR (mix.convertFrom0to1 (mix.convertTo0to1 (33.337f)), 33.34f, 1.0e-4f);
}

TEST_F (Fixture, TreeChildrenAreSortedById)
{
    const auto state = processor.parameters.copyState();
    ASSERT_EQ (state.getNumChildren(), 277);
    EXPECT_EQ (state.getChild (0).getProperty ("id").toString(), "bitcrusherBit");
    EXPECT_EQ (state.getChild (276).getProperty ("id").toString(), "vinylOutputRange");

    for (int i = 1; i < state.getNumChildren(); ++i)
    {
        const auto a = state.getChild (i - 1).getProperty ("id").toString();
        const auto b = state.getChild (i).getProperty ("id").toString();
        // strcmp compares bytes, so uppercase letters sort before lowercase ones. Because the test
        // demands strictly less than, it also rejects two children with the same id.
        EXPECT_LT (strcmp (a.toRawUTF8(), b.toRawUTF8()), 0) << a << " / " << b;
    }
}
