// What a host hands the built module, through the VST3 SDK's own interfaces: a NaN as a parameter
// value (a broken automation lane, an uninitialised controller) never becomes a parameter's
// value, on either route a host uses, while the transport plays; a sample rate outside the range
// the plug-in supports never reaches the engine.
#include "SdkHostTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <optional>

namespace
{
using Values = std::map<juce::String, juce::String>; // PARAM id -> value, as the state holds them

// The PARAM elements of the plug-in's part of a component state ("VC2!", a 32-bit size, the text).
std::optional<Values> stateValues (const juce::MemoryBlock& state)
{
    const auto* bytes = static_cast<const char*> (state.getData());
    const auto size = state.getSize();

    for (size_t i = 0; i + 8 <= size; ++i)
    {
        if (std::memcmp (bytes + i, "VC2!", 4) != 0)
            continue;

        const auto length = (size_t) juce::ByteOrder::littleEndianInt (bytes + i + 4);

        if (i + 8 + length > size)
            return std::nullopt;

        const auto xml = juce::parseXML (juce::String::fromUTF8 (bytes + i + 8, (int) length));

        if (xml == nullptr)
            return std::nullopt;

        Values values;
        for (const auto* child : xml->getChildIterator())
            values[child->getStringAttribute ("id")] = child->getStringAttribute ("value");
        return values;
    }

    return std::nullopt;
}

// The IDs whose saved values differ between two states.
juce::StringArray differences (const Values& a, const Values& b)
{
    juce::StringArray ids;
    for (const auto& [id, value] : a)
        if (const auto other = b.find (id); other == b.end() || other->second != value)
            ids.add (id + ": " + value + " -> " + (other == b.end() ? juce::String ("(none)") : other->second));
    return ids;
}

// A saved value is a plain finite number.
bool isNumber (const juce::String& text)
{
    return text.containsOnly ("0123456789.-+eE") && text.containsAnyOf ("0123456789") && std::isfinite (text.getDoubleValue());
}

struct Route
{
    const char* name;
    bool reachesController;
    bool reachesProcessor; // JUCE's controller passes a value on to the processor only while stopped
    void (*send) (SdkHost::Plugin&, Steinberg::Vst::ParamID, double);
};

// The two routes of a host's values, the controller's with the transport playing and stopped.
const Route routes[] = {
    { "a parameter change in process() while playing", false, true,
      [] (SdkHost::Plugin& p, Steinberg::Vst::ParamID id, double v) { p.process ({ { id, v } }, true); } },
    { "the controller's setParamNormalized while playing", true, false,
      [] (SdkHost::Plugin& p, Steinberg::Vst::ParamID id, double v) { p.setParamNormalized (id, v); } },
    { "the controller's setParamNormalized between two stopped blocks", true, true,
      [] (SdkHost::Plugin& p, Steinberg::Vst::ParamID id, double v) { p.process ({}, false); p.setParamNormalized (id, v); } },
};

using SdkHostTestKit::parametersByTitle;
} // namespace

TEST (HostValues, ANotANumberNeverBecomesAParameterValue)
{
    using Steinberg::Vst::ParamID;
    const auto nan = std::numeric_limits<double>::quiet_NaN();

    for (const auto& route : routes)
    {
        SdkHost::Plugin plugin (juce::File (TARROWIND_VST3_PATH), 48000.0, 512);
        ASSERT_TRUE (plugin.isReady()) << TARROWIND_VST3_PATH;
        const auto byTitle = parametersByTitle (plugin);
        ASSERT_EQ (byTitle.size(), 277u);

        // Sets values on both sides, as a host keeps its controller and its processor in step.
        const auto set = [&] (const std::vector<std::pair<ParamID, double>>& changes)
        {
            for (const auto& [id, value] : changes)
                plugin.setParamNormalized (id, value);
            plugin.process (changes, true);
        };

        const auto outputIsFinite = [&] { return SdkHostTestKit::isFinite (plugin.output()); };

        for (const auto& entry : byTitle)
        {
            const auto& parameter = entry.second;
            SCOPED_TRACE (juce::String (route.name) + ", " + parameter.title);

            // The module of "Telephone Peak" is on once "Telephone Mix" has left its default.
            std::vector<SdkHost::Parameter> module;
            const auto mix = byTitle.find (parameter.title.upToFirstOccurrenceOf (" ", false, false) + " Mix");
            if (mix != byTitle.end() && mix->second.id != parameter.id)
                module.push_back (mix->second);

            // 0.75 and 0.25 are different values for every kind of parameter, the switches too.
            std::vector<std::pair<ParamID, double>> settings { { parameter.id, 0.75 } }, defaults { { parameter.id, parameter.defaultValue } };
            for (const auto& m : module)
            {
                settings.push_back ({ m.id, 0.5 });
                defaults.push_back ({ m.id, m.defaultValue });
            }
            set (settings);
            plugin.process ({}, true);

            const auto before = stateValues (plugin.state());
            ASSERT_TRUE (before.has_value());
            const auto shownBefore = plugin.getParamNormalized (parameter.id);

            route.send (plugin, parameter.id, nan);

            for (int block = 0; block < 3; ++block)
            {
                plugin.process ({}, true);
                EXPECT_TRUE (outputIsFinite()) << "block " << block << " after the NaN";
            }

            const auto afterNaN = stateValues (plugin.state());
            ASSERT_TRUE (afterNaN.has_value());
            const auto changedByNaN = differences (*before, *afterNaN);
            EXPECT_TRUE (changedByNaN.isEmpty()) << "the saved values changed: " << changedByNaN.joinIntoString (", ");
            for (const auto& [id, value] : *afterNaN)
                EXPECT_TRUE (isNumber (value)) << id << " saved as " << value;
            EXPECT_EQ (plugin.getParamNormalized (parameter.id), shownBefore);

            // A legal value afterwards takes effect at once.
            route.send (plugin, parameter.id, 0.25);
            EXPECT_EQ (plugin.getParamNormalized (parameter.id), route.reachesController ? 0.25 : shownBefore);

            if (route.reachesProcessor)
            {
                const auto afterLegal = stateValues (plugin.state());
                ASSERT_TRUE (afterLegal.has_value());
                const auto changedByLegal = differences (*before, *afterLegal);
                EXPECT_EQ (changedByLegal.size(), 1) << "the legal value did not arrive alone: " << changedByLegal.joinIntoString (", ");
            }

            plugin.process ({}, true);
            EXPECT_TRUE (outputIsFinite()) << "after the legal value";

            set (defaults);
        }
    }
}

TEST (HostValues, InfinitiesAndValuesOutOfRangeStopAtTheRangeEnds)
{
    for (const auto& route : routes)
    {
        if (! route.reachesProcessor)
            continue;

        SdkHost::Plugin plugin (juce::File (TARROWIND_VST3_PATH), 48000.0, 512);
        ASSERT_TRUE (plugin.isReady()) << TARROWIND_VST3_PATH;
        const auto output = parametersByTitle (plugin).at ("Output"); // -24 to 24 dB

        const std::pair<double, double> cases[] = {
            { std::numeric_limits<double>::infinity(), 24.0 }, { 1.5, 24.0 }, { 0.75, 12.0 },
            { -std::numeric_limits<double>::infinity(), -24.0 }, { -0.5, -24.0 }, { 0.5, 0.0 },
        };

        for (const auto& [sent, saved] : cases)
        {
            route.send (plugin, output.id, sent);
            const auto values = stateValues (plugin.state());
            ASSERT_TRUE (values.has_value());
            EXPECT_EQ (values->at ("output").getDoubleValue(), saved) << route.name << ", " << sent;
        }
    }
}

// A broken host or device may ask for a sample rate the plug-in does not support: one that is not
// a finite positive number, or one no host runs at, where sample counts overflow their types and
// buffers grow to gigabytes. The module refuses that setup and keeps the preparation it had:
// after the restart it sounds exactly as an instance that restarted at its old rate. The edges of
// the range are taken like any rate between them. A supported rate afterwards is taken at once.
TEST (HostValues, ASampleRateOutsideTheSupportedRangeIsRefused)
{
    constexpr auto infinity = std::numeric_limits<double>::infinity();
    const std::pair<double, bool> cases[] = { // the rate, whether it is taken
        { 8000.0, true }, { 768000.0, true },
        { std::nextafter (8000.0, 0.0), false }, { std::nextafter (768000.0, infinity), false },
        { std::numeric_limits<double>::quiet_NaN(), false }, { infinity, false }, { -infinity, false },
        { 0.0, false }, { -48000.0, false }, { std::numeric_limits<double>::denorm_min(), false },
        { 1.0e-3, false }, { 1.0e12, false }, { std::numeric_limits<double>::max(), false },
    };

    for (const auto& [rate, taken] : cases)
    {
        SCOPED_TRACE (juce::String (rate, 17));
        const juce::File bundle (TARROWIND_VST3_PATH);
        SdkHost::Plugin plugin (bundle, 48000.0, 512), reference (bundle, 48000.0, 512);
        ASSERT_TRUE (plugin.isReady() && reference.isReady()) << TARROWIND_VST3_PATH;

        const auto modulesOn = SdkHostTestKit::modulesOnThatSoundAlike (plugin);
        ASSERT_EQ (modulesOn.size(), 21u);

        plugin.process (modulesOn, true);
        reference.process (modulesOn, true);

        const auto soundAlike = [&] (const char* phase)
        {
            for (int block = 0; block < 40; ++block)
            {
                plugin.process ({}, true);
                reference.process ({}, true);
                ASSERT_TRUE (SdkHostTestKit::isFinite (plugin.output())) << phase << ", block " << block;
                ASSERT_TRUE (plugin.output() == reference.output()) << phase << ", block " << block << ": the sound differs";
            }
        };

        soundAlike ("before the restart");

        EXPECT_EQ (plugin.restartAt (rate), taken ? Steinberg::kResultOk : Steinberg::kResultFalse);
        EXPECT_EQ (reference.restartAt (taken ? rate : 48000.0), Steinberg::kResultOk);
        soundAlike ("after the restart");

        EXPECT_EQ (plugin.restartAt (44100.0), Steinberg::kResultOk);
        EXPECT_EQ (reference.restartAt (44100.0), Steinberg::kResultOk);
        soundAlike ("at a supported rate afterwards");
    }
}
