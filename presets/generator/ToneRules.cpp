/*
 * Appends the tone group's rules, one RuleRows call per rule; rebuildSoundRules runs this after
 * the timing group, so these rules follow the timing rules in table order. Values are in each
 * parameter's own units: mixes and depths reach 100, feedbacks stay between 0 and 1, thresholds
 * and sidechain volume are negative, and widths and frequencies go far higher. Many keywords also
 * key timing rules or sit inside a longer keyword here, so one prompt word can bring in several
 * rules.
 */
#include "presets/generator/SoundRuleRows.h"

// Tone rules: sound colours and effects, then sounding materials and scenes. They never touch the
// timing parameters.
//
// A rule that names one effect moves that module with certainty (only the plate's pre-delay is
// left to chance). A rule that paints a material or scene moves two or three modules: the first
// for certain, the second less often (0.6 to 0.8), a third less often again (0.5 to 0.7); the
// settings of one module always share their chance. Mixes and depths stay between 10 and 100 and
// follow the strength of the words.
void addToneRules (SoundRuleTable& rules)
{
    // This is the same functor as in the timing group, appending to the caller's table.
    const RuleRows rule { rules };

    // 'muffled' also keys the fabric rule, whose lowpass range of 800–3000 sits low inside this
    // one's 1000–8000, so the word brings two lowpass settings into play.
    rule ({ "filter", "filtered", "muffled", "dampened", "rolled off" }, 2.0f,
          { { "lopassFreq", 1000, 8000, 1 }, { "lopassMix", 30, 80, 1 } });
    // 'dark' also keys the shadow rule and 'warm' keys the tube saturation rule, so either word
    // moves more than the lowpass.
    rule ({ "dark", "warm", "dull", "muddy", "subdued" }, 1.8f,
          { { "lopassFreq", 500, 3000, 1 }, { "lopassMix", 50, 90, 1 } });
    // Both hipass settings carry 0.7. 'crisp' also keys the timing group's brisk rung, so that
    // word changes cycle length as well as tone; 'sparkle' and 'presence' also key the exciter
    // rule.
    rule ({ "bright", "crisp", "airy", "sparkle", "presence" }, 1.7f,
          { { "lopassFreq", 10000, 18000, 1 }, { "lopassMix", 20, 50, 1 }, { "hipassFreq", 200, 800, 0.7f },
            { "hipassMix", 30, 60, 0.7f } });
    rule ({ "thin", "hollow", "tinny", "high pass", "hipass" }, 1.6f,
          { { "hipassFreq", 500, 2500, 1 }, { "hipassMix", 40, 80, 1 } });
    // 'am radio' contains the whole word 'radio', so that prompt holds two of this rule's
    // keywords; counted as two hits, it scores 2 × 2.2 = 4.4.
    rule ({ "telephone", "phone", "radio", "am radio", "vintage phone", "walkie talkie" }, 2.2f,
          { { "telephonePeak", 60, 100, 1 }, { "telephoneMix", 50, 90, 1 }, { "lopassFreq", 2000, 4000, 0.7f },
            { "lopassMix", 30, 60, 0.7f } });
    rule ({ "distorted", "distortion", "overdrive", "clipped", "saturated" }, 2.1f,
          { { "distortionDrive", 50, 80, 1 }, { "distortionMix", 50, 80, 1 } });
    // 'heavy' also keys the gravity rule, which moves the compressor, lowpass and saturation
    // instead, so the word reaches several modules across the two rules.
    rule ({ "heavy", "brutal", "crushing", "aggressive", "harsh", "violent" }, 2.3f,
          { { "distortionDrive", 70, 100, 1 }, { "distortionMix", 60, 90, 1 }, { "bitcrusherBit", 6, 10, 0.7f },
            { "bitcrusherMix", 30, 60, 0.7f } });
    // 'subtle distortion' contains 'distortion' and 'warm saturation' contains 'warm', so these
    // prompts bring in the stronger distortion rule, or the dark and tube rules, alongside this
    // gentler one.
    rule ({ "subtle distortion", "gentle overdrive", "soft clipping", "warm saturation" }, 1.5f,
          { { "distortionDrive", 10, 30, 1 }, { "distortionMix", 20, 45, 1 }, { "saturationDrive", 20, 45, 0.7f },
            { "saturationMix", 30, 60, 0.7f } });
    // distortionTone is set by no other rule of the group.
    rule ({ "fuzz", "fuzzy", "hairy", "woolly", "vintage fuzz" }, 2.0f,
          { { "distortionDrive", 60, 90, 1 }, { "distortionMix", 50, 85, 1 }, { "distortionTone", 30, 60, 1 } });
    // 'lo-fi' also keys the degrade rule, and 'digital' keys the timing group's binary rule.
    rule ({ "digital", "bitcrushed", "8bit", "lo-fi", "pixelated", "crushed" }, 2.0f,
          { { "bitcrusherBit", 4, 8, 1 }, { "bitcrusherMix", 40, 70, 1 } });
    // Bit depths of 1–3 are the lowest in the group; a unit draw of 0.5 gives 0.5 × (3 - 1) + 1 =
    // 2.
    rule ({ "extreme bitcrush", "1bit", "2bit", "heavily crushed", "nintendo" }, 2.2f,
          { { "bitcrusherBit", 1, 3, 1 }, { "bitcrusherMix", 70, 100, 1 } });
    // 'light crush' contains the whole word 'light', a keyword of the light rule, so that prompt
    // also brings in that rule's exciter settings.
    rule ({ "subtle digital", "light crush", "cd quality", "12bit" }, 1.4f,
          { { "bitcrusherBit", 10, 14, 1 }, { "bitcrusherMix", 20, 50, 1 } });
    rule ({ "vinyl", "record", "analog", "turntable", "needle", "wax" }, 1.8f,
          { { "vinylAge", 30, 60, 1 }, { "vinylMix", 30, 60, 1 } });
    // 'old vinyl' contains 'vinyl' and 'worn record' contains 'record', both keywords of the vinyl
    // rule, so these prompts match both vinyl rules; 'worn' also keys the degrade rule.
    rule ({ "old vinyl", "worn record", "scratched", "dusty", "aged" }, 1.9f,
          { { "vinylAge", 60, 95, 1 }, { "vinylMix", 50, 80, 1 } });
    rule ({ "tape", "cassette", "reel to reel", "magnetic", "wow and flutter" }, 1.7f,
          { { "tapesimWow", 25, 55, 1 }, { "tapesimFlutter", 20, 50, 1 }, { "tapesimMix", 40, 70, 1 } });
    // 'slap delay' contains both 'slap' and 'delay', so it can count twice here as well as once in
    // the short-delay rule. 'repeat' also keys the timing group's repeat rule.
    rule ({ "delay", "echo", "repeat", "slap", "slapback" }, 1.8f,
          { { "delayTime", 200, 500, 1 }, { "delayMix", 30, 60, 1 }, { "delayFeedback", 0.3f, 0.6f, 1 } });
    // 'long delay' contains 'delay' and 'long', so it also matches the plain delay rule and the
    // timing group's long rung. 'mountain echo' brings in the delay rule and the geological rule,
    // and 'cathedral' also keys the big reverb rule.
    rule ({ "long delay", "cathedral", "canyon", "mountain echo" }, 1.6f,
          { { "delayTime", 600, 1500, 1 }, { "delayMix", 30, 60, 1 }, { "delayFeedback", 0.5f, 0.8f, 1 } });
    rule ({ "short delay", "slap delay", "quick echo", "tight repeat" }, 1.7f,
          { { "delayTime", 40, 120, 1 }, { "delayMix", 30, 60, 1 }, { "delayFeedback", 0.1f, 0.3f, 1 } });
    // delayPingPong has low and high both 1, so it is drawn as exactly 1, which sets the switch
    // on.
    rule ({ "ping pong", "stereo delay", "bouncing", "left right" }, 1.8f,
          { { "delayTime", 150, 400, 1 }, { "delayMix", 50, 80, 1 }, { "delayFeedback", 0.3f, 0.7f, 1 },
            { "delayPingPong", 1, 1, 1 } });
    rule ({ "reverb", "hall", "room", "space", "ambience" }, 1.7f,
          { { "reverbTail", 1.5f, 4, 1 }, { "reverbMix", 30, 60, 1 }, { "reverbDiffuse", 50, 80, 1 } });
    // 'massive hall' contains 'hall', a keyword of the plain reverb rule, and 'massive', which
    // keys the gravity rule and two timing rules.
    rule ({ "cathedral", "church", "massive hall", "cavern", "arena" }, 1.9f,
          { { "reverbTail", 5, 12, 1 }, { "reverbMix", 45, 80, 1 }, { "reverbDiffuse", 70, 100, 1 } });
    rule ({ "intimate", "close", "small room", "booth", "closet" }, 1.4f,
          { { "reverbTail", 0.2f, 0.8f, 1 }, { "reverbMix", 15, 35, 1 }, { "reverbDiffuse", 30, 60, 1 } });
    // 'plate reverb' contains 'reverb', so it also matches the plain reverb rule; 'metallic' also
    // keys the metal material rule.
    rule ({ "plate", "plate reverb", "metallic", "vintage reverb" }, 1.6f,
          { { "reverbTail", 1, 3, 1 }, { "reverbMix", 30, 55, 1 }, { "reverbDiffuse", 70, 95, 1 },
            { "reverbPreDelay", 10, 40, 0.8f } });
    rule ({ "chorus", "doubling", "ensemble", "shimmer" }, 1.6f,
          { { "chorusDepth", 30, 60, 1 }, { "chorusMix", 30, 60, 1 }, { "chorusRate", 0.3f, 1.2f, 1 } });
    // 'deep chorus' and 'wide chorus' contain 'chorus' and match the plain chorus rule as well;
    // 'wide' also keys the stereo width rule.
    rule ({ "deep chorus", "wide chorus", "lush", "thick" }, 1.7f,
          { { "chorusDepth", 60, 95, 1 }, { "chorusMix", 45, 80, 1 }, { "chorusRate", 0.2f, 0.8f, 1 } });
    // 'vibrato' also keys the vibrato rule below, so the word moves both the chorus and the
    // vibrato module.
    rule ({ "fast chorus", "vibrato", "quick shimmer", "trembling" }, 1.5f,
          { { "chorusDepth", 30, 60, 1 }, { "chorusMix", 35, 65, 1 }, { "chorusRate", 2, 5, 1 } });
    rule ({ "flanger", "flanging", "jet", "whoosh", "sweeping" }, 1.6f,
          { { "flangerDepth", 40, 75, 1 }, { "flangerMix", 35, 65, 1 }, { "flangerRate", 0.2f, 1, 1 },
            { "flangerFeedback", 0.3f, 0.7f, 1 } });
    rule ({ "extreme flanger", "jet engine", "through zero", "barber pole" }, 1.8f,
          { { "flangerDepth", 70, 100, 1 }, { "flangerMix", 60, 90, 1 }, { "flangerRate", 0.1f, 0.5f, 1 },
            { "flangerFeedback", 0.7f, 0.95f, 1 } });
    // phaserOrder is fixed at 3 here and at 5 in the deep phaser rule, so its draw always returns
    // exactly that value. 'stone phaser' also contains 'stone' and 'phaser', both keywords.
    rule ({ "phaser", "phase", "swoosh", "swirling", "rotating" }, 1.5f,
          { { "phaserDepth", 40, 70, 1 }, { "phaserMix", 35, 65, 1 }, { "phaserRate", 0.3f, 1.5f, 1 },
            { "phaserOrder", 3, 3, 1 } });
    rule ({ "deep phaser", "stone phaser", "vintage phase", "thick phasing" }, 1.6f,
          { { "phaserDepth", 65, 100, 1 }, { "phaserMix", 50, 80, 1 }, { "phaserRate", 0.1f, 0.6f, 1 },
            { "phaserOrder", 5, 5, 1 } });
    // Thresholds are negative: a unit draw of 0.5 gives 0.5 × (-12 - (-25)) + (-25) = -18.5.
    // 'tight' also occurs inside 'tight stereo' and 'tight repeat'.
    rule ({ "compressed", "punchy", "tight", "controlled", "squashed" }, 1.7f,
          { { "compressorThreshold", -25, -12, 1 }, { "compressorMix", 50, 90, 1 }, { "compressorRatio", 3, 6, 1 },
            { "compressorAttack", 1, 10, 1 }, { "compressorRelease", 50, 200, 1 } });
    // 'limited' also keys the limiter rule, and 'brick wall' occurs inside its 'brick wall limit',
    // so these words bring in the limiter as well.
    rule ({ "heavily compressed", "brick wall", "smashed", "limited" }, 1.9f,
          { { "compressorThreshold", -40, -25, 1 }, { "compressorMix", 70, 100, 1 }, { "compressorRatio", 8, 20, 1 },
            { "compressorAttack", 0.1f, 2, 1 }, { "compressorRelease", 30, 120, 1 } });
    rule ({ "limited", "loud", "maxed", "ceiling", "brick wall limit" }, 1.8f,
          { { "limiterThreshold", -10, -4, 1 }, { "limiterMix", 70, 100, 1 }, { "limiterRelease", 5, 30, 1 } });
    rule ({ "gated", "chopped", "stuttered gate", "noise gate" }, 1.7f,
          { { "gateThreshold", -35, -15, 1 }, { "gateMix", 60, 100, 1 }, { "gateAttack", 1, 5, 1 },
            { "gateRelease", 20, 100, 1 } });
    // 'pumping' and 'breathing' also key timing rules, so these words set cycle lengths as well as
    // the sidechain.
    rule ({ "pumping", "ducking", "sidechain", "breathing", "pump" }, 1.8f,
          { { "sidechainVol", -30, -12, 1 }, { "sidechainMix", 60, 100, 1 }, { "sidechainShape", 1, 4, 1 } });
    // Width runs up to 200, above the 10–100 of mixes and depths; 'tight stereo' contains
    // 'stereo', so the mono rule's phrase also matches this opposite rule.
    rule ({ "wide", "stereo", "spacious", "expanded", "panoramic" }, 1.5f,
          { { "spreadWidth", 120, 200, 1 }, { "spreadMix", 40, 80, 1 } });
    // 'tight stereo' also holds 'tight', so it brings in the compressed rule as well: three rules
    // from one phrase.
    rule ({ "mono", "narrow", "centered", "focused", "tight stereo" }, 1.4f,
          { { "spreadWidth", 0, 25, 1 }, { "spreadMix", 50, 90, 1 } });
    rule ({ "tremolo", "amplitude modulation", "volume wobble", "shaking" }, 1.5f,
          { { "tremoloSpeed", 3, 8, 1 }, { "tremoloDepth", 40, 80, 1 }, { "tremoloMix", 50, 90, 1 } });
    rule ({ "vibrato", "pitch wobble", "warble", "pitch bend" }, 1.4f,
          { { "vibratoRate", 2, 6, 1 }, { "vibratoDepth", 20, 50, 1 }, { "vibratoMix", 40, 80, 1 } });
    rule ({ "excited", "enhanced", "presence", "air", "sparkle" }, 1.6f,
          { { "exciterFreq", 5000, 12000, 1 }, { "exciterAmt", 30, 60, 1 }, { "exciterMix", 25, 50, 1 } });
    // 'smooth' also keys the timing group's smooth rule, so the word lengthens the cycles too.
    rule ({ "de-essed", "smooth", "controlled sibilance", "less harsh" }, 1.3f,
          { { "deesserFreq", 5000, 9000, 1 }, { "deesserThreshold", -30, -15, 1 }, { "deesserMix", 50, 90, 1 } });
    rule ({ "saturated", "warm", "tube", "valve", "harmonic" }, 1.6f,
          { { "saturationDrive", 30, 60, 1 }, { "saturationWarmth", 55, 85, 1 }, { "saturationMix", 40, 70, 1 } });
    rule ({ "lo-fi", "degraded", "worn", "damaged", "deteriorated" }, 1.7f,
          { { "lofiDegrade", 40, 75, 1 }, { "lofiMix", 40, 70, 1 }, { "vinylAge", 30, 60, 0.7f },
            { "vinylMix", 25, 50, 0.7f } });
    // The lowpass is certain, the reverb pair carries 0.8 and the chorus pair 0.6, following the
    // falling chances of the material rules.
    rule ({ "underwater", "submerged", "aquatic", "oceanic", "deep sea" }, 1.8f,
          { { "lopassFreq", 300, 1200, 1 }, { "lopassMix", 60, 95, 1 }, { "reverbTail", 2, 5, 0.8f },
            { "reverbMix", 30, 60, 0.8f }, { "chorusDepth", 40, 70, 0.6f }, { "chorusMix", 25, 50, 0.6f } });
    // 'crystal' and 'crystalline' also key the timing crystalline rule, and 'glass' keys the glass
    // rule below; the bit-crusher pair, at 0.5, is the least likely part.
    rule ({ "crystalline", "ice", "frozen", "glass", "crystal", "brittle" }, 1.7f,
          { { "exciterFreq", 8000, 16000, 1 }, { "exciterAmt", 40, 70, 1 }, { "exciterMix", 30, 60, 1 },
            { "reverbTail", 2, 5, 0.7f }, { "reverbMix", 25, 50, 0.7f }, { "bitcrusherBit", 10, 14, 0.5f },
            { "bitcrusherMix", 10, 30, 0.5f } });
    // 'metallic' also keys the plate rule, so the word can add reverb to this exciter, flanger and
    // distortion mix.
    rule ({ "metallic", "metal", "steel", "iron", "chrome", "aluminum" }, 1.8f,
          { { "exciterFreq", 3000, 8000, 1 }, { "exciterAmt", 40, 75, 1 }, { "exciterMix", 35, 60, 1 },
            { "flangerDepth", 50, 85, 0.8f }, { "flangerMix", 35, 65, 0.8f }, { "distortionDrive", 20, 45, 0.6f },
            { "distortionMix", 20, 40, 0.6f } });
    rule ({ "wooden", "wood", "organic", "natural", "earthy", "timber" }, 1.5f,
          { { "saturationDrive", 20, 45, 1 }, { "saturationWarmth", 60, 85, 1 }, { "saturationMix", 35, 60, 1 },
            { "lopassFreq", 3000, 8000, 0.7f }, { "lopassMix", 25, 50, 0.7f }, { "reverbTail", 0.3f, 1.2f, 0.6f },
            { "reverbMix", 15, 35, 0.6f } });
    rule ({ "plastic", "synthetic", "artificial", "fake", "processed" }, 1.6f,
          { { "bitcrusherBit", 8, 12, 1 }, { "bitcrusherMix", 25, 50, 1 }, { "telephonePeak", 40, 70, 0.7f },
            { "telephoneMix", 25, 50, 0.7f }, { "flangerDepth", 25, 50, 0.6f }, { "flangerMix", 20, 40, 0.6f } });
    // The same five words key the timing group's elastic rule. The compressor here gets a
    // threshold and mix but no ratio, attack or release.
    rule ({ "rubber", "elastic", "bouncy", "flexible", "stretchy" }, 1.5f,
          { { "flangerDepth", 50, 85, 1 }, { "flangerRate", 0.2f, 1, 1 }, { "flangerMix", 35, 65, 1 },
            { "compressorThreshold", -20, -10, 0.7f }, { "compressorMix", 40, 70, 0.7f } });
    rule ({ "glass", "fragile", "delicate", "transparent", "shimmering" }, 1.6f,
          { { "exciterFreq", 9000, 16000, 1 }, { "exciterAmt", 30, 60, 1 }, { "exciterMix", 25, 50, 1 },
            { "chorusDepth", 20, 45, 0.7f }, { "chorusMix", 20, 40, 0.7f }, { "reverbTail", 1.5f, 4, 0.6f },
            { "reverbMix", 25, 50, 0.6f } });
    rule ({ "fabric", "cloth", "textile", "soft", "muffled", "padded" }, 1.4f,
          { { "lopassFreq", 800, 3000, 1 }, { "lopassMix", 50, 85, 1 }, { "saturationDrive", 15, 35, 0.7f },
            { "saturationMix", 25, 50, 0.7f }, { "compressorThreshold", -18, -8, 0.6f }, { "compressorMix", 30, 60, 0.6f } });
    rule ({ "stone", "concrete", "rock", "granite", "marble", "solid" }, 1.7f,
          { { "reverbTail", 1, 3, 1 }, { "reverbMix", 30, 55, 1 }, { "reverbDiffuse", 30, 60, 1 },
            { "compressorThreshold", -20, -10, 0.8f }, { "compressorMix", 40, 70, 0.8f }, { "exciterFreq", 2000, 5000, 0.6f },
            { "exciterMix", 15, 35, 0.6f } });
    // 'thin' also keys the hipass rule; its range of 500–2500 overlaps this rule's 400–1500.
    rule ({ "paper", "cardboard", "thin", "papery", "rustling" }, 1.5f,
          { { "hipassFreq", 400, 1500, 1 }, { "hipassMix", 40, 70, 1 }, { "bitcrusherBit", 8, 12, 0.7f },
            { "bitcrusherMix", 25, 45, 0.7f }, { "exciterFreq", 6000, 12000, 0.5f }, { "exciterMix", 20, 40, 0.5f } });
    // 'liquid', 'flowing', 'water', 'stream' and 'fluid' also key the timing group's liquid rule,
    // so these words change cycle length and chorus together.
    rule ({ "liquid", "flowing", "water", "stream", "fluid", "pouring" }, 1.6f,
          { { "chorusDepth", 40, 75, 1 }, { "chorusRate", 0.2f, 1, 1 }, { "chorusMix", 35, 65, 1 },
            { "flangerDepth", 30, 60, 0.7f }, { "flangerMix", 25, 50, 0.7f }, { "reverbTail", 1.5f, 4, 0.6f },
            { "reverbMix", 25, 50, 0.6f } });
    // At 4–10, this is the longest certain reverb tail among the material rules.
    rule ({ "gas", "vapor", "steam", "smoke", "mist", "ethereal" }, 1.4f,
          { { "reverbTail", 4, 10, 1 }, { "reverbMix", 40, 75, 1 }, { "chorusDepth", 30, 60, 0.7f },
            { "chorusMix", 25, 50, 0.7f }, { "lopassFreq", 2000, 6000, 0.6f }, { "lopassMix", 25, 50, 0.6f } });
    rule ({ "fire", "burning", "flame", "crackling", "blazing", "inferno" }, 1.8f,
          { { "distortionDrive", 40, 75, 1 }, { "distortionMix", 40, 70, 1 }, { "exciterFreq", 2500, 7000, 0.8f },
            { "exciterAmt", 35, 65, 0.8f }, { "exciterMix", 25, 50, 0.8f }, { "flangerDepth", 30, 60, 0.6f },
            { "flangerMix", 20, 45, 0.6f } });
    rule ({ "wind", "air", "breeze", "gust", "atmospheric", "airy" }, 1.5f,
          { { "flangerDepth", 40, 75, 1 }, { "flangerRate", 0.1f, 0.6f, 1 }, { "flangerMix", 30, 60, 1 },
            { "reverbTail", 2, 6, 0.7f }, { "reverbMix", 30, 55, 0.7f }, { "hipassFreq", 200, 800, 0.6f },
            { "hipassMix", 25, 50, 0.6f } });
    // 'electric' and 'spark' also key timing rules with short free ranges, so these words shorten
    // the cycles as well.
    rule ({ "electric", "electrical", "voltage", "current", "spark", "zap" }, 1.9f,
          { { "distortionDrive", 50, 85, 1 }, { "distortionMix", 45, 75, 1 }, { "bitcrusherBit", 4, 8, 0.7f },
            { "bitcrusherMix", 30, 55, 0.7f }, { "flangerDepth", 50, 85, 0.6f }, { "flangerFeedback", 0.5f, 0.85f, 0.6f },
            { "flangerMix", 30, 60, 0.6f } });
    rule ({ "magnetic", "magnetism", "attraction", "field", "flux" }, 1.6f,
          { { "flangerDepth", 40, 75, 1 }, { "flangerRate", 0.2f, 1, 1 }, { "flangerFeedback", 0.4f, 0.75f, 1 },
            { "flangerMix", 35, 65, 1 }, { "phaserDepth", 40, 70, 0.7f }, { "phaserMix", 30, 55, 0.7f } });
    // 'heavy' and 'massive' also key the heavy distortion rule and timing rules; the ratio of 6–12
    // sits between the compressed and heavily compressed rules.
    rule ({ "gravity", "heavy", "weight", "dense", "massive", "pull" }, 1.7f,
          { { "compressorThreshold", -30, -18, 1 }, { "compressorRatio", 6, 12, 1 }, { "compressorMix", 60, 90, 1 },
            { "lopassFreq", 600, 2500, 0.8f }, { "lopassMix", 40, 75, 0.8f }, { "saturationDrive", 30, 60, 0.7f },
            { "saturationMix", 30, 55, 0.7f } });
    // 'bright' also keys the bright rule, and 'light' occurs inside 'light crush'.
    rule ({ "light", "optical", "bright", "illuminated", "radiant", "glowing" }, 1.6f,
          { { "exciterFreq", 8000, 15000, 1 }, { "exciterAmt", 30, 60, 1 }, { "exciterMix", 25, 50, 1 },
            { "chorusDepth", 20, 45, 0.7f }, { "chorusMix", 20, 40, 0.7f }, { "reverbTail", 1, 3, 0.6f },
            { "reverbMix", 20, 45, 0.6f } });
    // 'dark' also keys the dark rule; both rules' lowpass ranges start at 500.
    rule ({ "shadow", "dark", "darkness", "obscured", "hidden", "veiled" }, 1.5f,
          { { "lopassFreq", 500, 2000, 1 }, { "lopassMix", 50, 85, 1 }, { "reverbTail", 2, 6, 0.8f },
            { "reverbMix", 30, 60, 0.8f }, { "saturationDrive", 20, 45, 0.6f }, { "saturationWarmth", 60, 90, 0.6f },
            { "saturationMix", 25, 50, 0.6f } });
    // This is the last rule of the tone group, with three modules at chances of 1, 0.8 and 0.7.
    rule ({ "prismatic", "spectrum", "rainbow", "refracted", "dispersed" }, 1.7f,
          { { "flangerDepth", 50, 90, 1 }, { "flangerRate", 0.2f, 1.5f, 1 }, { "flangerMix", 40, 70, 1 },
            { "phaserDepth", 40, 80, 0.8f }, { "phaserRate", 0.3f, 1.2f, 0.8f }, { "phaserMix", 30, 60, 0.8f },
            { "chorusDepth", 30, 60, 0.7f }, { "chorusMix", 25, 50, 0.7f } });
}
