#pragma once

// Geometry of the editor face on its 800 by 600 design canvas. The editor places its controls
// from these rectangles and the face-image tool draws the page images and pop-up backgrounds
// from the same ones, so the printed face and the controls lying over it cannot drift apart.
// Plain C++ only: the image tool includes this header without the plug-in's code.

namespace EditorLayout
{
struct DesignRect
{
    float x, y, w, h;

    constexpr float right() const noexcept { return x + w; }
    constexpr float bottom() const noexcept { return y + h; }
    constexpr float centreX() const noexcept { return x + w * 0.5f; }
    constexpr float centreY() const noexcept { return y + h * 0.5f; }
};

constexpr float designWidth = 800.0f;
constexpr float designHeight = 600.0f;

// The page images and pop-up backgrounds hold four image pixels per design unit.
constexpr int imagePixelsPerUnit = 4;
constexpr int imageWidth = 3200;
constexpr int imageHeight = 2400;

constexpr int minimumWidth = 400, minimumHeight = 300;
constexpr int maximumWidth = 1600, maximumHeight = 1200;

// Preset bar.
constexpr DesignRect burgerButton { 250.0f, 7.0f, 25.0f, 25.0f };
constexpr DesignRect savePresetButton { 275.0f, 7.0f, 25.0f, 25.0f };
constexpr DesignRect presetBox { 300.0f, 7.0f, 200.0f, 25.0f };
constexpr DesignRect previousPresetButton { 500.0f, 7.0f, 25.0f, 25.0f };
constexpr DesignRect nextPresetButton { 525.0f, 7.0f, 25.0f, 25.0f };

// Generator and freeze buttons between the two time sections.
constexpr DesignRect aiGenButton { 338.8f, 326.8f, 44.3f, 47.4f };
constexpr DesignRect freezeButton { 416.85f, 326.8f, 44.3f, 47.4f };

// Time sections: the large knob, its text, the sync switch and the cycle-progress track.
constexpr DesignRect stutterTimeSlider { 147.3f, 129.45f, 147.9f, 147.9f };
constexpr DesignRect refreshTimeSlider { 508.7f, 129.45f, 147.9f, 147.9f };
constexpr DesignRect stutterTimeLabel { 156.85f, 193.6f, 128.8f, 19.6f };
constexpr DesignRect refreshTimeLabel { 518.25f, 193.6f, 128.8f, 19.6f };
constexpr DesignRect stutterSyncButton { 177.3f, 336.0f, 86.2f, 18.0f };
constexpr DesignRect refreshSyncButton { 538.7f, 336.0f, 86.2f, 18.0f };
constexpr DesignRect stutterProgressTrack { 152.7f, 372.25f, 137.2f, 5.85f };
constexpr DesignRect refreshProgressTrack { 514.05f, 372.25f, 137.2f, 5.85f };

// The sync lamp that SyncButtonLookAndFeel draws, relative to the button's top-left corner.
constexpr float syncLampInset = 2.0f;
constexpr float syncLampDiameter = 12.0f;

// Page navigation.
constexpr DesignRect previousPageButton { 25.0f, 465.35f, 30.0f, 30.0f };
constexpr DesignRect nextPageButton { 745.0f, 465.35f, 30.0f, 30.0f };

// Bottom bar: input, mix and output.
constexpr DesignRect inputSlider { 103.05f, 564.8f, 129.4f, 8.45f };
constexpr DesignRect mixSlider { 335.3f, 564.8f, 129.4f, 8.45f };
constexpr DesignRect outputSlider { 567.5f, 564.8f, 129.4f, 8.45f };

// Module slots 0 to 2 of a page. The third gear sits 0.75 higher than the other two.
constexpr DesignRect gearButtons[3] { { 79.5f, 434.2f, 14.0f, 14.0f },
                                      { 311.4f, 434.2f, 14.0f, 14.0f },
                                      { 543.3f, 433.45f, 14.0f, 14.0f } };
constexpr DesignRect mainKnobs[3] { { 110.2f, 465.2f, 42.2f, 42.2f },
                                    { 342.45f, 465.2f, 42.2f, 42.2f },
                                    { 574.65f, 465.2f, 42.2f, 42.2f } };
constexpr DesignRect mixKnobs[3] { { 183.15f, 465.2f, 42.2f, 42.2f },
                                   { 415.4f, 465.2f, 42.2f, 42.2f },
                                   { 647.6f, 465.2f, 42.2f, 42.2f } };

// Level meters: channel 0 of each pair; channel 1 sits one meter width plus this gap to the right.
constexpr DesignRect inputMeter { 43.05f, 117.35f, 10.15f, 209.85f };
constexpr DesignRect outputMeter { 734.65f, 117.35f, 10.15f, 209.85f };
constexpr float meterGap = 2.0f;
constexpr int meterSegments = 21;
constexpr float meterSegmentHeight = 5.95f;
constexpr float meterSegmentWidth = 10.15f;

// Value labels: height, and the gain labels' distance above their slider.
constexpr float valueLabelHeight = 20.0f;
constexpr float gainLabelRise = 25.0f;
constexpr float knobLabelDrop = 1.2f; // knob labels start at y + 1.2 * knob height

// Freeze message, centred on the whole editor width.
constexpr float freezeMessageWidth = 200.0f;
constexpr float freezeMessageY = 250.0f;
constexpr float freezeMessageHeight = 30.0f;

// Fonts.
constexpr float timeLabelFontHeight = 18.0f;
constexpr float timeLabelKerning = 0.15f;
constexpr float valueLabelFontHeight = 12.0f;

// Gain slider thumb as HorizontalSliderLookAndFeel draws it.
constexpr float sliderTrackThickness = 4.0f;
constexpr float sliderThumbWidth = 18.75f;
constexpr float sliderThumbHeight = 7.9f;

// Rotary knobs keep JUCE's default travel: from 1.2 pi to 2.8 pi, clockwise from lower left.
constexpr float knobStartAngle = 3.7699111843f;
constexpr float knobEndAngle = 8.7964594301f;
constexpr float largeKnobArcInner = 0.9f; // the time arc is the outer tenth of the radius
constexpr float smallKnobPointerInner = 0.6f;

// Effect-module pop-up background: a white panel with a close cross, under a dimmed face.
constexpr DesignRect fxPopupPanel { 162.0f, 137.0f, 476.0f, 271.0f };
constexpr float fxPopupCornerRadius = 15.0f;
constexpr DesignRect fxPopupCloseCross { 603.0f, 157.0f, 10.0f, 11.0f };
constexpr DesignRect fxPopupTitle { 275.0f, 150.0f, 250.0f, 24.0f };
constexpr DesignRect fxPopupCloseButton { 600.0f, 150.0f, 25.0f, 25.0f };

// Generator pop-up background: a white card with a title and a close cross.
constexpr DesignRect aiGenPopupCard { 152.0f, 102.0f, 496.0f, 396.0f };
constexpr float aiGenPopupCornerRadius = 25.0f;
constexpr DesignRect aiGenPopupTitle { 300.0f, 129.0f, 200.0f, 14.0f };
constexpr DesignRect aiGenPopupCloseCross { 606.0f, 131.0f, 13.0f, 13.0f };
constexpr DesignRect aiGenPopupCloseButton { 600.0f, 125.0f, 25.0f, 25.0f };
constexpr DesignRect aiGenPromptArea { 175.0f, 180.0f, 450.0f, 150.0f };
constexpr DesignRect aiGenGenerateButton { 340.0f, 345.0f, 120.0f, 30.0f };
constexpr DesignRect aiGenResultArea { 175.0f, 385.0f, 450.0f, 100.0f };
constexpr DesignRect aiGenStatusArea { 250.0f, 350.0f, 300.0f, 30.0f }; // over the Generate button

// Pop-up backdrop: black at this alpha outside the panel.
constexpr unsigned char popupBackdropAlpha = 0xcc;

constexpr int numPages = 8;
constexpr int modulesPerPage = 3;

// Face texts of the 24 effect modules in module order: the name over the slot and the
// captions of its two page knobs.
struct ModuleFace
{
    const char* name;
    const char* mainCaption;
};

constexpr ModuleFace moduleFaces[numPages * modulesPerPage] {
    { "GATE", "THRESHOLD" },    { "SIDECHAIN", "VOLUME" }, { "FADE", "VOLUME" },
    { "LO PASS", "CUTOFF" },    { "HI PASS", "CUTOFF" },   { "PHONE", "PEAK" },
    { "SATURATE", "DRIVE" },    { "DISTORT", "DRIVE" },    { "EXCITE", "FREQ" },
    { "BITCRUSH", "BITS" },     { "LOFI", "DEGRADE" },     { "VINYL", "AGE" },
    { "VIBRATO", "RATE" },      { "TREMOLO", "SPEED" },    { "TAPESIM", "WOW" },
    { "CHORUS", "DEPTH" },      { "FLANGER", "DEPTH" },    { "PHASER", "DEPTH" },
    { "DEESS", "FREQ" },        { "DELAY", "TIME" },       { "REVERB", "TAIL" },
    { "SPREAD", "WIDTH" },      { "COMP", "THRESHOLD" },   { "LIMITER", "THRESHOLD" }
};

constexpr const char* mixCaption = "MIX";

// Embedded resource file names: page p (1 to 8) is pageImageFiles[p - 1].
constexpr const char* pageImageFiles[numPages] {
    "RQ7_Skin_Page_2.png", "RQ7_Skin_Page_3.png", "RQ7_Skin_Page_5.png", "RQ7_Skin_Page_6.png",
    "RQ7_Skin_Page_7.png", "RQ7_Skin_Page_8.png", "RQ7_Skin_Page_9.png", "RQ7_Skin_Page_10.png"
};
constexpr const char* fxPopupBackgroundFile = "RQ7_Popup_Window_Background.png";
constexpr const char* aiGenPopupBackgroundFile = "RQ7_Popup_Window_AI_GEN.png";
} // namespace EditorLayout
