// Filters with a corner far below the sample rate keep that corner at every rate a host may run,
// up to 768 kHz, where single-precision coefficients could no longer place their poles.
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
constexpr float amplitude = 0.25f;

// One module set up at a rate, as a function from one input sample to the filter's part of the
// output.
using Filter = std::function<float (float)>;

struct Row
{
    std::string what;
    double corner;
    double decibelsAtCorner;   // the level of a tone at the corner
    std::function<Filter (double sampleRate)> make;
};

template <typename Module>
Filter slopeFilter (double sampleRate, float cutoff, int slope)
{
    auto m = std::make_shared<Module>();
    m->frequency = m->frequencyRange = cutoff;
    m->q = m->qRange = 0.707f;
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

// Level in dB of a tone at the given frequency through the filter, measured over whole periods
// once it has settled.
double toneLevelDb (Filter& filter, double frequency, double sampleRate)
{
    const auto period = sampleRate / frequency;
    const auto settle = (int) std::ceil (8 * period), measure = (int) std::round (8 * period);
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
    std::vector<Row> rows {
        { "spread 10 Hz high-pass", 10.0, down, spreadHighPass },
        { "tape 35 Hz high-pass", 35.0, down, tapeBand },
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
            auto filter = row.make (rate);
            const auto level = toneLevelDb (filter, row.corner, rate);
            // Single precision, where it still serves, is within 0.2 dB (at 192 kHz); coefficients
            // too coarse for the rate were 0.4 to 45 dB off, or unstable.
            EXPECT_NEAR (level, row.decibelsAtCorner, 0.25) << row.what << " at " << rate << " Hz";
        }
    }
}
