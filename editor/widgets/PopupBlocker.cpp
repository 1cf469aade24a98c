/*
 * Paints the blocker fully transparent so the pop-up's background shows.
 */
#include "editor/widgets/PopupBlocker.h"

void PopupBlocker::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0x00000000));
}
