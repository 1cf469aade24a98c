// Filters with a corner far below the sample rate keep that corner at every rate a host may run,
// up to 768 kHz, where single-precision coefficients could no longer place their poles, and a
// swept corner moves smoothly between the single- and double-precision filters.
#include "engine/modules/DistortionModule.h"
#include "engine/modules/FilterModules.h"
#include "engine/modules/SpreadModule.h"
#include "engine/modules/TapesimModule.h"
#include "support/SignalMeasure.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
constexpr double sampleRates[] = { 8000.0, 11025.0, 12000.0, 16000.0, 22050.0, 44100.0, 48000.0, 96000.0,
                                   192000.0, 352800.0, 384000.0, 705600.0, 768000.0 };
constexpr int longCycle = 1 << 30;

// One module set up at a rate, as a function from one input sample to the filter's part of the
// output.
using Filter = std::function<float (float)>;

struct Row
{
    std::string what;
    double corner;
    double decibelsAtCorner;   // the level of a tone at the corner
    std::function<Filter (double sampleRate)> make;
    float amplitude = 0.25f;   // of the tone, low enough that a resonance stays below clipping
    double lowestRate = 0.0;
    int settlingPeriods = 8;   // a resonance rings for about Q / pi periods
    double toleranceDb = 0.25;
};

template <typename Module>
Filter slopeFilter (double sampleRate, float cutoff, int slope, float q = 0.707f)
{
    auto m = std::make_shared<Module>();
    m->frequency = m->frequencyRange = cutoff;
    m->q = m->qRange = q;
    m->slope = (float) slope;
    m->mix = m->mixRange = 100.0f;
    m->prepare ({ sampleRate, 512, 1 });
    return [m, n = 0] (float x) mutable { ++n; return m->processSample (x, 0, n, longCycle, n, longCycle); };
}

// Mono, so the shared high-pass runs once a frame; Width 0 and Mix 100 add the high-passed input,
// delayed by 2 ms, to the input itself.
Filter spreadHighPass (double sampleRate)
{
    auto m = std::make_shared<SpreadModule>();
    m->width = m->widthRange = 0.0f;
    m->mix = m->mixRange = 100.0f;
    m->prepare ({ sampleRate, 512, 1 });
    return [m, n = 0] (float x) mutable { ++n; return m->processSample (x, 0, n, longCycle, n, longCycle) - x; };
}

// Without wow and flutter the tape is its band limit (35 Hz to 15 kHz), one sample late.
Filter tapeBand (double sampleRate)
{
    auto m = std::make_shared<TapesimModule>();
    m->wow = m->wowRange = 0.0f;
    m->flutter = m->flutterRange = 0.0f;
    m->mix = m->mixRange = 100.0f;
    m->prepare ({ sampleRate, 512, 2 });
    return [m, n = 0] (float x) mutable { ++n; return m->processSample (x, 0, n, longCycle, n, longCycle); };
}

// The distortion's pre-emphasis high-pass alone (the wave shaping follows it), at Tone 0: 80 Hz
// with Q 1.2.
Filter distortionHighPass (double sampleRate)
{
    auto m = std::make_shared<DistortionModule>();
    m->tone = m->toneRange = 0.0f;
    m->prepare ({ sampleRate, 512, 1 });
    return [m] (float x) { return m->highPass[0].processSample (x); };
}

// Level in dB of a tone at the given frequency through the filter, measured over whole periods
// once it has settled.
double toneLevelDb (Filter& filter, double frequency, double sampleRate, float amplitude, int settlingPeriods)
{
    const auto period = sampleRate / frequency;
    const auto settle = (int) std::ceil (settlingPeriods * period), measure = (int) std::round (8 * period);
    std::vector<float> out ((size_t) measure);

    for (int n = 0; n < settle + measure; ++n)
    {
        const auto y = filter (amplitude * (float) std::sin (2.0 * M_PI * frequency * n / sampleRate));
        if (n >= settle)
            out[(size_t) (n - settle)] = y;
    }

    return SignalMeasure::toDecibels (SignalMeasure::levelAt (out, 0, measure, frequency, sampleRate) / amplitude);
}
} // namespace

TEST (LowCornerFilters, KeepTheirCornerAtEveryRate)
{
    // Each second-order section at its corner, and the first-order one of the odd slopes, is 3 dB down.
    const double down = -3.0103;
    const int sectionsAtCorner[] = { 1, 2, 2, 3, 4 };
    // At its corner a second-order section is as loud as its Q. Up to 192 kHz the modules keep
    // the single-precision response they always had (0.9 dB low at Q 18 and 60 Hz at 192 kHz);
    // above, single precision was 8 to 20 dB low.
    const auto resonance = 20.0 * std::log10 (18.0);
    std::vector<Row> rows {
        { "spread 10 Hz high-pass", 10.0, down, spreadHighPass },
        { "tape 35 Hz high-pass", 35.0, down, tapeBand },
        // Single precision is off by only 0.03 dB at 705.6 kHz and 0.4 dB at 768 kHz here; the
        // double-precision filter is within 0.005 dB.
        { "distortion 80 Hz high-pass, Q 1.2", 80.0, 20.0 * std::log10 (1.2), distortionHighPass, 0.25f, 0.0, 8, 0.02 },
        { "low-pass at 60 Hz, Q 18", 60.0, resonance, [] (double rate) { return slopeFilter<LopassModule> (rate, 60.0f, 0, 18.0f); }, 0.01f, 200000.0, 60 },
        { "high-pass at 60 Hz, Q 18", 60.0, resonance, [] (double rate) { return slopeFilter<HipassModule> (rate, 60.0f, 0, 18.0f); }, 0.01f, 200000.0, 60 },
    };

    for (int slope = 0; slope <= 4; ++slope)
    {
        rows.push_back ({ "low-pass at 20 Hz, slope " + std::to_string (slope), 20.0, down * sectionsAtCorner[slope],
                          [slope] (double rate) { return slopeFilter<LopassModule> (rate, 20.0f, slope); } });
        rows.push_back ({ "high-pass at 20 Hz, slope " + std::to_string (slope), 20.0, down * sectionsAtCorner[slope],
                          [slope] (double rate) { return slopeFilter<HipassModule> (rate, 20.0f, slope); } });
    }

    for (const auto& row : rows)
    {
        for (const double rate : sampleRates)
        {
            if (rate < row.lowestRate)
                continue;

            auto filter = row.make (rate);
            const auto level = toneLevelDb (filter, row.corner, rate, row.amplitude, row.settlingPeriods);
            // Single precision, where it serves, is within 0.2 dB here. Where a filter runs in
            // double precision, single-precision coefficients were 0.09 to 45 dB off, or unstable;
            // the distortion's high-pass only 0.005 to 0.4 dB (see its row).
            EXPECT_NEAR (level, row.decibelsAtCorner, row.toleranceDb) << row.what << " at " << rate << " Hz";
        }
    }
}

// A corner swept across the line below which a filter runs in double precision (153.6 Hz at
// 384 kHz) carries the filter's state over, up and down: the output moves on without a step.
TEST (LowCornerFilters, ACornerSweptAcrossThePrecisionLineMovesOnSmoothly)
{
    constexpr double rate = 384000.0;
    constexpr int length = 192000; // half a second from one corner to the other

    // Each filter sweeps its corner from `from` to `to` over `length` samples.
    using Sweep = std::function<Filter (float from, float to)>;
    const auto slopeSweep = [] (auto module, int slope) -> Sweep
    {
        return [slope] (float from, float to)
        {
            auto m = std::make_shared<decltype (module)>();
            m->frequency = from;
            m->frequencyRange = to;
            m->slope = (float) slope;
            m->mix = m->mixRange = 100.0f;
            m->prepare ({ rate, 512, 1 });
            return Filter ([m, n = 0] (float x) mutable { const auto y = m->processSample (x, 0, n, length, n, length); ++n; return y; });
        };
    };
    // 1/sqrt(2) exactly as JUCE's IIR coefficients define their default Q, in double precision
    // one ulp above 1.0 / std::sqrt (2.0).
    constexpr double defaultQ = static_cast<double> (0.70710678118654752440L);
    const Sweep highPass = [] (float from, float to)
    {
        auto filter = std::make_shared<fx::LowCornerBiquad>();
        return Filter ([filter, from, to, n = 0] (float x) mutable
        {
            const auto corner = from + (to - from) * (float) n++ / (float) length;
            filter->setHighPass (corner, rate, defaultQ);
            return filter->processSample (x);
        });
    };

    const std::pair<std::string, Sweep> sweeps[] = {
        { "low-pass, slope 1", slopeSweep (LopassModule(), 1) },
        { "low-pass, slope 4", slopeSweep (LopassModule(), 4) },
        { "high-pass, slope 1", slopeSweep (HipassModule(), 1) },
        { "high-pass, slope 4", slopeSweep (HipassModule(), 4) },
        { "a low-corner biquad high-pass", highPass },
    };

    for (const auto& [what, sweep] : sweeps)
    {
        for (const auto& [from, to] : { std::pair (50.0f, 500.0f), std::pair (500.0f, 50.0f) })
        {
            SCOPED_TRACE (what + " from " + std::to_string ((int) from) + " Hz to " + std::to_string ((int) to) + " Hz");
            auto filter = sweep (from, to);
            float previous = 0.0f, largestStep = 0.0f;

            // A 40 Hz tone moves the output by about 2e-4 a sample; a state dropped or left behind
            // at the crossing would jump by a good part of the tone's level.
            for (int n = 0; n < length; ++n)
            {
                const auto y = filter (0.25f * (float) std::sin (2.0 * M_PI * 40.0 * n / rate));
                ASSERT_TRUE (std::isfinite (y)) << "sample " << n;
                largestStep = std::max (largestStep, std::abs (y - previous));
                previous = y;
            }

            EXPECT_LT (largestStep, 2.0e-3f);
        }
    }
}
