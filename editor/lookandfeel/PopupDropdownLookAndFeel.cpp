/*
 * Sets the pop-up's drop-down and menu colours once in the constructor, and draws menus and boxes
 * with them. Both font getters return a plain font of baseFontHeight times the scale, so a scale
 * of 1.5 gives 21 px text.
 */
#include "editor/lookandfeel/PopupDropdownLookAndFeel.h"

PopupDropdownLookAndFeel::PopupDropdownLookAndFeel()
{
    setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xffffffff));
    setColour (juce::ComboBox::textColourId, juce::Colour (0xff000000));
    setColour (juce::ComboBox::outlineColourId, juce::Colour (0xff000000));
    setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xffffffff));
    setColour (juce::PopupMenu::textColourId, juce::Colour (0xff000000));
    setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (highlightColour));
    setColour (juce::PopupMenu::highlightedTextColourId, juce::Colour (0xff000000));
}

juce::Font PopupDropdownLookAndFeel::getPopupMenuFont()
{
    return juce::Font (baseFontHeight * scale, juce::Font::plain);
}

juce::Font PopupDropdownLookAndFeel::getComboBoxFont (juce::ComboBox&)
{
    return juce::Font (baseFontHeight * scale, juce::Font::plain);
}

int PopupDropdownLookAndFeel::getPopupMenuBorderSize()
{
    return 1;
}

void PopupDropdownLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.fillAll (findColour (juce::PopupMenu::backgroundColourId));
    g.setColour (juce::Colour (0xff000000));
    // A one-pixel outline inside the menu's bounds, the same width as the border size of 1
    // reported above.
    g.drawRect (0, 0, width, height, 1);
}

void PopupDropdownLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                  bool isSeparator, bool, bool isHighlighted, bool isTicked,
                                                  bool hasSubMenu, const juce::String& text, const juce::String&,
                                                  const juce::Drawable*, const juce::Colour* textColour)
{
    const auto x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    const auto menuText = findColour (juce::PopupMenu::textColourId);

    if (isSeparator)
    {
        // A half-transparent line of the text colour across the row's middle, inset 4 px at each
        // end.
        g.setColour (menuText.withAlpha ((juce::uint8) 0x80));
        g.drawLine ((float) (x + 4), (float) (y + h / 2), (float) (x + w - 4), (float) (y + h / 2), 1.0f);
        return;
    }

    if (isHighlighted)
    {
        g.setColour (findColour (juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRect (area);
    }

    if (isTicked)
    {
        // The check mark is t = 30 % of the row height, its left end half a row in; a 20 px row
        // gives t 6 starting at x + 10.
        const auto t = 0.3f * (float) h;
        const auto left = (float) x + 0.5f * (float) h;
        const auto top = (float) (y + h / 2) - 0.5f * t;
        juce::Path tick;
        tick.startNewSubPath (left, top + 0.5f * t);
        tick.lineTo (left + 0.4f * t, top + t);
        tick.lineTo (left + t, top);
        g.setColour (juce::Colour (0xff000000));
        g.strokePath (tick, juce::PathStrokeType (1.0f));
    }

    // An item's own colour wins over the menu's; the submenu arrow below is filled in the same
    // colour.
    const auto colour = textColour != nullptr ? *textColour : menuText;
    g.setColour (colour);
    g.setFont (getPopupMenuFont());
    // The text starts h + 4 in, past the tick column, and leaves as much free on the right; w 200
    // and h 20 give 152 px from x + 24.
    g.drawFittedText (text, juce::Rectangle<int> (x + h + 4, y, juce::jmax (0, w - 2 * (h + 4)), juce::jmax (0, h)),
                      juce::Justification::centredLeft, 1);

    if (hasSubMenu)
    {
        const auto ax = (float) (x + w - 10);
        const auto ay = (float) (y + h / 2 - 4);
        juce::Path arrow;
        arrow.addTriangle (ax, ay, ax, ay + 8.0f, ax + 5.0f, ay + 4.0f);
        g.fillPath (arrow);
    }
}

void PopupDropdownLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                             juce::ComboBox& box)
{
    // Before the pop-up has its size a box may be 0 by 0; the frame then shrinks to nothing.
    const juce::Rectangle<float> frame (1.0f, 1.0f, (float) juce::jmax (0, box.getWidth() - 2),
                                        (float) juce::jmax (0, box.getHeight() - 2));

    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    g.fillRoundedRectangle (frame, 2.0f);
    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    g.drawRoundedRectangle (frame, 2.0f, 1.0f);

    const auto arrowWidth = 0.3f * (float) height;
    // A 100 by 20 box gives an arrow 6 wide from x 91 to 97 and 4 tall from y 8 to 12, filled in
    // the outline colour still set.
    const auto arrowX = (float) width - arrowWidth - 0.15f * (float) height;
    const auto arrowHeight = 0.2f * (float) height;
    const auto arrowY = ((float) height - arrowHeight) * 0.5f;
    juce::Path arrow;
    arrow.addTriangle (arrowX, arrowY, arrowX + arrowWidth * 0.5f, arrowY + arrowHeight, arrowX + arrowWidth, arrowY);
    g.fillPath (arrow);
}
