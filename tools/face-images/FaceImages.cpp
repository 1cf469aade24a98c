// Draws the editor's eight page images and its two pop-up backgrounds as 3200 by 2400 PNGs.
// Usage: TarrowindFaceImages <output folder> <font file>
//
// Everything is drawn in design units (800 by 600) under a 4x transform, from the same layout
// constants the editor places its controls with. The controls draw only what moves (arcs,
// pointers, thumbs, lamps, meters, bars, texts), so the image carries the rest: dark where a
// control draws white, light where it draws black text.

#include "editor/EditorLayout.h"

#include <juce_graphics/juce_graphics.h>
#include <cmath>
#include <iostream>

namespace
{
using namespace EditorLayout;

namespace Palette
{
// faceTop and faceBottom make the background gradient, bar fills the top and bottom strips, the
// panel colours dress every dark panel, knob button and page arrow, and accent marks the thin
// underlines, the current page dot and the first emblem bar.
const juce::Colour faceTop { 0xffe4e1db };
const juce::Colour faceBottom { 0xffcfcbc3 };
const juce::Colour bar { 0xff17191d };
const juce::Colour panelTop { 0xff23262c };
const juce::Colour panelBottom { 0xff191b1f };
const juce::Colour panelEdge { 0xff0b0c0e };
// Drawn as a hairline one unit inside each panel's outline, over the gradient and under panelEdge.
const juce::Colour panelHighlight { 0x14ffffff };
const juce::Colour groove { 0xff090a0c };
const juce::Colour grooveEdge { 0xff363a41 };
const juce::Colour track { 0xff33373e };
const juce::Colour tick { 0xff5d636c };
const juce::Colour meterCell { 0xff3b4048 };
const juce::Colour textOnDark { 0xfff1f1ef };
const juce::Colour captionOnDark { 0xff9ba1a9 };
const juce::Colour textOnLight { 0xff23262b };
const juce::Colour captionOnLight { 0xff6e7178 };
const juce::Colour accent { 0xffff0021 };
const juce::Colour knobCapTop { 0xff474c55 };
const juce::Colour knobCapBottom { 0xff2a2e34 };
const juce::Colour knobBodyTop { 0xff2e3238 };
const juce::Colour knobBodyBottom { 0xff16181b };
} // namespace Palette

// Only copies the fields; the result is still in design units, and renderImage's transform turns
// it into pixels.
juce::Rectangle<float> toRect (const DesignRect& r)
{
    return { r.x, r.y, r.w, r.h };
}

// With y growing downward, angle 0 and radius 10 give (centre.x, centre.y - 10), directly above;
// angle pi/2 gives (centre.x + 10, centre.y), to the right.
juce::Point<float> pointOnCircle (juce::Point<float> centre, float radius, float angle)
{
    // JUCE's rotary angles run clockwise from twelve o'clock.
    return { centre.x + radius * std::sin (angle), centre.y - radius * std::cos (angle) };
}

// Paints one whole image per public call (face for a page, or one of the two pop-up backgrounds)
// onto a Graphics that renderImage has already scaled, so every coordinate here is in design
// units. The private helpers each draw one region or icon. They set the colour or gradient on the
// shared Graphics just before each fill, because that state carries over from one call to the
// next. main builds a fresh painter inside each paint lambda, and the painter keeps only a
// reference to the Graphics, so it must not outlive that call.
class FacePainter
{
public:
    FacePainter (juce::Graphics& graphics, juce::Typeface::Ptr face) : g (graphics), typeface (std::move (face)) {}

    // Every text uses the typeface main loaded from the font file, so the images do not depend on
    // the fonts installed on the machine.
    juce::Font font (float height, float kerning = 0.06f) const
    {
        return juce::Font (typeface).withHeight (height).withExtraKerningFactor (kerning);
    }

    // Leaves the colour and font set on g, so any later fill must set its own colour first.
    void text (const juce::String& s, juce::Rectangle<float> area, float height, juce::Colour colour,
               juce::Justification justification = juce::Justification::centred, float kerning = 0.06f)
    {
        g.setColour (colour);
        g.setFont (font (height, kerning));
        g.drawText (s, area, justification, false);
    }

    // The highlight sits on the rectangle reduced by 1 with radius minus 1, so its corners stay
    // concentric with the outline. For example, radius 10 gives 9. The edge stroke comes last so
    // it lies over the fill.
    void panel (juce::Rectangle<float> area, float radius)
    {
        g.setGradientFill (juce::ColourGradient::vertical (Palette::panelTop, area.getY(),
                                                           Palette::panelBottom, area.getBottom()));
        g.fillRoundedRectangle (area, radius);
        g.setColour (Palette::panelHighlight);
        g.drawRoundedRectangle (area.reduced (1.0f), radius - 1.0f, 0.6f);
        g.setColour (Palette::panelEdge);
        g.drawRoundedRectangle (area, radius, 0.8f);
    }

    // A corner radius of half the height gives round ends. The gain-bar groove is 4 high, so its
    // ends have radius 2, and the edge ring around it is 6 high with radius 3.
    void groove (juce::Rectangle<float> area)
    {
        const auto outer = area.expanded (1.0f);
        g.setColour (Palette::grooveEdge);
        g.fillRoundedRectangle (outer, outer.getHeight() * 0.5f);
        g.setColour (Palette::groove);
        g.fillRoundedRectangle (area, area.getHeight() * 0.5f);
    }

    // Later calls paint over earlier ones, so the background must come first. page counts from 1:
    // page 1 takes moduleFaces[0] to moduleFaces[modulesPerPage - 1], page 2 the next
    // modulesPerPage, and page 0 would index before the array.
    void face (int page)
    {
        background();
        topBar();
        timeSection (stutterTimeSlider, stutterSyncButton, stutterProgressTrack, "STUTTER", "SLICE LENGTH");
        timeSection (refreshTimeSlider, refreshSyncButton, refreshProgressTrack, "REFRESH", "CAPTURE RATE");
        centreColumn();
        meterPanel (inputMeter, "IN");
        meterPanel (outputMeter, "OUT");
        pageIndicator (page);
        pageArrows();

        for (int slot = 0; slot < modulesPerPage; ++slot)
            moduleSlot (slot, moduleFaces[(page - 1) * modulesPerPage + slot]);

        gainBar();
    }

    // The accent mark starts at y 179.6 and is 1.6 high, so it covers 179.6 to 181.2 and straddles
    // the 0.8-high hairline at 180 to 180.8. It is centred on the panel, 24 wide.
    void fxPopupBackground()
    {
        backdropWithHole (toRect (fxPopupPanel), fxPopupCornerRadius);
        closeCross (toRect (fxPopupCloseCross));

        // A hairline under the title, above the first row of settings.
        g.setColour (juce::Colour (0xffd9d9dc));
        g.fillRect (juce::Rectangle<float> (fxPopupPanel.x + 24.0f, 180.0f, fxPopupPanel.w - 48.0f, 0.8f));
        g.setColour (Palette::accent);
        g.fillRect (juce::Rectangle<float> (fxPopupPanel.centreX() - 12.0f, 179.6f, 24.0f, 1.6f));
    }

    // The title box is widened by 60 on each side and 2 above and below, so the 14-high title has
    // room beyond the layout's title rectangle.
    void aiGenPopupBackground()
    {
        backdropWithHole (toRect (aiGenPopupCard), aiGenPopupCornerRadius);
        text ("SOUND GENERATOR", toRect (aiGenPopupTitle).expanded (60.0f, 2.0f), 14.0f, Palette::textOnLight);
        g.setColour (Palette::accent);
        g.fillRect (juce::Rectangle<float> (aiGenPopupCard.centreX() - 14.0f, 150.0f, 28.0f, 1.6f));

        text ("DESCRIBE A SOUND: WARM, VINTAGE, GLITCH ...",
              { aiGenPromptArea.x, 160.0f, aiGenPromptArea.w, 12.0f }, 7.5f, Palette::captionOnLight,
              juce::Justification::centred, 0.18f);

        closeCross (toRect (aiGenPopupCloseCross));
    }

private:
    // Covers the whole design area, so each face starts opaque before anything else is drawn.
    void background()
    {
        g.setGradientFill (juce::ColourGradient::vertical (Palette::faceTop, 0.0f, Palette::faceBottom, designHeight));
        g.fillRect (juce::Rectangle<float> (0.0f, 0.0f, designWidth, designHeight));
    }

    // The strip is 40 units high with a 1.2-unit accent line directly under it at y 40. The preset
    // box is inset 2 across and 1 down from its layout rectangle, and its chevron sits 10 units in
    // from the box's right edge.
    void topBar()
    {
        g.setColour (Palette::bar);
        g.fillRect (juce::Rectangle<float> (0.0f, 0.0f, designWidth, 40.0f));
        g.setColour (Palette::accent);
        g.fillRect (juce::Rectangle<float> (0.0f, 40.0f, designWidth, 1.2f));

        text ("TARROWIND", { 20.0f, 9.0f, 200.0f, 22.0f }, 20.0f, Palette::textOnDark,
              juce::Justification::centredLeft, 0.12f);
        text ("QUENWICK", { 580.0f, 13.0f, 200.0f, 14.0f }, 10.0f, Palette::captionOnDark,
              juce::Justification::centredRight, 0.2f);

        // Preset bar: icons in white around a white box whose text the drop-down draws in black.
        const auto box = toRect (presetBox).reduced (2.0f, 1.0f);
        g.setColour (juce::Colour (0xfff7f7f5));
        g.fillRoundedRectangle (box, 4.0f);
        chevronDown ({ box.getRight() - 10.0f, box.getCentreY() }, 3.0f, Palette::captionOnLight);

        burgerIcon (toRect (burgerButton));
        saveIcon (toRect (savePresetButton));
        chevron (toRect (previousPresetButton).getCentre(), 4.0f, true, Palette::textOnDark, 1.8f);
        chevron (toRect (nextPresetButton).getCentre(), 4.0f, false, Palette::textOnDark, 1.8f);
    }

    // The three bars are centred 4.5 apart at offsets -4.5, 0 and +4.5; subtracting 0.9 (half the
    // 1.8 height) puts each bar's middle on its line.
    void burgerIcon (juce::Rectangle<float> area)
    {
        g.setColour (Palette::textOnDark);
        const auto c = area.getCentre();

        for (int i = -1; i <= 1; ++i)
            g.fillRoundedRectangle (juce::Rectangle<float> (c.x - 6.5f, c.y + (float) i * 4.5f - 0.9f, 13.0f, 1.8f), 0.9f);
    }

    // The shaft runs from 6.5 above the centre to 2 below, and the head arms from (±3.5, -1.5)
    // meet at the shaft's lower end. The tray is a U 12 wide from y + 1.5 down to y + 6.
    void saveIcon (juce::Rectangle<float> area)
    {
        // A down arrow into a tray.
        const auto c = area.getCentre();
        juce::Path arrow;
        arrow.startNewSubPath (c.x, c.y - 6.5f);
        arrow.lineTo (c.x, c.y + 2.0f);
        arrow.startNewSubPath (c.x - 3.5f, c.y - 1.5f);
        arrow.lineTo (c.x, c.y + 2.0f);
        arrow.lineTo (c.x + 3.5f, c.y - 1.5f);
        arrow.startNewSubPath (c.x - 6.0f, c.y + 1.5f);
        arrow.lineTo (c.x - 6.0f, c.y + 6.0f);
        arrow.lineTo (c.x + 6.0f, c.y + 6.0f);
        arrow.lineTo (c.x + 6.0f, c.y + 1.5f);
        g.setColour (Palette::textOnDark);
        g.strokePath (arrow, juce::PathStrokeType (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    // d flips the shape: when pointing left, the arms end at x + size/2 and the tip sits at x -
    // size/2. With size 4 the arms are at x + 2, the tip at x - 2, and it spans y - 4 to y + 4.
    void chevron (juce::Point<float> centre, float size, bool pointsLeft, juce::Colour colour, float thickness)
    {
        const auto d = pointsLeft ? 1.0f : -1.0f;
        juce::Path p;
        p.startNewSubPath (centre.x + d * size * 0.5f, centre.y - size);
        p.lineTo (centre.x - d * size * 0.5f, centre.y);
        p.lineTo (centre.x + d * size * 0.5f, centre.y + size);
        g.setColour (colour);
        g.strokePath (p, juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    // The tip lies size/2 below the centre and the arm ends size/2 above it, size to each side.
    void chevronDown (juce::Point<float> centre, float size, juce::Colour colour)
    {
        juce::Path p;
        p.startNewSubPath (centre.x - size, centre.y - size * 0.5f);
        p.lineTo (centre.x, centre.y + size * 0.5f);
        p.lineTo (centre.x + size, centre.y - size * 0.5f);
        g.setColour (colour);
        g.strokePath (p, juce::PathStrokeType (1.4f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    // The panel is 157.5 wide, centred on the knob: cx - 78.75 to cx + 78.75, y 52 to 392.
    void timeSection (const DesignRect& knob, const DesignRect& sync, const DesignRect& progress,
                      const juce::String& title, const juce::String& subtitle)
    {
        const auto cx = knob.centreX();
        const auto cy = knob.centreY();
        // The freeze message spans x 300 to 500 in black: the panels stay clear of that band.
        const juce::Rectangle<float> area (cx - 78.75f, 52.0f, 157.5f, 340.0f);
        panel (area, 10.0f);

        text (title, { area.getX(), 62.0f, area.getWidth(), 18.0f }, 16.0f, Palette::textOnDark,
              juce::Justification::centred, 0.16f);
        g.setColour (Palette::accent);
        g.fillRect (juce::Rectangle<float> (cx - 10.0f, 84.0f, 20.0f, 1.4f));
        text (subtitle, { area.getX(), 90.0f, area.getWidth(), 10.0f }, 8.0f, Palette::captionOnDark,
              juce::Justification::centred, 0.2f);

        // The time arc is drawn by the control over the outer tenth of its radius: give it a track.
        const juce::Point<float> centre (cx, cy);
        // r is 95 % of the knob's half width. The pie segment with inner proportion
        // largeKnobArcInner fills the ring from r * largeKnobArcInner out to r, over the knob's
        // sweep.
        const auto r = 0.95f * knob.w * 0.5f;
        juce::Path trackRing;
        trackRing.addPieSegment (cx - r, cy - r, 2.0f * r, 2.0f * r, knobStartAngle, knobEndAngle, largeKnobArcInner);
        g.setColour (Palette::track);
        g.fillPath (trackRing);

        // Eleven ticks at tenths of the sweep. The start, middle and end ticks (i 0, 5, 10) run
        // from r + 3 to r + 6 and are 1.4 thick; the rest stop at r + 5 and are 1.0 thick.
        for (int i = 0; i <= 10; ++i)
        {
            const auto angle = knobStartAngle + (knobEndAngle - knobStartAngle) * (float) i / 10.0f;
            const auto major = i == 0 || i == 5 || i == 10;
            g.setColour (major ? Palette::captionOnDark : Palette::tick);
            g.drawLine (juce::Line<float> (pointOnCircle (centre, r + 3.0f, angle),
                                           pointOnCircle (centre, r + (major ? 6.0f : 5.0f), angle)),
                        major ? 1.4f : 1.0f);
        }

        // The labels sit 10 beyond the ring at each end angle, then move 4 outward (left for MIN,
        // right for MAX) and 8 down.
        text ("MIN", juce::Rectangle<float> (36.0f, 10.0f).withCentre (pointOnCircle (centre, r + 10.0f, knobStartAngle).translated (-4.0f, 8.0f)),
              7.5f, Palette::captionOnDark);
        text ("MAX", juce::Rectangle<float> (36.0f, 10.0f).withCentre (pointOnCircle (centre, r + 10.0f, knobEndAngle).translated (4.0f, 8.0f)),
              7.5f, Palette::captionOnDark);

        // Knob body: the time text sits in its middle in white.
        const auto bodyRadius = 55.0f;
        // The body radius is fixed at 55, not taken from the knob rectangle. Its shadow is the
        // same ellipse moved 2.5 down and grown by 1.5.
        const auto body = juce::Rectangle<float> (2.0f * bodyRadius, 2.0f * bodyRadius).withCentre (centre);
        g.setColour (juce::Colour (0x55000000));
        g.fillEllipse (body.translated (0.0f, 2.5f).expanded (1.5f));
        g.setGradientFill (juce::ColourGradient::vertical (Palette::knobBodyTop, body.getY(), Palette::knobBodyBottom, body.getBottom()));
        g.fillEllipse (body);
        g.setColour (juce::Colour (0x1fffffff));
        g.drawEllipse (body.reduced (1.0f), 0.8f);
        g.setColour (Palette::panelEdge);
        g.drawEllipse (body, 1.0f);

        text ("TIME", { cx - 30.0f, 176.0f, 60.0f, 10.0f }, 8.0f, Palette::captionOnDark,
              juce::Justification::centred, 0.25f);

        // Sync switch: the lamp is drawn by the control at the pill's left end.
        const auto pill = toRect (sync);
        g.setColour (juce::Colour (0xff2a2e35));
        g.fillRoundedRectangle (pill, pill.getHeight() * 0.5f);
        g.setColour (juce::Colour (0xff3a3f47));
        g.drawRoundedRectangle (pill, pill.getHeight() * 0.5f, 0.8f);
        // The dark socket is the lamp's circle grown by 1.2. The SYNC text spans from 4 past the
        // lamp to 10 before the pill's right end.
        const auto lamp = juce::Rectangle<float> (syncLampDiameter, syncLampDiameter)
                              .withPosition (sync.x + syncLampInset, sync.y + syncLampInset);
        g.setColour (juce::Colour (0xff0d0e10));
        g.fillEllipse (lamp.expanded (1.2f));
        text ("SYNC", { lamp.getRight() + 4.0f, sync.y, sync.right() - lamp.getRight() - 10.0f, sync.h },
              10.0f, Palette::textOnDark, juce::Justification::centred, 0.2f);

        // Cycle-progress track, filled in white by the editor.
        text ("CYCLE", { progress.x, progress.y - 12.0f, 60.0f, 9.0f }, 7.5f, Palette::captionOnDark,
              juce::Justification::centredLeft, 0.25f);
        // The caption stands 12 above the track, left-aligned with it.
        groove (toRect (progress));
    }

    // Fixed at x 400, the middle of the 800-unit width.
    void centreColumn()
    {
        const auto cx = 400.0f;

        // Emblem: a captured slice repeated at falling level, the plug-in in one picture.
        const juce::Rectangle<float> ring (cx - 44.0f, 92.0f, 88.0f, 88.0f);
        g.setColour (juce::Colour (0x22000000));
        g.fillEllipse (ring.translated (0.0f, 2.0f));
        g.setGradientFill (juce::ColourGradient::vertical (Palette::panelTop, ring.getY(), Palette::panelBottom, ring.getBottom()));
        g.fillEllipse (ring);
        g.setColour (Palette::panelEdge);
        g.drawEllipse (ring, 0.8f);

        const float heights[] = { 30.0f, 30.0f, 24.0f, 19.0f, 15.0f, 11.0f };
        const auto barWidth = 6.0f, gap = 4.0f;
        // Six bars 6 wide with 4 gaps of... five gaps of 4 make total 56, so the first bar starts
        // at 372 and the last ends at 428. Each bar is centred on the ring's centre y, 136.
        const auto total = 6.0f * barWidth + 5.0f * gap;

        for (int i = 0; i < 6; ++i)
        {
            const auto x = cx - total * 0.5f + (float) i * (barWidth + gap);
            // Bar 0 is accent. The others are white with alpha 1 - 0.12 i, from 0.88 for bar 1
            // down to 0.40 for bar 5.
            g.setColour (i == 0 ? Palette::accent : Palette::textOnDark.withAlpha (1.0f - (float) i * 0.12f));
            g.fillRoundedRectangle (juce::Rectangle<float> (x, ring.getCentreY() - heights[i] * 0.5f, barWidth, heights[i]), 2.0f);
        }

        text ("TEMPO-SYNCED STUTTER", { cx - 80.0f, 188.0f, 160.0f, 11.0f }, 8.0f, Palette::captionOnLight,
              juce::Justification::centred, 0.22f);
        text ("24 EFFECTS", { cx - 80.0f, 200.0f, 160.0f, 11.0f }, 8.0f, Palette::captionOnLight,
              juce::Justification::centred, 0.22f);

        actionButton (toRect (aiGenButton), "GEN", [this] (juce::Point<float> c) { sparkleIcon (c); });
        actionButton (toRect (freezeButton), "FREEZE", [this] (juce::Point<float> c) { snowflakeIcon (c); });
    }

    // The shadow is the button shape moved 1.5 down, the panel goes over it, the icon is centred
    // 18 below the top, and the caption fills a 10-high band starting 15 above the bottom.
    template <typename IconPainter>
    void actionButton (juce::Rectangle<float> area, const juce::String& caption, IconPainter&& icon)
    {
        g.setColour (juce::Colour (0x30000000));
        g.fillRoundedRectangle (area.translated (0.0f, 1.5f), 7.0f);
        panel (area, 7.0f);
        icon ({ area.getCentreX(), area.getY() + 18.0f });
        text (caption, { area.getX(), area.getBottom() - 15.0f, area.getWidth(), 10.0f }, 7.0f,
              Palette::textOnDark, juce::Justification::centred, 0.12f);
    }

    void sparkleIcon (juce::Point<float> c)
    {
        // The eight points step 45 degrees from twelve o'clock, starting at the outer radius. That
        // gives four long points up, right, down and left, with short ones between them.
        const auto star = [] (juce::Point<float> centre, float outer, float inner)
        {
            juce::Path p;
            for (int i = 0; i < 8; ++i)
            {
                const auto radius = (i % 2 == 0) ? outer : inner;
                const auto angle = juce::MathConstants<float>::pi * 0.25f * (float) i;
                const auto pt = pointOnCircle (centre, radius, angle);
                if (i == 0)
                    p.startNewSubPath (pt);
                else
                    p.lineTo (pt);
            }
            p.closeSubPath();
            return p;
        };

        g.setColour (Palette::textOnDark);
        // A large white star just left of and below the centre, with a small accent star up and to
        // the right.
        g.fillPath (star (c.translated (-2.0f, 1.0f), 10.0f, 2.6f));
        g.setColour (Palette::accent);
        g.fillPath (star (c.translated (8.0f, -7.0f), 4.5f, 1.3f));
    }

    void snowflakeIcon (juce::Point<float> c)
    {
        juce::Path p;

        // Six spokes 10 long, 60 degrees apart. Each has a V 6 along it whose arms are 3.5 long at
        // 0.8 radians either side of the spoke, both meeting at the branch point.
        for (int i = 0; i < 6; ++i)
        {
            const auto angle = juce::MathConstants<float>::pi / 3.0f * (float) i;
            p.startNewSubPath (c);
            p.lineTo (pointOnCircle (c, 10.0f, angle));

            const auto branch = pointOnCircle (c, 6.0f, angle);
            p.startNewSubPath (pointOnCircle (branch, 3.5f, angle - 0.8f));
            p.lineTo (branch);
            p.lineTo (pointOnCircle (branch, 3.5f, angle + 0.8f));
        }

        g.setColour (Palette::textOnDark);
        g.strokePath (p, juce::PathStrokeType (1.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    void meterPanel (const DesignRect& firstMeter, const juce::String& caption)
    {
        // The panel reaches 7 beyond the meter pair on each side, 22 above it for the caption, and
        // 14 below it (36 - 22).
        const auto pairWidth = 2.0f * firstMeter.w + meterGap;
        const juce::Rectangle<float> area (firstMeter.x - 7.0f, firstMeter.y - 22.0f, pairWidth + 14.0f, firstMeter.h + 36.0f);
        panel (area, 6.0f);
        text (caption, { area.getX(), firstMeter.y - 18.0f, area.getWidth(), 12.0f }, 8.0f, Palette::textOnDark,
              juce::Justification::centred, 0.15f);

        // One dim cell under every segment the meter draws, so the meter reads as a row of lamps.
        const auto step = firstMeter.h / (float) meterSegments;

        for (int channel = 0; channel < 2; ++channel)
        {
            // The second channel starts one meter width plus meterGap to the right of the first.
            const auto x = firstMeter.x + (float) channel * (firstMeter.w + meterGap);

            for (int i = 0; i < meterSegments; ++i)
            {
                g.setColour (Palette::meterCell);
                // Cell i counts from the bottom: its top is (i + 1) * step above the meter's
                // bottom, so cell 0 sits on the bottom edge.
                g.fillRect (juce::Rectangle<float> (x, firstMeter.bottom() - (float) (i + 1) * step, meterSegmentWidth, meterSegmentHeight));
            }
        }

        g.setColour (Palette::accent);
        g.fillRect (juce::Rectangle<float> (area.getCentreX() - 5.0f, firstMeter.bottom() + 5.0f, 10.0f, 1.2f));
    }

    // The dots are 11 apart and centred on x 400. With eight pages, left = 400 - 11 * 7 / 2 =
    // 361.5 and the last dot is at 438.5.
    void pageIndicator (int page)
    {
        const auto spacing = 11.0f;
        const auto left = 400.0f - spacing * (float) (numPages - 1) * 0.5f;

        for (int p = 1; p <= numPages; ++p)
        {
            const auto dot = juce::Rectangle<float> (5.0f, 5.0f).withCentre ({ left + spacing * (float) (p - 1), 411.0f });

            // The current page's dot is filled and grown by 0.5 to 6 across. The others are 0.8
            // outlines on a circle shrunk by 0.4.
            if (p == page)
            {
                g.setColour (Palette::accent);
                g.fillEllipse (dot.expanded (0.5f));
            }
            else
            {
                g.setColour (Palette::captionOnLight);
                g.drawEllipse (dot.reduced (0.4f), 0.8f);
            }
        }

        text ("PAGE " + juce::String (page), { 400.0f - 60.0f, 396.0f, 120.0f, 9.0f }, 7.5f, Palette::captionOnLight,
              juce::Justification::centred, 0.3f);
    }

    // Whether an arrow points left comes from which half of the width its button lies in. The
    // chevron is nudged 0.8 toward its tip.
    void pageArrows()
    {
        for (const auto& button : { previousPageButton, nextPageButton })
        {
            const auto area = toRect (button);
            g.setColour (juce::Colour (0x30000000));
            g.fillEllipse (area.translated (0.0f, 1.5f));
            g.setGradientFill (juce::ColourGradient::vertical (Palette::panelTop, area.getY(), Palette::panelBottom, area.getBottom()));
            g.fillEllipse (area);
            g.setColour (Palette::panelEdge);
            g.drawEllipse (area, 0.8f);
            const auto left = button.x < designWidth * 0.5f;
            chevron (area.getCentre().translated (left ? -0.8f : 0.8f, 0.0f), 5.0f, left, Palette::textOnDark, 2.0f);
        }
    }

    void moduleSlot (int slot, const ModuleFace& module)
    {
        const auto& gear = gearButtons[slot];
        const auto& mainKnob = mainKnobs[slot];
        const auto& mixKnob = mixKnobs[slot];
        // The panel runs from 10 left of the gear to 15 right of the mix knob, and from y 424 to
        // 532.
        const juce::Rectangle<float> area (gear.x - 10.0f, 424.0f, mixKnob.right() + 15.0f - (gear.x - 10.0f), 108.0f);
        panel (area, 8.0f);

        gearIcon (toRect (gear));
        // The name starts 6 right of the gear and stops 16 short of the panel's right edge; the
        // divider below it is at y 456, inset 10 on each side.
        text (module.name, { gear.right() + 6.0f, gear.y, area.getRight() - gear.right() - 16.0f, gear.h }, 12.0f,
              Palette::textOnDark, juce::Justification::centredLeft, 0.12f);
        g.setColour (juce::Colour (0xff2f333a));
        g.fillRect (juce::Rectangle<float> (area.getX() + 10.0f, 456.0f, area.getWidth() - 20.0f, 0.8f));

        pageKnob (mainKnob, module.mainCaption);
        // Only the main knob's caption comes from the module; every mix knob uses the shared
        // mixCaption.
        pageKnob (mixKnob, mixCaption);
    }

    // A 32-point outline: in each group of four, points 1 and 2 sit at the outer radius and points
    // 0 and 3 at the inner (0.72 of the outer), giving 8 flat-topped teeth. With even-odd filling,
    // the centre circle of diameter 0.7 times the outer radius becomes a hole.
    void gearIcon (juce::Rectangle<float> area)
    {
        const auto c = area.getCentre();
        const auto outer = area.getWidth() * 0.5f;
        const auto inner = outer * 0.72f;
        juce::Path teeth;
        const int numTeeth = 8;

        for (int i = 0; i < numTeeth * 4; ++i)
        {
            const auto angle = juce::MathConstants<float>::twoPi * (float) i / (float) (numTeeth * 4);
            const auto radius = (i % 4 == 1 || i % 4 == 2) ? outer : inner;
            const auto pt = pointOnCircle (c, radius, angle);
            if (i == 0)
                teeth.startNewSubPath (pt);
            else
                teeth.lineTo (pt);
        }

        teeth.closeSubPath();
        teeth.addEllipse (juce::Rectangle<float> (outer * 0.7f, outer * 0.7f).withCentre (c));
        teeth.setUsingNonZeroWinding (false);
        g.setColour (Palette::textOnDark);
        g.fillPath (teeth);
    }

    void pageKnob (const DesignRect& knob, const juce::String& caption)
    {
        const juce::Point<float> centre (knob.centreX(), knob.centreY());
        const auto r = 0.95f * knob.w * 0.5f;

        // Seven ticks at sixths of the sweep; only the two end ticks use the lighter colour.
        for (int i = 0; i <= 6; ++i)
        {
            const auto angle = knobStartAngle + (knobEndAngle - knobStartAngle) * (float) i / 6.0f;
            g.setColour (i == 0 || i == 6 ? Palette::captionOnDark : Palette::tick);
            g.drawLine (juce::Line<float> (pointOnCircle (centre, r + 2.0f, angle), pointOnCircle (centre, r + 4.5f, angle)), 0.9f);
        }

        // The pointer and the range arc are drawn by the control on the outer 40 % of the radius.
        const auto body = juce::Rectangle<float> (2.0f * r, 2.0f * r).withCentre (centre);
        g.setColour (juce::Colour (0x66000000));
        g.fillEllipse (body.translated (0.0f, 1.5f).expanded (0.8f));
        g.setGradientFill (juce::ColourGradient::vertical (Palette::knobBodyTop, body.getY(), Palette::knobBodyBottom, body.getBottom()));
        g.fillEllipse (body);

        // Shrinking by r(1 - smallKnobPointerInner) + 0.6 leaves a cap of radius r *
        // smallKnobPointerInner - 0.6, just inside where the pointer begins.
        const auto cap = body.reduced (r * (1.0f - smallKnobPointerInner) + 0.6f);
        g.setGradientFill (juce::ColourGradient::vertical (Palette::knobCapTop, cap.getY(), Palette::knobCapBottom, cap.getBottom()));
        g.fillEllipse (cap);
        g.setColour (juce::Colour (0x30ffffff));
        g.drawEllipse (cap.reduced (0.5f), 0.6f);
        g.setColour (Palette::panelEdge);
        g.drawEllipse (body, 0.8f);

        text (caption, { knob.centreX() - 36.0f, knob.bottom() + 4.5f, 72.0f, 10.0f }, 8.0f, Palette::captionOnDark,
              juce::Justification::centred, 0.14f);
    }

    // The dark strip runs from y 548 to the bottom, with a 1-unit accent line just above it at
    // 547.
    void gainBar()
    {
        g.setColour (Palette::bar);
        g.fillRect (juce::Rectangle<float> (0.0f, 548.0f, designWidth, designHeight - 548.0f));
        g.setColour (Palette::accent);
        g.fillRect (juce::Rectangle<float> (0.0f, 547.0f, designWidth, 1.0f));

        const struct
        {
            DesignRect slider;
            const char* caption;
            bool centreMark;
        } gains[] { { inputSlider, "IN", true }, { mixSlider, "MIX", false }, { outputSlider, "OUT", true } };

        for (const auto& gain : gains)
        {
            const auto cy = gain.slider.centreY();
            // The groove is 4 high, centred on the slider's centre line.
            const auto grooveArea = juce::Rectangle<float> (gain.slider.x, cy - 2.0f, gain.slider.w, 4.0f);
            groove (grooveArea);

            // 0 dB lies in the middle of the input and output travel.
            if (gain.centreMark)
            {
                g.setColour (Palette::captionOnDark);
                // The mark runs from cy - 8.5 to cy - 4.5, so it stands clear above the groove's
                // edge ring, which ends at cy - 3.
                g.fillRect (juce::Rectangle<float> (gain.slider.centreX() - 0.5f, cy - 8.5f, 1.0f, 4.0f));
            }

            // The caption is right-aligned in a 42-wide box ending 6 left of the slider.
            text (gain.caption, { gain.slider.x - 48.0f, cy - 6.0f, 42.0f, 12.0f }, 10.0f, Palette::textOnDark,
                  juce::Justification::centredRight, 0.15f);
        }
    }

    // With even-odd filling, the full rectangle plus the rounded panel shape leaves the panel area
    // out of the backdrop. Because these images are rendered with opaque false, everything outside
    // the panel stays translucent black in the PNG, and the panel itself is solid white.
    void backdropWithHole (juce::Rectangle<float> panelArea, float radius)
    {
        juce::Path backdrop;
        backdrop.addRectangle (0.0f, 0.0f, designWidth, designHeight);
        backdrop.addRoundedRectangle (panelArea, radius);
        backdrop.setUsingNonZeroWinding (false);
        g.setColour (juce::Colours::black.withAlpha ((juce::uint8) popupBackdropAlpha));
        g.fillPath (backdrop);

        g.setColour (juce::Colour (0xffffffff));
        g.fillRoundedRectangle (panelArea, radius);
    }

    void closeCross (juce::Rectangle<float> area)
    {
        g.setColour (Palette::textOnLight);
        g.drawLine (juce::Line<float> (area.getTopLeft(), area.getBottomRight()), 1.8f);
        g.drawLine (juce::Line<float> (area.getTopRight(), area.getBottomLeft()), 1.8f);
    }

    juce::Graphics& g;
    juce::Typeface::Ptr typeface;
};

// FileOutputStream writes after any bytes a file already holds, so the old file is deleted first;
// otherwise a rerun would leave stale data ahead of the new PNG.
bool writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream out (file);

    if (! out.openedOk())
        return false;

    juce::PNGImageFormat png;
    return png.writeImageToStream (image, out);
}

template <typename Painter>
bool renderImage (const juce::File& file, bool opaque, Painter&& paint)
{
    // The image starts cleared to transparent. At 4 pixels per unit, the 800 by 600 design area
    // covers the whole 3200 by 2400 image.
    juce::Image image (juce::Image::ARGB, imageWidth, imageHeight, true);

    {
        // The Graphics lives in its own block, so all drawing is finished before the image is
        // flattened or written.
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale ((float) imagePixelsPerUnit));
        paint (g);
    }

    // A face is fully opaque; make sure anti-aliased edges at the border leave no holes.
    if (opaque)
    {
        // No clearing is needed here because fillAll covers every pixel. The fill is the same
        // value as Palette::faceTop, so partly transparent border pixels blend with the face's own
        // top colour instead of showing through.
        juce::Image flattened (juce::Image::ARGB, imageWidth, imageHeight, false);
        juce::Graphics g (flattened);
        g.fillAll (juce::Colour (0xffe4e1db));
        g.drawImageAt (image, 0, 0);
        image = flattened;
    }

    return writePng (image, file);
}
} // namespace

// Returns 2 for wrong arguments and 1 when the font cannot be read or loaded, the folder cannot be
// made, or any image cannot be written.
int main (int argc, char* argv[])
{
    if (argc != 3)
    {
        std::cerr << "usage: TarrowindFaceImages <output folder> <font file>\n";
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juceInitialiser;

    const juce::File outputFolder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    const juce::File fontFile (juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]));

    juce::MemoryBlock fontData;

    if (! fontFile.loadFileAsData (fontData))
    {
        std::cerr << "cannot read " << fontFile.getFullPathName() << "\n";
        return 1;
    }

    // Built from the bytes in memory; a null result means the data could not be used as a font.
    const auto typeface = juce::Typeface::createSystemTypefaceFor (fontData.getData(), fontData.getSize());

    if (typeface == nullptr || ! outputFolder.createDirectory())
    {
        std::cerr << "cannot load the font or create " << outputFolder.getFullPathName() << "\n";
        return 1;
    }

    // Because of the short-circuit in ok && ..., no further image is rendered after the first
    // failure, and the error message names only the folder.
    bool ok = true;

    // The pages count from 1 to match face(page), while pageImageFiles is indexed from 0.
    for (int page = 1; page <= numPages; ++page)
        ok = ok && renderImage (outputFolder.getChildFile (pageImageFiles[page - 1]), true,
                                [&] (juce::Graphics& g) { FacePainter (g, typeface).face (page); });

    // Both pop-ups pass opaque false, so their translucent backdrop is not flattened onto the face
    // colour.
    ok = ok && renderImage (outputFolder.getChildFile (fxPopupBackgroundFile), false,
                            [&] (juce::Graphics& g) { FacePainter (g, typeface).fxPopupBackground(); });
    ok = ok && renderImage (outputFolder.getChildFile (aiGenPopupBackgroundFile), false,
                            [&] (juce::Graphics& g) { FacePainter (g, typeface).aiGenPopupBackground(); });

    if (! ok)
    {
        std::cerr << "cannot write the face images to " << outputFolder.getFullPathName() << "\n";
        return 1;
    }

    return 0;
}
