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
} // namespace EditorResources
