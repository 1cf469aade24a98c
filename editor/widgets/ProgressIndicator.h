#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <atomic>

// The stutter and refresh cycle-progress bars: two white bars over the tracks printed in the page
// image. The editor pushes the engine's progress values in every 16 ms. Its bounds are the design
// canvas and its scale the canvas scale, so its bars lie exactly on the editor's.
class ProgressIndicator : public juce::Component,
                          public juce::Timer
{
public:
    ProgressIndicator();
    ~ProgressIndicator() override;

    // Each stores its argument limited to 0..1.
    void setStutterProgress (float x);
    void setRefreshProgress (float x);

    float getStutterProgress() const noexcept { return stutterProgress.load(); }
    float getRefreshProgress() const noexcept { return refreshProgress.load(); }

    void setScale (float newScale);
    float getScale() const noexcept { return scale; }

    void setVisible (bool shouldBeVisible) override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;

private:
    std::atomic<float> stutterProgress { 0.0f };
    std::atomic<float> refreshProgress { 0.0f };
    float scale = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProgressIndicator)
};
