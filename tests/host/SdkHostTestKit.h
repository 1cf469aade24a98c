#pragma once

// What the tests of tests/host/ that drive the module through SdkHost share.
#include "SdkHost.h"

#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace SdkHostTestKit
{
// The plug-in's own parameters by display name (the wrapper adds a bypass, kept outside the
// plug-in's state).
inline std::map<juce::String, SdkHost::Parameter> parametersByTitle (const SdkHost::Plugin& plugin)
{
    std::map<juce::String, SdkHost::Parameter> byTitle;
    for (const auto& p : plugin.parameters())
        if (! p.isBypass)
            byTitle[p.title] = p;
    return byTitle;
}

// Every module on at Mix 50 %, but the bit crusher, the tape and the vinyl: they draw from one
// noise source that all instances share, so two instances take turns in it, and the vinyl also
// from a generator of its own, seeded at random, so no two instances ever sound alike.
inline std::vector<std::pair<Steinberg::Vst::ParamID, double>> modulesOnThatSoundAlike (const SdkHost::Plugin& plugin)
{
    const juce::StringArray noisy { "Bitcrusher Mix", "Tapesim Mix", "Vinyl Mix" };
    std::vector<std::pair<Steinberg::Vst::ParamID, double>> modulesOn;
    for (const auto& [title, parameter] : parametersByTitle (plugin))
        if (title.endsWith (" Mix") && title != "Mix" && ! noisy.contains (title))
            modulesOn.push_back ({ parameter.id, 0.5 });
    return modulesOn;
}

inline bool isFinite (const std::array<std::vector<float>, 2>& output)
{
    for (const auto& channel : output)
        for (const auto sample : channel)
            if (! std::isfinite (sample))
                return false;
    return true;
}
} // namespace SdkHostTestKit
