#include "presets/generator/PromptGenerator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

const juce::String PromptGenerator::noKeywordsReport { "No keywords recognized. Parameters unchanged." };
const juce::String PromptGenerator::noValidParametersReport { "No valid parameters found to apply" };

namespace
{
struct RuleMatch
{
    const SoundRule* rule;
    float score;
};

// Orders parameter IDs code point by code point, case-sensitive.
struct CodePointOrder
{
    bool operator() (const juce::String& a, const juce::String& b) const noexcept { return a.compare (b) < 0; }
};

struct Bounds
{
    float low;
    float high;
};

// A parsed value narrowed to single precision; doubles beyond the float range clamp to its
// largest finite value instead of overflowing.
float narrowToFloat (double value)
{
    constexpr auto largest = (double) std::numeric_limits<float>::max();
    return (float) juce::jlimit (-largest, largest, value);
}
} // namespace

std::uint32_t nonDeterministicSeed()
{
    try
    {
        std::random_device device;
        return (std::uint32_t) device();
    }
    catch (const std::exception&)
    {
        // No entropy source on this system: the tick counter is still different on every call.
        return (std::uint32_t) juce::Time::getHighResolutionTicks();
    }
}

PromptGenerator::PromptGenerator() : PromptGenerator (nonDeterministicSeed()) {}

PromptGenerator::PromptGenerator (std::uint32_t seed) : PromptGenerator (makeSoundRules(), seed) {}

PromptGenerator::PromptGenerator (SoundRuleTable rules, std::uint32_t seed)
    : soundRules (std::move (rules)), randomEngine (seed)
{
}

void PromptGenerator::rebuildSoundRules()
{
    ::rebuildSoundRules (soundRules);
}

juce::String PromptGenerator::generatePreset (const juce::String& prompt)
{
    const auto matches = findMatchingRules (normalisePrompt (prompt));

    if (matches.empty())
        return {};

    return composePresetText (matches);
}

juce::String PromptGenerator::normalisePrompt (const juce::String& prompt)
{
    auto text = prompt.toLowerCase();

    for (const auto* mark : { ",", ".", "!", "?", ";", ":" })
        text = text.replace (mark, " ");

    while (text.contains ("  "))
        text = text.replace ("  ", " ");

    return text.trim();
}

std::vector<const SoundRule*> PromptGenerator::findMatchingRules (const juce::String& normalisedPrompt) const
{
    static constexpr float extraHitBonus = 0.3f;

    std::vector<RuleMatch> matches;

    for (const auto& rule : soundRules)
    {
        int hits = 0;
        float sum = 0.0f;

        for (const auto& keyword : rule.keywords)
        {
            if (normalisedPrompt.contains (keyword))
            {
                ++hits;
                sum += rule.weight;
            }
        }

        if (hits > 0)
            matches.push_back ({ &rule, ((float) (hits - 1) * extraHitBonus + 1.0f) * sum });
    }

    // Stable, so that equal scores keep table order however many rules matched.
    std::stable_sort (matches.begin(), matches.end(),
                      [] (const RuleMatch& a, const RuleMatch& b) { return a.score > b.score; });

    std::vector<const SoundRule*> ranked;
    ranked.reserve (matches.size());

    for (const auto& match : matches)
        ranked.push_back (match.rule);

    return ranked;
}

float PromptGenerator::drawUnit()
{
    constexpr float twoToMinus24 = 5.9604645e-8f;
    return (float) (randomEngine() >> 8) * twoToMinus24;
}

float PromptGenerator::randomBetween (float low, float high)
{
    const float u = drawUnit();
    return (u * (high - low)) + low;
}

juce::String PromptGenerator::composePresetText (const std::vector<const SoundRule*>& rankedRules)
{
    std::map<juce::String, std::vector<Bounds>, CodePointOrder> kept;

    // One draw per setting of every matched rule, kept or not, so the sequence of draws depends
    // only on which rules matched.
    for (const auto* rule : rankedRules)
        for (const auto& setting : rule->settings)
            if (setting.probability >= drawUnit())
                kept[setting.parameterID].push_back ({ setting.low, setting.high });

    juce::String text;

    for (const auto& [parameterID, bounds] : kept)
    {
        float low = bounds.front().low;
        float high = bounds.front().high;

        if (bounds.size() > 1)
        {
            float lowSum = 0.0f, highSum = 0.0f;

            for (const auto& b : bounds)
            {
                lowSum += b.low;
                highSum += b.high;
            }

            low = lowSum / (float) bounds.size();
            high = highSum / (float) bounds.size();
        }

        text << parameterID << "=" << formatTwoDecimals ((double) randomBetween (low, high)) << "\n";
    }

    return text;
}

juce::String PromptGenerator::extractParameterLines (const juce::String& text)
{
    juce::String result;

    for (auto line : juce::StringArray::fromLines (text.trim()))
    {
        line = line.trim();

        if (line.isNotEmpty() && line.contains ("="))
            result << line << "\n";
    }

    return result.trim();
}

void PromptGenerator::applyGeneratedPreset (const juce::String& generatedText, juce::AudioProcessorValueTreeState& parameters)
{
    applyReport = {};

    const auto filtered = extractParameterLines (generatedText);

    if (filtered.isEmpty())
    {
        applyReport = noKeywordsReport;
        return;
    }

    juce::String appliedLines;
    int applied = 0;

    for (const auto& line : juce::StringArray::fromLines (filtered))
    {
        if (! line.contains ("="))
            continue;

        const auto id = line.upToFirstOccurrenceOf ("=", false, false).trim();
        const auto valueText = line.fromFirstOccurrenceOf ("=", false, false).trim();
        const auto value = narrowToFloat (valueText.getDoubleValue());

        auto* parameter = parameters.getParameter (id);

        // A value that is not a number has no place in any range; such a line is skipped like
        // an unknown ID rather than written into the tree.
        if (parameter == nullptr || std::isnan (value))
            continue;

        // convertTo0to1 snaps to the range and step first, then applies the range's own mapping.
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));

        appliedLines << id << " = " << formatTwoDecimals ((double) value) << "\n";
        ++applied;
    }

    if (applied == 0)
        applyReport = noValidParametersReport;
    else
        applyReport = juce::String (applied) + " parameters applied:\n" + appliedLines;
}

juce::String formatTwoDecimals (double value)
{
    const double magnitude = std::abs (value);

    // Beyond this the hundredths do not fit the integer below; such values have no fraction left
    // to round anyway.
    if (! (magnitude * 100.0 < 9.0e18))
        return juce::String (value, 2);

    const auto hundredths = (std::uint64_t) (magnitude * 100.0 + 0.5);
    const auto fraction = (int) (hundredths % 100);

    juce::String text;

    if (value < 0.0)
        text << "-";

    text << juce::String ((juce::uint64) (hundredths / 100)) << "." << (fraction < 10 ? "0" : "") << juce::String (fraction);
    return text;
}
