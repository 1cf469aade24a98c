#pragma once

#include <juce_graphics/juce_graphics.h>

// Fonts of the editor. The embedded typeface is used through Font (typeface) with height and
// kerning applied afterwards; restyling such a font (bold, italic) would drop the typeface in
// JUCE 7, so nothing here does.
namespace EditorFonts
{
juce::Typeface::Ptr createEmbeddedTypeface();

juce::Font embedded (const juce::Typeface::Ptr& typeface, float height, float extraKerning);

// The four time labels: 18 * scale high, kerning 0.15 * scale.
juce::Font timeLabel (const juce::Typeface::Ptr& typeface, float scale);

// The value labels: default typeface, plain, 12 * scale.
juce::Font valueLabel (float scale);

// The freeze message: default typeface, bold, 12 * scale.
juce::Font freezeMessage (float scale);
} // namespace EditorFonts
