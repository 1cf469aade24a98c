#include "engine/modules/FilterModules.h"
#include "engine/modules/ToneModuleTesting.h"

#include <gtest/gtest.h>

using namespace ToneModuleTesting;

namespace
{
constexpr double rate = 48000.0;

template <typename Module>
Module makeFilter (float cutoff, float slope, float q = 0.707f)
{
    Module m;
    m.frequency = m.frequencyRange = cutoff;
    m.q = m.qRange = q;
    m.slope = slope;
    m.mix = m.mixRange = 100.0f;
    m.prepare (spec (rate));
    return m;
}

// Butterworth attenuation one octave into the stop band: each second-order section gives
// 10 log10(1 + 2^4) dB, the first-order one of the odd slopes 10 log10(1 + 2^2) dB.
double octaveAttenuationDb (int slope)
{
    const int sections[] = { 1, 1, 2, 2, 4 };
    const int firstOrder[] = { 0, 1, 0, 1, 0 };
    return sections[slope] * 10.0 * std::log10 (17.0) + firstOrder[slope] * 10.0 * std::log10 (5.0);
}

// Settled level in dB of a quarter-scale tone run through the filter.
template <typename Module>
double quarterToneLevelDb (Module& m, double frequency)
{
    return settledLevelDb (run (m, SignalMeasure::sine (frequency, rate, 24000, 0.25f)), frequency, rate);
}
} // namespace

TEST (FilterModules, AttenuationOneOctavePastTheCutoffGrowsWithTheSlope)
{
    for (int slope = 0; slope <= 4; ++slope)
    {
        SCOPED_TRACE ("slope " + std::to_string (slope));
        const auto expected = -octaveAttenuationDb (slope);

        auto lowPass = makeFilter<LopassModule> (1000.0f, (float) slope);
        EXPECT_NEAR (quarterToneLevelDb (lowPass, 2000.0), SignalMeasure::toDecibels (0.25) + expected, 1.0);
        lowPass.reset();
        EXPECT_NEAR (quarterToneLevelDb (lowPass, 250.0), SignalMeasure::toDecibels (0.25), 0.3);

        auto highPass = makeFilter<HipassModule> (1000.0f, (float) slope);
        EXPECT_NEAR (quarterToneLevelDb (highPass, 500.0), SignalMeasure::toDecibels (0.25) + expected, 1.0);
        highPass.reset();
        EXPECT_NEAR (quarterToneLevelDb (highPass, 4000.0), SignalMeasure::toDecibels (0.25), 0.3);
    }
}

TEST (FilterModules, SlopeChangeIsHeardWhileTheCutoffHolds)
{
    auto m = makeFilter<LopassModule> (1000.0f, 0.0f);
    const auto tone = SignalMeasure::sine (2000.0, rate, 24000, 0.25f);
    const auto gentle = settledLevelDb (run (m, tone), 2000.0, rate);

    m.slope = 4.0f;
    const auto steep = settledLevelDb (run (m, tone), 2000.0, rate);

    EXPECT_NEAR (steep - gentle, -(octaveAttenuationDb (4) - octaveAttenuationDb (0)), 1.5);
}

TEST (FilterModules, SoftClipHoldsFullScaleAboveOne)
{
    struct Case { float in, out; };
    const Case cases[] = {
        { 0.5f, 0.5f }, { 0.667f, 0.667f }, { 0.7f, 0.8785f }, { 1.0f, 1.0f },
        { 1.5f, 1.0f }, { 2.0f, 1.0f }, { 50.0f, 1.0f }, { -2.0f, -1.0f }, { -0.7f, -0.8785f },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (fx::resonanceSoftClip (c.in), c.out, 1.0e-4f) << c.in;
}

TEST (FilterModules, LoudResonantInputNeverFlipsSign)
{
    // Driven 24 dB into a Q of 18: the filtered signal reaches many times full scale.
    auto check = [] (auto module, const std::vector<float>& in)
    {
        module.input = module.inputRange = 24.0f;
        module.prepare (spec (rate));
        const auto out = run (module, in);

        // From 10 ms on, once the onset transient of the filters has passed.
        for (size_t i = 480; i < in.size(); ++i)
        {
            if (std::abs (in[i]) > 0.05f)
            {
                ASSERT_GT (out[i] * in[i], 0.0f) << "sample " << i;
            }
        }
    };

    // Far in the pass band the filters barely shift the phase, so the output keeps the input's sign.
    check (makeFilter<LopassModule> (8000.0f, 2.0f, 18.0f), SignalMeasure::sine (60.0, rate, 9600, 0.9f));
    check (makeFilter<HipassModule> (100.0f, 2.0f, 18.0f), SignalMeasure::sine (12000.0, rate, 9600, 0.9f));

    // A step into the resonant low-pass rings far above full scale but stays on its own side.
    for (float level : { 1.0f, -1.0f })
        check (makeFilter<LopassModule> (300.0f, 0.0f, 18.0f), std::vector<float> (9600, level));
}

TEST (FilterModules, CutoffSweepsAlongTheCycle)
{
    // The cutoff rises from 200 Hz to 10 kHz across each cycle: a 2 kHz tone is cut early in
    // the cycle and passes late in it.
    auto m = makeFilter<LopassModule> (200.0f, 4.0f);
    m.frequencyRange = 10000.0f;
    m.prepare (spec (rate));

    const int cycle = 48000;
    const auto out = run (m, SignalMeasure::sine (2000.0, rate, cycle, 0.25f), 0, cycle);
    const auto early = SignalMeasure::levelAt (out, 2400, 4800, 2000.0, rate);
    const auto late = SignalMeasure::levelAt (out, 40000, 4800, 2000.0, rate);

    EXPECT_LT (SignalMeasure::toDecibels (early), -40.0);
    EXPECT_NEAR (late, 0.25, 0.03);
}

TEST (FilterModules, InputRangeMovesTheLowPassButNotTheHighPass)
{
    // Halfway through the cycle an Input twin of -12 dB gives -6 dB in the low-pass; the
    // high-pass uses its stored Input only.
    const auto in = SignalMeasure::sine (1000.0, rate, 9600, 0.25f);
    const int cycle = 1000;

    auto low = makeFilter<LopassModule> (20000.0f, 2.0f);
    low.inputRange = -12.0f;
    EXPECT_NEAR (settledLevelDb (runHeld (low, in, cycle, cycle * 2), 1000.0, rate), SignalMeasure::toDecibels (0.125), 0.3);

    auto high = makeFilter<HipassModule> (20.0f, 2.0f);
    high.inputRange = -12.0f;
    EXPECT_NEAR (settledLevelDb (runHeld (high, in, cycle, cycle * 2), 1000.0, rate), SignalMeasure::toDecibels (0.25), 0.3);
}

TEST (FilterModules, StageMatchesJuceFilterAcrossOrderChanges)
{
    // The slope stages replace juce::dsp::IIR::Filter only to avoid its reallocation; the
    // numbers, including the cleared state when the order changes, must be the same.
    using Array = juce::dsp::IIR::ArrayCoefficients<float>;
    fx::SlopeFilterStage stage;
    juce::dsp::IIR::Filter<float> reference;
    juce::Random random (7);

    for (int block = 0; block < 12; ++block)
    {
        const auto f = 50.0f + random.nextFloat() * 15000.0f;

        if (block % 3 == 1)
        {
            const auto c = Array::makeFirstOrderHighPass (rate, f);
            stage.setCoefficients (c);
            *reference.coefficients = c;
        }
        else
        {
            const auto c = Array::makeLowPass (rate, f, 0.3f + random.nextFloat() * 10.0f);
            stage.setCoefficients (c);
            *reference.coefficients = c;
        }

        if (block == 6)
        {
            stage.reset();
            reference.reset();
        }

        for (int i = 0; i < 200; ++i)
        {
            const auto x = random.nextFloat() * 2.0f - 1.0f;
            ASSERT_EQ (stage.processSample (x), reference.processSample (x)) << "block " << block << " sample " << i;
        }
    }
}
