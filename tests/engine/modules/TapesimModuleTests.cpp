/*
 * Checks the tape simulation one call per sample, as processSample (x, channel, position, length,
 * position, length). Both cycle lengths are set to 2^30 and both positions to the sample index, so
 * no run comes near the end of a cycle. With wow and flutter off, the output must match a
 * reference band-limit delayed by one sample. Silence at full wow must give only faint noise on
 * both channels. The wow delay is recovered from the phase of a 200 Hz tone and compared to a 0.5
 * Hz swing of up to 1 ms.
 */
#include "engine/modules/TapesimModule.h"
#include "support/SignalMeasure.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// 2^30 samples is far beyond the longest run here, 192000 samples, so the position never wraps.
constexpr int longCycle = 1 << 30;

TapesimModule makeTape (double sampleRate, float wow, float flutter)
{
    TapesimModule tape;
    tape.prepare ({ sampleRate, 512, 2 });
    tape.wow = tape.wowRange = wow;
    tape.flutter = tape.flutterRange = flutter;
    tape.mix = tape.mixRange = 100.0f;
    return tape;
}
} // namespace

TEST (TapesimModule, WithoutWowAndFlutterItIsTheBandLimitOneSampleLate)
{
    for (const double sampleRate : { 32000.0, 44100.0, 192000.0 })
    {
        SCOPED_TRACE (sampleRate);
        auto tape = makeTape (sampleRate, 0.0f, 0.0f);

        using Array = juce::dsp::IIR::ArrayCoefficients<float>;
        const auto rate = (float) sampleRate;
        // The reference band is a 35 Hz high-pass followed by a low-pass at 0.45 × rate capped at
        // 15 kHz, both with Q 0.707. That gives 14400 Hz at 32 kHz and 15000 Hz at both 44.1 and
        // 192 kHz.
        juce::dsp::IIR::Filter<float> highPass (new juce::dsp::IIR::Coefficients<float> (Array::makeHighPass (sampleRate, 35.0f, 0.707f)));
        juce::dsp::IIR::Filter<float> lowPass (new juce::dsp::IIR::Coefficients<float> (Array::makeLowPass (sampleRate, std::min (0.45f * rate, 15000.0f), 0.707f)));

        juce::Random random (3);
        float previous = 0.0f;
        for (int n = 0; n < 5000; ++n)
        {
            const float x = random.nextFloat() - 0.5f;
            // The tape output at sample n must equal the reference output for sample n - 1, so the
            // very first output must be 0.
            const float out = tape.processSample (x, 0, n, longCycle, n, longCycle);
            ASSERT_NEAR (out, previous, 1.0e-6) << "sample " << n;
            // previous is only updated after the comparison, which is what gives the one-sample
            // lag.
            previous = lowPass.processSample (highPass.processSample (x));
        }
    }
}

TEST (TapesimModule, SilenceAtFullWowStaysQuiet)
{
    for (const float flutter : { 0.0f, 100.0f })
    {
        auto tape = makeTape (44100.0, 100.0f, flutter);
        const int length = 88200;
        std::vector<float> left, right;

        for (int n = 0; n < length; ++n)
        {
            // Left and right are called in turn for each frame, channel 0 first.
            left.push_back (tape.processSample (0.0f, 0, n, longCycle, n, longCycle));
            right.push_back (tape.processSample (0.0f, 1, n, longCycle, n, longCycle));
        }

        for (const auto* channel : { &left, &right })
        {
            float peak = 0.0f;
            for (auto s : *channel)
                peak = std::max (peak, std::abs (s));

            // The peak must stay at or below 0.05. The RMS must sit between 1e-4 and 0.03: audible
            // noise, but little of it.
            EXPECT_LE (peak, 0.05f);
            EXPECT_GT (SignalMeasure::rms (*channel, 0, length), 1.0e-4); // the tape noise is there
            EXPECT_LT (SignalMeasure::rms (*channel, 0, length), 0.03);
        }
    }
}

TEST (TapesimModule, WowDelaySwingsUpToAMillisecondAtHalfAHertz)
{
    // The phase of a 200 Hz tone against its input, demodulated over two-period windows, shows
    // the wobble delay; the saturation is memoryless and odd, so it leaves that phase alone.
    const double sampleRate = 48000.0, f0 = 200.0, omega = 2.0 * M_PI * f0 / sampleRate;
    auto tape = makeTape (sampleRate, 100.0f, 0.0f);

    const int length = (int) sampleRate * 4;
    const auto input = SignalMeasure::sine (f0, sampleRate, length, 0.5f);
    std::vector<float> out;
    for (int n = 0; n < length; ++n)
        out.push_back (tape.processSample (input[(size_t) n], 0, n, longCycle, n, longCycle));

    // 480 samples is two full periods of 200 Hz at 48 kHz (240 samples each), so the sine and
    // cosine sums cancel the tone's other terms. The windows start a quarter second in, at sample
    // 12000.
    const int window = 480;
    std::vector<double> measured, expected;
    for (int start = (int) sampleRate / 4; start + window <= length; start += window)
    {
        double s = 0.0, c = 0.0;
        for (int n = start; n < start + window; ++n)
        {
            s += out[(size_t) n] * std::sin (omega * n);
            c += out[(size_t) n] * std::cos (omega * n);
        }
        const double centre = (start + 0.5 * window) / sampleRate;
        // For an output like sin (omega n - phi), s is proportional to cos phi and c to -sin phi.
        // atan2 (-c, s) therefore returns phi, and phi / omega is the delay in samples, converted
        // here to ms.
        measured.push_back (std::atan2 (-c, s) / omega / sampleRate * 1000.0); // delay in ms
        // One sample plus 1 ms x sin(2 pi 0.5 t), floored at a tenth of a sample: the half of the
        // swing that would need a negative delay flattens out.
        const double delaySamples = std::max (0.1, 1.0 + std::sin (2.0 * M_PI * 0.5 * centre) * 0.001 * sampleRate);
        expected.push_back (delaySamples / sampleRate * 1000.0);
    }

    // Constant offsets (one sample, the band limit's phase) drop out with the means.
    auto mean = [] (const std::vector<double>& v) { double sum = 0.0; for (auto x : v) sum += x; return sum / (double) v.size(); };
    const double measuredMean = mean (measured), expectedMean = mean (expected);
    double lowest = 0.0, highest = 0.0;
    for (size_t i = 0; i < measured.size(); ++i)
    {
        const double delay = measured[i] - measuredMean;
        ASSERT_NEAR (delay, expected[i] - expectedMean, 0.05) << "window " << i;
        lowest = std::min (lowest, delay);
        highest = std::max (highest, delay);
    }
    // Worked swing: the largest delay is 1 + 48 = 49 samples and the floor is 0.1 samples. The
    // difference of 48.9 samples at 48 kHz is 1.01875 ms, which equals 1 + 0.9 / 48000 × 1000.
    EXPECT_NEAR (highest - lowest, 1.0 + 0.9 / sampleRate * 1000.0, 0.05);
}
