#include "engine/modules/TelephoneModule.h"
#include "engine/modules/ToneModuleTesting.h"

#include <gtest/gtest.h>

using namespace ToneModuleTesting;

namespace
{
constexpr double rate = 48000.0;

double bandGainDb (TelephoneModule& m, double frequency)
{
    const float amplitude = 0.1f;
    return settledLevelDb (run (m, SignalMeasure::sine (frequency, rate, 24000, amplitude)), frequency, rate)
           - SignalMeasure::toDecibels (amplitude);
}
} // namespace

TEST (TelephoneModule, BandNarrowsAndResonatesAsPeakRises)
{
    // Peak 0: a broad 570 Hz to 4.4 kHz band. Peak 100: 1710 Hz to 2200 Hz with Q 3.3, so the
    // middle of the band rings well above unity and its surroundings fall away.
    struct Case { float peak; double frequency, lowestDb, highestDb; };
    const Case cases[] = {
        { 0.0f, 100.0, -100.0, -25.0 },
        { 0.0f, 1000.0, -1.0, 3.0 },
        { 0.0f, 3000.0, -1.0, 4.0 },
        { 0.0f, 12000.0, -100.0, -15.0 },
        { 100.0f, 500.0, -100.0, -15.0 },
        { 100.0f, 1950.0, 14.0, 22.0 },
        { 100.0f, 5000.0, -100.0, -8.0 },
        { 160.0f, 1950.0, 14.0, 22.0 }, // beyond 100 acts as 100
    };

    for (const auto& c : cases)
    {
        TelephoneModule m;
        m.peak = m.peakRange = c.peak;
        m.mix = m.mixRange = 100.0f;
        m.prepare (spec (rate));

        const auto gain = bandGainDb (m, c.frequency);
        EXPECT_GE (gain, c.lowestDb) << "peak " << c.peak << " at " << c.frequency << " Hz";
        EXPECT_LE (gain, c.highestDb) << "peak " << c.peak << " at " << c.frequency << " Hz";
    }
}

TEST (TelephoneModule, PeakSweepsAlongTheCycle)
{
    // Peak rises from 0 to 100 across the refresh cycle: 600 Hz passes early and is cut late.
    TelephoneModule m;
    m.peak = 0.0f;
    m.peakRange = 100.0f;
    m.mix = m.mixRange = 100.0f;
    m.follow = fx::followRefresh;
    m.prepare (spec (rate));

    const int cycle = 48000;
    const auto out = run (m, SignalMeasure::sine (600.0, rate, cycle, 0.1f), 0, cycle);
    const auto early = SignalMeasure::levelAt (out, 2400, 4800, 600.0, rate);
    const auto late = SignalMeasure::levelAt (out, 42000, 4800, 600.0, rate);

    EXPECT_NEAR (early, 0.1, 0.02);
    EXPECT_LT (SignalMeasure::toDecibels (late / 0.1), -12.0);
}
