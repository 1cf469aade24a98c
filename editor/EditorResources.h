#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The editor's embedded images and font, by address and byte size.
namespace EditorResources
{
struct Blob
{
    const void* data = nullptr;
    int size = 0;
};

// Page p (1 to 8); any other page number gives page 1's image.
Blob pageImage (int page) noexcept;
Blob fxPopupBackground() noexcept;
Blob aiGenPopupBackground() noexcept;
Blob font() noexcept;

// The page for a raw "pageNum" value: rounded, and 1 when outside 1 to 8.
int pageForValue (float rawPageNum) noexcept;

// Decoded once and then served from juce::ImageCache.
juce::Image loadImage (Blob blob);

// The image at width x height. Halving steps first keep a large reduction sharp and free of
// aliasing; one pass of JUCE's resampler would skip most source pixels.
juce::Image rescaleSmoothly (juce::Image source, int width, int height);
} // namespace EditorResources
