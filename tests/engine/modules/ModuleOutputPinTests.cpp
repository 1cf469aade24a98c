// Pins the output of the reworked (cheaper) modules to frozen copies of the code they replaced:
// random settings, sweeping or still, both follow modes, settings moved between blocks without
// a reset, several sample rates. Bit for bit, or within a few ulps where the exact tanh took
// over from std::tanh.

#include "engine/modules/BitcrusherModule.h"
#include "engine/modules/CompressorModule.h"
#include "engine/modules/DeesserModule.h"
#include "engine/modules/DistortionModule.h"
#include "engine/modules/ExciterModule.h"
#include "engine/modules/FadeModule.h"
#include "engine/modules/FilterModules.h"
#include "engine/modules/GateModule.h"
#include "engine/modules/LofiModule.h"
#include "engine/modules/SaturationModule.h"
#include "engine/modules/SidechainModule.h"
#include "engine/modules/TapesimModule.h"
#include "engine/modules/TelephoneModule.h"
#include "engine/modules/TremoloModule.h"
#include "engine/modules/VibratoModule.h"
#include "engine/modules/VinylModule.h"

#include "tests/engine/reference/BitcrusherModuleReference.h"
#include "tests/engine/reference/CompressorModuleReference.h"
#include "tests/engine/reference/DeesserModuleReference.h"
#include "tests/engine/reference/DistortionModuleReference.h"
#include "tests/engine/reference/ExciterModuleReference.h"
#include "tests/engine/reference/FadeModuleReference.h"
#include "tests/engine/reference/FilterModulesReference.h"
#include "tests/engine/reference/GateModuleReference.h"
#include "tests/engine/reference/LofiModuleReference.h"
#include "tests/engine/reference/SaturationModuleReference.h"
#include "tests/engine/reference/SidechainModuleReference.h"
#include "tests/engine/reference/TapesimModuleReference.h"
#include "tests/engine/reference/TelephoneModuleReference.h"
#include "tests/engine/reference/TremoloModuleReference.h"
#include "tests/engine/reference/VibratoModuleReference.h"
#include "tests/engine/reference/VinylModuleReference.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace
{
// Distance in representable floats (0 for identical bits).
int64_t ulpDistance (float a, float b)
{
    // Maps a float's bits to an integer that grows with the float's value, so subtracting two keys
    // counts the floats between them. Non-negative floats keep their bit pattern. A negative float
    // has its sign bit set, so i is negative, and it becomes minus its magnitude bits. For
    // example, -0.0f has bits equal to INT32_MIN and maps to 0, the same key as +0.0f, so the two
    // zeros are 0 ulps apart.
    auto key = [] (float f)
    {
        int32_t i;
        std::memcpy (&i, &f, sizeof i);
        return i < 0 ? (int64_t) std::numeric_limits<int32_t>::min() - i : (int64_t) i;
    };
    // Keys run from about -2^31 to 2^31, so their difference needs 64 bits and could not be held
    // in int32_t.
    return std::abs (key (a) - key (b));
}

// Draws one setting and its Range twin: still (twin equal) for half the draws, sweeping else.
struct Settings
{
    // A reference, not a copy. Each Settings is a temporary wrapped around the caller's generator,
    // so every draw advances that generator, and the next draw call for the same module picks up
    // the stream where this one stopped.
    juce::Random& random;

    // juce::Random::nextFloat returns a value in [0, 1), so the result lies in [lo, hi); value (0,
    // 100) never gives exactly 100.
    float value (float lo, float hi) const { return lo + (hi - lo) * random.nextFloat(); }

    // Value is a float in the reference modules and an fx::Setting<float> in the reworked ones.
    template <typename Value>
    void pair (Value& base, Value& range, float lo, float hi) const
    {
        // The calls on the generator come in a fixed order: the base value, then the coin, then
        // maybe a second value. Two Settings on equally seeded generators therefore hand out
        // identical values when both modules are drawn by the same lambda. A still pair makes two
        // calls and a sweeping pair makes three.
        const float drawn = value (lo, hi);
        base = drawn;
        range = random.nextBool() ? drawn : value (lo, hi);
    }

    template <typename Value>
    void mix (Value& base, Value& range) const
    {
        pair (base, range, 0.0f, 100.0f);
        // One draw in six sets the base to 0 after the pair is drawn and leaves the Range twin as
        // drawn, so Mix often starts at 0 and moves towards the twin's value. This extra call
        // happens on every mix draw.
        if (random.nextInt (6) == 0)
            base = 0.0f;
    }

    // Every module's Input and Output pairs, drawn in that order.
    template <typename Module>
    void gains (Module& m) const
    {
        // Input is drawn before Output. Swapping the two lines would change which values each
        // gets, though both modules would still see the same ones.
        pair (m.input, m.inputRange, -24.0f, 24.0f);
        pair (m.output, m.outputRange, -24.0f, 24.0f);
    }

    // One draw in ten gives fx::followInactive. Otherwise a second call picks 0 or 1, so a draw
    // makes either one call or two.
    int follow() const { return random.nextInt (10) == 0 ? fx::followInactive : random.nextInt (2); }
    // Returns a whole number from lo to hi inclusive, as a float. nextInt (hi - lo + 1) gives 0 to
    // hi - lo, so stepped (0, 4) returns 0, 1, 2, 3 or 4.
    float stepped (int lo, int hi) const { return (float) (lo + random.nextInt (hi - lo + 1)); }
};

struct Run
{
    double sampleRate;
    int trial;
};

// Runs the reworked module and its reference side by side. Draw sets the settings (called with
// equal random streams for both), Process runs one sample. Noise draws are pinned too: both
// start each sample from the same noise state and must leave it the same.
template <typename Fresh, typename Old, typename Draw, typename Process>
void expectSameOutputWith (Draw draw, Process process, int64_t maximumUlps, float tolerance = 0.0f, int channels = 2)
{
    // Four rates times ten trials gives forty separate pairs of modules per call.
    for (double rate : { 22050.0, 44100.0, 48000.0, 96000.0 })
    {
        for (int trial = 0; trial < 10; ++trial)
        {
            auto fresh = std::make_unique<Fresh>();
            auto old = std::make_unique<Old>();
            // Each rate and trial gets its own seed; for example, 44100 Hz trial 3 gives 4410003.
            // The input signal uses seed + 7 so that it does not replay the settings stream.
            const auto seed = (int64_t) rate * 100 + trial;
            juce::Random freshRandom (seed), oldRandom (seed), signal (seed + 7);

            // Settings are drawn before prepare, so prepare in both modules works from them.
            draw (*fresh, Settings { freshRandom });
            draw (*old, Settings { oldRandom });

            const juce::dsp::ProcessSpec spec { rate, 512, (juce::uint32) channels };
            fresh->prepare (spec);
            old->prepare (spec);

            // These come from the signal stream, not the settings streams. The stutter length is
            // 200 to 6199 samples, the refresh length is one to three times that, and the input
            // level is either 0.05 or 1.5, which is past full scale.
            const int stutterLength = 200 + signal.nextInt (6000);
            const int refreshLength = stutterLength * (1 + signal.nextInt (3));
            const float level = signal.nextBool() ? 0.05f : 1.5f;

            // Eight blocks of 512 give 4096 samples per trial, so a stutter shorter than that
            // wraps cyclePosition back to 0 during the run.
            for (int block = 0; block < 8; ++block)
            {
                // Odd trials redraw every setting before blocks 1 to 7, with no prepare or reset
                // in between. Even trials keep the first draw throughout.
                if (trial % 2 == 1 && block > 0)
                {
                    // Settings move while the module runs: the caches must notice.
                    draw (*fresh, Settings { freshRandom });
                    draw (*old, Settings { oldRandom });
                }

                for (int i = 0; i < 512; ++i)
                {
                    // n counts samples from the start of the trial, while i restarts at 0 in every
                    // block.
                    const int n = block * 512 + i;
                    const int cyclePosition = n % stutterLength;
                    const int refreshPosition = n % refreshLength;
                    // Unsigned arithmetic, so the product wraps modulo 2^32. The multiplier is
                    // odd, so distinct n give distinct seeds, and adding ch below separates the
                    // channels.
                    const auto noiseSeed = (uint32_t) (n * 2654435761u + (uint32_t) seed);

                    for (int ch = 0; ch < channels; ++ch)
                    {
                        // A fresh input is drawn for each channel and sample, so the two channels
                        // carry different signals; both modules receive the same x.
                        const float x = level * (signal.nextFloat() * 2.0f - 1.0f);

                        // The shared noise generator is reseeded before each module runs, so both
                        // start from the same state. The value drawn right after each module shows
                        // whether both left the generator in the same state.
                        fx::Noise::seed (noiseSeed + (uint32_t) ch);
                        const float a = process (*fresh, x, ch, cyclePosition, stutterLength, refreshPosition, refreshLength, i);
                        const int noiseAfterFresh = fx::Noise::next();

                        fx::Noise::seed (noiseSeed + (uint32_t) ch);
                        const float b = process (*old, x, ch, cyclePosition, stutterLength, refreshPosition, refreshLength, i);
                        const int noiseAfterOld = fx::Noise::next();

                        // ASSERT rather than EXPECT: once the noise states part, later samples
                        // would differ too, so the trial stops at the first mismatch.
                        ASSERT_EQ (noiseAfterFresh, noiseAfterOld) << "rate " << rate << " trial " << trial << " sample " << n;
                        const auto distance = ulpDistance (a, b);
                        // The tolerance scales with |b| only when |b| is above 1. With
                        // tanhTolerance, b = 0.5 may differ by about 9.5e-7 and b = 3 by about
                        // 2.9e-6. At the default tolerance of 0, only equal values pass here,
                        // including +0 against -0.
                        if (std::abs (a - b) <= tolerance * std::max (1.0f, std::abs (b)))
                            continue;

                        // With maximumUlps 0 the bits must be identical, except for the two zeros,
                        // which ulpDistance treats as equal.
                        ASSERT_LE (distance, maximumUlps) << a << " vs " << b << " rate " << rate << " trial " << trial
                                                          << " sample " << n << " channel " << ch;
                    }
                }
            }
        }
    }
}

// Drops the last argument, the sample's index within its block, and calls processSample with six
// arguments.
auto plainProcess = [] (auto& m, float x, int ch, int cp, int sl, int rp, int rl, int)
{ return m.processSample (x, ch, cp, sl, rp, rl); };

template <typename Fresh, typename Old, typename Draw>
void expectSameOutput (Draw draw, int64_t maximumUlps = 0, float tolerance = 0.0f)
{
    // Runs two channels, the default.
    expectSameOutputWith<Fresh, Old> (draw, plainProcess, maximumUlps, tolerance);
}

// Where the exact tanh replaced std::tanh (one ulp apart on about 5 % of arguments) the ulp
// carries on through filters, delays, blends and output gains: a few float steps relative to
// full scale or to the output, whichever is larger.
constexpr float tanhTolerance = 8.0f * std::numeric_limits<float>::epsilon();
} // namespace

TEST (ModuleOutputPin, Vibrato)
{
    // Vibrato must match bit for bit, since maximumUlps and tolerance keep their defaults of 0.
    expectSameOutput<VibratoModule, referenceVibratoModule::VibratoModule> ([] (auto& m, Settings s)
    {
        m.follow = s.follow();
        s.pair (m.rate, m.rateRange, 0.1f, 10.0f);
        s.mix (m.mix, m.mixRange);
        s.pair (m.depth, m.depthRange, 0.0f, 100.0f);
        s.gains (m);
    });
}

TEST (ModuleOutputPin, Compressor)
{
    expectSameOutput<CompressorModule, referenceCompressorModule::CompressorModule> ([] (auto& m, Settings s)
    {
        m.follow = s.follow();
        s.pair (m.threshold, m.thresholdRange, -60.0f, 0.0f);
        s.mix (m.mix, m.mixRange);
        s.pair (m.ratio, m.ratioRange, 1.0f, 20.0f);
        s.pair (m.attack, m.attackRange, 0.1f, 100.0f);
        s.pair (m.release, m.releaseRange, 1.0f, 1000.0f);
        s.gains (m);
    });
}

TEST (ModuleOutputPin, Distortion)
{
    expectSameOutput<DistortionModule, referenceDistortionModule::DistortionModule> ([] (auto& m, Settings s)
    {
        m.follow = s.follow();
        s.pair (m.drive, m.driveRange, 0.0f, 100.0f);
        s.pair (m.tone, m.toneRange, 0.0f, 100.0f);
        s.mix (m.mix, m.mixRange);
        s.gains (m);
    });
}

TEST (ModuleOutputPin, Telephone)
{
    expectSameOutput<TelephoneModule, referenceTelephoneModule::TelephoneModule> ([] (auto& m, Settings s)
    {
        m.follow = s.follow();
        s.pair (m.peak, m.peakRange, 0.0f, 100.0f);
        s.mix (m.mix, m.mixRange);
        s.gains (m);
    });
}

TEST (ModuleOutputPin, Tapesim)
{
    // Tapesim, Saturation and Exciter allow 1 ulp, or a difference within tanhTolerance scaled by
    // the larger of 1 and |b|.
    expectSameOutput<TapesimModule, referenceTapesimModule::TapesimModule> ([] (auto& m, Settings s)
    {
        m.follow = s.follow();
        s.pair (m.wow, m.wowRange, 0.0f, 100.0f);
        s.pair (m.flutter, m.flutterRange, 0.0f, 100.0f);
        s.mix (m.mix, m.mixRange);
        s.gains (m);
    }, 1, tanhTolerance);
}

TEST (ModuleOutputPin, Saturation)
{
    expectSameOutput<SaturationModule, referenceSaturationModule::SaturationModule> ([] (auto& m, Settings s)
    {
        m.follow = s.follow();
        s.pair (m.drive, m.driveRange, 0.0f, 100.0f);
        s.pair (m.warmth, m.warmthRange, 0.0f, 100.0f);
        s.mix (m.mix, m.mixRange);
        s.gains (m);
    }, 1, tanhTolerance);
}

TEST (ModuleOutputPin, Exciter)
{
    expectSameOutput<ExciterModule, referenceExciterModule::ExciterModule> ([] (auto& m, Settings s)
    {
        m.follow = s.follow();
        s.pair (m.frequency, m.frequencyRange, 1000.0f, 20000.0f);
        s.pair (m.amount, m.amountRange, 0.0f, 100.0f);
        s.mix (m.mix, m.mixRange);
        s.gains (m);
    }, 1, tanhTolerance);
}

TEST (ModuleOutputPin, Vinyl)
{
    auto draw = [] (auto& m, Settings s)
    {
        m.follow = s.follow();
        // Both modules' own generators get the same seed from the settings stream, and making this
        // call in every draw keeps the two streams in step.
        m.random.setSeed (s.random.nextInt64()); // its own noise source seeds itself from the clock
        s.pair (m.age, m.ageRange, 0.0f, 100.0f);
        s.mix (m.mix, m.mixRange);
        s.gains (m);
    };
    // Vinyl's processSample takes the sample's index within the block as a seventh argument.
    auto process = [] (auto& m, float x, int ch, int cp, int sl, int rp, int rl, int index)
    { return m.processSample (x, ch, cp, sl, rp, rl, index); };

    // No tolerance and 0 ulps, so the output must be exact.
    expectSameOutputWith<VinylModule, referenceVinylModule::VinylModule> (draw, process, 0);
}

TEST (ModuleOutputPin, LopassAndHipass)
{
    auto draw = [] (auto& m, Settings s)
    {
        m.follow = s.follow();
        s.pair (m.frequency, m.frequencyRange, 20.0f, 18000.0f);
        s.pair (m.q, m.qRange, 0.1f, 18.0f);
        // Slope is a whole number from 0 to 4 with no Range twin. On odd trials it changes between
        // blocks like the other settings.
        m.slope = s.stepped (0, 4);
        s.mix (m.mix, m.mixRange);
        s.gains (m);
    };
    // The same generic lambda draws the settings for both filter pairs.
    expectSameOutput<LopassModule, referenceFilterModules::LopassModule> (draw);
    expectSameOutput<HipassModule, referenceFilterModules::HipassModule> (draw);
}

TEST (ModuleOutputPin, TremoloBitcrusherLofi)
{
    expectSameOutput<TremoloModule, referenceTremoloModule::TremoloModule> ([] (auto& m, Settings s)
    {
        m.follow = s.follow();
        s.pair (m.speed, m.speedRange, 0.1f, 20.0f);
        s.pair (m.depth, m.depthRange, 0.0f, 100.0f);
        s.mix (m.mix, m.mixRange);
        s.gains (m);
    });
    expectSameOutput<BitcrusherModule, referenceBitcrusherModule::BitcrusherModule> ([] (auto& m, Settings s)
    {
        m.follow = s.follow();
        s.pair (m.bits, m.bitsRange, 1.0f, 16.0f);
        // Half the time the pair is replaced by a whole bit depth that stands still, so whole and
        // fractional bit depths are both covered. The pair is drawn first either way.
        if (s.random.nextBool())
            m.bits = m.bitsRange = s.stepped (1, 16);
        s.mix (m.mix, m.mixRange);
        s.gains (m);
    });
    expectSameOutput<LofiModule, referenceLofiModule::LofiModule> ([] (auto& m, Settings s)
    {
        m.follow = s.follow();
        s.pair (m.degrade, m.degradeRange, 0.0f, 100.0f);
        s.mix (m.mix, m.mixRange);
        s.gains (m);
    });
}

TEST (ModuleOutputPin, GateAndDeesser)
{
    expectSameOutput<GateModule, referenceGateModule::GateModule> ([] (auto& m, Settings s)
    {
        m.follow = s.follow();
        s.pair (m.threshold, m.thresholdRange, -60.0f, 0.0f);
        s.mix (m.mix, m.mixRange);
        s.pair (m.attack, m.attackRange, 1.0f, 100.0f);
        s.pair (m.release, m.releaseRange, 10.0f, 500.0f);
        s.gains (m);
    });
    expectSameOutput<DeesserModule, referenceDeesserModule::DeesserModule> ([] (auto& m, Settings s)
    {
        m.follow = s.follow();
        s.pair (m.frequency, m.frequencyRange, 1000.0f, 10000.0f);
        s.pair (m.threshold, m.thresholdRange, -50.0f, 0.0f);
        s.mix (m.mix, m.mixRange);
        s.gains (m);
    });
}

TEST (ModuleOutputPin, SidechainAndFade)
{
    auto drawVolume = [] (auto& m, Settings s)
    {
        m.follow = s.follow();
        s.pair (m.volume, m.volumeRange, -60.1f, 0.0f);
        s.mix (m.mix, m.mixRange);
        s.gains (m);
    };

    // Sidechain gets no channel. Its sixth argument is true for block indices 0 to 249 and 300 to
    // 511 and false for 250 to 299. After it, the stutter and refresh lengths are passed a second
    // time.
    expectSameOutputWith<SidechainModule, referenceSidechainModule::SidechainModule> (
        [drawVolume] (auto& m, Settings s)
        {
            drawVolume (m, s);
            // Shape is a whole number from 0 to 6, drawn after the shared settings.
            m.shape = s.stepped (0, 6);
        },
        [] (auto& m, float x, int, int cp, int sl, int rp, int rl, int i)
        { return m.processSample (x, cp, sl, rp, rl, i % 300 < 250, sl, rl); },
        0);

    // Fade gets neither the channel nor the index within the block.
    expectSameOutputWith<FadeModule, referenceFadeModule::FadeModule> (
        [drawVolume] (auto& m, Settings s)
        {
            drawVolume (m, s);
            m.curve = s.stepped (0, 2);
        },
        [] (auto& m, float x, int, int cp, int sl, int rp, int rl, int)
        { return m.processSample (x, cp, sl, rp, rl); },
        0);
}

// The compressor's release test reads "ratio below 1" for "below 0 dB": true for every float
// around 1, where a log10 that lost its sign would break it.
TEST (ModuleOutputPin, DecibelSignMatchesRatioBelowOne)
{
    // nextafter visits every float from 0.999 to 1.001. That is about 16800 floats below 1, spaced
    // 2^-24, and 8400 above, spaced 2^-23. At exactly 1, log10 gives 0, which is not below 0,
    // matching r < 1 being false.
    for (float r = 0.999f; r <= 1.001f; r = std::nextafter (r, 2.0f))
        ASSERT_EQ (20.0f * std::log10 (r) < 0.0f, r < 1.0f) << r;
}
