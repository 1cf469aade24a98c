/*
 * These tests cover when a StutterEngine module becomes active. A module is activated when one of
 * its parameters is handed over while any of its tested settings sits at least 0.001 of the
 * normalised range away from its default; follow modes, the global parameters and unknown ids
 * never activate anything. A module stays active until the next prepare, which clears the flags
 * and re-activates only modules whose tree values are off their defaults. The helpers mirror the
 * processor: handOver writes the tree and then calls the setter, and moduleDefaults with
 * renderFirstBlocks lets two runs be compared sample for sample.
 */
#include "EngineHarness.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace
{
// Looks up the parameter's row in parameterTable and treats its module number as an FxModuleKind
// value.
FxModuleKind kindOf (const juce::String& id)
{
    return static_cast<FxModuleKind> (parameterTable[parameterIndex (id)].module);
}

// Moves a parameter in the tree and hands it to its setter, as the processor's hand-over does.
void handOver (EngineHarness& h, const juce::String& id, float value)
{
    // The tree is written first, so the setter receives the value as the tree stores it after
    // normalisation, just as the processor passes it.
    h.set (id, value);
    (h.engine.*StutterEngine::setterFor (id)) (h.tree.getRawParameterValue (id)->load());
}

using Changes = std::vector<std::pair<juce::String, float>>;

// Every parameter of one module at its default, follow mode included, as the processor hands
// them over after each prepare.
Changes moduleDefaults (int module)
{
    Changes defaults;

    // Rows are kept in table order, so handing them over repeats the processor's order.
    for (const auto& p : parameterTable)
        if (p.module == module)
            defaults.push_back ({ p.id, p.defaultValue });

    return defaults;
}

// Three blocks of stereo noise through the engine, with every noise source started alike.
std::vector<std::vector<float>> renderFirstBlocks (EngineHarness& h)
{
    // Both random sources are reseeded before each render, so two renders of the same engine state
    // give identical samples; 1536 samples in blocks of 512 make three blocks.
    fx::Noise::seed (1);
    h.engine.vinyl.random.setSeed (2);
    return h.run ({ noise (1536, 3), noise (1536, 4) }, 512);
}

// Prepares one module of the engine directly, as the reference for what activation leaves.
void prepareModuleDirectly (StutterEngine& e, int module, const juce::dsp::ProcessSpec& spec)
{
    // Only the one module is prepared, leaving the rest of the engine and its running state
    // untouched, which is the state a fresh activation must match.
    switch (static_cast<FxModuleKind> (module))
    {
        case FxModuleKind::gate:       e.gate.prepare (spec); break;
        case FxModuleKind::sidechain:  e.sidechain.prepare (spec); break;
        case FxModuleKind::fade:       e.fade.prepare (spec); break;
        case FxModuleKind::lopass:     e.lopass.prepare (spec); break;
        case FxModuleKind::hipass:     e.hipass.prepare (spec); break;
        case FxModuleKind::telephone:  e.telephone.prepare (spec); break;
        case FxModuleKind::saturation: e.saturation.prepare (spec); break;
        case FxModuleKind::distortion: e.distortion.prepare (spec); break;
        case FxModuleKind::exciter:    e.exciter.prepare (spec); break;
        case FxModuleKind::bitcrusher: e.bitcrusher.prepare (spec); break;
        case FxModuleKind::lofi:       e.lofi.prepare (spec); break;
        case FxModuleKind::vinyl:      e.vinyl.prepare (spec); break;
        case FxModuleKind::vibrato:    e.vibrato.prepare (spec); break;
        case FxModuleKind::tremolo:    e.tremolo.prepare (spec); break;
        case FxModuleKind::tapesim:    e.tapesim.prepare (spec); break;
        case FxModuleKind::chorus:     e.chorus.prepare (spec); break;
        case FxModuleKind::flanger:    e.flanger.prepare (spec); break;
        case FxModuleKind::phaser:     e.phaser.prepare (spec); break;
        case FxModuleKind::deesser:    e.deesser.prepare (spec); break;
        case FxModuleKind::delay:      e.delay.prepare (spec); break;
        case FxModuleKind::reverb:     e.reverb.prepare (spec); break;
        case FxModuleKind::spread:     e.spread.prepare (spec); break;
        case FxModuleKind::compressor: e.compressor.prepare (spec); break;
        case FxModuleKind::limiter:    e.limiter.prepare (spec); break;
    }
}

int countActive (const StutterEngine& e)
{
    int n = 0;

    // Counts every module, so a test can check that a hand-over activated no module other than the
    // one expected.
    for (int k = 0; k < numFxModules; ++k)
        n += e.isModuleActive (static_cast<FxModuleKind> (k)) ? 1 : 0;

    return n;
}
} // namespace

TEST (ModuleActivation, DefaultsLeaveEveryModuleInactive)
{
    EngineHarness h;
    h.prepare (48000.0, 512, 2);

    // Straight after a prepare with the tree at its defaults, every module reports being at its
    // defaults and none is active.
    for (int k = 0; k < numFxModules; ++k)
        EXPECT_TRUE (h.engine.isModuleAtDefaults (static_cast<FxModuleKind> (k))) << fxModulePrefixes[k];

    EXPECT_EQ (countActive (h.engine), 0);
}

TEST (ModuleActivation, DistanceFromTheDefault)
{
    struct Case { float value, defaultValue; bool moved; };
    // The threshold is 0.001 in either direction: 0.001 and 0.0011 away count as moved, while
    // 0.0009 and 0.0005 do not.
    const Case cases[] { { 0.001f, 0.0f, true }, { 0.0f, 0.001f, true }, { 0.0009f, 0.0f, false },
                         { 0.5f, 0.5f, false }, { 0.5011f, 0.5f, true }, { 0.4995f, 0.5f, false }, { 1.0f, 0.0f, true } };

    for (const auto& c : cases)
        EXPECT_EQ (StutterEngine::isOffDefault (c.value, c.defaultValue), c.moved) << c.value << " vs " << c.defaultValue;
}

TEST (ModuleActivation, OnlyTestedSettingsActivate)
{
    struct Case { const char* id; float value; bool activates; const char* what; };

    // The 0.001 distance applies to the normalised value: gateMix 0.11 is 0.0011 of its range and
    // activates, while 0.09 is 0.0009 and does not. Each module tests only some of its parameters,
    // and Range twins, stepped selectors, switches and untested knobs activate nothing on their
    // own.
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
        // Also proves that the hand-over activated no other module.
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

    // A parameter id that belongs to no module, including an unknown one, is ignored.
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

    // The setter's parameter is itself untested, but it activates the delay because the check
    // reads the tree, where delayMix is already 40.
    h.engine.setDelayFeedbackRange (0.5f);
    EXPECT_TRUE (h.engine.isModuleActive (FxModuleKind::delay));

    h.set ("chorusOutput", 3.0f);
    // Calling the activation directly with an untested knob's id works the same way, since
    // chorusOutput is off its default in the tree.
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
    // Returning a setting to its default does not deactivate the module; only a prepare clears the
    // flag.
    EXPECT_TRUE (h.engine.isModuleActive (FxModuleKind::tremolo)) << "back at its default, still active";

    h.prepare (48000.0, 512, 2);
    EXPECT_FALSE (h.engine.isModuleActive (FxModuleKind::tremolo));

    h.set ("tremoloMix", 60.0f);
    h.prepare (44100.0, 256, 1);
    // The prepare re-evaluates from the tree at any sample rate, block size or channel count.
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
    // Vinyl stays active because vinylAge is still off its default in the tree, while spread is
    // dropped because its only change was undone before the prepare.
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
        // The tree is set first, so each module is already off its defaults when its setter runs.
        h.set (juce::String (fxModulePrefixes[k]) + "Mix", 50.0f);
        // The setters are looked up before counting starts, because building the juce::String ids
        // allocates.
        mixSetters.push_back (StutterEngine::setterFor (juce::String (fxModulePrefixes[k]) + "Mix"));
    }

    ScopedAllocationCount allocations;

    for (auto setter : mixSetters)
        (h.engine.*setter) (50.0f);

    // The count is checked only when the allocation counter is running in this build; the
    // activation count is checked regardless.
    if (AllocationCounter::isCounting)
        EXPECT_EQ (allocations.count(), 0u);
    EXPECT_EQ (countActive (h.engine), numFxModules);
}

// A module that a parameter activates while the transport runs, long after the last prepare,
// must sound as if it were prepared at that moment: smoothers glide from where a prepare starts
// them, levels and gains are the prepared ones, whatever the settings were at the last prepare.
// Changes that leave the module at its defaults are stored meanwhile.
TEST (ModuleActivation, ActivationSoundsLikeAFreshPrepareOfTheModule)
{
    struct Case { int module; Changes whileInactive; std::pair<juce::String, float> activating; const char* what; };
    std::vector<Case> cases;

    for (int k = 0; k < numFxModules; ++k)
        cases.push_back ({ k, {}, { juce::String (fxModulePrefixes[k]) + "Mix", 100.0f }, "mix" });

    // Each extra case changes a setting while the module is inactive, by too little to activate it
    // (reverbMix 0.05 is 0.0005 of its range), and then activates the module through a different
    // parameter, so the fresh prepare must not rely on the settings the module held at the last
    // prepare.
    cases.push_back ({ 20, { { "reverbMix", 0.05f } }, { "reverbTail", 5.0f }, "wet and dry levels of a prepare" });
    cases.push_back ({ 23, { { "limiterThreshold", -3.01f } }, { "limiterMix", 100.0f }, "output gain from the current threshold" });
    cases.push_back ({ 21, { { "spreadMix", 0.05f } }, { "spreadWidth", 40.0f }, "smoothers glide from 0" });

    const juce::dsp::ProcessSpec spec { 48000.0, 512, 2 };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.activating.first << ": " << c.what);
        std::vector<std::vector<float>> outputs[2];

        // The false run only activates the module; the true run also prepares it directly between
        // activation and setter. Every case must give identical output in both runs.
        for (const bool preparedOnActivation : { false, true })
        {
            // Prepared twice, the second time with the module's settings at their defaults, as
            // the processor hands them over after every prepare.
            EngineHarness h;
            h.prepare (spec.sampleRate, (int) spec.maximumBlockSize, (int) spec.numChannels);
            for (const auto& [id, value] : moduleDefaults (c.module))
                handOver (h, id, value);
            h.prepare (spec.sampleRate, (int) spec.maximumBlockSize, (int) spec.numChannels);
            renderFirstBlocks (h); // running: the next block restarts nothing

            for (const auto& [id, value] : c.whileInactive)
                handOver (h, id, value);
            ASSERT_FALSE (h.engine.isModuleActive (static_cast<FxModuleKind> (c.module)));

            // The setter activates the module before it stores the new value, so the reference
            // prepare comes between the two, with the settings as they were.
            const auto& [id, value] = c.activating;
            // The tree is changed first and the setter is called last, mirroring the order inside
            // the processor's hand-over.
            h.set (id, value);
            h.engine.activateModuleForParameter (id);
            ASSERT_TRUE (h.engine.isModuleActive (static_cast<FxModuleKind> (c.module)));

            if (preparedOnActivation)
                prepareModuleDirectly (h.engine, c.module, spec);

            (h.engine.*StutterEngine::setterFor (id)) (h.tree.getRawParameterValue (id)->load());
            outputs[preparedOnActivation ? 1 : 0] = renderFirstBlocks (h);
        }

        // Exact comparison of every sample across the three blocks.
        EXPECT_EQ (outputs[0], outputs[1]);
    }
}
