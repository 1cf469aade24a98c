#include "AiGenPopupTestAccess.h"
#include "EditorTestAccess.h"
#include "editor/DesignCanvas.h"

#include <gtest/gtest.h>
#include <array>
#include <functional>
#include <map>
#include <optional>

// Both pop-ups cover the whole editor and draw a 4:3 card image on the rectangle the editor draws
// its face on. Their controls must lie on the card wherever it is drawn: at any window shape the
// close button over the printed cross and every row and field inside the card; at 4:3 sizes
// exactly where they always were.

namespace
{
using EditorLayout::DesignRect;

// The rectangle the editor draws its face on.
juce::Rectangle<int> faceOf (const juce::Component& editorOrPopup)
{
    return DesignCanvas::forSize (editorOrPopup.getWidth(), editorOrPopup.getHeight()).area();
}

// Where the background image draws a design rectangle: the 800 by 600 picture stretched over the face.
juce::Rectangle<float> printed (const juce::Component& popup, const DesignRect& r)
{
    const auto toPopup = juce::RectanglePlacement (juce::RectanglePlacement::stretchToFit)
                             .getTransformToFit ({ 0.0f, 0.0f, EditorLayout::designWidth, EditorLayout::designHeight },
                                                 faceOf (popup).toFloat());
    return juce::Rectangle<float> (r.x, r.y, r.w, r.h).transformedBy (toPopup);
}

struct WindowSize
{
    int width, height;
};

// Three 4:3 sizes, then wide, square, tall and very wide windows.
const WindowSize windowSizes[] { { 800, 600 }, { 400, 300 }, { 1600, 1200 },
                                 { 1000, 600 }, { 800, 800 }, { 600, 1000 }, { 1600, 700 } };

std::string describe (const WindowSize& size)
{
    return std::to_string (size.width) + "x" + std::to_string (size.height);
}

struct PopupPlacementFixture : ::testing::Test
{
    TarrowindAudioProcessor processor;
    std::unique_ptr<TarrowindAudioProcessorEditor> editor {
        dynamic_cast<TarrowindAudioProcessorEditor*> (processor.createEditor())
    };
    EditorTestAccess access { *editor };

    void setPage (int page)
    {
        auto* parameter = processor.parameters.getParameter (ParamID::pageNum);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 ((float) page));
    }

    // The close button takes the click anywhere on the printed cross, and draws over it: the
    // darkest pixel under the button, in the rendered editor, is the cross.
    void expectCloseButtonOverCross (juce::Component& popup, juce::Component& closeButton, const DesignRect& cross,
                                     const std::string& where)
    {
        const auto printedCross = printed (popup, cross);
        EXPECT_TRUE (closeButton.getBounds().toFloat().contains (printedCross)) << where;

        for (const auto point : { printedCross.getCentre(), printedCross.getTopLeft(), printedCross.getBottomRight() })
            EXPECT_EQ (popup.getComponentAt (point.toInt()), &closeButton) << where;

        const auto image = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
        auto darkest = 1.0f;
        const auto area = closeButton.getBounds();
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                darkest = std::min (darkest, image.getPixelAt (x, y).getBrightness());
        EXPECT_LT (darkest, 0.4f) << where;
    }
};

// Bounds before the pop-ups were placed on their card, at the three 4:3 sizes the editor is
// mostly used at. Nothing may move there.
struct FxRecorded
{
    juce::Rectangle<int> close, title, firstName, firstControl, firstValue, lastName, lastControl, lastValue;
};

const std::map<int, FxRecorded> fxRecordedByWidth {
    { 800, { { 600, 150, 25, 25 }, { 275, 150, 250, 24 }, { 180, 190, 120, 30 }, { 310, 190, 180, 30 },
             { 500, 190, 120, 30 }, { 180, 365, 120, 30 }, { 310, 365, 180, 30 }, { 500, 365, 120, 30 } } },
    { 400, { { 300, 75, 12, 12 }, { 137, 75, 125, 12 }, { 85, 95, 60, 15 }, { 155, 95, 90, 15 },
             { 255, 95, 60, 15 }, { 85, 180, 60, 15 }, { 155, 180, 90, 15 }, { 255, 180, 60, 15 } } },
    { 1600, { { 1200, 300, 50, 50 }, { 550, 300, 500, 48 }, { 370, 380, 240, 60 }, { 620, 380, 360, 60 },
              { 990, 380, 240, 60 }, { 370, 730, 240, 60 }, { 620, 730, 360, 60 }, { 990, 730, 240, 60 } } },
};

struct AiGenRecorded
{
    juce::Rectangle<int> close, prompt, generate, result, status;
};

const std::map<int, AiGenRecorded> aiGenRecordedByWidth {
    { 800, { { 600, 125, 25, 25 }, { 175, 180, 450, 150 }, { 340, 345, 120, 30 }, { 175, 385, 450, 100 }, { 250, 350, 300, 30 } } },
    { 400, { { 300, 62, 12, 12 }, { 87, 90, 225, 75 }, { 170, 172, 60, 15 }, { 87, 192, 225, 50 }, { 125, 175, 150, 15 } } },
    { 1600, { { 1200, 250, 50, 50 }, { 350, 360, 900, 300 }, { 680, 690, 240, 60 }, { 350, 770, 900, 200 }, { 500, 700, 600, 60 } } },
};

template <typename Recorded>
std::optional<Recorded> recordedFor (const std::map<int, Recorded>& table, const WindowSize& size)
{
    if (size.width * 3 != size.height * 4)
        return std::nullopt;

    return table.at (size.width);
}
} // namespace

TEST_F (PopupPlacementFixture, EffectModulePopupLiesOnItsCardAtEveryWindowShape)
{
    setPage (7); // DELAY in slot 1: six rows, the most of any module, sliders and drop-downs

    for (const auto& size : windowSizes)
    {
        const auto where = describe (size);
        editor->setSize (size.width, size.height);
        access.gearButton (1).onClick();

        auto& popup = access.fxModulePopup();
        ASSERT_EQ (popup.getNameLabels().size(), 6u) << where;
        EXPECT_EQ (popup.getBounds(), editor->getLocalBounds()) << where;
        ASSERT_NE (popup.getBlocker(), nullptr);
        EXPECT_EQ (popup.getBlocker()->getBounds(), popup.getLocalBounds()) << where;

        expectCloseButtonOverCross (popup, popup.getCloseButton(), EditorLayout::fxPopupCloseCross, where);

        const auto card = printed (popup, EditorLayout::fxPopupPanel);
        EXPECT_TRUE (card.contains (popup.getTitleLabel().getBounds().toFloat())) << where;

        for (size_t row = 0; row < popup.getNameLabels().size(); ++row)
        {
            const std::array<const juce::Component*, 3> rowParts { popup.getNameLabels()[row].get(), popup.getControls()[row].get(),
                                                                    popup.getValueLabels()[row].get() };
            for (const auto* part : rowParts)
                EXPECT_TRUE (card.contains (part->getBounds().toFloat())) << where << " row " << row << " " << part->getBounds().toString();
        }

        if (const auto recorded = recordedFor (fxRecordedByWidth, size))
        {
            EXPECT_EQ (popup.getCloseButton().getBounds(), recorded->close) << where;
            EXPECT_EQ (popup.getTitleLabel().getBounds(), recorded->title) << where;
            EXPECT_EQ (popup.getNameLabels().front()->getBounds(), recorded->firstName) << where;
            EXPECT_EQ (popup.getControls().front()->getBounds(), recorded->firstControl) << where;
            EXPECT_EQ (popup.getValueLabels().front()->getBounds(), recorded->firstValue) << where;
            EXPECT_EQ (popup.getNameLabels().back()->getBounds(), recorded->lastName) << where;
            EXPECT_EQ (popup.getControls().back()->getBounds(), recorded->lastControl) << where;
            EXPECT_EQ (popup.getValueLabels().back()->getBounds(), recorded->lastValue) << where;
        }

        popup.getCloseButton().onClick();
        ASSERT_FALSE (popup.isVisible()) << where;
    }
}

TEST_F (PopupPlacementFixture, GeneratorPopupLiesOnItsCardAtEveryWindowShape)
{
    auto& popup = *access.aiGenPopup();
    AiGenPopupTestAccess parts { popup };

    for (const auto& size : windowSizes)
    {
        const auto where = describe (size);
        editor->setSize (size.width, size.height);
        access.aiGenButton().onClick();

        EXPECT_EQ (popup.getBounds(), editor->getLocalBounds()) << where;
        ASSERT_NE (parts.blocker(), nullptr);
        EXPECT_EQ (parts.blocker()->getBounds(), popup.getLocalBounds()) << where;

        expectCloseButtonOverCross (popup, parts.closeButton(), EditorLayout::aiGenPopupCloseCross, where);

        // Every field inside the card, and the description field below the card's printed title.
        const auto card = printed (popup, EditorLayout::aiGenPopupCard);
        const auto title = printed (popup, EditorLayout::aiGenPopupTitle);
        const std::array<const juce::Component*, 4> fields { &parts.promptEditor(), &parts.generateButton(),
                                                             &parts.resultLabel(), &parts.statusLabel() };
        for (const auto* field : fields)
        {
            EXPECT_TRUE (card.contains (field->getBounds().toFloat())) << where << " " << field->getBounds().toString();
            EXPECT_FALSE (title.intersects (field->getBounds().toFloat())) << where << " " << field->getBounds().toString();
        }

        if (const auto recorded = recordedFor (aiGenRecordedByWidth, size))
        {
            EXPECT_EQ (parts.closeButton().getBounds(), recorded->close) << where;
            EXPECT_EQ (parts.promptEditor().getBounds(), recorded->prompt) << where;
            EXPECT_EQ (parts.generateButton().getBounds(), recorded->generate) << where;
            EXPECT_EQ (parts.resultLabel().getBounds(), recorded->result) << where;
            EXPECT_EQ (parts.statusLabel().getBounds(), recorded->status) << where;
        }

        parts.closeButton().onClick();
        ASSERT_FALSE (popup.isVisible()) << where;
    }
}

// While a pop-up is open its picture dims the face. At window sizes where 800 x scale is no whole
// number the face is snapped to whole pixels, and the picture must lie on exactly that
// rectangle: each edge line of the face dimmed like the line inside it, and nothing outside the
// face touched.
TEST_F (PopupPlacementFixture, PopupPicturesDimTheWholeFaceAndNothingBeside)
{
    setPage (7);

    // Mean brightness of one column (or row) of a rendered editor, over the face's extent.
    const auto meanAlong = [] (const juce::Image& image, juce::Rectangle<int> line)
    {
        double sum = 0.0;
        for (int y = line.getY(); y < line.getBottom(); ++y)
            for (int x = line.getX(); x < line.getRight(); ++x)
                sum += image.getPixelAt (x, y).getBrightness();
        return sum / (double) (line.getWidth() * line.getHeight());
    };

    const auto openFx = [this] { access.gearButton (1).onClick(); };
    const auto closeFx = [this] { access.fxModulePopup().getCloseButton().onClick(); };
    const auto openAiGen = [this] { access.aiGenButton().onClick(); };
    const auto closeAiGen = [this] { AiGenPopupTestAccess (*access.aiGenPopup()).closeButton().onClick(); };

    struct Popup { const char* name; std::function<void()> open, close; };
    const Popup popups[] { { "effect-module pop-up", openFx, closeFx }, { "generator pop-up", openAiGen, closeAiGen } };

    // Fractional centring across, then down, then a 4:3 size where nothing is fractional.
    for (const auto& size : { WindowSize { 1600, 700 }, WindowSize { 700, 1000 }, WindowSize { 800, 600 } })
    {
        editor->setSize (size.width, size.height);
        const auto face = faceOf (*editor);
        const auto bare = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);

        // Each edge line of the face with the line just inside it, and the line just outside it.
        struct Edge { const char* name; juce::Rectangle<int> edge, inside, outside; };
        const Edge edges[] {
            { "left", face.withWidth (1), face.withWidth (1).translated (1, 0), face.withWidth (1).translated (-1, 0) },
            { "right", face.withLeft (face.getRight() - 1), face.withLeft (face.getRight() - 2).withWidth (1),
              face.withLeft (face.getRight()).withWidth (1) },
            { "top", face.withHeight (1), face.withHeight (1).translated (0, 1), face.withHeight (1).translated (0, -1) },
            { "bottom", face.withTop (face.getBottom() - 1), face.withTop (face.getBottom() - 2).withHeight (1),
              face.withTop (face.getBottom()).withHeight (1) },
        };

        for (const auto& popup : popups)
        {
            const auto where = describe (size) + " " + popup.name;
            popup.open();
            const auto dimmed = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);

            for (const auto& e : edges)
            {
                const auto edgeRatio = meanAlong (dimmed, e.edge) / meanAlong (bare, e.edge);
                const auto insideRatio = meanAlong (dimmed, e.inside) / meanAlong (bare, e.inside);
                EXPECT_LT (edgeRatio, 0.3) << where << ", " << e.name << " edge of the face";
                EXPECT_NEAR (edgeRatio, insideRatio, 0.05) << where << ", " << e.name << " edge of the face";

                if (editor->getLocalBounds().contains (e.outside))
                    for (int y = e.outside.getY(); y < e.outside.getBottom(); ++y)
                        for (int x = e.outside.getX(); x < e.outside.getRight(); ++x)
                            ASSERT_EQ (dimmed.getPixelAt (x, y), bare.getPixelAt (x, y))
                                << where << ", beside the " << e.name << " edge at " << x << "," << y;
            }

            popup.close();
        }
    }
}
