/*
 * Holds the parameter IDs and value suffixes that each page slot's two knobs bind to, and steps
 * between pages with wrap-around. The binding table is derived once from a row list in module
 * order. bindingFor clamps page and slot, so any input maps to one of the 24 rows.
 */
#include "editor/PageKnobBindings.h"

namespace PageKnobs
{
namespace
{
struct Row
{
    const char* mainID;
    const char* mixID;
    const char* suffix;
};

// Row k must describe module k in the same order as EditorLayout::moduleFaces; an empty suffix
// leaves the value text without a unit.
constexpr Row rows[numPages * slotsPerPage] {
    { "gateThreshold", "gateMix", " dB" },         { "sidechainVol", "sidechainMix", " dB" },
    { "fadeVol", "fadeMix", " dB" },               { "lopassFreq", "lopassMix", " Hz" },
    { "hipassFreq", "hipassMix", " Hz" },          { "telephonePeak", "telephoneMix", " %" },
    { "saturationDrive", "saturationMix", " %" },  { "distortionDrive", "distortionMix", " %" },
    { "exciterFreq", "exciterMix", " Hz" },        { "bitcrusherBit", "bitcrusherMix", "" },
    { "lofiDegrade", "lofiMix", " %" },            { "vinylAge", "vinylMix", " %" },
    { "vibratoRate", "vibratoMix", " Hz" },        { "tremoloSpeed", "tremoloMix", " Hz" },
    { "tapesimWow", "tapesimMix", " %" },          { "chorusDepth", "chorusMix", " %" },
    { "flangerDepth", "flangerMix", " %" },        { "phaserDepth", "phaserMix", " %" },
    { "deesserFreq", "deesserMix", " Hz" },        { "delayTime", "delayMix", " ms" },
    { "reverbTail", "reverbMix", " s" },           { "spreadWidth", "spreadMix", " %" },
    { "compressorThreshold", "compressorMix", " dB" }, { "limiterThreshold", "limiterMix", " dB" }
};
} // namespace

const std::array<PageKnobBinding, numPages * slotsPerPage>& bindings()
{
    // Runs once, on the first call; each range ID is its knob ID plus "Range", so "gateThreshold"
    // gives "gateThresholdRange".
    static const auto table = []
    {
        std::array<PageKnobBinding, numPages * slotsPerPage> t;

        for (size_t k = 0; k < t.size(); ++k)
        {
            const juce::String mainID (rows[k].mainID), mixID (rows[k].mixID);
            t[k] = { mainID, mixID, mainID + "Range", mixID + "Range", rows[k].suffix };
        }

        return t;
    }();

    return table;
}

const PageKnobBinding& bindingFor (int page, int slot)
{
    // Page 3, slot 1 gives 3 * 2 + 1 = 7, the "distortionDrive" row; page 0 counts as 1 and slot 5
    // as 2.
    const auto k = slotsPerPage * (juce::jlimit (1, numPages, page) - 1) + juce::jlimit (0, slotsPerPage - 1, slot);
    return bindings()[(size_t) k];
}

int nextPage (int page) noexcept
{
    // Only 8 and above wrap to 1; a page below 1 steps up by one.
    return page < numPages ? page + 1 : 1;
}

int previousPage (int page) noexcept
{
    // Only 1 and below wrap to 8; a page above 8 steps down by one without clamping.
    return page < 2 ? numPages : page - 1;
}
} // namespace PageKnobs
