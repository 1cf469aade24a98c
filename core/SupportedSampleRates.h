#pragma once

// The sample rates the plug-in runs at. Across this range every module is tested stable, every
// sample count made from the rate fits its type, and the engine's memory stays below about
// 130 MB (at 768 kHz). A host's setup outside it is refused: the VST3 wrapper reads the same two
// definitions, which CMakeLists.txt sets beside the plug-in's identity.
namespace SupportedSampleRates
{
constexpr double lowest = TARROWIND_LOWEST_SAMPLE_RATE;
constexpr double highest = TARROWIND_HIGHEST_SAMPLE_RATE;

// False for a NaN too.
constexpr bool contains (double rate) noexcept { return rate >= lowest && rate <= highest; }
} // namespace SupportedSampleRates
