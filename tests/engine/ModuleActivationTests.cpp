#include "EngineHarness.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace
{
FxModuleKind kindOf (const juce::String& id)
{
    return static_cast<FxModuleKind> (parameterTable[parameterIndex (id)].module);
}

// Moves a parameter in the tree and hands it to its setter, as the processor's hand-over does.
void handOver (EngineHarness& h, const juce::String& id, float value)
{
    h.set (id, value);
    (h.engine.*StutterEngine::setterFor (id)) (h.tree.getRawParameterValue (id)->load());
}

int countActive (const StutterEngine& e)
{
    int n = 0;

    for (int k = 0; k < numFxModules; ++k)
        n += e.isModuleActive (static_cast<FxModuleKind> (k)) ? 1 : 0;

    return n;
}
} // namespace

TEST (ModuleActivation, DefaultsLeaveEveryModuleInactive)
{
    EngineHarness h;
    h.prepare (48000.0, 512, 2);

    for (int k = 0; k < numFxModules; ++k)
        EXPECT_TRUE (h.engine.isModuleAtDefaults (static_cast<FxModuleKind> (k))) << fxModulePrefixes[k];

    EXPECT_EQ (countActive (h.engine), 0);
}

TEST (ModuleActivation, DistanceFromTheDefault)
{
    struct Case { float value, defaultValue; bool moved; };
    const Case cases[] { { 0.001f, 0.0f, true }, { 0.0f, 0.001f, true }, { 0.0009f, 0.0f, false },
                         { 0.5f, 0.5f, false }, { 0.5011f, 0.5f, true }, { 0.4995f, 0.5f, false }, { 1.0f, 0.0f, true } };

    for (const auto& c : cases)
        EXPECT_EQ (StutterEngine::isOffDefault (c.value, c.defaultValue), c.moved) << c.value << " vs " << c.defaultValue;
}

TEST (ModuleActivation, OnlyTestedSettingsActivate)
{
    struct Case { const char* id; float value; bool activates; const char* what; };

    const Case cases[] {
        { "gateMix", 0.11f, true, "0.0011 of the normalised range" },
        { "gateMix", 0.09f, false, "0.0009 of the range stays at the default" },
        { "gateMixRange", 50.0f, false, "a Range twin alone" },
        { "gateThreshold", -10.0f, true, "first knob" },
        { "gateAttack", 50.0f, true, "the gate also tests Attack" },
        { "gateRelease", 100.0f, true, "and Release" },
        { "gateOutput", -3.0f, true, "Output" },
        { "lopassQ", 3.0f, true, "the filters also test Q" },
        { "hipassQ", 3.0f, true, "" },
        { "hipassFreq", 200.0f, true, "" },
        { "sidechainInput", 6.0f, true, "Input" },
        { "sidechainShape", 3.0f, false, "stepped selector" },
        { "fadeCurve", 0.0f, false, "stepped selector" },
        { "exciterAmt", 10.0f, false, "untested knob" },
        { "phaserRate", 5.0f, false, "untested knob" },
        { "phaserOrder", 4.0f, false, "stepped selector" },
        { "delayFeedback", 0.9f, false, "untested knob" },
        { "delayPingPong", 1.0f, false, "switch" },
        { "compressorRatio", 10.0f, false, "untested knob" },
        { "reverbPreDelay", 50.0f, false, "untested knob" },
        { "reverbTail", 5.0f, true, "first knob" },
        { "limiterMix", 50.0f, true, "mix" },
    };

    for (const auto& c : cases)
    {
        EngineHarness h;
        h.prepare (48000.0, 512, 2);
        handOver (h, c.id, c.value);
        EXPECT_EQ (h.engine.isModuleActive (kindOf (c.id)), c.activates) << c.id << " = " << c.value << ": " << c.what;
        EXPECT_EQ (countActive (h.engine), c.activates ? 1 : 0) << c.id;
    }
}

TEST (ModuleActivation, FollowParametersNeverActivate)
{
    EngineHarness h;
    h.prepare (48000.0, 512, 2);

    for (int k = 0; k < numFxModules; ++k)
        handOver (h, juce::String (fxModulePrefixes[k]) + "Follow", 1.0f);

    EXPECT_EQ (countActive (h.engine), 0);

    for (const char* id : { "gateFollow", "input", "mix", "output", "pageNum", "stutterSync", "refreshTimeBpm", "nonsense" })
        h.engine.activateModuleForParameter (id);

    EXPECT_EQ (countActive (h.engine), 0);
}

TEST (ModuleActivation, AnyParameterActivatesAModuleAlreadyOffItsDefaults)
{
    EngineHarness h;
    h.prepare (48000.0, 512, 2);

    h.set ("delayMix", 40.0f); // in the tree, not yet handed over
    EXPECT_FALSE (h.engine.isModuleActive (FxModuleKind::delay));

    h.engine.setDelayFeedbackRange (0.5f);
    EXPECT_TRUE (h.engine.isModuleActive (FxModuleKind::delay));

    h.set ("chorusOutput", 3.0f);
    h.engine.activateModuleForParameter ("chorusRate");
    EXPECT_TRUE (h.engine.isModuleActive (FxModuleKind::chorus));
}

TEST (ModuleActivation, StaysActiveUntilTheNextPrepare)
{
    EngineHarness h;
    h.prepare (48000.0, 512, 2);

    handOver (h, "tremoloMix", 60.0f);
    ASSERT_TRUE (h.engine.isModuleActive (FxModuleKind::tremolo));

    handOver (h, "tremoloMix", 0.0f);
    EXPECT_TRUE (h.engine.isModuleActive (FxModuleKind::tremolo)) << "back at its default, still active";

    h.prepare (48000.0, 512, 2);
    EXPECT_FALSE (h.engine.isModuleActive (FxModuleKind::tremolo));

    h.set ("tremoloMix", 60.0f);
    h.prepare (44100.0, 256, 1);
    EXPECT_TRUE (h.engine.isModuleActive (FxModuleKind::tremolo)) << "prepare activates what is off its defaults";
}

TEST (ModuleActivation, BeforeTheFirstPrepareOnlyTheFlagIsRaised)
{
    EngineHarness h;

    handOver (h, "vinylAge", 80.0f);
    handOver (h, "spreadMix", 30.0f);
    EXPECT_TRUE (h.engine.isModuleActive (FxModuleKind::vinyl));
    EXPECT_TRUE (h.engine.isModuleActive (FxModuleKind::spread));

    h.set ("spreadMix", 0.0f); // back at its defaults before the first prepare
    h.prepare (48000.0, 512, 2);
    EXPECT_TRUE (h.engine.isModuleActive (FxModuleKind::vinyl));
    EXPECT_FALSE (h.engine.isModuleActive (FxModuleKind::spread));
}

TEST (ModuleActivation, ActivatingAllocatesNothing)
{
    EngineHarness h;
    h.prepare (48000.0, 512, 2);

    std::vector<StutterEngine::Setter> mixSetters;

    for (int k = 0; k < numFxModules; ++k)
    {
        h.set (juce::String (fxModulePrefixes[k]) + "Mix", 50.0f);
        mixSetters.push_back (StutterEngine::setterFor (juce::String (fxModulePrefixes[k]) + "Mix"));
    }

    ScopedAllocationCount allocations;

    for (auto setter : mixSetters)
        (h.engine.*setter) (50.0f);

    EXPECT_EQ (allocations.count(), 0u);
    EXPECT_EQ (countActive (h.engine), numFxModules);
}
