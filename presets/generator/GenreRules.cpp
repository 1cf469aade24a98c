/*
 * Fills a sound rule table with genre entries through one RuleRows helper, one call per style.
 * Each call passes a list of lower-case keywords, one number, and rows of parameter name, low
 * bound, high bound and chance. Every module appears as a pair of main setting and mix with the
 * same chance on both rows, after one or more stutter rows. addGenreRules hands the rules to the
 * helper in source order and does nothing else with the table.
 */
#include "presets/generator/SoundRuleRows.h"

// Genre rules: styles of music with their sub-styles and slang. Styles built on a grid switch the
// stutter cycle to note divisions and give a window of three to five divisions (a few also move
// the refresh division, three steps above); the others give a stutter length in milliseconds,
// often exact note lengths at 120 BPM. Then come the style's typical modules as pairs of main
// setting and mix, the first pair almost always certain and the chances never rising after it.
void addGenreRules (SoundRuleTable& rules)
{
    // Built on the caller's table, so each rule() call below goes to that table.
    const RuleRows rule { rules };

    // 2.5 is the highest second argument here, shared only with the jungle/breakcore and power
    // noise rules; the lowest is 1.4. At 120 BPM a beat lasts 500 ms, so 31.25 ms is 500 / 16, a
    // 1/64 note, and 125 ms is 500 / 4, a 1/16 note.
    rule ({ "glitch", "breakbeat", "idm", "drill", "jungle", "dnb" }, 2.5f,
          { { "stutterTimeFree", 31.25f, 125, 1 }, { "stutterTimeBpm", 6, 10, 1 }, { "bitcrusherBit", 4, 8, 1 },
            { "bitcrusherMix", 40, 70, 1 }, { "distortionDrive", 30, 60, 0.8f }, { "distortionMix", 35, 55, 0.8f } });
    // 1000 to 4000 ms runs from a half note to two bars of 4/4 at 120 BPM. The chances fall 1,
    // 0.9, 0.8 down the three module pairs, so the filter pair is the least likely.
    rule ({ "ambient", "drone", "pad", "atmospheric", "cinematic", "soundscape" }, 2.0f,
          { { "stutterTimeFree", 1000, 4000, 1 }, { "reverbTail", 5, 12, 1 }, { "reverbMix", 45, 80, 1 },
            { "chorusDepth", 30, 60, 0.9f }, { "chorusMix", 30, 55, 0.9f }, { "lopassFreq", 2000, 6000, 0.8f },
            { "lopassMix", 30, 60, 0.8f } });
    // stutterSync with low and high both 1 and chance 1 pins the switch to note divisions; each
    // grid rule from here on opens with this row. The stutterTimeBpm bounds are division steps,
    // not milliseconds: 12 to 16 spans five divisions.
    rule ({ "trap", "hip hop", "rap", "bounce", "808", "trap beat" }, 2.0f,
          { { "stutterSync", 1, 1, 1 }, { "stutterTimeBpm", 12, 16, 1 }, { "sidechainVol", -12, -6, 1 },
            { "sidechainMix", 40, 70, 1 }, { "distortionDrive", 20, 40, 0.7f }, { "distortionMix", 30, 50, 0.7f } });
    // refreshTimeBpm 16 to 19 is stutterTimeBpm 13 to 16 moved up three steps at both ends. The
    // same shift recurs in the drum and bass, garage, footwork and jersey club rules.
    rule ({ "house", "tech house", "deep house", "progressive house", "house music" }, 2.2f,
          { { "stutterSync", 1, 1, 1 }, { "stutterTimeBpm", 13, 16, 1 }, { "refreshTimeBpm", 16, 19, 1 },
            { "sidechainVol", -18, -8, 1 }, { "sidechainMix", 50, 80, 1 }, { "lopassFreq", 2000, 8000, 0.8f },
            { "lopassMix", 30, 60, 0.8f } });
    // 'minimal techno' and 'acid techno' are listed here and again in the minimal and acid rules
    // further down, so a keyword may sit in more than one list.
    rule ({ "techno", "hard techno", "industrial techno", "acid techno", "minimal techno" }, 2.1f,
          { { "stutterSync", 1, 1, 1 }, { "stutterTimeBpm", 10, 13, 1 }, { "distortionDrive", 30, 60, 1 },
            { "distortionMix", 30, 55, 1 }, { "compressorThreshold", -20, -10, 0.9f }, { "compressorMix", 50, 80, 0.9f },
            { "bitcrusherBit", 8, 12, 0.7f }, { "bitcrusherMix", 20, 40, 0.7f } });
    // sidechainVol takes negative bounds, so low is the more negative number, -24 against -12.
    // 'riddim' is also a keyword of the riddim rule near the end.
    rule ({ "dubstep", "riddim", "brostep", "melodic dubstep", "tearout" }, 2.3f,
          { { "stutterSync", 1, 1, 1 }, { "stutterTimeBpm", 9, 13, 1 }, { "distortionDrive", 60, 90, 1 },
            { "distortionMix", 50, 80, 1 }, { "lopassFreq", 400, 2000, 0.9f }, { "lopassMix", 50, 85, 0.9f },
            { "sidechainVol", -24, -12, 0.8f }, { "sidechainMix", 60, 90, 0.8f } });
    // 'dnb' is also listed in the glitch rule at the top, and 'neurofunk' in the neurofunk rule.
    // Stutter 7 to 10 against refresh 10 to 13 keeps the three-step shift.
    rule ({ "drum and bass", "liquid dnb", "neurofunk", "jump up", "dnb" }, 2.4f,
          { { "stutterSync", 1, 1, 1 }, { "stutterTimeBpm", 7, 10, 1 }, { "refreshTimeBpm", 10, 13, 1 },
            { "bitcrusherBit", 6, 10, 0.8f }, { "bitcrusherMix", 30, 55, 0.8f }, { "flangerDepth", 35, 65, 0.7f },
            { "flangerMix", 25, 50, 0.7f } });
    // 'psytrance' and 'goa trance' recur in the psytrance rule. delayTime 250 to 500 matches an
    // eighth and a quarter note at 120 BPM.
    rule ({ "trance", "progressive trance", "uplifting trance", "psytrance", "goa trance" }, 2.0f,
          { { "stutterSync", 1, 1, 1 }, { "stutterTimeBpm", 10, 14, 1 }, { "phaserDepth", 40, 70, 1 },
            { "phaserMix", 30, 55, 1 }, { "delayTime", 250, 500, 0.9f }, { "delayMix", 25, 50, 0.9f },
            { "reverbTail", 2, 6, 0.8f }, { "reverbMix", 30, 55, 0.8f } });
    // 'wave' and 'future garage' here are listed again in the wave and leftfield bass rules.
    rule ({ "future bass", "melodic bass", "future garage", "wave", "chillstep" }, 2.1f,
          { { "stutterSync", 1, 1, 1 }, { "stutterTimeBpm", 12, 16, 1 }, { "chorusDepth", 40, 75, 1 },
            { "chorusMix", 35, 65, 1 }, { "reverbTail", 2, 5, 0.9f }, { "reverbMix", 30, 55, 0.9f },
            { "saturationDrive", 25, 50, 0.8f }, { "saturationMix", 30, 55, 0.8f } });
    // 40 to 150 ms does not land on note lengths at 120 BPM; a 1/16 would be 125 ms.
    rule ({ "industrial", "ebm", "dark electro", "aggrotech", "harsh" }, 2.2f,
          { { "stutterTimeFree", 40, 150, 1 }, { "distortionDrive", 60, 90, 1 }, { "distortionMix", 50, 85, 1 },
            { "bitcrusherBit", 4, 8, 0.9f }, { "bitcrusherMix", 35, 65, 0.9f }, { "flangerDepth", 40, 70, 0.8f },
            { "flangerMix", 25, 50, 0.8f } });
    // The longest rule, nine rows: the stutter row, then four module pairs with chances 1, 1, 0.9
    // and 0.8. 125 and 375 ms are a 1/16 and a dotted 1/8 at 120 BPM. 'vaporwave' and 'darksynth'
    // appear again later.
    rule ({ "synthwave", "retrowave", "vaporwave", "outrun", "darksynth", "80s synth" }, 1.9f,
          { { "stutterTimeFree", 125, 375, 1 }, { "chorusDepth", 30, 60, 1 }, { "chorusMix", 35, 65, 1 },
            { "tapesimWow", 20, 50, 1 }, { "tapesimMix", 25, 50, 1 }, { "saturationDrive", 30, 60, 0.9f },
            { "saturationMix", 40, 70, 0.9f }, { "delayTime", 200, 400, 0.8f }, { "delayMix", 25, 50, 0.8f } });
    // Every row has chance 1, so all three module pairs, limiter included, are always set.
    // limiterThreshold runs from -3 up to 0.
    rule ({ "hardstyle", "hardcore", "gabber", "frenchcore", "uptempo" }, 2.3f,
          { { "stutterSync", 1, 1, 1 }, { "stutterTimeBpm", 7, 11, 1 }, { "distortionDrive", 80, 100, 1 },
            { "distortionMix", 85, 100, 1 }, { "compressorThreshold", -15, -5, 1 }, { "compressorMix", 80, 100, 1 },
            { "limiterThreshold", -3, 0, 1 }, { "limiterMix", 90, 100, 1 } });
    // 'jungle' is also in the first rule. With no grid rows the stutter stays in milliseconds, the
    // same 31.25 to 125 window as the glitch rule.
    rule ({ "jungle", "breakcore", "amen break", "ragga jungle", "digital hardcore" }, 2.5f,
          { { "stutterTimeFree", 31.25f, 125, 1 }, { "bitcrusherBit", 4, 8, 1 }, { "bitcrusherMix", 40, 70, 1 },
            { "lofiDegrade", 40, 75, 0.9f }, { "lofiMix", 35, 60, 0.9f }, { "flangerDepth", 30, 60, 0.7f },
            { "flangerMix", 20, 45, 0.7f } });
    // 250 to 750 ms is an eighth to a dotted quarter at 120 BPM.
    rule ({ "downtempo", "trip hop", "chillhop", "lounge", "chill beats" }, 1.6f,
          { { "stutterTimeFree", 250, 750, 1 }, { "vinylAge", 30, 60, 1 }, { "vinylMix", 30, 55, 1 },
            { "lopassFreq", 3000, 8000, 0.9f }, { "lopassMix", 30, 55, 0.9f }, { "reverbTail", 1.5f, 4, 0.8f },
            { "reverbMix", 25, 50, 0.8f } });
    // Shares 'psytrance' and 'goa trance' with the trance rule but gives a stutter window of 7 to
    // 11 divisions against that rule's 10 to 14.
    rule ({ "psytrance", "goa trance", "psychedelic trance", "forest psy", "fullon" }, 2.2f,
          { { "stutterSync", 1, 1, 1 }, { "stutterTimeBpm", 7, 11, 1 }, { "phaserDepth", 50, 85, 1 },
            { "phaserMix", 40, 70, 1 }, { "flangerDepth", 40, 75, 0.9f }, { "flangerMix", 30, 60, 0.9f },
            { "delayTime", 150, 375, 0.8f }, { "delayMix", 25, 50, 0.8f } });
    // 62.5 and 187.5 ms are a 1/32 and a dotted 1/16 at 120 BPM (3 × 62.5). All three module pairs
    // have chance 1 here.
    rule ({ "bass music", "wobble", "wub", "bass drop", "heavy bass" }, 2.4f,
          { { "stutterTimeFree", 62.5f, 187.5f, 1 }, { "lopassFreq", 200, 2000, 1 }, { "lopassMix", 60, 95, 1 },
            { "distortionDrive", 50, 90, 1 }, { "distortionMix", 60, 90, 1 }, { "sidechainVol", -20, -10, 1 },
            { "sidechainMix", 70, 95, 1 } });
    // The only rule with a gate pair; gateThreshold runs from -40 to -25.
    rule ({ "minimal", "microhouse", "minimal house", "minimal techno", "micro" }, 1.8f,
          { { "stutterSync", 1, 1, 1 }, { "stutterTimeBpm", 13, 16, 1 }, { "gateThreshold", -40, -25, 1 },
            { "gateMix", 40, 70, 1 }, { "hipassFreq", 200, 800, 0.8f }, { "hipassMix", 25, 50, 0.8f },
            { "compressorThreshold", -18, -8, 0.7f }, { "compressorMix", 35, 60, 0.7f } });
    // refreshTimeBpm 14 to 17 sits three steps above stutterTimeBpm 11 to 14.
    rule ({ "garage", "uk garage", "2-step", "speed garage", "grime" }, 2.0f,
          { { "stutterSync", 1, 1, 1 }, { "stutterTimeBpm", 11, 14, 1 }, { "refreshTimeBpm", 14, 17, 1 },
            { "reverbTail", 1, 3, 1 }, { "reverbMix", 20, 45, 1 }, { "compressorThreshold", -20, -10, 0.8f },
            { "compressorMix", 40, 70, 0.8f } });
    // '160 bpm' is a keyword like the style names. Stutter 7 to 10 and refresh 10 to 13 keep the
    // three-step shift.
    rule ({ "footwork", "juke", "chicago footwork", "ghetto house", "160 bpm" }, 2.3f,
          { { "stutterSync", 1, 1, 1 }, { "stutterTimeBpm", 7, 10, 1 }, { "refreshTimeBpm", 10, 13, 1 },
            { "bitcrusherBit", 6, 10, 1 }, { "bitcrusherMix", 30, 55, 1 }, { "compressorThreshold", -22, -12, 0.8f },
            { "compressorMix", 45, 75, 0.8f } });
    // Both the bitcrusher pair and the first stutter rows have chance 1; distortion and flanger
    // follow at 0.9 and 0.8.
    rule ({ "electro", "electro house", "electroclash", "fidget house", "complextro" }, 2.1f,
          { { "stutterSync", 1, 1, 1 }, { "stutterTimeBpm", 10, 13, 1 }, { "bitcrusherBit", 5, 9, 1 },
            { "bitcrusherMix", 30, 60, 1 }, { "distortionDrive", 40, 70, 0.9f }, { "distortionMix", 35, 60, 0.9f },
            { "flangerDepth", 35, 65, 0.8f }, { "flangerMix", 25, 50, 0.8f } });
    // 'acid techno' also sits in the techno rule.
    rule ({ "acid house", "acid techno", "acid", "303", "squelchy" }, 2.2f,
          { { "stutterSync", 1, 1, 1 }, { "stutterTimeBpm", 10, 13, 1 }, { "lopassFreq", 500, 3000, 1 },
            { "lopassMix", 50, 85, 1 }, { "saturationDrive", 40, 70, 0.9f }, { "saturationMix", 40, 70, 0.9f },
            { "distortionDrive", 30, 60, 0.8f }, { "distortionMix", 30, 55, 0.8f } });
    // Four keywords only; 'deep house' is also in the house rule.
    rule ({ "deep house", "soulful house", "jazzy house", "organic house" }, 1.8f,
          { { "stutterSync", 1, 1, 1 }, { "stutterTimeBpm", 13, 16, 1 }, { "chorusDepth", 30, 55, 1 },
            { "chorusMix", 25, 50, 1 }, { "saturationDrive", 20, 45, 0.9f }, { "saturationMix", 30, 55, 0.9f },
            { "reverbTail", 1.5f, 4, 0.8f }, { "reverbMix", 25, 50, 0.8f } });
    // 93.75 ms is three 1/64 notes at 120 BPM (3 × 31.25), a dotted 1/32.
    rule ({ "neurofunk", "dark dnb", "techy dnb", "neuro", "dark drum and bass" }, 2.4f,
          { { "stutterTimeFree", 31.25f, 93.75f, 1 }, { "bitcrusherBit", 4, 8, 1 }, { "bitcrusherMix", 35, 65, 1 },
            { "distortionDrive", 60, 90, 1 }, { "distortionMix", 50, 80, 1 }, { "flangerDepth", 50, 85, 0.9f },
            { "flangerMix", 35, 65, 0.9f } });
    // Same grid window as trap, 12 to 16, with the sidechain pair certain.
    rule ({ "future trap", "hybrid trap", "festival trap", "melodic trap" }, 2.1f,
          { { "stutterSync", 1, 1, 1 }, { "stutterTimeBpm", 12, 16, 1 }, { "sidechainVol", -18, -8, 1 },
            { "sidechainMix", 50, 80, 1 }, { "reverbTail", 2, 5, 0.9f }, { "reverbMix", 30, 55, 0.9f },
            { "saturationDrive", 30, 55, 0.8f }, { "saturationMix", 30, 55, 0.8f } });
    // 93.75 to 250 ms runs from a dotted 1/32 to an eighth note at 120 BPM.
    rule ({ "phonk", "memphis phonk", "drift phonk", "cowbell phonk" }, 2.0f,
          { { "stutterTimeFree", 93.75f, 250, 1 }, { "lofiDegrade", 40, 70, 1 }, { "lofiMix", 35, 60, 1 },
            { "tapesimWow", 30, 60, 0.9f }, { "tapesimMix", 30, 55, 0.9f }, { "distortionDrive", 40, 70, 0.8f },
            { "distortionMix", 35, 60, 0.8f } });
    // 1000 to 3000 ms is a half note to a bar and a half at 120 BPM.
    rule ({ "dark ambient", "horror", "scary", "ominous", "creepy", "haunting" }, 1.7f,
          { { "stutterTimeFree", 1000, 3000, 1 }, { "reverbTail", 6, 15, 1 }, { "reverbMix", 50, 85, 1 },
            { "lopassFreq", 500, 2000, 0.9f }, { "lopassMix", 45, 80, 0.9f }, { "flangerDepth", 25, 50, 0.7f },
            { "flangerMix", 20, 40, 0.7f } });
    // bitcrusherBit goes down to 1, the lowest bitcrusher bound in the table. 15 to 60 ms matches
    // no note length at 120 BPM.
    rule ({ "power noise", "harsh noise", "noise music", "harsh electronics" }, 2.5f,
          { { "stutterTimeFree", 15, 60, 1 }, { "bitcrusherBit", 1, 4, 1 }, { "bitcrusherMix", 60, 95, 1 },
            { "distortionDrive", 80, 100, 1 }, { "distortionMix", 70, 100, 1 }, { "lofiDegrade", 60, 95, 0.9f },
            { "lofiMix", 50, 85, 0.9f } });
    // The exciter pair comes last, at chance 0.8.
    rule ({ "breakbeat", "big beat", "nu skool breaks", "broken beat" }, 2.2f,
          { { "stutterSync", 1, 1, 1 }, { "stutterTimeBpm", 9, 13, 1 }, { "compressorThreshold", -25, -12, 1 },
            { "compressorMix", 50, 80, 1 }, { "distortionDrive", 30, 55, 0.9f }, { "distortionMix", 30, 50, 0.9f },
            { "exciterFreq", 3000, 8000, 0.8f }, { "exciterMix", 25, 50, 0.8f } });
    // 1.4 is the lowest second argument in the table, and this is the only rule whose stutter row
    // has a chance below 1, 0.8, while its first module pair is certain.
    rule ({ "jazz fusion", "smooth jazz", "contemporary jazz", "jazz funk" }, 1.4f,
          { { "stutterTimeFree", 250, 1000, 0.8f }, { "chorusDepth", 25, 50, 1 }, { "chorusMix", 25, 45, 1 },
            { "saturationDrive", 20, 40, 0.9f }, { "saturationMix", 25, 50, 0.9f }, { "reverbTail", 1.5f, 4, 0.8f },
            { "reverbMix", 25, 50, 0.8f } });
    // exciterFreq bounds run from 4000 up to 10000 here, with the pair at chance 0.7.
    rule ({ "reggaeton", "dembow", "perreo", "latin trap" }, 1.9f,
          { { "stutterSync", 1, 1, 1 }, { "stutterTimeBpm", 12, 15, 1 }, { "sidechainVol", -15, -6, 1 },
            { "sidechainMix", 40, 70, 1 }, { "saturationDrive", 25, 50, 0.9f }, { "saturationMix", 30, 55, 0.9f },
            { "exciterFreq", 4000, 10000, 0.7f }, { "exciterMix", 20, 45, 0.7f } });
    // The only rule with a tremolo pair.
    rule ({ "afrobeat", "afrohouse", "afrotech", "tribal house" }, 1.8f,
          { { "stutterSync", 1, 1, 1 }, { "stutterTimeBpm", 12, 16, 1 }, { "tremoloSpeed", 3, 8, 1 },
            { "tremoloMix", 25, 50, 1 }, { "reverbTail", 1, 3, 0.9f }, { "reverbMix", 20, 45, 0.9f },
            { "saturationDrive", 20, 45, 0.8f }, { "saturationMix", 25, 50, 0.8f } });
    // The filter pair comes last, at chance 0.7.
    rule ({ "moombahton", "moombahcore", "dutch moombah", "tribal moombah" }, 2.0f,
          { { "stutterSync", 1, 1, 1 }, { "stutterTimeBpm", 12, 15, 1 }, { "sidechainVol", -18, -8, 1 },
            { "sidechainMix", 45, 75, 1 }, { "distortionDrive", 30, 60, 0.9f }, { "distortionMix", 30, 55, 0.9f },
            { "lopassFreq", 2000, 6000, 0.7f }, { "lopassMix", 30, 55, 0.7f } });
    // Sidechain bounds -15 to -6 match the reggaeton rule.
    rule ({ "vogue", "ballroom", "ballroom house", "voguing" }, 1.9f,
          { { "stutterSync", 1, 1, 1 }, { "stutterTimeBpm", 11, 14, 1 }, { "sidechainVol", -15, -6, 1 },
            { "sidechainMix", 40, 70, 1 }, { "exciterFreq", 4000, 10000, 0.9f }, { "exciterMix", 25, 50, 0.9f },
            { "compressorThreshold", -20, -10, 0.8f }, { "compressorMix", 40, 70, 0.8f } });
    // The high-pass pair is certain here, unlike the minimal rule where it has chance 0.8.
    rule ({ "uk drill", "drill rap", "drill beat", "uk drill beat" }, 2.1f,
          { { "stutterSync", 1, 1, 1 }, { "stutterTimeBpm", 11, 15, 1 }, { "hipassFreq", 100, 400, 1 },
            { "hipassMix", 25, 50, 1 }, { "distortionDrive", 25, 50, 0.9f }, { "distortionMix", 25, 50, 0.9f },
            { "compressorThreshold", -20, -10, 0.8f }, { "compressorMix", 40, 70, 0.8f } });
    // refreshTimeBpm 13 to 16 sits three steps above stutterTimeBpm 10 to 13.
    rule ({ "jersey club", "club music", "jersey", "bed squeak" }, 2.2f,
          { { "stutterSync", 1, 1, 1 }, { "stutterTimeBpm", 10, 13, 1 }, { "refreshTimeBpm", 13, 16, 1 },
            { "compressorThreshold", -22, -12, 1 }, { "compressorMix", 45, 75, 1 }, { "exciterFreq", 4000, 10000, 0.8f },
            { "exciterMix", 25, 50, 0.8f } });
    // Shares 'riddim' with the dubstep rule.
    rule ({ "riddim", "dubstep riddim", "minimal dubstep", "heavy riddim" }, 2.3f,
          { { "stutterSync", 1, 1, 1 }, { "stutterTimeBpm", 10, 14, 1 }, { "lopassFreq", 300, 1500, 1 },
            { "lopassMix", 50, 85, 1 }, { "distortionDrive", 60, 95, 1 }, { "distortionMix", 55, 85, 1 },
            { "sidechainVol", -24, -12, 0.9f }, { "sidechainMix", 60, 90, 0.9f } });
    // 375 to 1000 ms is a dotted eighth to a half note at 120 BPM. Shares 'wave' with the future
    // bass rule.
    rule ({ "wave", "witch house", "dark wave", "synthwave dark" }, 1.6f,
          { { "stutterTimeFree", 375, 1000, 1 }, { "reverbTail", 4, 10, 1 }, { "reverbMix", 40, 70, 1 },
            { "lopassFreq", 1000, 4000, 0.9f }, { "lopassMix", 35, 65, 0.9f }, { "saturationDrive", 25, 50, 0.8f },
            { "saturationMix", 30, 55, 0.8f } });
    // 'vaporwave' is also in the synthwave rule.
    rule ({ "seapunk", "aquawave", "vaporwave", "cloudrap" }, 1.5f,
          { { "stutterTimeFree", 250, 750, 1 }, { "chorusDepth", 40, 75, 1 }, { "chorusMix", 35, 65, 1 },
            { "reverbTail", 3, 8, 0.9f }, { "reverbMix", 35, 65, 0.9f }, { "lopassFreq", 3000, 8000, 0.8f },
            { "lopassMix", 25, 50, 0.8f } });
    // 125 to 500 ms is a sixteenth to a quarter note at 120 BPM.
    rule ({ "noise rock", "shoegaze", "dream pop", "wall of sound" }, 2.0f,
          { { "stutterTimeFree", 125, 500, 1 }, { "distortionDrive", 60, 95, 1 }, { "distortionMix", 50, 85, 1 },
            { "reverbTail", 3, 8, 0.9f }, { "reverbMix", 40, 70, 0.9f }, { "flangerDepth", 30, 60, 0.8f },
            { "flangerMix", 25, 50, 0.8f } });
    // 'future garage' is also in the future bass rule; 62.5 to 250 ms is a 1/32 to an eighth at
    // 120 BPM.
    rule ({ "leftfield bass", "experimental bass", "future garage", "uk bass" }, 2.0f,
          { { "stutterTimeFree", 62.5f, 250, 1 }, { "flangerDepth", 40, 75, 1 }, { "flangerMix", 30, 60, 1 },
            { "phaserDepth", 40, 70, 0.9f }, { "phaserMix", 30, 55, 0.9f }, { "bitcrusherBit", 5, 10, 0.8f },
            { "bitcrusherMix", 25, 50, 0.8f } });
    // 'gabber' is also in the hardstyle rule.
    rule ({ "happy hardcore", "uk hardcore", "speedcore", "gabber" }, 2.4f,
          { { "stutterSync", 1, 1, 1 }, { "stutterTimeBpm", 7, 10, 1 }, { "distortionDrive", 60, 90, 1 },
            { "distortionMix", 55, 85, 1 }, { "compressorThreshold", -25, -12, 1 }, { "compressorMix", 60, 90, 1 },
            { "exciterFreq", 5000, 12000, 0.9f }, { "exciterMix", 30, 55, 0.9f } });
    // Same 13 to 16 grid window as the house rules.
    rule ({ "bass house", "g house", "future house bass", "dirty house" }, 2.1f,
          { { "stutterSync", 1, 1, 1 }, { "stutterTimeBpm", 13, 16, 1 }, { "sidechainVol", -20, -10, 1 },
            { "sidechainMix", 55, 85, 1 }, { "distortionDrive", 35, 65, 0.9f }, { "distortionMix", 35, 60, 0.9f },
            { "lopassFreq", 1000, 4000, 0.8f }, { "lopassMix", 35, 65, 0.8f } });
    // The reverb pair is certain here, ahead of chorus and saturation.
    rule ({ "melodic techno", "progressive techno", "organic techno", "emotional techno" }, 1.8f,
          { { "stutterSync", 1, 1, 1 }, { "stutterTimeBpm", 10, 14, 1 }, { "reverbTail", 3, 7, 1 },
            { "reverbMix", 35, 60, 1 }, { "chorusDepth", 30, 55, 0.9f }, { "chorusMix", 25, 50, 0.9f },
            { "saturationDrive", 20, 45, 0.8f }, { "saturationMix", 25, 50, 0.8f } });
    // 'darksynth' is also in the synthwave rule; 125 to 375 ms matches that rule's stutter window.
    rule ({ "hardwave", "darksynth", "horror synth", "cyberpunk" }, 2.0f,
          { { "stutterTimeFree", 125, 375, 1 }, { "distortionDrive", 50, 85, 1 }, { "distortionMix", 45, 75, 1 },
            { "flangerDepth", 35, 65, 0.9f }, { "flangerMix", 25, 50, 0.9f }, { "lopassFreq", 1500, 5000, 0.8f },
            { "lopassMix", 35, 60, 0.8f } });
}
