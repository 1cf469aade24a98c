/*
 * Registers the character and material rules with a SoundRuleTable through one RuleRows helper,
 * called once per rule. Each call passes keyword strings, a number, and entries of parameter ID,
 * low bound, high bound and chance. Many keywords occur in more than one rule ("smooth" in five,
 * "soft" in five), and "denim" and "jeans" each head two rules. How overlapping matches combine is
 * decided inside the table, not here.
 */
#include "presets/generator/SoundRuleRows.h"

// Character rules: two broad characters, then materials and surfaces (fabrics, stones and
// minerals, metals and the rest). Each moves exactly three modules as pairs of main setting and
// mix and nothing else. The first pair is certain, the second usually so (otherwise 0.8 or 0.9),
// the third carries the lowest chance of the rule (0.6 to 0.9); the lava rock is certain
// throughout.
void addCharacterRules (SoundRuleTable& rules)
{
    // One helper, bound to the table, serves every call below. Each call passes keywords, a number
    // and the entries in that order, and a new rule must follow the same shape.
    const RuleRows rule { rules };

    // The vinyl pair is certain, the tape pair at 0.8 and the saturation pair at 0.7 can be left
    // out. "warm" is also a keyword of the flannel rule.
    rule ({ "vintage", "retro", "old", "analog", "warm", "tape", "vinyl", "80s" }, 1.8f,
          { { "vinylAge", 40, 80, 1 }, { "vinylMix", 30, 60, 1 }, { "tapesimWow", 30, 60, 0.8f },
            { "tapesimMix", 25, 50, 0.8f }, { "saturationDrive", 25, 50, 0.7f }, { "saturationMix", 35, 55, 0.7f } });
    // bitcrusherBit 2 to 6 is the second lowest crusher range here, after the chainsaw's 1 to 4.
    // "synthetic" recurs in the neoprene, fiberglass, silicon and lycra rules.
    rule ({ "digital", "cyber", "robot", "synthetic", "electronic", "artificial" }, 2.0f,
          { { "bitcrusherBit", 2, 6, 1 }, { "bitcrusherMix", 50, 80, 1 }, { "distortionDrive", 50, 80, 0.8f },
            { "distortionMix", 60, 85, 0.8f }, { "telephonePeak", 70, 100, 0.7f }, { "telephoneMix", 40, 70, 0.7f } });
    // Both the lowpass and saturation pairs are certain; only chorus carries a chance. "fuzzy" is
    // also a moss keyword.
    rule ({ "wool", "woolly", "fuzzy", "hairy", "shag", "fleece" }, 1.7f,
          { { "lopassFreq", 2000, 6000, 1 }, { "lopassMix", 35, 65, 1 }, { "saturationDrive", 25, 50, 1 },
            { "saturationMix", 30, 55, 1 }, { "chorusDepth", 25, 50, 0.7f }, { "chorusMix", 20, 40, 0.7f } });
    // The reverb pair at 0.6 uses the lowest chance in the file. "soft" also appears in the
    // mohair, wax, feathers and flannel rules, and "fluffy" in mohair.
    rule ({ "cotton", "soft", "fluffy", "pillow", "cloud", "gentle" }, 1.4f,
          { { "lopassFreq", 3000, 8000, 1 }, { "lopassMix", 30, 55, 1 }, { "saturationDrive", 15, 35, 0.8f },
            { "saturationMix", 20, 45, 0.8f }, { "reverbTail", 1, 3, 0.6f }, { "reverbMix", 20, 40, 0.6f } });
    // Velvet, silk, marble, soap and teflon all list "smooth". Velvet and marble share
    // "luxurious", and the velours rule repeats "plush" and "rich".
    rule ({ "velvet", "luxurious", "rich", "opulent", "plush", "smooth" }, 1.6f,
          { { "saturationDrive", 25, 50, 1 }, { "saturationMix", 35, 60, 1 }, { "chorusDepth", 30, 55, 1 },
            { "chorusMix", 25, 50, 1 }, { "reverbTail", 1.5f, 4, 0.7f }, { "reverbMix", 25, 45, 0.7f } });
    // Its exciterFreq range, 8000 to 15000, is shared by marble, sequins, lace, titanium, pearl
    // and chrome. "refined" also appears in marble and platinum.
    rule ({ "silk", "silky", "smooth", "sleek", "refined", "elegant" }, 1.5f,
          { { "exciterFreq", 8000, 15000, 1 }, { "exciterMix", 20, 40, 1 }, { "chorusDepth", 20, 45, 1 },
            { "chorusMix", 20, 40, 1 }, { "saturationDrive", 15, 35, 0.7f }, { "saturationMix", 25, 45, 0.7f } });
    // The lofi pair sits at 0.9, so it is applied more often than the lowpass pair at 0.7.
    // "patina" is also a copper keyword.
    rule ({ "leather", "worn", "aged", "patina", "weathered", "rustic" }, 1.9f,
          { { "vinylAge", 40, 75, 1 }, { "vinylMix", 30, 55, 1 }, { "lofiDegrade", 25, 50, 0.9f },
            { "lofiMix", 20, 45, 0.9f }, { "lopassFreq", 3000, 7000, 0.7f }, { "lopassMix", 25, 50, 0.7f } });
    // This rule and the later denim rule both list "denim" and "jeans". "rough" recurs in
    // sandpaper and bark, "coarse" in burlap, and "textured" in bubble wrap, snakeskin and pumice.
    rule ({ "denim", "jeans", "rough", "coarse", "textured", "rugged" }, 1.8f,
          { { "lofiDegrade", 35, 65, 1 }, { "lofiMix", 30, 55, 1 }, { "distortionDrive", 30, 55, 1 },
            { "distortionMix", 25, 50, 1 }, { "bitcrusherBit", 8, 12, 0.7f }, { "bitcrusherMix", 20, 40, 0.7f } });
    // "canvas" is also a khaki keyword, and "brushed" one of suede and brushed suede.
    rule ({ "canvas", "artistic", "painted", "brushed", "texture", "creative" }, 1.6f,
          { { "flangerDepth", 30, 60, 1 }, { "flangerMix", 25, 50, 1 }, { "saturationDrive", 20, 45, 0.9f },
            { "saturationMix", 25, 50, 0.9f }, { "exciterFreq", 4000, 10000, 0.7f }, { "exciterMix", 20, 40, 0.7f } });
    // bitcrusherBit 6 to 10 matches the burlap, fiberglass and tinfoil rules; here the lofi pair
    // is certain as well.
    rule ({ "sandstone", "granular", "sandy", "gritty", "grain", "desert" }, 1.9f,
          { { "bitcrusherBit", 6, 10, 1 }, { "bitcrusherMix", 30, 55, 1 }, { "lofiDegrade", 35, 65, 1 },
            { "lofiMix", 30, 55, 1 }, { "exciterFreq", 3000, 8000, 0.8f }, { "exciterMix", 20, 45, 0.8f } });
    // The reverbTail upper bound of 6 is the highest in the file; every other reverb rule stops at
    // 5 or below.
    rule ({ "marble", "polished", "smooth", "refined", "luxurious", "gleaming" }, 1.5f,
          { { "exciterFreq", 8000, 15000, 1 }, { "exciterMix", 30, 60, 1 }, { "reverbTail", 2, 6, 1 },
            { "reverbMix", 25, 55, 1 }, { "flangerDepth", 20, 40, 0.6f }, { "flangerMix", 15, 35, 0.6f } });
    // Concrete, granite, crocodile and asphalt share compressorThreshold -25 to -12. Concrete and
    // asphalt hold it at 0.8, the other two as certain.
    rule ({ "concrete", "cement", "brutal", "industrial", "raw", "urban" }, 2.1f,
          { { "reverbTail", 1, 3, 1 }, { "reverbMix", 30, 55, 1 }, { "distortionDrive", 40, 70, 1 },
            { "distortionMix", 35, 60, 1 }, { "compressorThreshold", -25, -12, 0.8f }, { "compressorMix", 45, 75, 0.8f } });
    // vibratoRate 0.5 to 2 and lopassFreq up to 9000 are the highest of those ranges in the file.
    // "natural" also appears in the bark rule.
    rule ({ "bamboo", "wood grain", "organic", "natural", "fibrous", "reed" }, 1.4f,
          { { "vibratoRate", 0.5f, 2, 1 }, { "vibratoMix", 20, 40, 1 }, { "saturationDrive", 20, 40, 0.8f },
            { "saturationMix", 25, 45, 0.8f }, { "lopassFreq", 4000, 9000, 0.6f }, { "lopassMix", 20, 40, 0.6f } });
    // "ceramic" and "pottery" are keywords of the clay rule too, and the two rules move different
    // modules.
    rule ({ "ceramic", "porcelain", "china", "pottery", "glazed", "fired" }, 1.6f,
          { { "exciterFreq", 6000, 12000, 1 }, { "exciterMix", 30, 55, 1 }, { "reverbTail", 1, 3, 1 },
            { "reverbMix", 25, 50, 1 }, { "hipassFreq", 200, 800, 0.7f }, { "hipassMix", 20, 40, 0.7f } });
    // lopassFreq 800 to 3000 shares the lowest lowpass range with the carbon rule. "porous" recurs
    // in foam and pumice, and "absorbent" in terrycloth.
    rule ({ "cork", "spongy", "porous", "absorbent", "muffled", "dampened" }, 1.3f,
          { { "lopassFreq", 800, 3000, 1 }, { "lopassMix", 50, 80, 1 }, { "compressorThreshold", -20, -10, 1 },
            { "compressorMix", 35, 60, 1 }, { "saturationDrive", 15, 35, 0.7f }, { "saturationMix", 20, 40, 0.7f } });
    // "burlap" appears here and heads the burlap rule. "woven" also belongs to tweed.
    rule ({ "linen", "burlap", "hemp", "natural fiber", "woven", "breathable" }, 1.4f,
          { { "lofiDegrade", 20, 45, 1 }, { "lofiMix", 20, 40, 1 }, { "vibratoRate", 0.3f, 1.5f, 0.8f },
            { "vibratoMix", 15, 35, 0.8f }, { "exciterFreq", 5000, 10000, 0.6f }, { "exciterMix", 15, 35, 0.6f } });
    // lofiDegrade 55 to 90 is the highest lofi range, with both bounds above every other rule's.
    rule ({ "sandpaper", "abrasive", "rough", "scratchy", "grinding", "harsh" }, 2.2f,
          { { "lofiDegrade", 55, 90, 1 }, { "lofiMix", 45, 75, 1 }, { "distortionDrive", 50, 80, 1 },
            { "distortionMix", 40, 70, 1 }, { "bitcrusherBit", 3, 7, 0.8f }, { "bitcrusherMix", 35, 60, 0.8f } });
    // "iridescent" also appears in the pearl and fish scales rules. Flanger and exciter are
    // certain, and chorus carries 0.7.
    rule ({ "satin", "lustrous", "sheen", "glossy", "shimmering", "iridescent" }, 1.6f,
          { { "flangerDepth", 30, 55, 1 }, { "flangerMix", 25, 45, 1 }, { "exciterFreq", 8000, 14000, 1 },
            { "exciterMix", 25, 45, 1 }, { "chorusDepth", 25, 50, 0.7f }, { "chorusMix", 25, 45, 0.7f } });
    // "napped" is shared with velour, "nap" with brushed suede, and "brushed" with canvas and
    // brushed suede.
    rule ({ "suede", "napped", "brushed", "soft leather", "velvety", "nap" }, 1.5f,
          { { "lopassFreq", 2000, 6000, 1 }, { "lopassMix", 35, 60, 1 }, { "saturationDrive", 20, 40, 1 },
            { "saturationMix", 25, 45, 1 }, { "lofiDegrade", 15, 35, 0.6f }, { "lofiMix", 15, 35, 0.6f } });
    // The gate pair is certain here, unlike velcro's 0.9. "net" and "holes" are fishnet keywords
    // too.
    rule ({ "mesh", "perforated", "holes", "screen", "net", "grid" }, 1.7f,
          { { "gateThreshold", -40, -25, 1 }, { "gateMix", 40, 70, 1 }, { "hipassFreq", 300, 1200, 0.9f },
            { "hipassMix", 30, 55, 0.9f }, { "flangerDepth", 30, 55, 0.7f }, { "flangerMix", 20, 40, 0.7f } });
    // "pattern" also appears in the honeycomb and snakeskin rules. The phaser pair is the only
    // certain one.
    rule ({ "tweed", "woven", "herringbone", "pattern", "interlaced", "textile" }, 1.5f,
          { { "phaserDepth", 30, 55, 1 }, { "phaserMix", 25, 45, 1 }, { "saturationDrive", 20, 45, 0.8f },
            { "saturationMix", 25, 50, 0.8f }, { "lopassFreq", 3000, 8000, 0.6f }, { "lopassMix", 25, 45, 0.6f } });
    // The only rule that sets tremolo, with tremoloSpeed from 2 to 6.
    rule ({ "corduroy", "ridged", "ribbed", "grooved", "lined", "channeled" }, 1.7f,
          { { "tremoloSpeed", 2, 6, 1 }, { "tremoloMix", 30, 55, 1 }, { "flangerDepth", 25, 50, 1 },
            { "flangerMix", 20, 40, 1 }, { "saturationDrive", 15, 35, 0.7f }, { "saturationMix", 20, 40, 0.7f } });
    // Flanger and exciter are both certain; the distortion pair at 0.8 is the one with a chance.
    rule ({ "chainmail", "chain", "linked", "metal mesh", "armor", "interwoven" }, 2.0f,
          { { "flangerDepth", 50, 85, 1 }, { "flangerMix", 35, 60, 1 }, { "exciterFreq", 3000, 8000, 1 },
            { "exciterMix", 30, 55, 1 }, { "distortionDrive", 30, 55, 0.8f }, { "distortionMix", 25, 45, 0.8f } });
    // "delicate" also appears in the lace rule, and both rules start with a certain exciter pair.
    rule ({ "chiffon", "sheer", "transparent", "delicate", "gossamer", "ethereal" }, 1.2f,
          { { "exciterFreq", 9000, 16000, 1 }, { "exciterMix", 20, 40, 1 }, { "reverbTail", 2, 5, 0.9f },
            { "reverbMix", 25, 50, 0.9f }, { "chorusDepth", 20, 45, 0.7f }, { "chorusMix", 20, 40, 0.7f } });
    // "coarse" is shared with the first denim rule, and "burlap" with the linen rule.
    rule ({ "burlap", "sackcloth", "coarse", "rough weave", "jute", "hessian" }, 1.8f,
          { { "lofiDegrade", 45, 75, 1 }, { "lofiMix", 35, 60, 1 }, { "saturationDrive", 30, 55, 1 },
            { "saturationMix", 30, 55, 1 }, { "bitcrusherBit", 6, 10, 0.7f }, { "bitcrusherMix", 25, 45, 0.7f } });
    // "bubbles" recurs in bubble wrap, "cellular" in honeycomb, and "porous" in cork and pumice.
    rule ({ "foam", "cellular", "bubbles", "sponge", "aerated", "porous" }, 1.4f,
          { { "lopassFreq", 1500, 5000, 1 }, { "lopassMix", 35, 65, 1 }, { "chorusDepth", 30, 55, 0.8f },
            { "chorusMix", 25, 45, 0.8f }, { "reverbTail", 1, 3, 0.6f }, { "reverbMix", 20, 40, 0.6f } });
    // "compressed" is shared with shale, "dense" with velour, and "matted" with dreadlocks.
    rule ({ "felt", "compressed", "dense", "matted", "pressed", "compact" }, 1.5f,
          { { "compressorThreshold", -22, -12, 1 }, { "compressorMix", 40, 70, 1 }, { "lopassFreq", 1000, 4000, 1 },
            { "lopassMix", 40, 70, 1 }, { "saturationDrive", 20, 40, 0.7f }, { "saturationMix", 25, 45, 0.7f } });
    rule ({ "taffeta", "crisp", "rustling", "starched", "stiff", "formal" }, 1.6f,
          { { "exciterFreq", 6000, 12000, 1 }, { "exciterMix", 30, 55, 1 }, { "bitcrusherBit", 9, 13, 1 },
            { "bitcrusherMix", 20, 40, 1 }, { "hipassFreq", 300, 1000, 0.7f }, { "hipassMix", 25, 45, 0.7f } });
    // "shiny" also appears in patent leather and chrome, and "reflective" in patent leather,
    // obsidian and chrome.
    rule ({ "sequins", "sparkly", "glitter", "shiny", "reflective", "disco" }, 1.9f,
          { { "exciterFreq", 8000, 15000, 1 }, { "exciterMix", 35, 60, 1 }, { "flangerDepth", 40, 70, 1 },
            { "flangerMix", 30, 55, 1 }, { "chorusDepth", 35, 60, 0.8f }, { "chorusMix", 30, 50, 0.8f } });
    rule ({ "patent leather", "shiny", "glossy", "lacquered", "polished", "reflective" }, 1.8f,
          { { "exciterFreq", 7000, 14000, 1 }, { "exciterMix", 30, 55, 1 }, { "flangerDepth", 35, 60, 1 },
            { "flangerMix", 25, 50, 1 }, { "compressorThreshold", -18, -8, 0.7f }, { "compressorMix", 35, 60, 0.7f } });
    // Seven entries: the flanger gets depth, rate and mix. flangerDepth up to 100 is the highest
    // flanger range in the file.
    rule ({ "rubber", "elastic", "bouncy", "latex", "flexible", "stretchy" }, 1.6f,
          { { "flangerDepth", 60, 100, 1 }, { "flangerRate", 0.2f, 1, 1 }, { "flangerMix", 40, 70, 1 },
            { "compressorThreshold", -20, -8, 0.8f }, { "compressorMix", 35, 65, 0.8f }, { "lopassFreq", 3000, 8000, 0.6f },
            { "lopassMix", 25, 50, 0.6f } });
    // "flexible" recurs in the rubber, silicon and jersey rules.
    rule ({ "neoprene", "wetsuit", "synthetic", "rubbery", "flexible", "waterproof" }, 1.7f,
          { { "lopassFreq", 1500, 5000, 1 }, { "lopassMix", 35, 60, 1 }, { "chorusDepth", 25, 50, 1 },
            { "chorusMix", 25, 45, 1 }, { "compressorThreshold", -20, -10, 0.7f }, { "compressorMix", 35, 60, 0.7f } });
    rule ({ "lace", "delicate", "intricate", "filigree", "ornate", "detailed" }, 1.3f,
          { { "exciterFreq", 8000, 15000, 1 }, { "exciterMix", 20, 45, 1 }, { "chorusDepth", 20, 45, 0.9f },
            { "chorusMix", 20, 40, 0.9f }, { "reverbTail", 1.5f, 4, 0.6f }, { "reverbMix", 20, 45, 0.6f } });
    // reverbTail from 0.5 is the lowest reverb bound in the file.
    rule ({ "terrycloth", "terry", "absorbent", "looped", "towel", "soft loops" }, 1.4f,
          { { "lopassFreq", 1500, 5000, 1 }, { "lopassMix", 40, 70, 1 }, { "saturationDrive", 15, 35, 1 },
            { "saturationMix", 20, 40, 1 }, { "reverbTail", 0.5f, 2, 0.7f }, { "reverbMix", 15, 35, 0.7f } });
    // Flanger and phaser are both certain; only the lofi pair carries a chance.
    rule ({ "dreadlocks", "matted", "tangled", "knotted", "twisted", "locked" }, 1.8f,
          { { "flangerDepth", 45, 80, 1 }, { "flangerMix", 35, 60, 1 }, { "phaserDepth", 40, 70, 1 },
            { "phaserMix", 30, 55, 1 }, { "lofiDegrade", 30, 60, 0.8f }, { "lofiMix", 25, 50, 0.8f } });
    // The only rule that sets spread, at 0.6. gateThreshold -45 to -30 is the lowest gate range.
    rule ({ "fishnet", "open weave", "net", "holes", "sparse", "airy" }, 1.5f,
          { { "gateThreshold", -45, -30, 1 }, { "gateMix", 35, 65, 1 }, { "hipassFreq", 400, 1500, 0.8f },
            { "hipassMix", 30, 55, 0.8f }, { "spreadWidth", 70, 100, 0.6f }, { "spreadMix", 40, 70, 0.6f } });
    rule ({ "mohair", "fluffy", "angora", "soft", "downy", "feathery" }, 1.3f,
          { { "chorusDepth", 35, 60, 1 }, { "chorusMix", 30, 55, 1 }, { "saturationDrive", 20, 40, 1 },
            { "saturationMix", 25, 45, 1 }, { "reverbTail", 1.5f, 4, 0.7f }, { "reverbMix", 25, 45, 0.7f } });
    // distortionDrive 70 to 100 and bitcrusherBit 1 to 4 are the extremes of those ranges.
    // "cutting" is shared with obsidian.
    rule ({ "chainsaw", "serrated", "jagged", "teeth", "cutting", "aggressive" }, 2.4f,
          { { "distortionDrive", 70, 100, 1 }, { "distortionMix", 70, 95, 1 }, { "bitcrusherBit", 1, 4, 1 },
            { "bitcrusherMix", 50, 85, 1 }, { "exciterFreq", 2000, 6000, 0.9f }, { "exciterMix", 40, 75, 0.9f } });
    // "scratchy" also appears in the sandpaper rule. The gate pair is at 0.9 here.
    rule ({ "velcro", "hook and loop", "scratchy", "ripping", "tearing", "adhesive" }, 2.0f,
          { { "lofiDegrade", 45, 80, 1 }, { "lofiMix", 40, 65, 1 }, { "gateThreshold", -35, -20, 0.9f },
            { "gateMix", 35, 65, 0.9f }, { "exciterFreq", 3000, 8000, 0.7f }, { "exciterMix", 25, 50, 0.7f } });
    rule ({ "fiberglass", "composite", "synthetic", "reinforced", "layered", "manufactured" }, 1.8f,
          { { "bitcrusherBit", 6, 10, 1 }, { "bitcrusherMix", 30, 55, 1 }, { "phaserDepth", 35, 65, 1 },
            { "phaserMix", 30, 50, 1 }, { "exciterFreq", 5000, 11000, 0.8f }, { "exciterMix", 25, 45, 0.8f } });
    // "carbon" is also the first keyword of the later carbon rule. "aerospace" recurs in the
    // aluminum and titanium rules.
    rule ({ "carbon fiber", "carbon", "high-tech", "aerospace", "racing", "advanced" }, 2.0f,
          { { "bitcrusherBit", 5, 9, 1 }, { "bitcrusherMix", 30, 55, 1 }, { "flangerDepth", 35, 65, 1 },
            { "flangerMix", 25, 50, 1 }, { "exciterFreq", 6000, 12000, 0.8f }, { "exciterMix", 30, 50, 0.8f } });
    // Its entries and number match the velours rule exactly. The keyword lists differ, for example
    // "dense" here and "dense pile" there.
    rule ({ "velour", "crushed velvet", "napped", "pile", "dense", "luxe" }, 1.5f,
          { { "saturationDrive", 25, 50, 1 }, { "saturationMix", 35, 60, 1 }, { "compressorThreshold", -20, -10, 1 },
            { "compressorMix", 35, 60, 1 }, { "lopassFreq", 2000, 6000, 0.7f }, { "lopassMix", 30, 55, 0.7f } });
    // "metallic" is also an aluminum keyword.
    rule ({ "tinfoil", "foil", "crinkly", "metallic", "crinkling", "wrinkled" }, 2.1f,
          { { "exciterFreq", 7000, 14000, 1 }, { "exciterMix", 35, 60, 1 }, { "bitcrusherBit", 6, 10, 1 },
            { "bitcrusherMix", 30, 55, 1 }, { "flangerDepth", 40, 70, 0.8f }, { "flangerMix", 30, 55, 0.8f } });
    // The compressor pair at 0.6 shares the file's lowest chance.
    rule ({ "bubble wrap", "bubbles", "popping", "plastic", "textured", "dimpled" }, 1.8f,
          { { "gateThreshold", -35, -20, 1 }, { "gateMix", 45, 75, 1 }, { "exciterFreq", 4000, 10000, 0.8f },
            { "exciterMix", 25, 50, 0.8f }, { "compressorThreshold", -20, -10, 0.6f }, { "compressorMix", 35, 60, 0.6f } });
    rule ({ "honeycomb", "hexagonal", "geometric", "cellular", "structured", "pattern" }, 1.6f,
          { { "phaserDepth", 40, 70, 1 }, { "phaserMix", 30, 55, 1 }, { "exciterFreq", 5000, 11000, 1 },
            { "exciterMix", 25, 45, 1 }, { "reverbTail", 1, 3, 0.7f }, { "reverbMix", 20, 40, 0.7f } });
    // "scales" is shared with the fish scales rule, and "pattern" with tweed and honeycomb.
    rule ({ "snakeskin", "scales", "reptilian", "pattern", "textured", "exotic" }, 1.9f,
          { { "flangerDepth", 40, 70, 1 }, { "flangerMix", 30, 55, 1 }, { "exciterFreq", 4000, 9000, 0.9f },
            { "exciterMix", 25, 50, 0.9f }, { "lofiDegrade", 25, 50, 0.7f }, { "lofiMix", 20, 40, 0.7f } });
    // Compressor and exciter are certain here; the saturation pair is held at 0.8.
    rule ({ "crocodile", "embossed", "raised", "textured leather", "bumpy", "relief" }, 2.0f,
          { { "compressorThreshold", -25, -12, 1 }, { "compressorMix", 45, 75, 1 }, { "exciterFreq", 3000, 8000, 1 },
            { "exciterMix", 30, 55, 1 }, { "saturationDrive", 30, 55, 0.8f }, { "saturationMix", 30, 55, 0.8f } });
    rule ({ "brushed suede", "brushed", "nap", "soft texture", "matte", "non-reflective" }, 1.4f,
          { { "lopassFreq", 2500, 7000, 1 }, { "lopassMix", 30, 55, 1 }, { "saturationDrive", 15, 35, 0.8f },
            { "saturationMix", 25, 45, 0.8f }, { "vibratoRate", 0.3f, 1.5f, 0.6f }, { "vibratoMix", 15, 35, 0.6f } });
    // "aerospace" recurs in carbon fiber and titanium.
    rule ({ "aluminum", "metallic", "brushed metal", "anodized", "machined", "aerospace" }, 1.9f,
          { { "exciterFreq", 6000, 12000, 1 }, { "exciterMix", 35, 60, 1 }, { "flangerDepth", 40, 70, 1 },
            { "flangerMix", 30, 55, 1 }, { "hipassFreq", 300, 1000, 0.7f }, { "hipassMix", 25, 45, 0.7f } });
    // "oxidized" also appears in pewter and rust, "tarnished" in pewter, and "aged metal" in rust.
    rule ({ "copper", "patina", "oxidized", "verdigris", "aged metal", "tarnished" }, 1.8f,
          { { "saturationDrive", 30, 55, 1 }, { "saturationMix", 35, 60, 1 }, { "vinylAge", 30, 60, 1 },
            { "vinylMix", 25, 50, 1 }, { "exciterFreq", 4000, 9000, 0.7f }, { "exciterMix", 25, 45, 0.7f } });
    // "ancient" recurs in the bronze and amber rules.
    rule ({ "pewter", "dull metal", "matte metal", "tarnished", "oxidized", "ancient" }, 1.6f,
          { { "lopassFreq", 1500, 5000, 1 }, { "lopassMix", 40, 65, 1 }, { "saturationDrive", 20, 45, 0.8f },
            { "saturationMix", 25, 50, 0.8f }, { "vinylAge", 25, 50, 0.6f }, { "vinylMix", 20, 40, 0.6f } });
    rule ({ "titanium", "aerospace", "space grade", "high tech", "precision", "engineered" }, 2.1f,
          { { "exciterFreq", 8000, 15000, 1 }, { "exciterMix", 35, 60, 1 }, { "bitcrusherBit", 8, 12, 1 },
            { "bitcrusherMix", 20, 40, 1 }, { "compressorThreshold", -22, -12, 0.8f }, { "compressorMix", 40, 70, 0.8f } });
    rule ({ "bronze", "ancient", "archaeological", "relic", "antiquated", "historical" }, 1.7f,
          { { "vinylAge", 45, 80, 1 }, { "vinylMix", 35, 60, 1 }, { "saturationDrive", 30, 55, 1 },
            { "saturationMix", 30, 55, 1 }, { "lopassFreq", 2000, 6000, 0.7f }, { "lopassMix", 30, 55, 0.7f } });
    // exciterFreq 9000 to 16000 is shared with chiffon, quartz and feathers.
    rule ({ "platinum", "precious", "noble", "refined", "pure", "expensive" }, 1.6f,
          { { "exciterFreq", 9000, 16000, 1 }, { "exciterMix", 30, 55, 1 }, { "reverbTail", 2, 5, 1 },
            { "reverbMix", 25, 50, 1 }, { "chorusDepth", 25, 50, 0.7f }, { "chorusMix", 20, 40, 0.7f } });
    // "mineral" also appears in quartz and jade, and "geological" in slate.
    rule ({ "granite", "stone", "rock", "mineral", "geological", "massive" }, 2.0f,
          { { "reverbTail", 1, 3, 1 }, { "reverbMix", 30, 55, 1 }, { "compressorThreshold", -25, -12, 1 },
            { "compressorMix", 45, 75, 1 }, { "exciterFreq", 2000, 5000, 0.8f }, { "exciterMix", 20, 40, 0.8f } });
    // hipassFreq 400 to 1500 matches fishnet, where that pair is held at 0.8 instead of certain.
    rule ({ "obsidian", "volcanic glass", "sharp", "black", "reflective", "cutting" }, 2.2f,
          { { "exciterFreq", 6000, 13000, 1 }, { "exciterMix", 40, 65, 1 }, { "hipassFreq", 400, 1500, 1 },
            { "hipassMix", 30, 55, 1 }, { "distortionDrive", 40, 70, 0.8f }, { "distortionMix", 35, 60, 0.8f } });
    // "faceted" is shared with diamond, and "geometric" with honeycomb.
    rule ({ "quartz", "crystal", "mineral", "faceted", "geometric", "clear" }, 1.8f,
          { { "exciterFreq", 9000, 16000, 1 }, { "exciterMix", 35, 60, 1 }, { "reverbTail", 2, 5, 1 },
            { "reverbMix", 30, 55, 1 }, { "flangerDepth", 30, 55, 0.7f }, { "flangerMix", 20, 40, 0.7f } });
    rule ({ "jade", "precious stone", "emerald", "gem", "polished stone", "mineral" }, 1.7f,
          { { "exciterFreq", 7000, 13000, 1 }, { "exciterMix", 25, 50, 1 }, { "saturationDrive", 20, 40, 1 },
            { "saturationMix", 25, 45, 1 }, { "reverbTail", 1.5f, 4, 0.7f }, { "reverbMix", 25, 45, 0.7f } });
    // "volcanic" recurs in lava rock, "abrasive" in sandpaper, and "porous" in cork and foam.
    rule ({ "pumice", "volcanic", "porous", "rough stone", "abrasive", "textured" }, 1.9f,
          { { "lofiDegrade", 45, 75, 1 }, { "lofiMix", 35, 60, 1 }, { "bitcrusherBit", 5, 9, 0.8f },
            { "bitcrusherMix", 30, 55, 0.8f }, { "exciterFreq", 3000, 7000, 0.6f }, { "exciterMix", 25, 45, 0.6f } });
    // "sedimentary" and "stratified" also belong to the shale rule, and "layered" to fiberglass.
    rule ({ "slate", "layered", "sedimentary", "stacked", "stratified", "geological" }, 1.7f,
          { { "phaserDepth", 30, 60, 1 }, { "phaserMix", 25, 50, 1 }, { "compressorThreshold", -22, -12, 1 },
            { "compressorMix", 40, 70, 1 }, { "reverbTail", 1, 3, 0.7f }, { "reverbMix", 25, 45, 0.7f } });
    rule ({ "shale", "sedimentary", "compressed", "layered rock", "laminated", "stratified" }, 1.8f,
          { { "compressorThreshold", -25, -15, 1 }, { "compressorMix", 45, 75, 1 }, { "lopassFreq", 1500, 5000, 1 },
            { "lopassMix", 35, 60, 1 }, { "saturationDrive", 25, 45, 0.8f }, { "saturationMix", 25, 50, 0.8f } });
    // exciterFreq 2500 to 6000 matches the bark rule, which holds it at 0.7.
    rule ({ "lava rock", "molten", "basalt", "igneous", "fire", "volcanic" }, 2.3f,
          { { "distortionDrive", 60, 90, 1 }, { "distortionMix", 55, 85, 1 }, { "saturationDrive", 50, 80, 1 },
            { "saturationMix", 45, 75, 1 }, { "exciterFreq", 2500, 6000, 1 }, { "exciterMix", 35, 60, 1 } });
    // "marine" is shared with fish scales, and "calcium" with bone.
    rule ({ "coral", "reef", "marine", "organic structure", "calcium", "underwater" }, 1.5f,
          { { "chorusDepth", 35, 65, 1 }, { "chorusMix", 30, 55, 1 }, { "reverbTail", 2, 5, 1 },
            { "reverbMix", 30, 55, 1 }, { "lopassFreq", 2000, 6000, 0.7f }, { "lopassMix", 30, 55, 0.7f } });
    rule ({ "pearl", "nacre", "lustrous", "opalescent", "mother of pearl", "iridescent" }, 1.6f,
          { { "flangerDepth", 30, 55, 1 }, { "flangerMix", 25, 45, 1 }, { "exciterFreq", 8000, 15000, 1 },
            { "exciterMix", 25, 50, 1 }, { "chorusDepth", 30, 55, 0.8f }, { "chorusMix", 25, 45, 0.8f } });
    rule ({ "bone", "calcium", "skeletal", "ossified", "calcified", "organic mineral" }, 1.7f,
          { { "hipassFreq", 300, 1200, 1 }, { "hipassMix", 30, 55, 1 }, { "reverbTail", 1, 3, 1 },
            { "reverbMix", 25, 50, 1 }, { "exciterFreq", 4000, 9000, 0.7f }, { "exciterMix", 25, 45, 0.7f } });
    rule ({ "amber", "fossilized", "resin", "prehistoric", "trapped", "ancient" }, 1.5f,
          { { "saturationDrive", 30, 55, 1 }, { "saturationMix", 35, 60, 1 }, { "vinylAge", 35, 65, 0.8f },
            { "vinylMix", 30, 55, 0.8f }, { "reverbTail", 1.5f, 4, 0.6f }, { "reverbMix", 20, 45, 0.6f } });
    rule ({ "soap", "slippery", "smooth", "sudsy", "lubricated", "slick" }, 1.3f,
          { { "chorusDepth", 30, 55, 1 }, { "chorusMix", 30, 55, 1 }, { "lopassFreq", 3000, 8000, 1 },
            { "lopassMix", 25, 50, 1 }, { "saturationDrive", 15, 35, 0.7f }, { "saturationMix", 20, 40, 0.7f } });
    rule ({ "wax", "malleable", "pliable", "soft", "moldable", "candle" }, 1.4f,
          { { "saturationDrive", 25, 50, 1 }, { "saturationMix", 30, 55, 1 }, { "lopassFreq", 2000, 6000, 1 },
            { "lopassMix", 30, 55, 1 }, { "flangerDepth", 25, 50, 0.7f }, { "flangerMix", 20, 40, 0.7f } });
    // Shares "ceramic" and "pottery" with the ceramic rule.
    rule ({ "clay", "pottery", "earthy", "ceramic", "mud", "terra cotta" }, 1.6f,
          { { "saturationDrive", 30, 55, 1 }, { "saturationMix", 35, 60, 1 }, { "lopassFreq", 1500, 5000, 1 },
            { "lopassMix", 35, 60, 1 }, { "compressorThreshold", -20, -10, 0.8f }, { "compressorMix", 35, 60, 0.8f } });
    rule ({ "silicon", "synthetic", "medical grade", "flexible", "inert", "engineered" }, 1.7f,
          { { "bitcrusherBit", 8, 12, 1 }, { "bitcrusherMix", 25, 50, 1 }, { "flangerDepth", 30, 55, 1 },
            { "flangerMix", 25, 45, 1 }, { "exciterFreq", 6000, 12000, 0.7f }, { "exciterMix", 25, 45, 0.7f } });
    // lopassFreq 800 to 3000 matches cork, the lowest lowpass range in the file.
    rule ({ "carbon", "charcoal", "black", "graphite", "soot", "ash" }, 1.8f,
          { { "lopassFreq", 800, 3000, 1 }, { "lopassMix", 45, 75, 1 }, { "saturationDrive", 35, 60, 1 },
            { "saturationMix", 35, 60, 1 }, { "distortionDrive", 30, 60, 0.8f }, { "distortionMix", 25, 50, 0.8f } });
    // exciterFreq 10000 to 18000 is the highest exciter range in the file.
    rule ({ "diamond", "brilliant", "faceted", "sparkling", "hardest", "refractive" }, 2.2f,
          { { "exciterFreq", 10000, 18000, 1 }, { "exciterMix", 40, 65, 1 }, { "flangerDepth", 35, 60, 1 },
            { "flangerMix", 25, 50, 1 }, { "reverbTail", 2, 5, 0.8f }, { "reverbMix", 30, 55, 0.8f } });
    // vinylAge 50 to 85 is the highest vinyl range.
    rule ({ "rust", "corroded", "oxidized", "weathered", "deteriorated", "aged metal" }, 2.0f,
          { { "lofiDegrade", 50, 85, 1 }, { "lofiMix", 40, 70, 1 }, { "vinylAge", 50, 85, 1 },
            { "vinylMix", 35, 60, 1 }, { "saturationDrive", 30, 55, 0.8f }, { "saturationMix", 30, 55, 0.8f } });
    rule ({ "chrome", "polished", "mirror", "reflective", "bright metal", "shiny" }, 1.9f,
          { { "exciterFreq", 8000, 15000, 1 }, { "exciterMix", 40, 65, 1 }, { "flangerDepth", 45, 75, 1 },
            { "flangerMix", 30, 55, 1 }, { "hipassFreq", 400, 1200, 0.7f }, { "hipassMix", 25, 45, 0.7f } });
    // bitcrusherBit 10 to 14 is the highest crusher range, and it is held at 0.6.
    rule ({ "teflon", "non-stick", "slippery", "chemical resistant", "smooth", "coated" }, 1.4f,
          { { "chorusDepth", 25, 50, 1 }, { "chorusMix", 25, 45, 1 }, { "lopassFreq", 3000, 8000, 0.9f },
            { "lopassMix", 25, 50, 0.9f }, { "bitcrusherBit", 10, 14, 0.6f }, { "bitcrusherMix", 15, 35, 0.6f } });
    // The only rule that sets the limiter. compressorThreshold -30 to -18 and compressorMix 55 to
    // 85 are the extremes of those ranges.
    rule ({ "kevlar", "protective", "bulletproof", "aramid", "fiber", "defensive" }, 2.0f,
          { { "compressorThreshold", -30, -18, 1 }, { "compressorMix", 55, 85, 1 }, { "limiterThreshold", -8, -3, 1 },
            { "limiterMix", 60, 90, 1 }, { "exciterFreq", 3000, 8000, 0.8f }, { "exciterMix", 25, 45, 0.8f } });
    // "airy" is shared with fishnet, and "soft" with four other rules.
    rule ({ "feathers", "down", "plumage", "soft", "light", "airy" }, 1.2f,
          { { "exciterFreq", 9000, 16000, 1 }, { "exciterMix", 20, 40, 1 }, { "reverbTail", 2, 5, 1 },
            { "reverbMix", 25, 50, 1 }, { "chorusDepth", 20, 45, 0.7f }, { "chorusMix", 20, 40, 0.7f } });
    rule ({ "fur", "animal", "pelt", "hide", "coat", "mane" }, 1.6f,
          { { "saturationDrive", 25, 50, 1 }, { "saturationMix", 30, 55, 1 }, { "lopassFreq", 2000, 6000, 1 },
            { "lopassMix", 30, 55, 1 }, { "vibratoRate", 0.3f, 1.5f, 0.6f }, { "vibratoMix", 15, 35, 0.6f } });
    // "scales" also belongs to the snakeskin rule.
    rule ({ "fish scales", "scales", "aquatic", "overlapping", "iridescent", "marine" }, 1.7f,
          { { "flangerDepth", 35, 65, 1 }, { "flangerMix", 30, 50, 1 }, { "chorusDepth", 30, 55, 1 },
            { "chorusMix", 25, 50, 1 }, { "exciterFreq", 6000, 12000, 0.7f }, { "exciterMix", 25, 45, 0.7f } });
    rule ({ "bark", "tree bark", "rough", "natural", "woody", "grooved" }, 1.7f,
          { { "lofiDegrade", 35, 65, 1 }, { "lofiMix", 30, 55, 1 }, { "saturationDrive", 30, 55, 1 },
            { "saturationMix", 30, 55, 1 }, { "exciterFreq", 2500, 6000, 0.7f }, { "exciterMix", 20, 40, 0.7f } });
    rule ({ "moss", "lichen", "organic growth", "fuzzy", "green", "damp" }, 1.3f,
          { { "lopassFreq", 1500, 5000, 1 }, { "lopassMix", 35, 60, 1 }, { "chorusDepth", 25, 50, 1 },
            { "chorusMix", 20, 40, 1 }, { "saturationDrive", 15, 35, 0.6f }, { "saturationMix", 20, 40, 0.6f } });
    rule ({ "asphalt", "pavement", "road", "tar", "bitumen", "street" }, 1.9f,
          { { "lopassFreq", 1000, 4000, 1 }, { "lopassMix", 40, 70, 1 }, { "distortionDrive", 35, 65, 1 },
            { "distortionMix", 30, 55, 1 }, { "compressorThreshold", -25, -12, 0.8f }, { "compressorMix", 45, 75, 0.8f } });
    // Its entries and number are identical to the velour rule's.
    rule ({ "velours", "plush", "dense pile", "luxury", "deep", "rich" }, 1.5f,
          { { "saturationDrive", 25, 50, 1 }, { "saturationMix", 35, 60, 1 }, { "compressorThreshold", -20, -10, 1 },
            { "compressorMix", 35, 60, 1 }, { "lopassFreq", 2000, 6000, 0.7f }, { "lopassMix", 30, 55, 0.7f } });
    rule ({ "jersey", "knit", "stretchy", "cotton", "comfortable", "flexible" }, 1.4f,
          { { "flangerDepth", 25, 50, 1 }, { "flangerMix", 20, 40, 1 }, { "saturationDrive", 15, 35, 1 },
            { "saturationMix", 20, 40, 1 }, { "lopassFreq", 3000, 8000, 0.7f }, { "lopassMix", 25, 45, 0.7f } });
    // Seven entries like rubber, whose flanger rate runs 0.2 to 1 against 0.3 to 1.5 here.
    rule ({ "lycra", "spandex", "elastic", "stretchy", "synthetic", "athletic" }, 1.6f,
          { { "flangerDepth", 40, 75, 1 }, { "flangerRate", 0.3f, 1.5f, 1 }, { "flangerMix", 30, 55, 1 },
            { "bitcrusherBit", 8, 12, 1 }, { "bitcrusherMix", 20, 40, 1 }, { "exciterFreq", 5000, 10000, 0.7f },
            { "exciterMix", 20, 40, 0.7f } });
    rule ({ "flannel", "brushed cotton", "soft", "cozy", "warm", "comfort" }, 1.3f,
          { { "saturationDrive", 25, 50, 1 }, { "saturationMix", 35, 60, 1 }, { "lopassFreq", 2500, 7000, 1 },
            { "lopassMix", 30, 55, 1 }, { "chorusDepth", 20, 45, 0.7f }, { "chorusMix", 20, 40, 0.7f } });
    // The second rule listing "denim" and "jeans". Its entries differ from the first denim rule's:
    // compressor instead of distortion and bitcrusher.
    rule ({ "denim", "jeans", "blue", "casual", "sturdy", "cotton" }, 1.6f,
          { { "lofiDegrade", 30, 55, 1 }, { "lofiMix", 25, 50, 1 }, { "saturationDrive", 25, 45, 1 },
            { "saturationMix", 30, 50, 1 }, { "compressorThreshold", -18, -8, 0.7f }, { "compressorMix", 30, 55, 0.7f } });
    // The last rule. "canvas" here also names the canvas rule.
    rule ({ "khaki", "military", "canvas", "utility", "field", "tactical" }, 1.7f,
          { { "lofiDegrade", 25, 50, 1 }, { "lofiMix", 25, 45, 1 }, { "compressorThreshold", -20, -10, 1 },
            { "compressorMix", 35, 60, 1 }, { "saturationDrive", 20, 40, 0.7f }, { "saturationMix", 25, 45, 0.7f } });
}
