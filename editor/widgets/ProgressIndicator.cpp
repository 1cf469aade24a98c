/*
 * Draws the two progress bars. The setters store clamped values in atomics, and a 16 ms timer that
 * runs only while the component is visible repaints it, so paint reads the latest values and
 * places them on the design canvas at the current scale.
 */
#include "editor/widgets/ProgressIndicator.h"
#include "editor/DesignCanvas.h"

ProgressIndicator::ProgressIndicator()
{
    // Clicks pass through to the controls beneath, since this component covers the whole canvas.
    setInterceptsMouseClicks (false, false);
    setSize ((int) EditorLayout::designWidth, (int) EditorLayout::designHeight);
    startTimer (16);
}

ProgressIndicator::~ProgressIndicator()
{
    stopTimer();
}

void ProgressIndicator::setStutterProgress (float x)
{
    stutterProgress.store (limitProgress (x));
}

void ProgressIndicator::setRefreshProgress (float x)
{
    refreshProgress.store (limitProgress (x));
}

void ProgressIndicator::setScale (float newScale)
{
    scale = newScale;
    repaint();
}

void ProgressIndicator::paint (juce::Graphics& g)
{
    DesignCanvas canvas;
    canvas.scale = scale;
    // Zero offsets draw from the component's own top-left corner.
    canvas.offsetX = 0;
    canvas.offsetY = 0;

    g.setColour (juce::Colour (0xffffffff));
    g.fillRect (canvas.progressBar (EditorLayout::stutterProgressTrack, stutterProgress.load()));
    g.fillRect (canvas.progressBar (EditorLayout::refreshProgressTrack, refreshProgress.load()));
}

void ProgressIndicator::setVisible (bool shouldBeVisible)
{
    juce::Component::setVisible (shouldBeVisible);

    if (shouldBeVisible)
        startTimer (16);
    else
        stopTimer();
}

void ProgressIndicator::resized()
{
    repaint();
}

void ProgressIndicator::timerCallback()
{
    repaint();
}
