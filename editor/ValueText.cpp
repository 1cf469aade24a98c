/*
 * Turns control values into label text and turns typed text back into numbers. Numbers go through
 * formatTwoDecimals, which rounds half away from zero. The gain, mix and knob texts then add
 * units: decibel values past the -60 floor read as minus infinity, and millisecond and hertz
 * values of 1000 or more are rescaled to seconds and kilohertz. Note divisions come from a fixed
 * table of 23 names, and parseTypedValue strips unit words and multiplies kilohertz and second
 * input by 1000.
 */
#include "editor/ValueText.h"

#include <array>
#include <cmath>

namespace ValueText
{
namespace
{
// Decibel values past this floor are shown as "-inf dB"; each caller decides whether exactly -60
// counts.
constexpr float decibelFloor = -60.0f;
// Millisecond and hertz values at or above this switch to seconds and kilohertz, divided by it.
constexpr double unitSwitch = 1000.0;

const juce::String decibelSuffix (" dB");
const juce::String millisecondSuffix (" ms");
const juce::String hertzSuffix (" Hz");
const juce::String minusInfinityText ("-inf dB");
} // namespace

juce::String formatTwoDecimals (float x)
{
    // Values within ±0.005 return "0.00" early, so -0.004 never prints as "-0.00".
    if (std::abs (x) < 0.005f)
        return "0.00";

    // Infinities and not-a-number skip the integer path, whose int64 cast cannot hold them.
    if (! std::isfinite (x))
        return juce::String ((double) x, 2);

    // A float times 100 is exact in double, so std::round sees the true tie and rounds it away
    // from zero; the ostream behind juce::String (double, 2) would round the tie to even.
    const auto hundredths = (juce::int64) std::round ((double) x * 100.0);
    // Worked example: 0.125f gives exactly 12.5 hundredths, which rounds to 13 and prints "0.13";
    // -3.05f gives magnitude 305 and prints "-3.05".
    const auto magnitude = hundredths < 0 ? -hundredths : hundredths;
    const auto fraction = (int) (magnitude % 100);

    juce::String text;
    if (hundredths < 0)
        text << '-';

    // Fractions under 10 get a leading zero, so 305 hundredths prints "3.05" rather than "3.5".
    text << juce::String (magnitude / 100) << '.' << (fraction < 10 ? "0" : "") << juce::String (fraction);
    return text;
}

juce::String gainText (double value)
{
    // Only values strictly below -60 read as "-inf dB"; -60 itself prints "-60.00 dB".
    if (value < (double) decibelFloor)
        return minusInfinityText;

    return formatTwoDecimals ((float) value) + decibelSuffix;
}

juce::String mixText (double value)
{
    return formatTwoDecimals ((float) value) + " %";
}

juce::String knobText (double value, const juce::String& suffix, MinusInfinity rule)
{
    if (suffix == decibelSuffix)
    {
        // With belowFloor, exactly -60 prints "-60.00 dB"; with atOrBelowFloor it prints "-inf
        // dB".
        const auto isMinusInfinity = rule == MinusInfinity::belowFloor ? value < (double) decibelFloor
                                                                       : value <= (double) decibelFloor;
        if (isMinusInfinity)
            return minusInfinityText;
    }
    else if (suffix == millisecondSuffix)
    {
        // Example: 1500 ms gives "1.50 s", while 999 ms stays "999.00 ms".
        if (value >= unitSwitch)
            return formatTwoDecimals ((float) (value / unitSwitch)) + " s";

        return formatTwoDecimals ((float) value) + millisecondSuffix;
    }
    else if (suffix == hertzSuffix)
    {
        if (value >= unitSwitch)
            return formatTwoDecimals ((float) (value / unitSwitch)) + " kHz";

        return formatTwoDecimals ((float) value) + hertzSuffix;
    }

    return formatTwoDecimals ((float) value) + suffix;
}

juce::String formatSuffixedValue (float value, const juce::String& suffix)
{
    // Unlike gainText, exactly -60 already counts as "-inf dB" here.
    if (suffix == decibelSuffix && value <= decibelFloor)
        return "-inf" + suffix;

    if (suffix == millisecondSuffix)
        return value >= (float) unitSwitch ? formatTwoDecimals (value / (float) unitSwitch) + " s"
                                           : formatTwoDecimals (value) + millisecondSuffix;

    if (suffix == hertzSuffix)
        return value >= (float) unitSwitch ? formatTwoDecimals (value / (float) unitSwitch) + " kHz"
                                           : formatTwoDecimals (value) + hertzSuffix;

    return formatTwoDecimals (value) + suffix;
}

juce::String timeText (float milliseconds)
{
    // Example: 1500 gives "1.50 s" and 250.4 gives "250 ms", with no decimals below a second.
    if (milliseconds >= (float) unitSwitch)
        return juce::String (milliseconds / (float) unitSwitch, 2) + " s";

    return juce::String (milliseconds, 0) + " ms";
}

juce::String getNoteDivisionName (float division)
{
    // Built once, on first use, and kept for the life of the module.
    static const std::array<juce::String, 23> names {
        "1/128 T", "1/128", "1/128 D", "1/64 T", "1/64", "1/64 D", "1/32 T", "1/32",
        "1/32 D",  "1/16 T", "1/16",   "1/16 D", "1/8 T", "1/8",  "1/8 D",  "1/4 T",
        "1/4",     "1/4 D",  "1/2 T",  "1/2",    "1/2 D", "1 BAR", "2 BARS"
    };

    // Compared before truncating, so that huge and not-a-number values cannot overflow the int.
    const auto index = division >= 22.0f ? 22 : (division > 0.0f ? (int) division : 0);
    // Example: 10.7 truncates to 10 and names "1/16"; anything at or past 22 names "2 BARS".
    return names[(size_t) index];
}

TypedValue parseTypedValue (const juce::String& typed, const juce::String& sliderSuffix)
{
    auto text = typed.trim();

    // "-inf" is accepted only for decibel sliders; on other sliders it goes on to the number
    // parse.
    if ((text.equalsIgnoreCase ("-inf") || text.equalsIgnoreCase ("-inf db")) && sliderSuffix == decibelSuffix)
        return { true, minusInfinityValue };

    const auto kilo = text.containsIgnoreCase ("khz");
    // A lone "s" means seconds, but "ms" does not, so "1.5 s" later becomes 1500 and "1.5 ms"
    // stays 1.5.
    const auto seconds = text.containsIgnoreCase ("s") && ! text.containsIgnoreCase ("ms");

    // " Hz" is removed before " kHz", but "2 kHz" does not contain " Hz", so it still loses " kHz"
    // whole and parses as 2, then becomes 2000.
    for (const char* unit : { " %", " dB", " ms", " Hz", " kHz", " s" })
        text = text.replace (unit, "");

    auto value = text.trim().getDoubleValue();

    // "nan" would pass the slider's range limits and reach the parameter; read it as no number.
    // Infinities are left to those limits.
    if (std::isnan (value))
        value = 0.0;

    // Kilohertz and second input are returned in hertz and milliseconds, the units the sliders
    // hold.
    if (kilo || seconds)
        value *= 1000.0;

    return { false, value };
}
} // namespace ValueText
