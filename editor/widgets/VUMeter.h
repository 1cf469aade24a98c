#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <atomic>

// A vertical 21-segment level meter with a peak marker that holds for 30 ticks and then falls
// by 5 % a tick. The editor pushes one channel's RMS level in with setLevel every 16 ms.
class VUMeter : public juce::Component,
                public juce::Timer
{
public:
    VUMeter();
    ~VUMeter() override;

    static constexpr int numSegments = 21;
    static constexpr int peakHoldTicks = 30;
    static constexpr float peakFallFactor = 0.95f;
    static constexpr juce::uint32 topSegmentColour = 0xffff0021;

    // Stores the level and raises the peak (with a fresh hold) when the level is above it.
    void setLevel (float newLevel);

    void setScale (float newScale);
    float getScale() const noexcept { return scale; }

    float getLevel() const noexcept { return level.load(); }
    float getPeak() const noexcept { return peak.load(); }
    int getHoldTicks() const noexcept { return holdTicks.load(); }

    // Lit segments (0 to 21) for a linear RMS level; the meter reads 3.27 dB hotter than the level.
    static int levelToSegments (float x) noexcept;

    // Colour of segment i (0 = bottom) for the given lit count and peak segment.
    static juce::Colour segmentColour (int segment, int litSegments, int peakSegment) noexcept;

    void setVisible (bool shouldBeVisible) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    // One animation tick: counts the hold down, then lets the peak fall.
    void timerCallback() override;

private:
    std::atomic<float> level { 0.0f };
    std::atomic<float> peak { 0.0f };
    std::atomic<int> holdTicks { 0 };
    float scale = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VUMeter)
};
