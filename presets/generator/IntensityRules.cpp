/*
 * Fills the caller's sound rule table with mood and intensity rules. Each rule has lowercase
 * keywords, a weight and settings, and each setting names a parameter ID with a low and high bound
 * and a chance of being kept. The prompt generator scores a rule by how many of its keywords occur
 * in the lowercased, punctuation-free prompt, times the weight, then ranks the matched rules. It
 * then draws each setting of each matched rule against that setting's chance, averages the bounds
 * of kept settings that share an ID, and draws one value between them. IDs the parameter tree does
 * not know are skipped when the preset is applied.
 */
#include "presets/generator/SoundRuleRows.h"

// Intensity rules: strengths and moods and images of them. Each sets the stutter length in
// milliseconds (15 ms for the most violent words up to 2.5 s for the vastest), the first four
// word families and the whispered one also the overall dry/wet mix, then one to three modules as
// pairs of main setting and mix. The first pair is certain, the second comes with 0.8 to 1 and
// the last pair carries the lowest chance of the rule; a lone pair is never certain.
void addIntensityRules (SoundRuleTable& rules)
{
    // Every row below goes through this one object bound to the caller's table. The order of the
    // calls is the table order, which breaks ties between equally scored matches and so decides
    // which random draw each setting receives.
    const RuleRows rule { rules };

    // Keywords are matched as substrings of the lowercased prompt, so they must stay lowercase. A
    // prompt with lightning also contains light and hits this rule as well as the lightning one.
    // Two hits here score (1 + 0.3) × (2 × 1.2) = 3.12.
    rule ({ "subtle", "gentle", "soft", "light", "delicate" }, 1.2f,
          { { "stutterTimeFree", 300, 800, 0.8f }, { "mix", 15, 40, 1 }, { "lopassFreq", 6000, 15000, 0.6f },
            { "lopassMix", 10, 30, 0.7f } });
    // If a prompt matches this rule and the warm one and both saturationDrive settings are kept,
    // the bounds average to (25 + 30) / 2 = 27.5 and (50 + 60) / 2 = 55 before a single value is
    // drawn.
    rule ({ "medium", "moderate", "balanced", "normal", "standard" }, 1.5f,
          { { "stutterTimeFree", 150, 400, 0.8f }, { "mix", 40, 70, 1 }, { "saturationDrive", 25, 50, 0.7f },
            { "saturationMix", 30, 55, 0.7f } });
    // heavy also appears in the dense rule further down, so one occurrence matches both rules,
    // each scored with its own weight: 2.0 here, 1.8 there.
    rule ({ "intense", "heavy", "strong", "powerful", "forceful" }, 2.0f,
          { { "stutterTimeFree", 40, 150, 1 }, { "mix", 70, 100, 1 }, { "distortionDrive", 50, 80, 1 },
            { "distortionMix", 45, 75, 1 }, { "compressorThreshold", -25, -12, 0.8f }, { "compressorMix", 50, 80, 0.8f } });
    // The lowest weight in the table: a single hit scores just 0.8, so a single hit on any other
    // rule ranks above it.
    rule ({ "minimal", "sparse", "quiet", "whisper", "barely" }, 0.8f,
          { { "stutterTimeFree", 400, 1000, 0.9f }, { "mix", 10, 25, 1 }, { "gateThreshold", -50, -35, 0.6f },
            { "gateMix", 20, 45, 0.6f } });
    rule ({ "pumping", "pounding", "throbbing", "pulsing", "rhythmic" }, 1.8f,
          { { "stutterTimeFree", 100, 300, 1 }, { "sidechainVol", -24, -12, 1 }, { "sidechainMix", 60, 90, 1 },
            { "compressorThreshold", -20, -10, 0.8f }, { "compressorMix", 40, 70, 0.8f } });
    rule ({ "chaotic", "glitchy", "random", "erratic", "unpredictable" }, 2.1f,
          { { "stutterTimeFree", 15, 80, 1 }, { "bitcrusherBit", 2, 8, 1 }, { "bitcrusherMix", 35, 75, 1 },
            { "lofiDegrade", 40, 85, 1 }, { "lofiMix", 30, 65, 1 }, { "flangerDepth", 60, 100, 0.9f },
            { "flangerMix", 40, 70, 0.9f } });
    rule ({ "smooth", "flowing", "fluid", "silky", "seamless" }, 1.3f,
          { { "stutterTimeFree", 300, 800, 0.8f }, { "chorusDepth", 30, 60, 1 }, { "chorusMix", 30, 55, 1 },
            { "reverbTail", 1.5f, 4, 0.9f }, { "reverbMix", 25, 50, 0.9f }, { "lopassFreq", 4000, 10000, 0.7f },
            { "lopassMix", 20, 45, 0.7f } });
    rule ({ "sharp", "cutting", "piercing", "biting", "crisp" }, 1.9f,
          { { "stutterTimeFree", 20, 100, 1 }, { "hipassFreq", 400, 1500, 1 }, { "hipassMix", 35, 65, 1 },
            { "exciterFreq", 4000, 10000, 0.9f }, { "exciterMix", 35, 60, 0.9f }, { "deesserFreq", 5000, 9000, 0.7f },
            { "deesserMix", 20, 45, 0.7f } });
    rule ({ "galactic", "cosmic", "stellar", "nebular", "interstellar" }, 1.4f,
          { { "stutterTimeFree", 500, 1500, 0.7f }, { "delayTime", 300, 800, 1 }, { "delayMix", 35, 60, 1 },
            { "phaserDepth", 40, 70, 0.9f }, { "phaserMix", 30, 55, 0.9f }, { "reverbTail", 4, 10, 0.8f },
            { "reverbMix", 40, 70, 0.8f } });
    // The highest weight, so one hit here outranks one hit on any other rule, though two hits on a
    // rule weighted 1.2 reach 3.12 and still win. The bit depth is drawn as a fraction such as
    // 2.37; the parameter's own range and step settle what is stored.
    rule ({ "nuclear", "atomic", "radioactive", "splitting", "fission" }, 2.6f,
          { { "stutterTimeFree", 15, 50, 1 }, { "bitcrusherBit", 1, 4, 1 }, { "bitcrusherMix", 60, 95, 1 },
            { "distortionDrive", 90, 100, 1 }, { "distortionMix", 75, 100, 1 }, { "limiterThreshold", -5, 0, 1 },
            { "limiterMix", 90, 100, 1 } });
    rule ({ "silk", "velvet", "luxurious", "plush", "sumptuous" }, 1.1f,
          { { "stutterTimeFree", 300, 900, 0.8f }, { "saturationDrive", 15, 35, 1 }, { "saturationMix", 25, 50, 1 },
            { "chorusDepth", 25, 50, 0.9f }, { "chorusMix", 25, 45, 0.9f }, { "lopassFreq", 5000, 12000, 0.7f },
            { "lopassMix", 20, 40, 0.7f } });
    rule ({ "sandpaper", "rough", "coarse", "abrasive", "gritty" }, 2.1f,
          { { "stutterTimeFree", 30, 120, 1 }, { "lofiDegrade", 50, 85, 1 }, { "lofiMix", 40, 70, 1 },
            { "distortionDrive", 40, 70, 0.9f }, { "distortionMix", 35, 60, 0.9f }, { "bitcrusherBit", 4, 8, 0.8f },
            { "bitcrusherMix", 30, 55, 0.8f } });
    rule ({ "mirror", "reflective", "shimmering", "gleaming", "polished" }, 1.5f,
          { { "stutterTimeFree", 200, 600, 1 }, { "flangerDepth", 40, 70, 1 }, { "flangerMix", 30, 55, 1 },
            { "exciterFreq", 8000, 15000, 0.9f }, { "exciterMix", 25, 50, 0.9f }, { "spreadWidth", 70, 100, 0.8f },
            { "spreadMix", 40, 70, 0.8f } });
    // molten is shared with the volcanic rule, so that word alone matches both and their
    // saturationDrive, distortionDrive and exciterFreq bounds are averaged when both are kept.
    rule ({ "lava", "magma", "molten", "burning", "scorching" }, 2.2f,
          { { "stutterTimeFree", 60, 200, 1 }, { "saturationDrive", 60, 90, 1 }, { "saturationMix", 50, 80, 1 },
            { "distortionDrive", 50, 80, 0.9f }, { "distortionMix", 40, 70, 0.9f }, { "exciterFreq", 2000, 5000, 0.8f },
            { "exciterMix", 25, 50, 0.8f } });
    // frozen is shared with the cold rule; together, with both settings kept, their reverbTail
    // bounds average to 3.5 and 9.
    rule ({ "arctic", "frozen", "blizzard", "glacial", "permafrost" }, 1.3f,
          { { "stutterTimeFree", 400, 1200, 0.8f }, { "hipassFreq", 300, 1200, 1 }, { "hipassMix", 30, 60, 1 },
            { "reverbTail", 4, 10, 0.9f }, { "reverbMix", 40, 70, 0.9f }, { "chorusDepth", 30, 55, 0.7f },
            { "chorusMix", 20, 40, 0.7f } });
    rule ({ "lightning", "electric", "shocking", "crackling", "sparking" }, 2.3f,
          { { "stutterTimeFree", 15, 60, 1 }, { "exciterFreq", 6000, 14000, 1 }, { "exciterMix", 35, 65, 1 },
            { "bitcrusherBit", 3, 7, 0.9f }, { "bitcrusherMix", 35, 65, 0.9f }, { "flangerDepth", 50, 85, 0.8f },
            { "flangerMix", 30, 60, 0.8f } });
    // Each setting takes one draw in [0, 1) and is kept when its chance is at least that draw. A
    // chance of 1 is therefore always kept, and these 0.7 pairs are kept about seven times in ten.
    rule ({ "velcro", "sticky", "adhesive", "clinging", "grabbing" }, 1.7f,
          { { "stutterTimeFree", 50, 200, 1 }, { "compressorThreshold", -25, -12, 1 }, { "compressorMix", 45, 75, 1 },
            { "lofiDegrade", 30, 60, 0.8f }, { "lofiMix", 25, 50, 0.8f }, { "sidechainVol", -15, -6, 0.7f },
            { "sidechainMix", 30, 60, 0.7f } });
    rule ({ "holographic", "dimensional", "layered", "multifaceted", "prismatic" }, 1.8f,
          { { "stutterTimeFree", 150, 500, 1 }, { "phaserDepth", 40, 75, 1 }, { "phaserMix", 30, 60, 1 },
            { "chorusDepth", 35, 65, 0.9f }, { "chorusMix", 30, 55, 0.9f }, { "delayTime", 150, 450, 0.8f },
            { "delayMix", 25, 50, 0.8f } });
    rule ({ "magnetic", "attractive", "pulling", "drawing", "compelling" }, 1.6f,
          { { "stutterTimeFree", 100, 400, 1 }, { "sidechainVol", -18, -8, 1 }, { "sidechainMix", 40, 70, 1 },
            { "compressorThreshold", -20, -10, 0.9f }, { "compressorMix", 35, 65, 0.9f }, { "saturationDrive", 20, 45, 0.8f },
            { "saturationMix", 25, 50, 0.8f } });
    rule ({ "warm", "cozy", "comfortable", "embracing", "mellow" }, 1.4f,
          { { "stutterTimeFree", 250, 700, 0.8f }, { "saturationDrive", 30, 60, 1 }, { "saturationMix", 40, 70, 1 },
            { "lopassFreq", 3000, 8000, 0.9f }, { "lopassMix", 30, 55, 0.9f }, { "vinylAge", 20, 45, 0.7f },
            { "vinylMix", 20, 40, 0.7f } });
    // crystalline is shared with the crystalline-glass rule; a prompt holding it gets both rules'
    // exciter-free settings plus averaged hipassFreq and reverbTail bounds when both are kept.
    rule ({ "cold", "icy", "frozen", "crystalline", "sterile" }, 1.6f,
          { { "stutterTimeFree", 200, 600, 1 }, { "hipassFreq", 400, 1500, 1 }, { "hipassMix", 30, 60, 1 },
            { "reverbTail", 3, 8, 0.9f }, { "reverbMix", 35, 60, 0.9f }, { "spreadWidth", 70, 100, 0.8f },
            { "spreadMix", 40, 70, 0.8f } });
    rule ({ "dense", "thick", "heavy", "compressed", "saturated" }, 1.8f,
          { { "stutterTimeFree", 80, 300, 1 }, { "compressorThreshold", -30, -18, 1 }, { "compressorMix", 60, 90, 1 },
            { "saturationDrive", 40, 70, 0.9f }, { "saturationMix", 40, 70, 0.9f }, { "limiterThreshold", -8, -3, 0.8f },
            { "limiterMix", 60, 90, 0.8f } });
    rule ({ "airy", "spacious", "open", "breathy", "ethereal" }, 1.1f,
          { { "stutterTimeFree", 400, 1200, 0.7f }, { "reverbTail", 3, 8, 1 }, { "reverbMix", 35, 65, 1 },
            { "spreadWidth", 75, 100, 0.9f }, { "spreadMix", 45, 75, 0.9f }, { "exciterFreq", 9000, 16000, 0.8f },
            { "exciterMix", 20, 45, 0.8f } });
    // old school contains a space. Normalising turns the listed punctuation marks into spaces and
    // collapses runs of spaces, so "Old,  School" still matches, but a hyphenated form does not
    // because hyphens are kept.
    rule ({ "vintage", "retro", "old school", "classic", "nostalgic" }, 1.5f,
          { { "stutterTimeFree", 200, 600, 0.9f }, { "tapesimWow", 30, 60, 1 }, { "tapesimMix", 30, 55, 1 },
            { "lopassFreq", 3000, 7000, 0.9f }, { "lopassMix", 30, 55, 0.9f }, { "saturationDrive", 25, 50, 0.8f },
            { "saturationMix", 30, 55, 0.8f } });
    rule ({ "futuristic", "modern", "digital", "synthetic", "electronic" }, 1.7f,
          { { "stutterTimeFree", 30, 150, 1 }, { "bitcrusherBit", 5, 10, 1 }, { "bitcrusherMix", 30, 60, 1 },
            { "phaserDepth", 40, 75, 0.9f }, { "phaserMix", 30, 60, 0.9f }, { "flangerDepth", 35, 65, 0.8f },
            { "flangerMix", 25, 50, 0.8f } });
    rule ({ "organic", "natural", "acoustic", "human", "breathing" }, 1.2f,
          { { "stutterTimeFree", 250, 800, 0.8f }, { "vibratoRate", 0.5f, 2, 1 }, { "vibratoMix", 20, 40, 1 },
            { "tremoloSpeed", 1, 4, 0.9f }, { "tremoloMix", 20, 45, 0.9f }, { "saturationDrive", 15, 35, 0.7f },
            { "saturationMix", 25, 45, 0.7f } });
    // Paired with the underwater rule, a kept lopassFreq from both averages to 550 to 2100.
    rule ({ "mysterious", "dark", "ominous", "haunting", "eerie" }, 1.6f,
          { { "stutterTimeFree", 300, 900, 0.8f }, { "lopassFreq", 800, 3000, 1 }, { "lopassMix", 40, 75, 1 },
            { "reverbTail", 3, 8, 0.9f }, { "reverbMix", 35, 65, 0.9f }, { "flangerDepth", 25, 50, 0.7f },
            { "flangerMix", 20, 40, 0.7f } });
    rule ({ "bright", "cheerful", "happy", "uplifting", "sunny" }, 1.4f,
          { { "stutterTimeFree", 100, 350, 1 }, { "exciterFreq", 7000, 14000, 1 }, { "exciterMix", 30, 60, 1 },
            { "chorusDepth", 20, 45, 0.8f }, { "chorusMix", 20, 40, 0.8f }, { "reverbTail", 1, 3, 0.7f },
            { "reverbMix", 20, 40, 0.7f } });
    rule ({ "underwater", "submerged", "drowning", "liquid", "bubbling" }, 1.3f,
          { { "stutterTimeFree", 300, 900, 0.8f }, { "lopassFreq", 300, 1200, 1 }, { "lopassMix", 60, 95, 1 },
            { "chorusDepth", 40, 70, 0.9f }, { "chorusMix", 35, 60, 0.9f }, { "reverbTail", 2, 6, 0.8f },
            { "reverbMix", 30, 60, 0.8f } });
    rule ({ "metallic", "industrial", "mechanical", "robotic", "grinding" }, 2.0f,
          { { "stutterTimeFree", 40, 150, 1 }, { "distortionDrive", 40, 70, 1 }, { "distortionMix", 35, 65, 1 },
            { "flangerDepth", 50, 85, 0.9f }, { "flangerMix", 35, 65, 0.9f }, { "hipassFreq", 300, 1000, 0.8f },
            { "hipassMix", 25, 50, 0.8f } });
    rule ({ "dreamy", "floating", "weightless", "drifting", "hypnotic" }, 1.1f,
          { { "stutterTimeFree", 500, 1500, 0.7f }, { "vibratoRate", 0.3f, 1.5f, 1 }, { "vibratoMix", 25, 50, 1 },
            { "reverbTail", 4, 10, 1 }, { "reverbMix", 40, 75, 1 }, { "chorusDepth", 40, 70, 0.9f },
            { "chorusMix", 35, 60, 0.9f } });
    // earth shaking also needs the two words separated by spaces or the listed punctuation. Every
    // compressor and limiter setting here has chance 1, so any match always writes those four.
    rule ({ "explosive", "impactful", "massive", "thunderous", "earth shaking" }, 2.3f,
          { { "stutterTimeFree", 30, 120, 1 }, { "compressorThreshold", -35, -20, 1 }, { "compressorMix", 70, 100, 1 },
            { "limiterThreshold", -8, -2, 1 }, { "limiterMix", 80, 100, 1 }, { "distortionDrive", 60, 90, 0.9f },
            { "distortionMix", 50, 80, 0.9f } });
    // close is matched as a substring, so words such as closed or enclosed also hit this rule. The
    // stutter length is kept only when the draw is at most 0.6.
    rule ({ "whispered", "intimate", "close", "personal", "secret" }, 0.9f,
          { { "stutterTimeFree", 300, 1000, 0.6f }, { "mix", 10, 30, 1 }, { "compressorThreshold", -25, -15, 1 },
            { "compressorMix", 40, 70, 1 }, { "deesserFreq", 5000, 9000, 0.8f }, { "deesserMix", 30, 60, 0.8f } });
    rule ({ "charismatic", "confident", "bold", "commanding", "authoritative" }, 1.8f,
          { { "stutterTimeFree", 150, 450, 1 }, { "compressorThreshold", -22, -12, 1 }, { "compressorMix", 50, 80, 1 },
            { "exciterFreq", 4000, 10000, 0.9f }, { "exciterMix", 30, 55, 0.9f }, { "saturationDrive", 25, 50, 0.8f },
            { "saturationMix", 30, 55, 0.8f } });
    // mind bending is a two-word keyword matched like old school; its stutter setting has chance
    // 0.9 rather than 1.
    rule ({ "psychedelic", "trippy", "swirling", "kaleidoscopic", "mind bending" }, 1.9f,
          { { "stutterTimeFree", 100, 500, 0.9f }, { "phaserDepth", 60, 95, 1 }, { "phaserMix", 45, 75, 1 },
            { "flangerDepth", 50, 85, 0.9f }, { "flangerMix", 35, 65, 0.9f }, { "delayTime", 250, 600, 0.8f },
            { "delayMix", 30, 55, 0.8f } });
    // delicate is shared with the first rule and crystalline with the cold rule, so either word
    // alone brings in two rules at once.
    rule ({ "crystalline", "glass", "fragile", "delicate", "translucent" }, 1.3f,
          { { "stutterTimeFree", 150, 500, 0.9f }, { "exciterFreq", 9000, 16000, 1 }, { "exciterMix", 35, 65, 1 },
            { "reverbTail", 2, 6, 0.9f }, { "reverbMix", 30, 60, 0.9f }, { "hipassFreq", 300, 1000, 0.7f },
            { "hipassMix", 25, 50, 0.7f } });
    rule ({ "volcanic", "erupting", "molten", "blazing", "incandescent" }, 2.4f,
          { { "stutterTimeFree", 30, 120, 1 }, { "distortionDrive", 70, 100, 1 }, { "distortionMix", 60, 90, 1 },
            { "saturationDrive", 60, 90, 1 }, { "saturationMix", 50, 80, 1 }, { "exciterFreq", 2000, 6000, 0.9f },
            { "exciterMix", 35, 65, 0.9f } });
    // The widest reverbTail range. Combined with the dreamy rule's 4 to 10, both kept, the
    // averaged bounds are 8 to 17.5, and the drawn value is written with two decimals.
    rule ({ "oceanic", "vast", "infinite", "endless", "horizon" }, 1.2f,
          { { "stutterTimeFree", 800, 2500, 0.7f }, { "reverbTail", 12, 25, 1 }, { "reverbMix", 70, 95, 1 },
            { "spreadWidth", 85, 100, 1 }, { "spreadMix", 75, 100, 1 }, { "chorusDepth", 40, 75, 0.9f },
            { "chorusMix", 45, 80, 0.9f } });
}
