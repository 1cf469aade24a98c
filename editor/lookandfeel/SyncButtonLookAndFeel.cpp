/*
 * Draws the sync lamp at the look-and-feel's scale in the button's top-left corner: a filled
 * circle in the on or off colour by toggle state, with a black ring.
 */
#include "editor/lookandfeel/SyncButtonLookAndFeel.h"
#include "editor/EditorLayout.h"

void SyncButtonLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                  bool, bool)
{
    const auto s = scale;
    const juce::Rectangle<float> lamp (EditorLayout::syncLampInset * s, EditorLayout::syncLampInset * s,
                                       EditorLayout::syncLampDiameter * s, EditorLayout::syncLampDiameter * s);

    g.setColour (juce::Colour (button.getToggleState() ? lampOnColour : lampOffColour));
    g.fillEllipse (lamp);
    g.setColour (juce::Colour (0xff000000));
    g.drawEllipse (lamp, 2.0f * s);
}
