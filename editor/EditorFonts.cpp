/*
 * Builds the editor's fonts from the layout's design sizes times the window scale: the time labels
 * use the embedded typeface, and the value labels and freeze message use the default one.
 */
#include "editor/EditorFonts.h"
#include "editor/EditorLayout.h"
#include "editor/EditorResources.h"

namespace EditorFonts
{
juce::Typeface::Ptr createEmbeddedTypeface()
{
    const auto blob = EditorResources::font();
    return juce::Typeface::createSystemTypefaceFor (blob.data, (size_t) blob.size);
}

juce::Font embedded (const juce::Typeface::Ptr& typeface, float height, float extraKerning)
{
    // When the embedded typeface could not be created, the default typeface at the same height and
    // kerning keeps the labels drawable.
    if (typeface == nullptr)
        return juce::Font (height, juce::Font::plain).withExtraKerningFactor (extraKerning);

    return juce::Font (typeface).withHeight (height).withExtraKerningFactor (extraKerning);
}

juce::Font timeLabel (const juce::Typeface::Ptr& typeface, float scale)
{
    return embedded (typeface, EditorLayout::timeLabelFontHeight * scale, EditorLayout::timeLabelKerning * scale);
}

juce::Font valueLabel (float scale)
{
    return juce::Font (EditorLayout::valueLabelFontHeight * scale, juce::Font::plain);
}

juce::Font freezeMessage (float scale)
{
    return juce::Font (EditorLayout::valueLabelFontHeight * scale, juce::Font::bold);
}
} // namespace EditorFonts
