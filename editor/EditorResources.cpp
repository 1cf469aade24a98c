/*
 * Maps the editor's embedded images and font to address-and-size blobs, turns a raw page value
 * into a page number, and decodes and resizes images. pageImage and pageForValue both fall back to
 * page 1, so an out-of-range page still yields a real image.
 */
#include "editor/EditorResources.h"
#include "editor/EditorLayout.h"

#include <EditorFont.h>
#include <EditorImages.h>

#include <cmath>

namespace EditorResources
{
Blob pageImage (int page) noexcept
{
    // Built on the first call; entry p - 1 holds page p, in the same order as
    // EditorLayout::pageImageFiles.
    static const Blob pages[EditorLayout::numPages] {
        { EditorImages::RQ7_Skin_Page_2_png, EditorImages::RQ7_Skin_Page_2_pngSize },
        { EditorImages::RQ7_Skin_Page_3_png, EditorImages::RQ7_Skin_Page_3_pngSize },
        { EditorImages::RQ7_Skin_Page_5_png, EditorImages::RQ7_Skin_Page_5_pngSize },
        { EditorImages::RQ7_Skin_Page_6_png, EditorImages::RQ7_Skin_Page_6_pngSize },
        { EditorImages::RQ7_Skin_Page_7_png, EditorImages::RQ7_Skin_Page_7_pngSize },
        { EditorImages::RQ7_Skin_Page_8_png, EditorImages::RQ7_Skin_Page_8_pngSize },
        { EditorImages::RQ7_Skin_Page_9_png, EditorImages::RQ7_Skin_Page_9_pngSize },
        { EditorImages::RQ7_Skin_Page_10_png, EditorImages::RQ7_Skin_Page_10_pngSize },
    };

    // Keeps the index inside the array's eight entries.
    if (page < 1 || page > EditorLayout::numPages)
        page = 1;

    return pages[page - 1];
}

Blob fxPopupBackground() noexcept
{
    return { EditorImages::RQ7_Popup_Window_Background_png, EditorImages::RQ7_Popup_Window_Background_pngSize };
}

Blob aiGenPopupBackground() noexcept
{
    return { EditorImages::RQ7_Popup_Window_AI_GEN_png, EditorImages::RQ7_Popup_Window_AI_GEN_pngSize };
}

Blob font() noexcept
{
    return { EditorFont::FerriteCoreDXRegular_otf, EditorFont::FerriteCoreDXRegular_otfSize };
}

int pageForValue (float rawPageNum) noexcept
{
    // Not-a-number and absurd values must not reach the int conversion.
    if (! (std::abs (rawPageNum) < 1.0e6f))
        return 1;

    // For example 3.4 gives 3, while 0.4 rounds to 0 and 9 exceeds 8, so both give 1.
    const auto page = juce::roundToInt (rawPageNum);
    return page >= 1 && page <= EditorLayout::numPages ? page : 1;
}

juce::Image loadImage (Blob blob)
{
    return juce::ImageCache::getFromMemory (blob.data, blob.size);
}

juce::Image rescaleSmoothly (juce::Image source, int width, int height)
{
    // Halving needs both sides at least double the target, so the last step never shrinks below
    // it: 3200 by 2400 to 700 by 525 halves to 1600 by 1200, then 800 by 600, then stops.
    while (source.getWidth() >= 2 * width && source.getHeight() >= 2 * height)
        source = source.rescaled (source.getWidth() / 2, source.getHeight() / 2, juce::Graphics::highResamplingQuality);

    // The final pass closes the remaining gap, 800 by 600 to 700 by 525 above, and is skipped when
    // halving already landed exactly, as 3200 by 2400 to 800 by 600 does.
    if (source.getWidth() != width || source.getHeight() != height)
        source = source.rescaled (width, height, juce::Graphics::highResamplingQuality);

    return source;
}
} // namespace EditorResources
