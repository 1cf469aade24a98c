/*
 * Checks that FreezeMessage::textFor turns a position in samples and a sample rate into the
 * saved-start message as minutes, seconds and hundredths. Rounding carries into the minutes, and
 * the text is empty when no time can be worked out.
 */
#include "editor/widgets/FreezeMessage.h"

#include <gtest/gtest.h>
#include <cmath>

TEST (FreezeMessage, ShowsTheStartAsMinutesAndSeconds)
{
    // Worked example: 4410000 / 44100 is 100 s, shown as 1:40.00. 119.996 s rounds to 120.00 and
    // so becomes 2:00.00.
    struct Case { double position, sampleRate; const char* time; };
    const Case cases[] {
        { 4410000.0, 44100.0, "1:40.00" },
        { 90.0 * 48000.0, 48000.0, "1:30.00" },
        { 5.25 * 44100.0, 44100.0, "0:05.25" },
        { 0.0, 44100.0, "0:00.00" },
        { 3725.5 * 48000.0, 48000.0, "62:05.50" }, // no hours
        { 59.999 * 48000.0, 48000.0, "1:00.00" },  // never 0:60.00
        { 119.996 * 44100.0, 44100.0, "2:00.00" },
        { -0.5 * 44100.0, 44100.0, "-0:00.50" },   // pre-roll before the timeline's start
    };

    for (const auto& c : cases)
        EXPECT_EQ (FreezeMessage::textFor (c.position, c.sampleRate), juce::String ("Frozen! Start Time Saved: ") + c.time)
            << c.position << " @ " << c.sampleRate;
}

TEST (FreezeMessage, NoMessageWithoutAUsableTime)
{
    // Each pair is a position then a sample rate: zero, negative or NaN rates, a NaN or infinite
    // position, and 1e300 seconds at a rate of 1.
    const double cases[][2] {
        { 44100.0, 0.0 },
        { 44100.0, -44100.0 },
        { 44100.0, std::nan ("") },
        { std::nan (""), 44100.0 },
        { INFINITY, 44100.0 },
        { 1.0e300, 1.0 },
    };

    for (const auto& c : cases)
        EXPECT_TRUE (FreezeMessage::textFor (c[0], c[1]).isEmpty()) << c[0] << " @ " << c[1];
}
