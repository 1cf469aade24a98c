/*
 * Checks the text helpers that turn parameter values into display strings and back, and the table
 * binding each effect page's three knobs to parameters. The cases cover two-decimal rounding,
 * units chosen from the suffix string, a decibel floor shown as -inf, tempo division names and
 * parsing of typed entries. Each case streams its input on failure, so a mismatch names the value
 * that caused it.
 */
#include "editor/PageKnobBindings.h"
#include "editor/ValueText.h"
#include "core/Parameters.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <set>

using ValueText::MinusInfinity;

// Rounding goes half away from zero: the exact binary ties 0.125f and -0.125f become 0.13 and
// -0.13. A negative value that rounds to zero, such as -0.004f, prints 0.00 with no minus sign.
TEST (ValueText, TwoDecimalsRoundHalfAwayFromZero)
{
    struct Case { float x; const char* text; };
    const Case cases[] {
        { 0.0f, "0.00" }, { 0.004f, "0.00" }, { -0.004f, "0.00" }, { -0.0049f, "0.00" },
        { 50.0f, "50.00" }, { -3.1f, "-3.10" }, { 999.5f, "999.50" }, { 12.5f, "12.50" },
        { 0.125f, "0.13" }, { -0.125f, "-0.13" }, { 2.375f, "2.38" }, { 1.005f, "1.00" }, // 1.005f lies below the tie
        { 0.006f, "0.01" }, { -60.1f, "-60.10" }, { 18000.0f, "18000.00" }, { 0.5f, "0.50" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ValueText::formatTwoDecimals (c.x), c.text) << c.x;
}

// knobText chooses the unit from the suffix: 1000 Hz or more shows as kHz, 1000 ms or more as s.
// The rule decides whether -60 dB itself reads -inf (atOrBelowFloor) or only values under it do
// (belowFloor).
TEST (ValueText, LabelTextsBySuffixAndRule)
{
    struct Case { double v; const char* suffix; MinusInfinity rule; const char* text; };
    const auto below = MinusInfinity::belowFloor;
    const auto atOrBelow = MinusInfinity::atOrBelowFloor;
    const Case cases[] {
        { 999.5, " Hz", below, "999.50 Hz" }, { 1000.0, " Hz", below, "1.00 kHz" }, { 12500.0, " Hz", below, "12.50 kHz" },
        { 1500.0, " ms", below, "1.50 s" },   { 999.0, " ms", below, "999.00 ms" }, { 2.5, " s", below, "2.50 s" },
        { 8.0, "", below, "8.00" },           { 40.0, " %", below, "40.00 %" },
        { -60.0, " dB", atOrBelow, "-inf dB" }, { -60.0, " dB", below, "-60.00 dB" },
        { -60.1, " dB", atOrBelow, "-inf dB" }, { -60.1, " dB", below, "-inf dB" },
        { -12.5, " dB", below, "-12.50 dB" },  { 0.0, " dB", atOrBelow, "0.00 dB" },
        { -70.0, " Hz", below, "-70.00 Hz" }, // only decibels read as minus infinity
        { -70.0, " db", below, "-70.00 db" }, // and only with the exact suffix
    };

    for (const auto& c : cases)
        EXPECT_EQ (ValueText::knobText (c.v, c.suffix, c.rule), c.text) << c.v << "'" << c.suffix << "'";

    // gainText behaves like belowFloor, so -60 stays a number and -60.5 reads -inf.
    EXPECT_EQ (ValueText::gainText (-3.1), "-3.10 dB");
    EXPECT_EQ (ValueText::gainText (0.0), "0.00 dB");
    EXPECT_EQ (ValueText::gainText (-60.0), "-60.00 dB");
    EXPECT_EQ (ValueText::gainText (-60.5), "-inf dB");
    EXPECT_EQ (ValueText::mixText (0.004), "0.00 %");
    EXPECT_EQ (ValueText::mixText (50.0), "50.00 %");
}

// formatSuffixedValue takes no rule, yet -60.0f already reads -inf dB, so it applies the
// atOrBelowFloor floor; units change as in knobText.
TEST (ValueText, RangeKnobTextsAreAtOrBelowTheFloor)
{
    struct Case { float v; const char* suffix; const char* text; };
    const Case cases[] {
        { -60.0f, " dB", "-inf dB" }, { -60.1f, " dB", "-inf dB" }, { -12.5f, " dB", "-12.50 dB" },
        { 2500.0f, " Hz", "2.50 kHz" }, { 1500.0f, " ms", "1.50 s" }, { 8.0f, "", "8.00" }, { 35.0f, " %", "35.00 %" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ValueText::formatSuffixedValue (c.v, c.suffix), c.text) << c.v;
}

// Below one second timeText prints whole milliseconds with no decimals. At exactly 1000 ms it
// switches to seconds with two decimals.
TEST (ValueText, TimeLabels)
{
    struct Case { float ms; const char* text; };
    const Case cases[] { { 5.0f, "5 ms" }, { 375.0f, "375 ms" }, { 500.0f, "500 ms" }, { 999.0f, "999 ms" },
                         { 1000.0f, "1.00 s" }, { 1500.0f, "1.50 s" }, { 10000.0f, "10.00 s" } };

    for (const auto& c : cases)
        EXPECT_EQ (ValueText::timeText (c.ms), c.text) << c.ms;
}

// Each note value from 1/128 to 1/2 comes as triplet, straight, dotted, followed by the two bar
// lengths.
TEST (ValueText, TheTwentyThreeDivisionNames)
{
    const char* names[] { "1/128 T", "1/128", "1/128 D", "1/64 T", "1/64", "1/64 D", "1/32 T", "1/32",
                          "1/32 D", "1/16 T", "1/16", "1/16 D", "1/8 T", "1/8", "1/8 D", "1/4 T",
                          "1/4", "1/4 D", "1/2 T", "1/2", "1/2 D", "1 BAR", "2 BARS" };

    for (int i = 0; i < 23; ++i)
        EXPECT_EQ (ValueText::getNoteDivisionName ((float) i), names[i]) << i;

    // Truncated toward zero and limited to the table.
    struct Case { float x; const char* name; };
    // 14.9f truncates to 14 (1/8 D). NaN maps to the first entry, like a negative index. Infinity,
    // or anything from 23 up, maps to the last.
    const Case limits[] { { 14.9f, "1/8 D" }, { -0.5f, "1/128 T" }, { -7.0f, "1/128 T" }, { 23.0f, "2 BARS" },
                          { 1.0e9f, "2 BARS" }, { std::numeric_limits<float>::infinity(), "2 BARS" },
                          { std::nanf (""), "1/128 T" } };

    for (const auto& c : limits)
        EXPECT_EQ (ValueText::getNoteDivisionName (c.x), c.name) << c.x;
}

// parseTypedValue ignores case and outer spaces and scales kHz and s by 1000 even when the
// control's suffix differs. On a dB control, -inf gives the flag with value -60.1, just under the
// floor. Unreadable text such as abc or nan gives 0 without the flag.
TEST (ValueText, TypedValues)
{
    struct Case { const char* typed; const char* suffix; bool minusInfinity; double value; };
    const Case cases[] {
        { "-inf", " dB", true, -60.1 },     { "-INF dB", " dB", true, -60.1 }, { "  -inf db ", " dB", true, -60.1 },
        { "2.5 kHz", " Hz", false, 2500 },  { "2500 Hz", " Hz", false, 2500 }, { "1.5 s", " ms", false, 1500 },
        { "250 ms", " ms", false, 250 },    { "40 %", " %", false, 40 },       { "2.5S", " ms", false, 2500 },
        { "12 kHz", " %", false, 12000 },   { "abc", " dB", false, 0 },        { "-12.5 dB", " dB", false, -12.5 },
        { "nan", " %", false, 0 },          { "7", "", false, 7 },
    };

    for (const auto& c : cases)
    {
        const auto typed = ValueText::parseTypedValue (c.typed, c.suffix);
        EXPECT_EQ (typed.minusInfinity, c.minusInfinity) << c.typed;
        EXPECT_DOUBLE_EQ (typed.value, c.value) << c.typed;
    }

    // "-inf" on a control that is not in decibels is a number: minus infinity, left to the
    // slider's range limits.
    const auto notDecibels = ValueText::parseTypedValue ("-inf", " Hz");
    EXPECT_FALSE (notDecibels.minusInfinity);
    EXPECT_TRUE (std::isinf (notDecibels.value) && notDecibels.value < 0);
}

// Slot k is knob k % 3 on page k / 3 + 1, so slot 5 is knob 2 of page 2, and it belongs to
// fxModulePrefixes[k]. Each slot's four IDs must each occur exactly once in parameterTable.
TEST (PageKnobs, TableNamesExistingParametersWithTheirRangeTwins)
{
    std::set<juce::String> ids;
    for (const auto& row : parameterTable)
        ids.insert (row.id);

    for (int k = 0; k < 24; ++k)
    {
        const auto& b = PageKnobs::bindingFor (k / 3 + 1, k % 3);
        EXPECT_TRUE (b.mainID.startsWith (fxModulePrefixes[k])) << k;
        EXPECT_EQ (b.mixID, juce::String (fxModulePrefixes[k]) + "Mix");
        EXPECT_EQ (b.mainRangeID, b.mainID + "Range");
        EXPECT_EQ (b.mixRangeID, b.mixID + "Range");

        for (const auto& id : { b.mainID, b.mixID, b.mainRangeID, b.mixRangeID })
            EXPECT_EQ (ids.count (id), 1u) << id;
    }

    EXPECT_EQ (PageKnobs::bindingFor (4, 0).mainSuffix, "");
    EXPECT_EQ (PageKnobs::bindingFor (7, 1).mainSuffix, " ms");
    EXPECT_EQ (PageKnobs::bindingFor (7, 2).mainSuffix, " s");
    EXPECT_EQ (PageKnobs::bindingFor (8, 2).mainID, "limiterThreshold");

    // Navigation wraps: after page 8 comes 1, and before 1 comes 8.
    EXPECT_EQ (PageKnobs::nextPage (8), 1);
    EXPECT_EQ (PageKnobs::nextPage (3), 4);
    EXPECT_EQ (PageKnobs::previousPage (1), 8);
    EXPECT_EQ (PageKnobs::previousPage (5), 4);
}
