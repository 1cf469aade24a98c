/*
 * These tests check how the processor passes parameter-tree changes to the engine, using the
 * listener that fires inside setValueNotifyingHost. Values reach the engine through its setters,
 * which may clamp or convert them. The input, mix and output gains are instead cached in the
 * processor's own atomics. Any change, and every prepareToPlay, re-reads the whole tree, so a
 * value changed with no listener attached still arrives later. A NaN from the host must neither
 * stall that pass nor block later changes.
 */
#include "core/PluginProcessor.h"

#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <limits>
#include <functional>

namespace
{
// Converts a plain value to the parameter's normalised range before sending it, so each test can
// name values in the units the engine sees; the listener runs within this call, which is why
// results are checked straight after.
void setValue (TarrowindAudioProcessor& p, const juce::String& id, float value)
{
    auto* parameter = p.parameters.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

// Reads the tree's stored plain value, which is what the hand-over passes to the engine, rather
// than the literal a test asked for.
float treeValue (TarrowindAudioProcessor& p, const juce::String& id)
{
    return p.parameters.getRawParameterValue (id)->load();
}
} // namespace

TEST (HandOver, EveryChangeReachesTheEngineThroughItsSetter)
{
    auto p = std::make_unique<TarrowindAudioProcessor>();
    auto& e = p->engine;

    // expected differs from value wherever the setter changes what it stores: reverbTail 15 is
    // clamped to 10, reverbPreDelayRange 200 to 100, phaserOrder 0 is raised to 1, and
    // compressorRatio 5 is stored as its inverse 1 / 5 = 0.2.
    struct Case { const char* id; float value; std::function<float()> stored; float expected; };

    const Case cases[] {
        { "reverbTail", 15.0f, [&] { return e.reverb.tail; }, 10.0f },
        { "reverbPreDelayRange", 200.0f, [&] { return e.reverb.preDelayRange; }, 100.0f },
        { "phaserOrder", 0.0f, [&] { return e.phaser.order; }, 1.0f },
        { "gateAttack", 1.0f, [&] { return e.gate.attack; }, 1.0f },
        { "gateThresholdRange", -42.5f, [&] { return e.gate.thresholdRange; }, -42.5f },
        { "sidechainShape", 5.0f, [&] { return e.sidechain.shape; }, 5.0f },
        { "lopassFreq", 1234.0f, [&] { return e.lopass.frequency; }, 1234.0f },
        { "compressorRatio", 5.0f, [&] { return e.compressor.inverseRatio; }, 0.2f },
        { "delayPingPong", 1.0f, [&] { return e.delay.pingPong ? 1.0f : 0.0f; }, 1.0f },
        { "delayPingPongDirection", 1.0f, [&] { return e.delay.pingPongDirection ? 1.0f : 0.0f; }, 1.0f },
        { "gateFollow", 2.0f, [&] { return (float) e.gate.follow; }, 2.0f },
        { "reverbFollow", 2.0f, [&] { return (float) e.reverb.follow; }, 2.0f },
        { "limiterFollow", 1.0f, [&] { return (float) e.limiter.follow; }, 1.0f },
    };

    for (const auto& c : cases)
    {
        setValue (*p, c.id, c.value);
        // Exact float equality: a setter must store the clamped or inverted value with no further
        // rounding.
        EXPECT_EQ (c.stored(), c.expected) << c.id << " = " << c.value;
    }

    // Unclamped settings arrive exactly as the tree holds them.
    setValue (*p, "telephonePeak", 73.21f);
    // Compared with the tree's value rather than 73.21, because the round trip through the
    // normalised range can shift the float slightly.
    EXPECT_EQ (e.telephone.peak, treeValue (*p, "telephonePeak"));
    setValue (*p, "exciterFreqRange", 12345.0f);
    EXPECT_EQ (e.exciter.frequencyRange, treeValue (*p, "exciterFreqRange"));
}

TEST (HandOver, GainsAreCachedUnchanged)
{
    auto p = std::make_unique<TarrowindAudioProcessor>();

    setValue (*p, "input", -24.0f);
    setValue (*p, "mix", 0.0f);
    setValue (*p, "output", 12.5f);

    // These three are not handed to the engine; the processor keeps the plain values unchanged in
    // its own atomics.
    EXPECT_EQ (p->inputGainDb.load(), -24.0f);
    EXPECT_EQ (p->mixPercent.load(), 0.0f);
    EXPECT_EQ (p->outputGainDb.load(), 12.5f);
}

TEST (HandOver, AnyChangeRereadsEveryValue)
{
    auto p = std::make_unique<TarrowindAudioProcessor>();
    p->prepareToPlay (48000.0, 512);

    // A value that changed without its listener firing is picked up by the next change of
    // anything, pageNum and the timing parameters included.
    p->parameters.removeParameterListener ("gateMix", p.get());
    // With gateMix's listener detached, this change reaches only the tree.
    setValue (*p, "gateMix", 40.0f);
    p->parameters.addParameterListener ("gateMix", p.get());
    EXPECT_EQ (p->engine.gate.mix, 0.0f);
    EXPECT_FALSE (p->engine.isModuleActive (FxModuleKind::gate));

    // pageNum drives no engine setting, yet its change triggers the full re-read that picks up
    // gateMix and activates the gate.
    setValue (*p, "pageNum", 3.0f);
    EXPECT_EQ (p->engine.gate.mix, 40.0f);
    EXPECT_TRUE (p->engine.isModuleActive (FxModuleKind::gate));

    // The timing parameters are not handed over: the engine reads them at its next capture.
    const int before = p->engine.getStutterLengthSamples();
    setValue (*p, "stutterTimeBpm", 3.0f);
    EXPECT_EQ (p->engine.getStutterLengthSamples(), before);
}

TEST (HandOver, SidechainFollowResetsOnlyOnAChange)
{
    auto p = std::make_unique<TarrowindAudioProcessor>();
    p->prepareToPlay (48000.0, 512);

    setValue (*p, "pageNum", 2.0f); // a full pass with the follow mode unchanged
    // A pass that re-sends an unchanged follow mode must not request a sidechain reset.
    EXPECT_FALSE (p->engine.isSidechainResetPending());

    setValue (*p, "sidechainFollow", 2.0f);
    EXPECT_EQ (p->engine.sidechain.follow, 2);
    EXPECT_TRUE (p->engine.isSidechainResetPending());
}

TEST (HandOver, PrepareHandsEverythingOver)
{
    auto p = std::make_unique<TarrowindAudioProcessor>();

    p->parameters.removeParameterListener ("chorusMix", p.get());
    setValue (*p, "chorusMix", 25.0f);
    p->parameters.addParameterListener ("chorusMix", p.get());

    // prepareToPlay hands over the whole tree, so the chorusMix change made with no listener
    // arrives and activates the chorus.
    p->prepareToPlay (44100.0, 256);
    EXPECT_EQ (p->engine.chorus.mix, 25.0f);
    EXPECT_TRUE (p->engine.isModuleActive (FxModuleKind::chorus));
}

TEST (HandOver, InactiveFollowPassesEveryModuleBitExact)
{
    auto p = std::make_unique<TarrowindAudioProcessor>();

    // Slices as long as the period: the engine itself passes the signal live, without fades.
    setValue (*p, "stutterSync", 0.0f);
    setValue (*p, "stutterTimeFree", 500.0f);
    setValue (*p, "refreshSync", 0.0f);
    setValue (*p, "refreshTimeFree", 500.0f);

    for (int k = 0; k < numFxModules; ++k)
    {
        const juce::String prefix (fxModulePrefixes[k]);
        setValue (*p, prefix + "Follow", 2.0f);
        setValue (*p, prefix + "Mix", 70.0f);
        setValue (*p, prefix + "Input", 6.0f);
        setValue (*p, prefix + "Output", -6.0f);
    }

    p->prepareToPlay (48000.0, 512);

    for (int k = 0; k < numFxModules; ++k)
        ASSERT_TRUE (p->engine.isModuleActive (static_cast<FxModuleKind> (k))) << fxModulePrefixes[k];

    juce::Random random (3);
    juce::AudioBuffer<float> input (2, 512), block (2, 512);

    // One hundred blocks of noise peaking at ±1.5, beyond full scale, so any gain, clipping or
    // mixing left in the path would alter samples.
    for (int n = 0; n < 100; ++n)
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 512; ++i)
                input.setSample (ch, i, 1.5f * (random.nextFloat() * 2.0f - 1.0f));

        block.makeCopyOf (input);
        p->engine.process (block, 120.0f, true);

        for (int ch = 0; ch < 2; ++ch)
            ASSERT_EQ (std::memcmp (block.getReadPointer (ch), input.getReadPointer (ch), 512 * sizeof (float)), 0) << "block " << n;
    }
}

// A host can send a normalised value that is not a number, and the tree then holds NaN, which
// never compares equal to itself: the pass still ends, and later changes still arrive.
TEST (HandOver, ANotANumberFromTheHostEndsThePass)
{
    auto p = std::make_unique<TarrowindAudioProcessor>();
    p->prepareToPlay (48000.0, 512);

    // One parameter goes to the engine and one to the cached gains, so both kinds of hand-over
    // meet a NaN.
    for (const char* id : { "telephonePeak", "mix" })
    {
        p->parameters.getParameter (id)->setValueNotifyingHost (std::numeric_limits<float>::quiet_NaN());
        ASSERT_TRUE (std::isnan (treeValue (*p, id))) << id;
    }

    setValue (*p, "gateMix", 40.0f);
    EXPECT_EQ (p->engine.gate.mix, 40.0f);
}
