/*
 * Draws the preset drop-down's menus and lays out the box's own text label; the box draws nothing,
 * as its frame is in the page image. Item text and the label use the same plain 12 px font times
 * the scale.
 */
#include "editor/lookandfeel/PresetDropdownLookAndFeel.h"

void PresetDropdownLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.fillAll (juce::Colour (0xffffffff));
    g.setColour (juce::Colour (0xff000000));
    g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height), 1.0f);
}

void PresetDropdownLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                   bool isSeparator, bool, bool isHighlighted, bool, bool,
                                                   const juce::String& text, const juce::String&,
                                                   const juce::Drawable*, const juce::Colour*)
{
    if (isSeparator)
    {
        const auto xa = (float) (area.getX() + 2);
        const auto xb = (float) (area.getX() + area.getWidth() - 2);

        // A row narrower than 4 px leaves xb at or left of xa, and the separator is skipped rather
        // than drawn with a negative width.
        if (xb > xa)
        {
            g.setColour (juce::Colour (separatorColour));
            g.fillRect (juce::Rectangle<float> (xa, (float) (area.getY() + area.getHeight() / 2), xb - xa, 1.0f));
        }

        return;
    }

    if (isHighlighted)
    {
        g.setColour (juce::Colour (highlightColour));
        g.fillRect (area);
    }

    g.setColour (juce::Colour (0xff000000));
    g.setFont (juce::Font (12.0f * scale, juce::Font::plain));
    // The 5 px inset on each side matches the label's bounds in positionComboBoxText, and a name
    // too long for the row ends in an ellipsis.
    g.drawText (text,
                juce::Rectangle<float> ((float) area.getX() + 5.0f, (float) area.getY(),
                                        juce::jmax (0.0f, (float) area.getWidth() - 10.0f),
                                        juce::jmax (0.0f, (float) area.getHeight())),
                juce::Justification::centredLeft, true);
}

void PresetDropdownLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The label's bounds, font and colour are set again on each layout of the box, so its font
    // picks up the scale current at that time.
    label.setBounds (5, 0, box.getWidth() - 10, box.getHeight());
    label.setFont (juce::Font (12.0f * scale, juce::Font::plain));
    label.setColour (juce::Label::textColourId, juce::Colour (0xff000000));
    label.setJustificationType (juce::Justification::centredLeft);
}
