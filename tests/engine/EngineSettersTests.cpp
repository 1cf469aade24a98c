/*
 * Checks the engine's per-parameter setters, which StutterEngine::setterFor looks up by parameter
 * ID as member-function pointers or nullptr. The tests show that each module parameter has a
 * setter of its own, that stored values are held within engine bounds, and that switch and follow
 * inputs are quantised. They also show that compressor and reverb setters derive or withhold
 * cached state, and that flanger rates and sidechain follow changes take effect only through
 * processing or prepare. Each test builds an EngineHarness, so only the values a test sets reach
 * the engine.
 */
#include "EngineHarness.h"

#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <limits>
#include <algorithm>

namespace
{
// Every module's follow field, in FxModuleKind order.
std::vector<fx::Setting<int>*> followFields (StutterEngine& e)
{
    // The order must match fxModulePrefixes, because the follow test indexes this list with the
    // same k it uses to build the Follow parameter ID.
    return { &e.gate.follow, &e.sidechain.follow, &e.fade.follow, &e.lopass.follow, &e.hipass.follow,
             &e.telephone.follow, &e.saturation.follow, &e.distortion.follow, &e.exciter.follow,
             &e.bitcrusher.follow, &e.lofi.follow, &e.vinyl.follow, &e.vibrato.follow, &e.tremolo.follow,
             &e.tapesim.follow, &e.chorus.follow, &e.flanger.follow, &e.phaser.follow, &e.deesser.follow,
             &e.delay.follow, &e.reverb.follow, &e.spread.follow, &e.compressor.follow, &e.limiter.follow };
}
} // namespace

// Rows with a negative module must map to nullptr, and every other row to a setter no earlier row
// used. 267 module parameters are expected, and an unknown ID also maps to nullptr.
TEST (EngineSetters, EveryModuleParameterHasItsOwnSetter)
{
    std::vector<StutterEngine::Setter> seen; // member pointers compare only for equality
    int moduleParameters = 0;

    for (const auto& p : parameterTable)
    {
        const auto setter = StutterEngine::setterFor (p.id);

        if (p.module < 0)
        {
            EXPECT_EQ (setter, nullptr) << p.id << ": global and timing parameters have no setter";
            continue;
        }

        ++moduleParameters;
        // A missing setter ends the test here; otherwise a second missing one would also be
        // reported as a shared setter.
        ASSERT_NE (setter, nullptr) << p.id;
        EXPECT_EQ (std::find (seen.begin(), seen.end(), setter), seen.end()) << p.id << " shares its setter";
        seen.push_back (setter);
    }

    EXPECT_EQ (moduleParameters, 267);
    EXPECT_EQ (StutterEngine::setterFor ("noSuchParameter"), nullptr);
}

// Each case calls the setter through its member pointer and reads the field back through a lambda,
// because the fields live in different modules. Inputs outside a field's bounds come back at a
// bound, as with reverbTail 15 giving 10. Some fields, such as exciterAmt and vinylMix, keep
// whatever they are given.
TEST (EngineSetters, StoreWithinTheEngineBounds)
{
    EngineHarness h;
    auto& e = h.engine;

    struct Case { const char* id; float value; std::function<float()> stored; float expected; };

    // sidechainVol stops at -60.1, the value just under the -60 dB floor, and flangerFeedbackRange
    // is limited to -0.95 on the negative side as feedback is to 0.95 on the positive.
    const Case cases[] {
        { "reverbTail", 15.0f, [&] { return e.reverb.tail; }, 10.0f },
        { "reverbTailRange", 0.0f, [&] { return e.reverb.tailRange; }, 0.1f },
        { "reverbPreDelay", 200.0f, [&] { return e.reverb.preDelay; }, 100.0f },
        { "phaserOrder", 0.0f, [&] { return e.phaser.order; }, 1.0f },
        { "phaserOrder", 1.0f, [&] { return e.phaser.order; }, 1.0f },
        { "phaserOrder", 6.5f, [&] { return e.phaser.order; }, 6.0f },
        { "gateAttack", 1.0f, [&] { return e.gate.attack; }, 1.0f },
        { "gateAttack", 0.01f, [&] { return e.gate.attack; }, 0.1f },
        { "gateReleaseRange", 20000.0f, [&] { return e.gate.releaseRange; }, 10000.0f },
        { "gateThreshold", -90.0f, [&] { return e.gate.threshold; }, -80.0f },
        { "gateInput", -50.0f, [&] { return e.gate.input; }, -50.0f },
        { "gateMixRange", 150.0f, [&] { return e.gate.mixRange; }, 100.0f },
        { "sidechainVol", -70.0f, [&] { return e.sidechain.volume; }, -60.1f },
        { "sidechainShape", 9.0f, [&] { return e.sidechain.shape; }, 6.0f },
        { "fadeCurve", -1.0f, [&] { return e.fade.curve; }, 0.0f },
        { "lopassFreq", 19000.0f, [&] { return e.lopass.frequency; }, 19000.0f },
        { "hipassFreq", 5.0f, [&] { return e.hipass.frequency; }, 20.0f },
        { "hipassQRange", 30.0f, [&] { return e.hipass.qRange; }, 18.0f },
        { "telephonePeak", 250.0f, [&] { return e.telephone.peak; }, 250.0f },
        { "saturationWarmth", -40.0f, [&] { return e.saturation.warmth; }, -40.0f },
        { "distortionOutputRange", 99.0f, [&] { return e.distortion.outputRange; }, 99.0f },
        { "exciterAmt", 123.0f, [&] { return e.exciter.amount; }, 123.0f },
        { "lofiInput", -80.0f, [&] { return e.lofi.input; }, -80.0f },
        { "vinylMix", 300.0f, [&] { return e.vinyl.mix; }, 300.0f },
        { "vinylInput", 70.0f, [&] { return e.vinyl.input; }, 60.0f },
        { "vinylOutputRange", -70.0f, [&] { return e.vinyl.outputRange; }, -60.0f },
        { "bitcrusherBit", 0.0f, [&] { return e.bitcrusher.bits; }, 1.0f },
        { "vibratoRate", 11.0f, [&] { return e.vibrato.rate; }, 10.0f },
        { "tremoloSpeed", 15.0f, [&] { return e.tremolo.speed; }, 15.0f },
        { "tapesimFlutter", 101.0f, [&] { return e.tapesim.flutter; }, 100.0f },
        { "chorusRate", 7.0f, [&] { return e.chorus.rate; }, 7.0f },
        { "flangerFeedback", 1.5f, [&] { return e.flanger.feedback; }, 0.95f },
        { "flangerFeedbackRange", -2.0f, [&] { return e.flanger.feedbackRange; }, -0.95f },
        { "flangerRate", 25.0f, [&] { return e.flanger.rate; }, 20.0f },
        { "deesserFreq", 500.0f, [&] { return e.deesser.frequency; }, 1000.0f },
        { "deesserThreshold", -60.0f, [&] { return e.deesser.threshold; }, -50.0f },
        { "delayTime", 5.0f, [&] { return e.delay.time; }, 10.0f },
        { "delayFeedback", 1.0f, [&] { return e.delay.feedback; }, 0.95f },
        { "reverbMixRange", 150.0f, [&] { return e.reverb.mixRange; }, 100.0f },
        { "spreadWidth", -1.0f, [&] { return e.spread.width; }, 0.0f },
        { "compressorThresholdRange", -70.0f, [&] { return e.compressor.thresholdRange; }, -60.0f },
        { "compressorRatioRange", 0.5f, [&] { return e.compressor.ratioRange; }, 1.0f },
        { "compressorAttack", 0.0f, [&] { return e.compressor.attack; }, 0.1f },
        { "compressorRelease", 0.0f, [&] { return e.compressor.release; }, 1.0f },
        { "limiterThreshold", -30.0f, [&] { return e.limiter.threshold; }, -24.0f },
        { "limiterRelease", 200.0f, [&] { return e.limiter.release; }, 100.0f },
    };

    for (const auto& c : cases)
    {
        (e.*StutterEngine::setterFor (c.id)) (c.value);
        EXPECT_EQ (c.stored(), c.expected) << c.id << " = " << c.value;
    }
}

// Switches count only values above 0.5 as on, so 0.5 is off. Follow setters truncate toward zero
// and clamp to 0..2, and NaN gives 0. Every module's Follow parameter runs through the whole case
// list in order.
TEST (EngineSetters, SwitchesAndFollowModes)
{
    EngineHarness h;
    auto& e = h.engine;

    struct SwitchCase { float value; bool expected; };
    for (const auto& c : { SwitchCase { 0.0f, false }, SwitchCase { 0.5f, false }, SwitchCase { 0.51f, true }, SwitchCase { 1.0f, true } })
    {
        e.setDelayPingPong (c.value);
        e.setDelayPingPongDirection (c.value);
        EXPECT_EQ (e.delay.pingPong, c.expected) << c.value;
        EXPECT_EQ (e.delay.pingPongDirection, c.expected) << c.value;
    }

    struct FollowCase { float value; int expected; };
    const FollowCase followCases[] { { 1.7f, 1 }, { 2.9f, 2 }, { -0.5f, 0 }, { 0.0f, 0 }, { 1.0f, 1 }, { 7.0f, 2 },
                                     { std::numeric_limits<float>::quiet_NaN(), 0 }, { 2.0f, 2 } };
    const auto follows = followFields (e);

    for (int k = 0; k < numFxModules; ++k)
    {
        const auto setter = StutterEngine::setterFor (juce::String (fxModulePrefixes[k]) + "Follow");
        ASSERT_NE (setter, nullptr) << fxModulePrefixes[k];

        for (const auto& c : followCases)
        {
            (e.*setter) (c.value);
            // A followFields entry out of step with fxModulePrefixes fails here, naming the
            // module.
            EXPECT_EQ (*follows[(size_t) k], c.expected) << fxModulePrefixes[k] << "Follow = " << c.value;
        }
    }
}

// The threshold is clamped before thresholdGain is cached as its linear gain: -20 dB gives 0.1 and
// the clamped -60 dB gives 0.001. The ratio is held at 1 or more before inverseRatio is cached, so
// 5 gives 0.2.
TEST (EngineSetters, DerivedCompressorValues)
{
    EngineHarness h;
    auto& c = h.engine.compressor;

    h.engine.setCompressorThreshold (-20.0f);
    EXPECT_NEAR (c.thresholdGain, 0.1f, 1.0e-7f);
    h.engine.setCompressorThreshold (-100.0f); // clamped first
    EXPECT_EQ (c.threshold, -60.0f);
    EXPECT_NEAR (c.thresholdGain, 0.001f, 1.0e-9f);

    h.engine.setCompressorRatio (5.0f);
    EXPECT_EQ (c.inverseRatio, 0.2f);
    h.engine.setCompressorRatio (0.0f); // never divides by zero
    EXPECT_EQ (c.ratio, 1.0f);
    EXPECT_EQ (c.inverseRatio, 1.0f);

    // The Range twins carry no derived values.
    h.engine.setCompressorThresholdRange (-40.0f);
    h.engine.setCompressorRatioRange (10.0f);
    EXPECT_NEAR (c.thresholdGain, 0.001f, 1.0e-9f);
    EXPECT_EQ (c.inverseRatio, 1.0f);
}

// The six reverb settings store a value only when it moves by more than a small step: 5.0005 after
// 5 is dropped, while 5.01 is stored. settingsChanged is cleared by hand before each probe, so the
// flag reflects that call alone.
TEST (EngineSetters, ReverbStoresOnlyRealChanges)
{
    EngineHarness h;
    auto& e = h.engine;
    auto& r = e.reverb;

    using SetterFn = void (StutterEngine::*) (float);
    struct Case { SetterFn setter; fx::Setting<float>* field; };
    const Case cases[] {
        { &StutterEngine::setReverbTail, &r.tail }, { &StutterEngine::setReverbTailRange, &r.tailRange },
        { &StutterEngine::setReverbPreDelay, &r.preDelay }, { &StutterEngine::setReverbPreDelayRange, &r.preDelayRange },
        { &StutterEngine::setReverbDiffuse, &r.diffuse }, { &StutterEngine::setReverbDiffuseRange, &r.diffuseRange },
    };

    for (const auto& c : cases)
    {
        (e.*c.setter) (5.0f);
        EXPECT_EQ (*c.field, 5.0f);
        r.settingsChanged = false;

        (e.*c.setter) (5.0005f); // too small a change: neither stored nor marked
        EXPECT_EQ (*c.field, 5.0f);
        EXPECT_FALSE (r.settingsChanged);

        (e.*c.setter) (5.01f);
        EXPECT_EQ (*c.field, 5.01f);
        EXPECT_TRUE (r.settingsChanged);
    }

    // Setting the mix also sets the levels: at 30 % the wet level is 0.1 and the dry level 0.35;
    // at 100 % wet is 1/3 and dry is 0.
    e.setReverbMix (30.0f);
    EXPECT_EQ (r.mix, 30.0f);
    EXPECT_FLOAT_EQ (r.wetLevel(), 0.1f);
    EXPECT_FLOAT_EQ (r.dryLevel(), 0.35f);

    // A move of 0.0005 leaves the stored mix, and with it the levels, untouched.
    e.setReverbMix (30.0005f);
    EXPECT_EQ (r.mix, 30.0f);

    e.setReverbMix (100.0f);
    EXPECT_FLOAT_EQ (r.wetLevel(), 1.0f / 3.0f);
    EXPECT_EQ (r.dryLevel(), 0.0f);

    r.settingsChanged = false;
    e.setReverbMixRange (30.0004f); // the twin stores plainly and derives nothing
    EXPECT_EQ (r.mixRange, 30.0004f);
    EXPECT_FLOAT_EQ (r.wetLevel(), 1.0f / 3.0f);
    EXPECT_FALSE (r.settingsChanged);
}

// The Rate setters store the setting and nothing else: the LFOs belong to the thread that
// processes, which derives their increments from the rate and the sample rate, so a rate set
// while a prepare changes the sample rate can never leave an increment for the old one.
TEST (EngineSetters, FlangerRateReachesTheLfosThroughTheModuleOnly)
{
    constexpr float twoPi = juce::MathConstants<float>::twoPi;
    EngineHarness h;
    h.prepare (48000.0, 256, 2);
    auto& f = h.engine.flanger;

    h.engine.setFlangerRate (5.0f);
    h.engine.setFlangerRateRange (5.0f);
    EXPECT_EQ (f.rate, 5.0f);
    EXPECT_EQ (f.rateRange, 5.0f);

    for (const auto& lfo : f.lfos)
        EXPECT_EQ (lfo.rate, 1.0f) << "the setters leave the LFOs alone";

    // The next processed sample runs its LFO at the new rate.
    h.engine.setFlangerMix (50.0f);
    // Processing one sample copies the module's rate into the LFO and recomputes its increment as
    // rate × 2π / sample rate; 5 Hz at 48000 gives about 0.000654 per sample.
    f.processSample (0.0f, 0, 0, 100, 0, 100);
    EXPECT_EQ (f.lfos[0].rate, 5.0f);
    EXPECT_FLOAT_EQ (f.lfos[0].increment, 5.0f * twoPi / 48000.0f);

    // A prepare gives both LFOs the base rate at the new sample rate.
    h.engine.setFlangerRate (8.0f);
    // The prepare rebuilds both LFOs from the stored rate 8, so no increment computed for 48000
    // survives at 96000.
    h.prepare (96000.0, 256, 2);

    for (const auto& lfo : f.lfos)
    {
        EXPECT_EQ (lfo.rate, 8.0f);
        EXPECT_FLOAT_EQ (lfo.increment, 8.0f * twoPi / 96000.0f);
    }
}

// A reset is requested only when the truncated follow index differs from the stored one: 0 after a
// fresh prepare changes nothing, 2 requests a reset, and 2.4 truncates back to 2. One processed
// block clears the request, even with playback stopped.
TEST (EngineSetters, SidechainFollowChangeAsksTheAudioThreadToReset)
{
    EngineHarness h;
    h.prepare (48000.0, 256, 2);

    h.engine.setSidechainFollow (0.0f);
    EXPECT_FALSE (h.engine.isSidechainResetPending()) << "the same index does nothing";

    h.engine.setSidechainFollow (2.0f);
    EXPECT_EQ (h.engine.sidechain.follow, 2);
    EXPECT_TRUE (h.engine.isSidechainResetPending());

    h.engine.setSidechainFollow (2.4f);
    EXPECT_EQ (h.engine.sidechain.follow, 2);

    juce::AudioBuffer<float> block (2, 256);
    block.clear();
    h.engine.process (block, 120.0f, false);
    EXPECT_FALSE (h.engine.isSidechainResetPending()) << "consumed by the next block";
}
