/*
 * Holds the factory presets as a compile-time table of name and value text, and a helper that
 * splits one row's text into (parameter ID, value text) pairs. The preset manager walks this table
 * in order and uses each row's name to find the matching embedded preset document.
 * numFactoryPresets and its static_assert fix the row count at 50. The manager's own count check
 * depends on that constant.
 */
#pragma once

#include <juce_core/juce_core.h>
#include <utility>
#include <vector>

// The factory presets as data: each row names a preset and lists, as "id value" pairs, every
// value that differs from the parameter's default. The build turns each row into a complete
// preset document (tools/FactoryPresetGenerator.cpp): every parameter at its default, then the
// row's values, each held as the parameter holds it after rounding to its step. A few texts
// below carry the last-bit rounding of another floating-point unit ("-12.00000095367432" for
// -12); the parameters here round them to their own nearest step, and the documents hold that.
// The preset manager lists the presets in this order.
struct FactoryPresetRow
{
    // Must match, character for character, the file name stem of the row's embedded document. The
    // preset manager appends ".rq7p" and compares with == against every embedded file name, so
    // "1-Classic Eighths" is found as "1-Classic Eighths.rq7p". A row whose name matches no
    // embedded file is left out of the manager's list, and the manager's debug count check then
    // fails. The leading number is part of the name, so it is also part of the text shown.
    const char* name;
    // Comma-separated entries, each a parameter ID, one space, then the value as text.
    // factoryPresetValues splits at every comma, so neither an ID nor a value may contain one.
    // Nothing in this file parses, range-checks or rounds a value, and no ID is checked against
    // the parameter layout. An ID written twice in a row yields two pairs.
    const char* values;
};

// Being inline constexpr, every file that includes this header shares one array with no startup
// work, and the string pointers stay valid for the whole program. Long rows are split into
// adjacent string literals that the compiler joins. Each piece but the last must end with ", ", or
// the last entry of one piece fuses with the first entry of the next. A row's position becomes its
// index in the manager's list, provided every earlier row found its document.
inline constexpr FactoryPresetRow factoryPresetTable[] = {
    { "1-Classic Eighths",
      "stutterTimeFree 23.0, stutterTimeBpm 13.0" },
    { "2-Glitchy Triplet Chops",
      "stutterSync 0.0, stutterTimeFree 33.0, refreshTimeBpm 12.0" },
    { "3-Clean Dotted Magic",
      "stutterTimeFree 5.0, stutterTimeBpm 16.0, refreshTimeBpm 17.0" },
    { "4-Quick and Easy",
      "stutterTimeFree 5.0, stutterTimeBpm 10.0, refreshTimeBpm 13.0" },
    { "5-Long Chops",
      "stutterTimeFree 5.0, stutterTimeBpm 9.0, refreshTimeBpm 21.0" },
    { "6-Triple Threat",
      "stutterTimeFree 5.0, stutterTimeBpm 9.0, refreshTimeBpm 12.0" },
    { "7-EDM Synth Intro",
      "stutterTimeFree 23.0, stutterTimeBpm 10.0, refreshTimeBpm 19.0" },
    { "8-Digital Robotic Glitch",
      "stutterSync 0.0, stutterTimeFree 23.0, stutterTimeBpm 2.0, refreshTimeBpm 13.0" },
    { "9-Machine Speech",
      "stutterSync 0.0, stutterTimeFree 5.0, stutterTimeBpm 0.0, refreshTimeBpm 13.0" },
    { "10-Electric Fan",
      "stutterTimeFree 5.0, stutterTimeBpm 6.0, refreshTimeBpm 7.0" },
    { "11-Bubbles",
      "stutterTimeFree 5.0, stutterTimeBpm 4.0, refreshTimeBpm 7.0" },
    { "12-Gate Pulse",
      "stutterTimeBpm 13.0, gateThreshold -12.00000095367432, "
      "gateThresholdRange -12.00000095367432, gateMix 100.0, gateMixRange 100.0" },
    { "13-Tight Gate Bounce",
      "stutterTimeBpm 10.0, refreshTimeBpm 13.0, gateThreshold -14.00000095367432, "
      "gateThresholdRange -14.00000095367432, gateMix 100.0, gateMixRange 100.0, "
      "sidechainFollow 1.0, sidechainMix 70.0, sidechainMixRange 70.0" },
    { "14-Gated Triplet Flow",
      "stutterTimeBpm 12.0, gateFollow 1.0, gateThreshold -1.341104507446289e-6, "
      "gateThresholdRange -46.38999938964844, gateMix 100.0, gateMixRange 100.0" },
    { "15-Gate Clean Triplets",
      "stutterTimeBpm 12.0, refreshTimeBpm 12.0, gateThresholdRange -1.341104507446289e-6, "
      "gateMix 100.0, gateMixRange 100.0" },
    { "16-Gate Eigth Groove",
      "stutterTimeBpm 13.0, refreshTimeBpm 13.0, gateThresholdRange -1.341104507446289e-6, "
      "gateMix 100.0, gateMixRange 100.0" },
    { "17-Gate Dotted Bounce",
      "gateThreshold -1.341104507446289e-6, gateThresholdRange -60.0, gateMix 100.0, "
      "gateMixRange 100.0" },
    { "18-Gate + Reverb Slice",
      "pageNum 7.0, stutterTimeBpm 13.0, gateThreshold -1.341104507446289e-6, "
      "gateThresholdRange -60.0, gateMix 100.0, gateMixRange 100.0, "
      "reverbTail 9.439999580383301, reverbTailRange 9.439999580383301, "
      "reverbMix 82.31999969482422, reverbMixRange 82.31999969482422, reverbPreDelay 9.0, "
      "reverbPreDelayRange 9.0, reverbOutput 6.899999141693115, "
      "reverbOutputRange 7.199999332427979" },
    { "19-Gate + Fade Push",
      "stutterTimeBpm 10.0, refreshTimeBpm 21.0, gateThreshold -60.0, "
      "gateThresholdRange -1.341104507446289e-6, gateMix 100.0, gateMixRange 100.0, "
      "fadeFollow 1.0, fadeVol -29.93999862670898, fadeMix 100.0, fadeMixRange 100.0" },
    { "20-Gate + LP Sweep",
      "pageNum 2.0, stutterTimeBpm 16.0, refreshTimeBpm 19.0, "
      "gateThreshold -36.15999984741211, gateThresholdRange -1.341104507446289e-6, "
      "gateMix 100.0, gateMixRange 100.0, lopassFollow 1.0, lopassFreq 26.05799102783203, "
      "lopassFreqRange 2645.727783203125, lopassMix 100.0, lopassMixRange 100.0, "
      "lopassQ 1.329999923706055, lopassQRange 1.350000023841858, "
      "lopassOutput -3.300000429153442, lopassOutputRange -3.300000429153442" },
    { "21-Gate + Filter Pulse",
      "stutterTimeBpm 7.0, gateThresholdRange -1.341104507446289e-6, gateMix 100.0, "
      "gateMixRange 100.0, lopassFollow 1.0, lopassFreq 1869.048950195312, "
      "lopassFreqRange 149.4498443603516, lopassMix 100.0, lopassMixRange 100.0, "
      "hipassFreq 64.009765625, hipassFreqRange 610.6229858398438, hipassMix 100.0, "
      "hipassMixRange 100.0" },
    { "22-Classic Sidechain",
      "stutterTimeBpm 16.0, sidechainMix 100.0, sidechainMixRange 100.0" },
    { "23-Sidechain Eighth",
      "stutterTimeBpm 13.0, sidechainFollow 1.0, sidechainMix 100.0, "
      "sidechainMixRange 100.0" },
    { "24-Sidechain Triplet Bounce",
      "stutterTimeBpm 9.0, sidechainFollow 1.0, sidechainMix 100.0, "
      "sidechainMixRange 100.0, sidechainShape 5.0" },
    { "25-Sidechain Dotted Pump",
      "sidechainFollow 1.0, sidechainMix 100.0, sidechainMixRange 100.0" },
    { "26-Clean Sidechain Slice",
      "stutterTimeBpm 10.0, sidechainFollow 1.0, sidechainMix 100.0, "
      "sidechainMixRange 100.0, fadeVolRange -30.5, fadeMix 100.0, fadeMixRange 100.0" },
    { "27-Sidechain + HP Sweep",
      "pageNum 2.0, stutterTimeBpm 16.0, refreshTimeBpm 21.0, sidechainMix 100.0, "
      "sidechainMixRange 100.0, hipassFollow 1.0, hipassFreq 20.0, "
      "hipassFreqRange 3072.3486328125, hipassMix 100.0, hipassMixRange 100.0" },
    { "28-Sidechain + LP Slide",
      "pageNum 2.0, stutterTimeBpm 9.0, sidechainFollow 1.0, sidechainMix 100.0, "
      "sidechainMixRange 100.0, lopassFollow 1.0, lopassFreq 138.2169799804688, "
      "lopassFreqRange 2661.4306640625, lopassMix 100.0, lopassMixRange 100.0" },
    { "29-Sidechain In Space",
      "pageNum 8.0, stutterTimeBpm 10.0, sidechainFollow 1.0, sidechainMix 100.0, "
      "sidechainMixRange 100.0, delayTime 639.0, delayTimeRange 639.0, "
      "delayMix 31.42999839782715, delayMixRange 31.42999839782715, delayPingPong 1.0, "
      "reverbTail 5.699999809265137, reverbTailRange 5.699999809265137, "
      "reverbMix 80.77999877929688, reverbMixRange 80.77999877929688, "
      "reverbOutput 11.39999961853027, reverbOutputRange 11.39999961853027, "
      "spreadMix 50.0, spreadMixRange 50.0" },
    { "30-Sidechain + Flanger",
      "stutterTimeBpm 13.0, sidechainFollow 1.0, sidechainMix 100.0, "
      "sidechainMixRange 100.0, flangerMix 60.0, flangerMixRange 60.0, "
      "flangerRate 2.200000047683716, flangerRateRange 2.269999980926514, "
      "flangerFeedback 0.189999982714653, flangerFeedbackRange 0.189999982714653" },
    { "31-Sidechain Mysteries",
      "pageNum 5.0, stutterTimeBpm 9.0, sidechainFollow 1.0, sidechainMix 100.0, "
      "sidechainMixRange 100.0, lopassFreq 1038.709594726562, "
      "lopassFreqRange 1038.709594726562, lopassMix 100.0, lopassMixRange 100.0, "
      "vibratoMix 24.0, vibratoMixRange 24.0, phaserMix 80.29999542236328, "
      "phaserMixRange 80.29999542236328" },
    { "32-Fade In Chops",
      "stutterTimeBpm 16.0, refreshTimeBpm 19.0, fadeVol -60.09999847412109, "
      "fadeMix 100.0, fadeMixRange 100.0" },
    { "33-Fade Out Chops",
      "stutterTimeBpm 16.0, refreshTimeBpm 19.0, fadeVolRange -30.25, fadeMix 100.0, "
      "fadeMixRange 100.0" },
    { "34-Soft Fade Triplet",
      "stutterTimeBpm 15.0, refreshTimeBpm 19.0, fadeFollow 1.0, fadeVol -18.0, "
      "fadeMix 100.0, fadeMixRange 100.0" },
    { "35-Fade Sharp Eighth",
      "stutterTimeBpm 13.0, refreshTimeBpm 13.0, fadeVolRange -60.09999847412109, "
      "fadeMix 100.0, fadeMixRange 100.0" },
    { "36-Fade Dreams",
      "pageNum 6.0, stutterTimeBpm 10.0, fadeFollow 1.0, fadeVolRange -17.97999954223633, "
      "fadeMix 100.0, fadeMixRange 100.0, telephonePeak 21.54999923706055, "
      "telephonePeakRange 21.54999923706055, telephoneMix 85.30999755859375, "
      "telephoneMixRange 85.30999755859375, chorusMix 82.40000152587891, "
      "chorusMixRange 82.40000152587891" },
    { "37-Fade + Flanger Glide",
      "pageNum 7.0, stutterTimeBpm 4.0, fadeFollow 1.0, fadeVol -30.0099983215332, "
      "fadeMix 100.0, fadeMixRange 100.0, lopassFreq 1112.180297851562, "
      "lopassFreqRange 1112.180297851562, lopassMix 100.0, lopassMixRange 100.0, "
      "flangerFollow 1.0, flangerDepth 70.22000122070312, "
      "flangerDepthRange 70.22000122070312, flangerMix 100.0, flangerMixRange 100.0, "
      "reverbTail 5.799999713897705, reverbTailRange 5.799999713897705, "
      "reverbMix 73.31999969482422, reverbMixRange 73.31999969482422, "
      "reverbOutput 9.299999237060547, reverbOutputRange 9.299999237060547" },
    { "38-Fade + LP Bounce",
      "pageNum 7.0, stutterTimeBpm 16.0, fadeVolRange -29.0, fadeMix 100.0, "
      "fadeMixRange 100.0, lopassFreq 72.66732788085938, lopassFreqRange 4889.48828125, "
      "lopassMix 100.0, lopassMixRange 100.0, delayTime 122.0, delayTimeRange 122.0, "
      "delayMix 30.0, delayMixRange 30.0" },
    { "39-Choppy Tape",
      "pageNum 2.0, stutterTimeBpm 9.0, fadeVolRange -60.09999847412109, fadeMix 90.0, "
      "fadeMixRange 90.0, lopassFreq 2500.000244140625, lopassFreqRange 2500.000244140625, "
      "lopassMix 100.0, lopassMixRange 100.0, saturationDrive 32.09999847412109, "
      "saturationDriveRange 32.09999847412109, saturationMix 63.5, "
      "saturationMixRange 63.5, distortionDrive 83.77999877929688, "
      "distortionDriveRange 83.77999877929688, distortionMix 100.0, "
      "distortionMixRange 100.0, tapesimWow 33.29999923706055, "
      "tapesimWowRange 33.29999923706055, tapesimMix 60.0, tapesimMixRange 60.0, "
      "tapesimInput -10.59000015258789" },
    { "40-Fade Away",
      "pageNum 8.0, refreshTimeBpm 19.0, fadeVolRange -18.61999893188477, fadeMix 100.0, "
      "fadeMixRange 100.0, chorusFollow 1.0, chorusMixRange 90.58999633789062, "
      "reverbFollow 1.0, reverbTail 0.1000000014901161, reverbTailRange 9.729999542236328, "
      "reverbMix 74.97999572753906, reverbMixRange 100.0, limiterMix 100.0, "
      "limiterMixRange 100.0" },
    { "41-LP Sweep",
      "pageNum 2.0, stutterTimeBpm 21.0, refreshTimeBpm 21.0, lopassFreq 20.0, "
      "lopassFreqRange 2715.35546875, lopassMix 100.0, lopassMixRange 100.0, "
      "hipassFreq 200.0, hipassFreqRange 200.0, hipassMix 100.0, hipassMixRange 100.0" },
    { "42-Lowpass Eighth",
      "pageNum 2.0, stutterTimeBpm 13.0, lopassFreq 582.6175537109375, "
      "lopassFreqRange 3998.5087890625, lopassMix 100.0, lopassMixRange 100.0, "
      "lofiDegrade 87.93999481201172, lofiDegradeRange 87.93999481201172, "
      "vinylAge 20.21999931335449, vinylAgeRange 20.21999931335449, "
      "vinylMix 17.80999946594238, vinylMixRange 17.80999946594238" },
    { "43-LP Triplet Wash",
      "pageNum 7.0, stutterTimeBpm 15.0, refreshTimeBpm 19.0, lopassFollow 1.0, "
      "lopassFreq 4697.083984375, lopassFreqRange 53.88297653198242, lopassMix 100.0, "
      "lopassMixRange 100.0, delayFollow 1.0, delayTime 123.0, delayTimeRange 123.0, "
      "delayMix 69.55999755859375, delayMixRange 69.55999755859375" },
    { "44-LP Dotted Magic",
      "sidechainFollow 1.0, sidechainMix 75.0, sidechainMixRange 75.0, "
      "lopassFreq 2071.81005859375, lopassFreqRange 20.0, lopassMix 100.0, "
      "lopassMixRange 100.0, vibratoRate 0.7699999809265137, "
      "vibratoRateRange 0.7699999809265137, vibratoMixRange 14.88999938964844" },
    { "45-LP + Gate Pulse",
      "pageNum 2.0, stutterTimeBpm 4.0, gateFollow 1.0, "
      "gateThresholdRange -1.341104507446289e-6, gateMix 100.0, gateMixRange 100.0, "
      "lopassFollow 1.0, lopassFreq 54.85874557495117, lopassFreqRange 18000.0, "
      "lopassMix 100.0, lopassMixRange 100.0" },
    { "46-LP + Sidechain Drift",
      "pageNum 6.0, stutterTimeBpm 16.0, sidechainMix 100.0, sidechainMixRange 100.0, "
      "lopassFreqRange 47.90718460083008, lopassMix 100.0, lopassMixRange 100.0, "
      "flangerDepth 70.36000061035156, flangerDepthRange 70.36000061035156, "
      "flangerMix 37.20999908447266, flangerMixRange 37.20999908447266" },
    { "47-Lowpass Whispers",
      "pageNum 7.0, stutterTimeBpm 16.0, refreshTimeBpm 21.0, "
      "lopassFreq 81.00554656982422, lopassFreqRange 425.4046936035156, lopassMix 100.0, "
      "lopassMixRange 100.0, delayTime 57.0, delayTimeRange 57.0, "
      "delayMix 67.81999969482422, delayMixRange 67.81999969482422, "
      "reverbTail 9.659999847412109, reverbTailRange 9.659999847412109, "
      "reverbMix 79.33999633789062, reverbMixRange 79.33999633789062, "
      "reverbOutput 14.39999961853027, reverbOutputRange 14.39999961853027" },
    { "48-Lowpass Slices",
      "stutterTimeBpm 7.0, refreshTimeBpm 10.0, lopassFreq 600.6000366210938, "
      "lopassFreqRange 600.6000366210938, lopassMix 100.0, lopassMixRange 100.0, "
      "lopassQ 1.779999971389771, lopassQRange 0.9900000095367432, lopassSlope 2.0" },
    { "49-Lowpass Chorus",
      "pageNum 6.0, stutterTimeBpm 19.0, refreshTimeBpm 21.0, "
      "lopassFreq 3570.397705078125, lopassFreqRange 20.42194557189941, lopassMix 100.0, "
      "lopassMixRange 100.0, chorusDepth 21.3799991607666, "
      "chorusDepthRange 21.3799991607666, chorusMix 49.46999740600586, "
      "chorusMixRange 49.46999740600586" },
    { "50-Lowpass Super Wide",
      "pageNum 2.0, stutterTimeBpm 12.0, sidechainFollow 1.0, sidechainMix 100.0, "
      "sidechainMixRange 100.0, lopassFollow 1.0, lopassFreq 1010.612915039062, "
      "lopassFreqRange 1010.612915039062, lopassMix 100.0, lopassMixRange 100.0, "
      "lopassOutput -6.000000476837158, lopassOutputRange -6.000000476837158, "
      "flangerMix 50.38999938964844, flangerMixRange 50.38999938964844, "
      "spreadWidth 64.95999908447266, spreadWidthRange 64.95999908447266, spreadMix 100.0, "
      "spreadMixRange 100.0" },
};

// The count that the preset manager's debug check compares its found presets against after
// matching rows to embedded documents.
constexpr int numFactoryPresets = 50;
// Fails the build when a row is added or removed without changing numFactoryPresets, so the table
// and the manager's expected count cannot drift apart. std::size works because factoryPresetTable
// is a real array with a compile-time length.
static_assert (std::size (factoryPresetTable) == numFactoryPresets, "there are exactly 50 factory presets");

// The row's (parameter ID, value text) pairs in row order.
inline std::vector<std::pair<juce::String, juce::String>> factoryPresetValues (const FactoryPresetRow& row)
{
    // Filled strictly in entry order. Nothing is sorted, merged or de-duplicated, so the caller
    // sees the row exactly as written.
    std::vector<std::pair<juce::String, juce::String>> pairs;

    // Splits at every comma. The empty third argument gives no quote characters, so a comma cannot
    // be protected inside a value. For "stutterTimeFree 23.0, stutterTimeBpm 13.0" the tokens are
    // "stutterTimeFree 23.0" and " stutterTimeBpm 13.0", the second still carrying the space left
    // from the separator.
    for (const auto& entry : juce::StringArray::fromTokens (row.values, ",", {}))
    {
        // Removes that leading space, so the first space found next is the one between ID and
        // value. Without this trim, every entry after the first would get an empty ID, because its
        // first space comes straight after the comma.
        const auto trimmed = entry.trim();
        // The ID is everything before the first space and the value everything after it, trimmed
        // again so extra spaces between them drop out. For example, "gateThreshold
        // -12.00000095367432" gives ("gateThreshold", "-12.00000095367432"). An entry with no
        // space gives the whole entry as the ID and an empty value, because upToFirstOccurrenceOf
        // returns the whole string and fromFirstOccurrenceOf an empty one when the space is
        // missing.
        pairs.emplace_back (trimmed.upToFirstOccurrenceOf (" ", false, false),
                            trimmed.fromFirstOccurrenceOf (" ", false, false).trim());
    }

    // The value texts come back unconverted. Any rounding to a parameter's step happens wherever
    // the pairs are applied.
    return pairs;
}
