/*
 * Appends the timing group's rules through one RuleRows functor, one call per rule, so the call
 * order here is the order the rules keep in the table. Each call only stores literal rows; values
 * are drawn later, from the settings of whichever rules a prompt matches. Many keywords recur in
 * several rules, here or in the tone group, or sit inside a longer keyword, so one prompt word can
 * match several rules at once.
 */
#include "presets/generator/SoundRuleRows.h"

// Timing rules: words of speed, length and rhythm. They only ever move the six timing parameters.
//
// Rules that act on the cycle lengths without touching the sync switches carry four settings, all
// certain: both free times and both division indices, the refresh range never below the stutter
// range, so whichever time mode is set follows. The first twelve form a ladder from the fastest
// to the slowest words; the free-time ranges of neighbouring rungs meet or overlap.
//
// Rules that speak of metre first switch both cycles to note divisions, then move the division
// indices. Some list single divisions one by one, each with its own chance, so that several can
// take part at once and are averaged (triplet, dotted and straight families and the like).
// Division indices: 0 "1/128 T", 1 "1/128", 2 "1/128 D", 3 "1/64 T" ... 21 "1 BAR", 22 "2 BARS".
void addTimingRules (SoundRuleTable& rules)
{
    // The functor keeps a reference to the caller's table, so each call below appends straight to
    // it.
    const RuleRows rule { rules };

    // Weights fall rung by rung from 2.5 here to 0.8 at the slowest, so with one hit each a fast
    // word outscores a slow one. 'ultra fast' contains the whole word 'fast', so that prompt also
    // matches the third rung. Worked draw: stutterTimeFree with a unit draw of 0.5 gives 0.5 × (10
    // - 1) + 1 = 5.5.
    rule ({ "instant", "micro", "tiny", "minuscule", "ultra fast" }, 2.5f,
          { { "stutterTimeFree", 1, 10, 1 }, { "stutterTimeBpm", 0, 2, 1 }, { "refreshTimeFree", 5, 25, 1 },
            { "refreshTimeBpm", 3, 5, 1 } });
    // 'lightning' also keys the storm rule further down (weight 1.9), so the word matches both
    // rules; that rule's free stutter range, 3–25, overlaps this one's 10–31.
    rule ({ "lightning", "blitz", "frantic", "manic", "insane" }, 2.3f,
          { { "stutterTimeFree", 10, 31, 1 }, { "stutterTimeBpm", 3, 6, 1 }, { "refreshTimeFree", 25, 62, 1 },
            { "refreshTimeBpm", 6, 8, 1 } });
    rule ({ "fast", "quick", "rapid", "speedy", "frenetic", "hyperactive" }, 2.0f,
          { { "stutterTimeFree", 31, 62, 1 }, { "stutterTimeBpm", 6, 8, 1 }, { "refreshTimeFree", 62, 125, 1 },
            { "refreshTimeBpm", 8, 10, 1 } });
    rule ({ "brisk", "snappy", "crisp", "peppy", "zippy" }, 1.8f,
          { { "stutterTimeFree", 62, 125, 1 }, { "stutterTimeBpm", 8, 11, 1 }, { "refreshTimeFree", 125, 250, 1 },
            { "refreshTimeBpm", 10, 13, 1 } });
    rule ({ "moderate", "medium fast", "active", "lively", "energetic" }, 1.6f,
          { { "stutterTimeFree", 125, 200, 1 }, { "stutterTimeBpm", 10, 12, 1 }, { "refreshTimeFree", 200, 375, 1 },
            { "refreshTimeBpm", 12, 15, 1 } });
    // 'regular' also keys the straight rule below, so a prompt containing it matches both: this
    // rung draws free times and indices, and that one switches both cycles to sync and draws
    // straight divisions.
    rule ({ "normal", "standard", "regular", "typical", "average", "balanced" }, 1.4f,
          { { "stutterTimeFree", 200, 375, 1 }, { "stutterTimeBpm", 12, 16, 1 }, { "refreshTimeFree", 375, 500, 1 },
            { "refreshTimeBpm", 14, 17, 1 } });
    rule ({ "relaxed", "easy", "comfortable", "laid back", "chill", "casual" }, 1.3f,
          { { "stutterTimeFree", 375, 500, 1 }, { "stutterTimeBpm", 15, 17, 1 }, { "refreshTimeFree", 500, 750, 1 },
            { "refreshTimeBpm", 16, 19, 1 } });
    // 'very slow' contains the whole word 'slow', so that prompt matches this rung (1.2) and the
    // next (1.1) together.
    rule ({ "slow", "unhurried", "leisurely", "gentle", "calm", "peaceful" }, 1.2f,
          { { "stutterTimeFree", 500, 750, 1 }, { "stutterTimeBpm", 17, 19, 1 }, { "refreshTimeFree", 750, 1000, 1 },
            { "refreshTimeBpm", 18, 20, 1 } });
    rule ({ "very slow", "sluggish", "languid", "lethargic", "drowsy" }, 1.1f,
          { { "stutterTimeFree", 750, 1000, 1 }, { "stutterTimeBpm", 19, 21, 1 }, { "refreshTimeFree", 1000, 1500, 1 },
            { "refreshTimeBpm", 20, 22, 1 } });
    // 'long' also occurs as a whole word in 'very long' and 'ultra long', so those prompts match
    // this rung as well as their own.
    rule ({ "long", "extended", "prolonged", "drawn out", "sustained" }, 1.0f,
          { { "stutterTimeFree", 1000, 2000, 1 }, { "stutterTimeBpm", 20, 22, 1 }, { "refreshTimeFree", 1500, 3000, 1 },
            { "refreshTimeBpm", 21, 22, 1 } });
    rule ({ "very long", "stretched", "marathon", "endless", "eternal" }, 0.9f,
          { { "stutterTimeFree", 2000, 4000, 1 }, { "stutterTimeBpm", 21, 22, 1 }, { "refreshTimeFree", 3000, 6000, 1 },
            { "refreshTimeBpm", 22, 22, 1 } });
    // Both indices are fixed at 22, '2 BARS'; because low equals high, each draw returns exactly
    // 22. 'massive' and 'enormous' also key the macro rule below.
    rule ({ "ultra long", "infinite", "massive", "giant", "enormous", "huge" }, 0.8f,
          { { "stutterTimeFree", 4000, 8000, 1 }, { "stutterTimeBpm", 22, 22, 1 }, { "refreshTimeFree", 6000, 10000, 1 },
            { "refreshTimeBpm", 22, 22, 1 } });
    // Each sync setting has low and high both 1, so it is drawn as exactly 1. With probability 1
    // it always takes part, so both switches are set on whenever this rule's settings are drawn.
    rule ({ "rhythmic", "beat", "synced", "musical", "tempo", "groove", "metric", "quantized" }, 1.5f,
          { { "stutterSync", 1, 1, 1 }, { "refreshSync", 1, 1, 1 }, { "stutterTimeBpm", 10, 16, 1 },
            { "refreshTimeBpm", 13, 19, 1 } });
    // Triplet entries step by three from 0, like the 'T' entries 0 and 3 listed above. Only 9 and
    // 12 are certain: when just those two pass, the averaged index is (9 + 12) / 2 = 10.5, and
    // when all seven pass it is 63 / 7 = 9.
    rule ({ "triplet", "triplets", "swing", "shuffled", "jazzy" }, 1.4f,
          { { "stutterSync", 1, 1, 1 }, { "refreshSync", 1, 1, 1 }, { "stutterTimeBpm", 0, 0, 0.3f },
            { "stutterTimeBpm", 3, 3, 0.3f }, { "stutterTimeBpm", 6, 6, 0.4f }, { "stutterTimeBpm", 9, 9, 1 },
            { "stutterTimeBpm", 12, 12, 1 }, { "stutterTimeBpm", 15, 15, 0.8f }, { "stutterTimeBpm", 18, 18, 0.6f } });
    // Dotted entries step by three from 2, the 'D' slot above; the certain 11 and 14 average to
    // 12.5 when every chance entry fails.
    rule ({ "dotted", "dot", "extended note", "elongated" }, 1.3f,
          { { "stutterSync", 1, 1, 1 }, { "refreshSync", 1, 1, 1 }, { "stutterTimeBpm", 2, 2, 0.3f },
            { "stutterTimeBpm", 5, 5, 0.3f }, { "stutterTimeBpm", 8, 8, 0.4f }, { "stutterTimeBpm", 11, 11, 1 },
            { "stutterTimeBpm", 14, 14, 1 }, { "stutterTimeBpm", 17, 17, 0.8f }, { "stutterTimeBpm", 20, 20, 0.6f } });
    // Straight entries step by three from 1 to 19, plus 21; the certain 10, 13 and 16 average to
    // 13 when the others fail.
    rule ({ "straight", "even", "regular", "consistent", "steady" }, 1.2f,
          { { "stutterSync", 1, 1, 1 }, { "refreshSync", 1, 1, 1 }, { "stutterTimeBpm", 1, 1, 0.2f },
            { "stutterTimeBpm", 4, 4, 0.3f }, { "stutterTimeBpm", 7, 7, 0.4f }, { "stutterTimeBpm", 10, 10, 1 },
            { "stutterTimeBpm", 13, 13, 1 }, { "stutterTimeBpm", 16, 16, 1 }, { "stutterTimeBpm", 19, 19, 0.6f },
            { "stutterTimeBpm", 21, 21, 0.3f } });
    // 'sharp' also keys the crystalline rule and 'fragmented' the stutter rule below, so either
    // word brings in a second rule.
    rule ({ "choppy", "staccato", "sharp", "cut", "sliced", "fragmented" }, 1.6f,
          { { "stutterTimeFree", 30, 120, 1 }, { "refreshTimeFree", 60, 250, 1 }, { "stutterTimeBpm", 6, 11, 1 },
            { "refreshTimeBpm", 8, 13, 1 } });
    rule ({ "smooth", "flowing", "liquid", "seamless", "continuous", "legato" }, 1.3f,
          { { "stutterTimeFree", 250, 750, 1 }, { "refreshTimeFree", 500, 1500, 1 }, { "stutterTimeBpm", 14, 18, 1 },
            { "refreshTimeBpm", 16, 20, 1 } });
    // These are the widest ranges of the group: the stutter index may land anywhere in 0–22, the
    // whole division list.
    rule ({ "erratic", "random", "chaotic", "irregular", "unpredictable", "wild" }, 1.4f,
          { { "stutterTimeFree", 10, 500, 1 }, { "refreshTimeFree", 25, 1000, 1 }, { "stutterTimeBpm", 0, 22, 1 },
            { "refreshTimeBpm", 3, 22, 1 } });
    rule ({ "pulsing", "pumping", "throbbing", "beating", "pulse" }, 1.5f,
          { { "stutterSync", 1, 1, 1 }, { "refreshSync", 1, 1, 1 }, { "stutterTimeBpm", 10, 13, 1 },
            { "refreshTimeBpm", 13, 16, 1 } });
    // 'precise' also keys the crystalline rule, and 'clockwork' and 'mechanical' key the clockwork
    // rule. When only the certain 10 and 13 pass, the stutter index averages to 11.5.
    rule ({ "machine", "mechanical", "robotic", "precise", "clockwork", "automated" }, 1.4f,
          { { "stutterSync", 1, 1, 1 }, { "refreshSync", 1, 1, 1 }, { "stutterTimeBpm", 7, 7, 0.4f },
            { "stutterTimeBpm", 10, 10, 1 }, { "stutterTimeBpm", 13, 13, 1 }, { "stutterTimeBpm", 16, 16, 0.6f },
            { "stutterTimeBpm", 19, 19, 0.2f } });
    rule ({ "human", "organic", "natural", "breathe", "alive", "soulful" }, 1.2f,
          { { "stutterTimeFree", 150, 600, 1 }, { "refreshTimeFree", 300, 1200, 1 }, { "stutterTimeBpm", 12, 17, 1 },
            { "refreshTimeBpm", 14, 19, 1 } });
    // 'micro' already keys the first ladder rung and 'atomic' keys the atomic rule, so these words
    // match two short-cycle rules at once.
    rule ({ "micro", "microscopic", "atomic", "nano", "infinitesimal" }, 2.0f,
          { { "stutterTimeFree", 1, 15, 1 }, { "refreshTimeFree", 5, 40, 1 }, { "stutterTimeBpm", 0, 3, 1 },
            { "refreshTimeBpm", 2, 6, 1 } });
    rule ({ "macro", "massive", "gigantic", "enormous", "colossal" }, 1.0f,
          { { "stutterTimeFree", 2000, 6000, 1 }, { "refreshTimeFree", 4000, 10000, 1 }, { "stutterTimeBpm", 20, 22, 1 },
            { "refreshTimeBpm", 21, 22, 1 } });
    rule ({ "quantum", "burst", "flash", "spark", "flicker" }, 1.8f,
          { { "stutterTimeFree", 5, 40, 1 }, { "refreshTimeFree", 20, 100, 1 }, { "stutterTimeBpm", 1, 6, 1 },
            { "refreshTimeBpm", 4, 9, 1 } });
    rule ({ "half time", "half-time", "slow motion", "dragged", "half speed" }, 1.3f,
          { { "stutterSync", 1, 1, 1 }, { "refreshSync", 1, 1, 1 }, { "stutterTimeBpm", 16, 19, 1 },
            { "refreshTimeBpm", 19, 21, 1 } });
    rule ({ "double time", "double-time", "twice as fast", "accelerated", "double speed" }, 1.6f,
          { { "stutterSync", 1, 1, 1 }, { "refreshSync", 1, 1, 1 }, { "stutterTimeBpm", 7, 10, 1 },
            { "refreshTimeBpm", 10, 13, 1 } });
    rule ({ "subdivision", "subdivided", "split", "divided", "fractioned" }, 1.4f,
          { { "stutterSync", 1, 1, 1 }, { "refreshSync", 1, 1, 1 }, { "stutterTimeBpm", 4, 10, 1 },
            { "refreshTimeBpm", 10, 16, 1 } });
    // None of the four stutter entries is certain, so a draw may pass none of them; this rule then
    // adds no stutter index, while the refresh index always comes. One entry is the range 12–14,
    // which is averaged with whatever single indices pass.
    rule ({ "polyrhythmic", "complex", "layered", "multi-rhythmic", "polyrhythm" }, 1.5f,
          { { "stutterSync", 1, 1, 1 }, { "refreshSync", 1, 1, 1 }, { "stutterTimeBpm", 9, 9, 0.6f },
            { "stutterTimeBpm", 11, 11, 0.5f }, { "stutterTimeBpm", 12, 12, 0.7f }, { "stutterTimeBpm", 12, 14, 0.5f },
            { "refreshTimeBpm", 16, 19, 1 } });
    rule ({ "syncopated", "off-beat", "displaced", "shifted", "syncopation" }, 1.4f,
          { { "stutterSync", 1, 1, 1 }, { "refreshSync", 1, 1, 1 }, { "stutterTimeBpm", 8, 14, 1 },
            { "refreshTimeBpm", 11, 17, 1 } });
    rule ({ "metric modulation", "tempo change", "speed change", "modulation" }, 1.2f,
          { { "stutterSync", 1, 1, 1 }, { "refreshSync", 1, 1, 1 }, { "stutterTimeBpm", 6, 18, 1 },
            { "refreshTimeBpm", 12, 21, 1 } });
    // Every index entry is left to chance, for refresh as well as stutter, so only the two sync
    // switches are sure to come from this rule.
    rule ({ "cross rhythm", "cross-rhythm", "conflicting", "opposing" }, 1.3f,
          { { "stutterSync", 1, 1, 1 }, { "refreshSync", 1, 1, 1 }, { "stutterTimeBpm", 9, 9, 0.7f },
            { "stutterTimeBpm", 10, 10, 0.7f }, { "stutterTimeBpm", 12, 12, 0.5f }, { "refreshTimeBpm", 15, 15, 0.6f },
            { "refreshTimeBpm", 16, 16, 0.6f }, { "refreshTimeBpm", 17, 17, 0.4f } });
    rule ({ "accelerando", "speeding up", "accelerating", "getting faster", "rush" }, 1.4f,
          { { "stutterTimeFree", 20, 150, 1 }, { "refreshTimeFree", 50, 300, 1 }, { "stutterTimeBpm", 4, 10, 1 },
            { "refreshTimeBpm", 6, 12, 1 } });
    rule ({ "ritardando", "slowing down", "decelerating", "getting slower", "drag" }, 1.4f,
          { { "stutterTimeFree", 400, 1200, 1 }, { "refreshTimeFree", 750, 2500, 1 }, { "stutterTimeBpm", 15, 19, 1 },
            { "refreshTimeBpm", 17, 21, 1 } });
    rule ({ "rubato", "flexible", "expressive", "free time", "emotional" }, 1.3f,
          { { "stutterTimeFree", 100, 800, 1 }, { "refreshTimeFree", 250, 1500, 1 }, { "stutterTimeBpm", 10, 18, 1 },
            { "refreshTimeBpm", 12, 20, 1 } });
    rule ({ "stutter", "stuttering", "glitched", "broken", "fragmented" }, 2.0f,
          { { "stutterTimeFree", 15, 90, 1 }, { "refreshTimeFree", 40, 250, 1 }, { "stutterTimeBpm", 3, 10, 1 },
            { "refreshTimeBpm", 6, 13, 1 } });
    // 'repeat' also keys the tone group's delay rule, so the word moves the cycle lengths and the
    // delay together.
    rule ({ "repeat", "repeating", "loop", "looped", "cycling" }, 1.7f,
          { { "stutterTimeFree", 100, 500, 1 }, { "refreshTimeFree", 250, 1000, 1 }, { "stutterTimeBpm", 10, 16, 1 },
            { "refreshTimeBpm", 13, 19, 1 } });
    rule ({ "granular", "grain", "texture", "particles", "sand" }, 1.6f,
          { { "stutterTimeFree", 5, 40, 1 }, { "refreshTimeFree", 20, 120, 1 }, { "stutterTimeBpm", 0, 5, 1 },
            { "refreshTimeBpm", 3, 8, 1 } });
    rule ({ "elastic", "stretchy", "flexible", "rubber", "bouncy" }, 1.4f,
          { { "stutterTimeFree", 80, 400, 1 }, { "refreshTimeFree", 160, 800, 1 }, { "stutterTimeBpm", 8, 15, 1 },
            { "refreshTimeBpm", 11, 17, 1 } });
    // As in the machine rule, the certain 10 and 13 average to 11.5 when every chance entry fails;
    // 'sharp' and 'precise' bring in the choppy and machine rules too.
    rule ({ "crystalline", "crystal", "precise", "sharp", "clean", "surgical" }, 1.5f,
          { { "stutterSync", 1, 1, 1 }, { "refreshSync", 1, 1, 1 }, { "stutterTimeBpm", 4, 4, 0.2f },
            { "stutterTimeBpm", 7, 7, 0.4f }, { "stutterTimeBpm", 10, 10, 1 }, { "stutterTimeBpm", 13, 13, 1 },
            { "stutterTimeBpm", 16, 16, 0.5f }, { "stutterTimeBpm", 19, 19, 0.2f } });
    // 'liquid' and 'flowing' also key the smooth rule, whose ranges are close to these, and the
    // tone group's liquid rule, so these words match three rules.
    rule ({ "liquid", "water", "flowing", "fluid", "stream", "wave" }, 1.3f,
          { { "stutterTimeFree", 200, 700, 1 }, { "refreshTimeFree", 400, 1400, 1 }, { "stutterTimeBpm", 13, 18, 1 },
            { "refreshTimeBpm", 15, 20, 1 } });
    rule ({ "fractal", "recursive", "nested", "mandelbrot", "self-similar" }, 1.4f,
          { { "stutterSync", 1, 1, 1 }, { "refreshSync", 1, 1, 1 }, { "stutterTimeBpm", 1, 13, 1 },
            { "refreshTimeBpm", 7, 19, 1 } });
    // All five indices are left to chance, so this rule may add only the sync switches; 'digital'
    // also keys the tone group's bit-crusher rule.
    rule ({ "binary", "digital", "on off", "zero one", "bit", "byte" }, 1.5f,
          { { "stutterSync", 1, 1, 1 }, { "refreshSync", 1, 1, 1 }, { "stutterTimeBpm", 1, 1, 0.5f },
            { "stutterTimeBpm", 4, 4, 0.5f }, { "stutterTimeBpm", 7, 7, 0.8f }, { "stutterTimeBpm", 10, 10, 0.8f },
            { "stutterTimeBpm", 13, 13, 0.5f } });
    // Chances rise with the index, from 0.1 to 0.8, so the longer divisions take part more often;
    // 'spiral' also keys the spiral rule below.
    rule ({ "fibonacci", "golden ratio", "mathematical", "sequence", "spiral" }, 1.2f,
          { { "stutterSync", 1, 1, 1 }, { "refreshSync", 1, 1, 1 }, { "stutterTimeBpm", 1, 1, 0.1f },
            { "stutterTimeBpm", 4, 4, 0.1f }, { "stutterTimeBpm", 7, 7, 0.2f }, { "stutterTimeBpm", 10, 10, 0.3f },
            { "stutterTimeBpm", 13, 13, 0.5f }, { "stutterTimeBpm", 16, 16, 0.8f } });
    rule ({ "prime", "prime number", "indivisible", "mathematical prime" }, 1.1f,
          { { "stutterSync", 1, 1, 1 }, { "refreshSync", 1, 1, 1 }, { "stutterTimeBpm", 5, 5, 0.5f },
            { "stutterTimeBpm", 8, 8, 0.7f }, { "stutterTimeBpm", 11, 11, 0.9f }, { "stutterTimeBpm", 17, 17, 0.3f } });
    rule ({ "pendulum", "swinging", "oscillating", "back and forth", "metronome" }, 1.4f,
          { { "stutterSync", 1, 1, 1 }, { "refreshSync", 1, 1, 1 }, { "stutterTimeBpm", 13, 16, 1 },
            { "refreshTimeBpm", 16, 19, 1 } });
    rule ({ "spiral", "spiraling", "helix", "twisting", "coiling" }, 1.3f,
          { { "stutterTimeFree", 60, 500, 1 }, { "refreshTimeFree", 150, 1000, 1 }, { "stutterTimeBpm", 7, 16, 1 },
            { "refreshTimeBpm", 10, 19, 1 } });
    rule ({ "atomic", "molecular", "subatomic", "particle", "electron" }, 2.1f,
          { { "stutterTimeFree", 1, 8, 1 }, { "refreshTimeFree", 3, 20, 1 }, { "stutterTimeBpm", 0, 2, 1 },
            { "refreshTimeBpm", 1, 4, 1 } });
    rule ({ "cosmic", "universe", "galactic", "stellar", "astronomical" }, 0.9f,
          { { "stutterTimeFree", 2500, 7000, 1 }, { "refreshTimeFree", 5000, 10000, 1 }, { "stutterTimeBpm", 20, 22, 1 },
            { "refreshTimeBpm", 22, 22, 1 } });
    rule ({ "breathing", "breath", "inhale", "exhale", "respiratory" }, 1.2f,
          { { "stutterTimeFree", 500, 1500, 1 }, { "refreshTimeFree", 1000, 3000, 1 }, { "stutterTimeBpm", 16, 20, 1 },
            { "refreshTimeBpm", 18, 21, 1 } });
    // 'pulse' also keys the pulsing rule. Their refresh ranges, 13–16 and 16–19, meet only at 16,
    // and their stutter ranges, 10–13 and 14–16, do not meet at all.
    rule ({ "heartbeat", "heart", "cardiac", "pulse", "lub dub" }, 1.5f,
          { { "stutterSync", 1, 1, 1 }, { "refreshSync", 1, 1, 1 }, { "stutterTimeBpm", 14, 16, 1 },
            { "refreshTimeBpm", 16, 19, 1 } });
    // Both indices are fixed, at 13 and 16; the stutter value 13 is also a certain entry of the
    // machine rule, which shares 'clockwork' and 'mechanical' with this one.
    rule ({ "clockwork", "clock", "tick tock", "mechanical", "gears" }, 1.6f,
          { { "stutterSync", 1, 1, 1 }, { "refreshSync", 1, 1, 1 }, { "stutterTimeBpm", 13, 13, 1 },
            { "refreshTimeBpm", 16, 16, 1 } });
    // 'electric' also keys the tone group's electric rule, so the word shortens the cycles and
    // adds distortion.
    rule ({ "lightning", "thunder", "storm", "electric", "bolt" }, 1.9f,
          { { "stutterTimeFree", 3, 25, 1 }, { "refreshTimeFree", 10, 60, 1 }, { "stutterTimeBpm", 0, 4, 1 },
            { "refreshTimeBpm", 3, 7, 1 } });
    // This has the lowest weight of the group, 0.7, and the highest free ranges, 5000–10000 and
    // 8000–10000. 'mountain' also occurs in the tone keyword 'mountain echo'.
    rule ({ "geological", "tectonic", "mountain", "erosion", "continental" }, 0.7f,
          { { "stutterTimeFree", 5000, 10000, 1 }, { "refreshTimeFree", 8000, 10000, 1 }, { "stutterTimeBpm", 22, 22, 1 },
            { "refreshTimeBpm", 22, 22, 1 } });
    // Refresh ranges sit above the stutter ones here too: 60–400 against 20–200, and 7–14 against
    // 4–11.
    rule ({ "viral", "spreading", "multiplying", "exponential", "contagious" }, 1.7f,
          { { "stutterTimeFree", 20, 200, 1 }, { "refreshTimeFree", 60, 400, 1 }, { "stutterTimeBpm", 4, 11, 1 },
            { "refreshTimeBpm", 7, 14, 1 } });
}
