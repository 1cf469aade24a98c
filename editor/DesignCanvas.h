#pragma once

#include "editor/EditorLayout.h"

#include <juce_graphics/juce_graphics.h>
#include <array>

// The editor draws its 800 by 600 design at scale s = min(width / 800, height / 600), centred
// with whole-pixel offsets. Every design length becomes roundToInt (v * s) with the product
// taken in float, so the controls and the page image agree to the pixel at every window size.
struct DesignCanvas
{
    float scale = 1.0f;
    int offsetX = 0, offsetY = 0;
    int width = 800, height = 600; // the scaled canvas, W and H

    static DesignCanvas forSize (int editorWidth, int editorHeight) noexcept;

    int length (float designValue) const noexcept { return juce::roundToInt (designValue * scale); }

    // The whole-pixel rectangle the face is drawn on. The pop-ups draw their pictures on exactly
    // this rectangle too: placed on the unsnapped fit of 800 by 600 instead, their dimming would
    // miss part of the face's edge column and shade the column beside it.
    juce::Rectangle<int> area() const noexcept { return { offsetX, offsetY, width, height }; }

    juce::Rectangle<int> place (const EditorLayout::DesignRect& r) const noexcept
    {
        return { length (r.x) + offsetX, length (r.y) + offsetY, length (r.w), length (r.h) };
    }

    // The pop-ups truncate their design lengths instead of rounding them. Their card images are
    // drawn on the face's own rectangle (area()), so a pop-up control measured from the canvas
    // corner lies on its printed place whatever the window's shape.
    int truncatedLength (float designValue) const noexcept { return (int) (designValue * scale); }

    juce::Rectangle<int> placeTruncated (const EditorLayout::DesignRect& r) const noexcept
    {
        return { truncatedLength (r.x) + offsetX, truncatedLength (r.y) + offsetY,
                 truncatedLength (r.w), truncatedLength (r.h) };
    }

    // A cycle-progress bar on its track: scaled but not rounded, progress limited to 0..1
    // (anything below 0, and not-a-number, counts as 0).
    juce::Rectangle<float> progressBar (const EditorLayout::DesignRect& track, float progress) const noexcept;
};

// Progress limited to 0..1; not-a-number gives 0.
float limitProgress (float progress) noexcept;

// Bounds of every child of the editor at one window size.
struct EditorBounds
{
    DesignCanvas canvas;

    juce::Rectangle<int> burgerButton, savePresetButton, presetBox, previousPresetButton, nextPresetButton;
    juce::Rectangle<int> aiGenButton, freezeButton;
    juce::Rectangle<int> stutterTimeSlider, refreshTimeSlider, stutterTimeLabel, refreshTimeLabel;
    juce::Rectangle<int> stutterSyncButton, refreshSyncButton;
    std::array<juce::Rectangle<int>, 2> pageButtons; // 0 previous, 1 next
    juce::Rectangle<int> inputSlider, mixSlider, outputSlider;
    std::array<juce::Rectangle<int>, 3> gearButtons, mainKnobs, mixKnobs;
    std::array<juce::Rectangle<int>, 2> inputMeters, outputMeters;
    juce::Rectangle<int> inputValueLabel, mixValueLabel, outputValueLabel;
    std::array<juce::Rectangle<int>, 3> mainKnobValueLabels, mixKnobValueLabels;
    juce::Rectangle<int> freezeMessage;
    juce::Rectangle<int> popups; // the whole editor, not the canvas

    static EditorBounds forSize (int editorWidth, int editorHeight) noexcept;
};
