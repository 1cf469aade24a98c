#pragma once

#include <juce_core/juce_core.h>
#include <array>

// The eight pages of the editor show three effect modules each: per module one range knob for
// its first setting (top row) and one for its Mix (bottom row). Row k = 3 * (page - 1) + slot,
// in module order.
struct PageKnobBinding
{
    juce::String mainID;
    juce::String mixID;
    juce::String mainRangeID;
    juce::String mixRangeID;
    juce::String mainSuffix; // decides the top knob's value text; the mix knob's is always " %"
};

namespace PageKnobs
{
constexpr int numPages = 8;
constexpr int slotsPerPage = 3;

const std::array<PageKnobBinding, numPages * slotsPerPage>& bindings();

// The binding of a slot on a page (page 1 to 8, slot 0 to 2).
const PageKnobBinding& bindingFor (int page, int slot);

// Page navigation wraps: next from 8 is 1, previous from 1 is 8.
int nextPage (int page) noexcept;
int previousPage (int page) noexcept;

const juce::String mixSuffix (" %");
} // namespace PageKnobs
