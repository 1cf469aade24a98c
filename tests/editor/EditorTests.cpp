/*
 * Exercises the plugin editor end to end. A fixture builds a real processor and its editor, and
 * tests drive the editor's timer, resizing, parameter changes and freeze toggling, then check
 * component state and the pixels of rendered snapshots. Two helpers act as a host would. One sets
 * the rate before prepareToPlay. The other runs one silent block under a fake play head, so the
 * processor publishes the position that the freeze message reads. Brightness checks use Rec. 709
 * luma weights, and the resource and font tests run without the fixture.
 */
#include "editor/EditorFonts.h"
#include "editor/EditorResources.h"
#include "support/FakePlayHead.h"
#include "support/MessageLoopWaits.h"
#include "EditorTestAccess.h"

#include <gtest/gtest.h>
#include <atomic>
#include <cmath>
#include <thread>

namespace
{
using Rect = juce::Rectangle<int>;

// Members are built in declaration order: processor, then the editor made from it, then access
// over the editor. Destruction runs in reverse, so the editor goes before its processor;
// reordering the members would bind access to an editor that does not exist yet.
struct EditorFixture : ::testing::Test
{
    TarrowindAudioProcessor processor;
    std::unique_ptr<TarrowindAudioProcessorEditor> editor { makeEditor (processor) };
    EditorTestAccess access { *editor };

    static TarrowindAudioProcessorEditor* makeEditor (TarrowindAudioProcessor& p)
    {
        // createEditor returns a base-class pointer. The dynamic_cast yields null if it is not
        // this editor type, which the first test asserts against.
        return dynamic_cast<TarrowindAudioProcessorEditor*> (p.createEditor());
    }

    juce::Image snapshot() const
    {
        // Renders the whole editor, children included, at scale 1, so snapshot pixel coordinates
        // are the editor's own coordinates.
        return editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
    }

    void setPage (int page)
    {
        auto* parameter = processor.parameters.getParameter (ParamID::pageNum);
        // The parameter takes normalised 0 to 1 values, so the page number goes through the
        // parameter's own range conversion. Notifying the host also notifies listeners, which is
        // how the editor learns of the page change.
        parameter->setValueNotifyingHost (parameter->convertTo0to1 ((float) page));
    }

    // As a host does: the rate first, then prepareToPlay.
    void prepare (double sampleRate, int blockSize)
    {
        processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);
    }

    // Publishes a host position the way a processed block does.
    void processBlockAt (juce::int64 samplePosition, bool withPosition = true)
    {
        // The play head lives on this stack frame, so it is detached again before the function
        // returns; otherwise the processor would keep a pointer to a dead object.
        FakePlayHead playHead;
        playHead.timeInSamples = samplePosition;
        // With hasPosition false, the block simulates a host that supplies no sample position.
        playHead.hasPosition = withPosition;
        processor.setPlayHead (&playHead);
        // Two silent channels of 64 samples: the audio content plays no part in what the tests
        // check.
        juce::AudioBuffer<float> buffer (2, 64);
        buffer.clear();
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
        processor.setPlayHead (nullptr);
    }
};

float luminance (juce::Colour c)
{
    // Weighted sum of the 0 to 1 channels: white gives 1, black gives 0, and alpha is ignored.
    return 0.2126f * c.getFloatRed() + 0.7152f * c.getFloatGreen() + 0.0722f * c.getFloatBlue();
}

// Pixels of a row that a white bar over the dark track covers more than half.
int countBarPixelsInRow (const juce::Image& image, int y, int fromX, int toX)
{
    // Counts over the half-open range fromX to toX-1 on a single row.
    int count = 0;
    for (int x = fromX; x < toX; ++x)
        if (luminance (image.getPixelAt (x, y)) > 0.5f)
            ++count;
    return count;
}
} // namespace

TEST_F (EditorFixture, CreateEditorBuildsTheScaledEditor)
{
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getWidth(), 800);
    EXPECT_EQ (editor->getHeight(), 600);
    EXPECT_TRUE (editor->isTimerRunning());
    // A 16 ms interval is about 60 ticks per second; the freeze countdown and meter hold below are
    // counted in these ticks.
    EXPECT_EQ (editor->getTimerInterval(), 16);

    auto* constrainer = editor->getConstrainer();
    ASSERT_NE (constrainer, nullptr);
    // The limits are half and double the 800 x 600 default, so the scale s ranges from 0.5 to 2.
    EXPECT_EQ (constrainer->getMinimumWidth(), 400);
    EXPECT_EQ (constrainer->getMinimumHeight(), 300);
    EXPECT_EQ (constrainer->getMaximumWidth(), 1600);
    EXPECT_EQ (constrainer->getMaximumHeight(), 1200);
    EXPECT_TRUE (editor->isResizable());

    // The progress display is the top child and lets clicks through, as do the meters.
    ASSERT_GT (editor->getNumChildComponents(), 0);
    // The last child is the topmost in z-order, so the progress display draws over every other
    // control.
    EXPECT_EQ (editor->getChildComponent (editor->getNumChildComponents() - 1), access.progressIndicator());

    // The casts give the initializer list one element type so that both components can be looped
    // over.
    for (juce::Component* c : { (juce::Component*) access.progressIndicator(), (juce::Component*) access.inputMeter (1) })
    {
        bool clicks = true, childClicks = true;
        c->getInterceptsMouseClicks (clicks, childClicks);
        EXPECT_FALSE (clicks || childClicks);
    }

    // At alpha 0 the button draws nothing of its own, and the page image shows through in its
    // place.
    EXPECT_EQ (access.freezeButton().getAlpha(), 0.0f);
    EXPECT_TRUE (access.freezeButton().getClickingTogglesState());
    EXPECT_NE (access.pageNumButtonLookAndFeel(), nullptr);
}

TEST_F (EditorFixture, ChildrenAndScalesFollowTheCanvasAtEverySize)
{
    // Sizes off the 4:3 ratio, such as 1000 x 600 and 800 x 800, check layouts where the canvas
    // does not fill the window.
    const std::pair<int, int> sizes[] { { 400, 300 }, { 800, 600 }, { 1600, 1200 }, { 1000, 600 }, { 1234, 777 }, { 800, 800 } };

    for (const auto& [width, height] : sizes)
    {
        editor->setSize (width, height);
        // Every child must land exactly where EditorBounds computes, and every scaled drawer must
        // carry the canvas scale.
        const auto expected = EditorBounds::forSize (width, height);
        const auto s = expected.canvas.scale;

        EXPECT_EQ (access.freezeButton().getBounds(), expected.freezeButton) << width << "x" << height;
        EXPECT_EQ (access.freezeMessageLabel().getBounds(), expected.freezeMessage);
        EXPECT_EQ (access.inputMeter (0)->getBounds(), expected.inputMeters[0]);
        EXPECT_EQ (access.inputMeter (1)->getBounds(), expected.inputMeters[1]);
        EXPECT_EQ (access.outputMeter (0)->getBounds(), expected.outputMeters[0]);
        EXPECT_EQ (access.outputMeter (1)->getBounds(), expected.outputMeters[1]);
        EXPECT_EQ (access.progressIndicator()->getBounds(), expected.canvas.area());

        for (const auto* meter : { access.inputMeter (0), access.inputMeter (1), access.outputMeter (0), access.outputMeter (1) })
            EXPECT_EQ (meter->getScale(), s);

        EXPECT_EQ (access.progressIndicator()->getScale(), s);
        EXPECT_EQ (access.horizontalSliderLookAndFeel().getScale(), s);
        EXPECT_EQ (access.largeKnobLookAndFeel().getScale(), s);
        EXPECT_EQ (access.syncButtonLookAndFeel().getScale(), s);
        EXPECT_EQ (access.burgerMenuButtonLookAndFeel().getScale(), s);
        EXPECT_EQ (access.presetSaveButtonLookAndFeel().getScale(), s);
        EXPECT_EQ (access.presetDropdownLookAndFeel().getScale(), s);
        EXPECT_EQ (access.presetNavButtonLookAndFeel().getScale(), s);
        EXPECT_EQ (access.smallKnobLookAndFeel().getScale(), 1.0f); // draws from its bounds alone

        const auto& label = access.freezeMessageLabel();
        // The 12-unit design height grows with the canvas, for example 24 at 1600 x 1200 where s
        // is 2.
        EXPECT_FLOAT_EQ (label.getFont().getHeight(), 12.0f * s);
        EXPECT_TRUE (label.getFont().isBold());
        EXPECT_EQ (label.getJustificationType(), juce::Justification (juce::Justification::centred));
        EXPECT_EQ (label.findColour (juce::Label::textColourId).getARGB(), 0xff000000u);
        // A transparent background lets the page image show behind the black text.
        EXPECT_EQ (label.findColour (juce::Label::backgroundColourId).getAlpha(), 0);
    }
}

TEST_F (EditorFixture, TimerFeedsMetersAndProgress)
{
    processor.inputLevel[0] = 0.25f;
    processor.inputLevel[1] = 0.5f;
    processor.outputLevel[0] = 0.1f;
    processor.outputLevel[1] = 1.0f;
    // A progress of 1.7 is out of range; the indicator clamps it to 1.0.
    processor.engine.stutterProgress = 1.7f;
    processor.engine.refreshProgress = 0.25f;
    // Hidden first, to prove that the tick itself makes the indicator visible again.
    access.progressIndicator()->setVisible (false);

    editor->timerCallback();

    EXPECT_EQ (access.inputMeter (0)->getLevel(), 0.25f);
    EXPECT_EQ (access.inputMeter (1)->getLevel(), 0.5f);
    EXPECT_EQ (access.outputMeter (0)->getLevel(), 0.1f);
    EXPECT_EQ (access.outputMeter (1)->getLevel(), 1.0f);
    // A full-scale level on this tick leaves a hold of 30 ticks, about 480 ms at 16 ms per tick.
    EXPECT_EQ (access.outputMeter (1)->getHoldTicks(), 30);
    EXPECT_TRUE (access.progressIndicator()->isVisible()); // shown again on every tick
    EXPECT_EQ (access.progressIndicator()->getStutterProgress(), 1.0f);
    EXPECT_EQ (access.progressIndicator()->getRefreshProgress(), 0.25f);
}

TEST_F (EditorFixture, ProgressBarWidthOnScreen)
{
    // Bar widths 68.6 * s at progress 0.5 and 137.2 * s at 1, to within the edge pixels.
    struct Case { int width, height; float progress; int expectedWidth; };
    // Out-of-range progress clamps: -0.2 draws nothing and 1.7 draws the full 137. At 1600 x 1200,
    // 0.5 × 137.2 × 2 gives 137; at 1000 x 600 the scale stays 1, giving 69. At 1234 x 777, 0.25 ×
    // 137.2 × 1.295 (that is, 777/600) gives 44.
    const Case cases[] {
        { 800, 600, -0.2f, 0 },
        { 800, 600, 0.5f, 69 },
        { 800, 600, 1.0f, 137 },
        { 800, 600, 1.7f, 137 },
        { 1600, 1200, 0.5f, 137 },
        { 1000, 600, 0.5f, 69 },
        { 1234, 777, 0.25f, 44 },
    };

    for (const auto& c : cases)
    {
        editor->setSize (c.width, c.height);
        processor.engine.stutterProgress = c.progress;
        processor.engine.refreshProgress = c.progress;
        // The timer tick copies the engine progress into the indicator before the snapshot is
        // taken.
        editor->timerCallback();

        const auto canvas = DesignCanvas::forSize (c.width, c.height);
        const auto image = snapshot();
        // Design row 375 is scaled and shifted by the canvas origin, so the same track row is
        // probed at every size.
        const auto row = canvas.offsetY + juce::roundToInt (375.0f * canvas.scale);
        // Scan each track from just before its start to just after its end.
        const auto stutterLeft = canvas.offsetX + canvas.length (151.0f);
        const auto refreshLeft = canvas.offsetX + canvas.length (512.5f);
        // A span of 140.5 design units is longer than the 137.2-unit full bar, so a complete bar
        // lies inside the scan. The tolerance of 1 absorbs anti-aliased edge pixels.
        const auto span = canvas.length (140.5f);

        EXPECT_NEAR (countBarPixelsInRow (image, row, stutterLeft, stutterLeft + span), c.expectedWidth, 1)
            << c.width << "x" << c.height << " " << c.progress;
        EXPECT_NEAR (countBarPixelsInRow (image, row, refreshLeft, refreshLeft + span), c.expectedWidth, 1)
            << c.width << "x" << c.height << " " << c.progress;
    }
}

TEST_F (EditorFixture, LitMeterSegmentsOnScreen)
{
    processor.inputLevel[0] = 1.0f;
    processor.inputLevel[1] = 0.0f;
    editor->timerCallback();
    auto image = snapshot();

    // Meter (43, 117, 10, 210): segment 20 spans rows 117 to 123, segment 19 rows 127 to 133.
    EXPECT_EQ (image.getPixelAt (48, 119).getARGB(), 0xffff0021u);
    EXPECT_EQ (image.getPixelAt (48, 129).getARGB(), 0xffffffffu);
    EXPECT_EQ (image.getPixelAt (60, 119).getARGB(), 0xff000000u); // silent channel: unlit, opaque at the top
    EXPECT_EQ (image.getPixelAt (60, 129).getARGB(), 0xff000000u);

    // At s = 2 the segments double: the top one spans rows 235 to 246.
    editor->setSize (1600, 1200);
    editor->timerCallback();
    image = snapshot();
    // At s = 2, x 95 lies within the doubled meter column from 86 to 106, and row 240 lies within
    // the doubled top segment.
    EXPECT_EQ (image.getPixelAt (95, 240).getARGB(), 0xffff0021u);
}

TEST_F (EditorFixture, PageImageFillsOnlyTheCanvas)
{
    // At 800 x 800 the scale is 1 and the 600-row canvas is centred. Rows 100 to 699 are painted;
    // 50 and 750 lie outside, while 101 and 698 sit just inside each edge.
    editor->setSize (800, 800);
    const auto image = snapshot();

    EXPECT_EQ (image.getPixelAt (400, 50).getAlpha(), 0);   // above the canvas: left unpainted
    EXPECT_EQ (image.getPixelAt (400, 750).getAlpha(), 0);  // below it
    EXPECT_EQ (image.getPixelAt (400, 101).getAlpha(), 255);
    EXPECT_EQ (image.getPixelAt (400, 698).getAlpha(), 255);
}

TEST_F (EditorFixture, PaintShowsTheCurrentPage)
{
    const auto page1 = snapshot();
    // Only the page parameter changes between the two snapshots, so any pixel difference comes
    // from the page.
    setPage (3);
    const auto page3 = snapshot();

    const auto differs = [&] (Rect area)
    {
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (page1.getPixelAt (x, y) != page3.getPixelAt (x, y))
                    return true;
        return false;
    };

    EXPECT_TRUE (differs ({ 95, 434, 130, 14 }));   // the first slot's module name
    EXPECT_FALSE (differs ({ 20, 5, 200, 30 }));    // the title
    EXPECT_FALSE (differs ({ 150, 60, 140, 40 }));  // the stutter section's heading

    // Drawn from the pre-scaled cache: the same pixels as the page 3 image scaled on its own.
    setPage (1);
    // Going back to page 1 must reproduce page 1's pixels exactly, so nothing of page 3 stays in
    // the drawn image.
    EXPECT_EQ (snapshot().getPixelAt (130, 440), page1.getPixelAt (130, 440));
}

TEST_F (EditorFixture, FreezeShowsTheStartPublishedByTheLastBlock)
{
    prepare (44100.0, 512);
    // 4410000 samples at 44100 Hz is 100 s, shown below as 1:40.00.
    processBlockAt (4410000);

    editor->toggleFreeze();

    EXPECT_TRUE (processor.isFrozen());
    EXPECT_TRUE (processor.freezeStartCaptured.load());
    EXPECT_EQ (processor.freezeStartSample.load(), 4410000.0);
    EXPECT_TRUE (access.freezeButton().getToggleState());
    EXPECT_EQ (access.freezeMessageLabel().getText(), "Frozen! Start Time Saved: 1:40.00");
    EXPECT_TRUE (access.freezeMessageLabel().isVisible());
    // The message stays up for 50 ticks, about 800 ms at 16 ms per tick.
    EXPECT_EQ (access.freezeMessageCountdown(), 50);

    // The message is black text on a light part of the face.
    const auto image = snapshot();
    int darkPixels = 0;
    // This region lies over the freeze message at scale 1. More than 100 dark pixels there show
    // the text was drawn over the light face.
    for (int y = 250; y < 280; ++y)
        for (int x = 300; x < 500; ++x)
            if (luminance (image.getPixelAt (x, y)) < 0.3f)
                ++darkPixels;
    EXPECT_GT (darkPixels, 100);

    // Unfreezing at once stops the freeze but the message runs its 50 ticks.
    editor->toggleFreeze();
    EXPECT_FALSE (processor.isFrozen());
    EXPECT_FALSE (processor.freezeStartCaptured.load());
    EXPECT_FALSE (access.freezeButton().getToggleState());

    // Ticks 1 to 49 leave the message visible; the 50th brings the countdown to 0 and hides it.
    for (int tick = 1; tick < 50; ++tick)
    {
        editor->timerCallback();
        ASSERT_TRUE (access.freezeMessageLabel().isVisible()) << tick;
    }

    editor->timerCallback();
    EXPECT_FALSE (access.freezeMessageLabel().isVisible());
    EXPECT_EQ (access.freezeMessageCountdown(), 0);

    // Freezing again restarts the countdown with the new text.
    processBlockAt (90 * 44100);
    editor->toggleFreeze();
    EXPECT_EQ (access.freezeMessageLabel().getText(), "Frozen! Start Time Saved: 1:30.00");
    EXPECT_EQ (access.freezeMessageCountdown(), 50);
}

TEST_F (EditorFixture, FreezeWithoutAKnownTimeShowsNoMessage)
{
    struct Case { bool prepared; bool hostGivesPosition; bool expectCaptured; };
    const Case cases[] {
        { true, false, false }, // no sample position from the host: no start, no message
        { false, true, true },  // position known but no sample rate yet: start saved, no message
    };

    for (const auto& c : cases)
    {
        // Each case builds its own processor and editor, so the unprepared case really starts
        // without a sample rate.
        TarrowindAudioProcessor p;
        std::unique_ptr<TarrowindAudioProcessorEditor> e (makeEditor (p));
        EditorTestAccess a (*e);

        if (c.prepared)
        {
            p.setRateAndBufferSizeDetails (48000.0, 256);
            p.prepareToPlay (48000.0, 256);
        }

        FakePlayHead playHead;
        playHead.timeInSamples = 96000;
        playHead.hasPosition = c.hostGivesPosition;
        p.setPlayHead (&playHead);
        juce::AudioBuffer<float> buffer (2, 32);
        buffer.clear();
        juce::MidiBuffer midi;
        p.processBlock (buffer, midi);
        p.setPlayHead (nullptr);

        e->toggleFreeze();

        EXPECT_TRUE (p.isFrozen());
        EXPECT_EQ (p.freezeStartCaptured.load(), c.expectCaptured);
        // In both cases the label stays empty and no countdown starts, whether or not a start was
        // captured.
        EXPECT_TRUE (a.freezeMessageLabel().getText().isEmpty());
        EXPECT_EQ (a.freezeMessageCountdown(), 0);
    }
}

// A host, or the Standalone's device, re-prepares on its own thread (the rate set first, then
// prepareToPlay, as JUCE's AudioProcessorPlayer does) while Freeze is clicked in the editor. The
// message is worked out with a rate the processor was prepared with, and the race detector sees
// no plain value shared between the two threads.
TEST_F (EditorFixture, FreezeClickedWhileTheHostRePrepares)
{
    prepare (44100.0, 512);
    // At 48000 Hz, 441000 samples is 9.1875 s, which the message rounds to 0:09.19.
    processBlockAt (441000); // 10 s at 44100 Hz, 9.1875 s at 48000 Hz

    std::atomic<bool> started { false }, done { false };
    std::thread device ([&]
    {
        started.store (true);

        // Forty re-prepares that alternate between the two rates keep the rate changing while the
        // editor thread clicks.
        for (int i = 0; i < 40; ++i)
        {
            const auto rate = i % 2 == 0 ? 48000.0 : 44100.0;
            processor.setRateAndBufferSizeDetails (rate, 512);
            processor.prepareToPlay (rate, 512);
        }

        done.store (true);
    });

    // Waits until the device thread has begun, so the clicks overlap the re-prepares.
    while (! started.load())
        std::this_thread::yield();

    // Clicks go on for as long as the device re-prepares, and at least 20 times.
    for (int click = 0; click < 20 || ! done.load(); ++click)
    {
        editor->toggleFreeze();
        const auto text = access.freezeMessageLabel().getText();
        // Either text is accepted; any other text means the start and the rate were read from
        // different preparations.
        EXPECT_TRUE (text == "Frozen! Start Time Saved: 0:10.00" || text == "Frozen! Start Time Saved: 0:09.19") << text;
        // Unfreezes again, so every iteration begins from the unfrozen state.
        editor->toggleFreeze();
    }

    device.join();
}

TEST_F (EditorFixture, FreezeButtonClickTogglesTheProcessor)
{
    prepare (44100.0, 512);
    processBlockAt (44100);

    // A click is delivered through the message queue.
    access.freezeButton().triggerClick();
    // triggerClick posts the click, so the message loop has to run before the processor sees it.
    MessageLoopWaits::waitUntil ([this] { return processor.isFrozen(); });

    EXPECT_TRUE (processor.isFrozen());
    EXPECT_TRUE (access.freezeButton().getToggleState());
    // 44100 samples at 44100 Hz is 1 s, shown as 0:01.00.
    EXPECT_EQ (access.freezeMessageLabel().getText(), "Frozen! Start Time Saved: 0:01.00");

    access.freezeButton().triggerClick();
    MessageLoopWaits::waitUntil ([this] { return ! processor.isFrozen(); });
    EXPECT_FALSE (processor.isFrozen());
    EXPECT_FALSE (access.freezeButton().getToggleState());
}

TEST_F (EditorFixture, DestructionDetachesEveryLookAndFeel)
{
    // Controls added later use the editor's look-and-feels; whatever uses one must be detached
    // before the look-and-feels die, or it would draw with a deleted object.
    juce::Slider gainSlider;
    // These locals outlive the editor. Being added as children does not make the editor delete
    // them, so after the reset they still hold their look-and-feel links.
    juce::TextButton syncButton;
    juce::ComboBox presetBox;

    editor->addAndMakeVisible (gainSlider);
    editor->addAndMakeVisible (syncButton);
    editor->addAndMakeVisible (presetBox);
    gainSlider.setLookAndFeel (&access.horizontalSliderLookAndFeel());
    syncButton.setLookAndFeel (&access.syncButtonLookAndFeel());
    presetBox.setLookAndFeel (&access.presetDropdownLookAndFeel());

    // Destroys the editor, and with it the look-and-feels, while the three controls still exist.
    editor.reset();

    auto& fallback = juce::LookAndFeel::getDefaultLookAndFeel();
    EXPECT_EQ (&gainSlider.getLookAndFeel(), &fallback);
    EXPECT_EQ (&syncButton.getLookAndFeel(), &fallback);
    EXPECT_EQ (&presetBox.getLookAndFeel(), &fallback);
    // The processor must no longer report an active editor once it is gone.
    EXPECT_EQ (processor.getActiveEditor(), nullptr);
}

TEST (EditorResources, PageNumberChoosesTheImage)
{
    struct Case { float raw; int page; };
    // Values round to the nearest page, so 2.6 gives 3. Values outside 1 to 8, NaN and huge values
    // all fall back to page 1, yet 8.5 still gives 8.
    const Case cases[] { { 1.0f, 1 }, { 3.0f, 3 }, { 2.6f, 3 }, { 8.0f, 8 }, { 8.5f, 8 }, { 0.0f, 1 },
                         { 9.0f, 1 }, { -3.0f, 1 }, { std::nanf (""), 1 }, { 1.0e30f, 1 } };

    for (const auto& c : cases)
        EXPECT_EQ (EditorResources::pageForValue (c.raw), c.page) << c.raw;

    // Out-of-range page numbers return page 1's very data, not a copy of it.
    EXPECT_EQ (EditorResources::pageImage (0).data, EditorResources::pageImage (1).data);
    EXPECT_EQ (EditorResources::pageImage (9).data, EditorResources::pageImage (1).data);
    EXPECT_NE (EditorResources::pageImage (2).data, EditorResources::pageImage (1).data);
}

TEST (EditorResources, ImagesAreFullSizeAndCarryTheFace)
{
    using namespace EditorLayout;

    // Probes in design units where a control draws over the image: the image must be dark where
    // the control draws white and light where it draws black text.
    struct Probe { const char* what; float x, y; bool dark; };
    const Probe probes[] {
        { "stutter progress track", stutterProgressTrack.centreX(), stutterProgressTrack.centreY(), true },
        { "refresh progress track", refreshProgressTrack.x + 2.0f, refreshProgressTrack.centreY(), true },
        { "stutter time text", stutterTimeLabel.centreX(), stutterTimeLabel.centreY(), true },
        { "refresh knob arc track", refreshTimeSlider.centreX(), refreshTimeSlider.y + 5.0f, true },
        { "sync lamp", stutterSyncButton.x + 8.0f, stutterSyncButton.y + 8.0f, true },
        { "page knob body", mainKnobs[1].centreX(), mainKnobs[1].y + 4.0f, true },
        { "mix knob body", mixKnobs[2].centreX(), mixKnobs[2].centreY(), true },
        { "input meter cell", inputMeter.centreX(), inputMeter.bottom() - 3.0f, true },
        { "output meter gap", outputMeter.centreX() + 12.0f, outputMeter.y + 8.0f, true },
        { "gain groove", mixSlider.centreX(), mixSlider.centreY(), true },
        { "freeze message", 400.0f, freezeMessageY + freezeMessageHeight * 0.5f, false },
        { "freeze message left end", 301.0f, freezeMessageY + 2.0f, false },
        { "freeze message right end", 499.0f, freezeMessageY + freezeMessageHeight - 2.0f, false },
        { "preset box", presetBox.centreX(), presetBox.centreY(), false },
    };

    for (int page = 1; page <= numPages; ++page)
    {
        const auto image = EditorResources::loadImage (EditorResources::pageImage (page));
        ASSERT_TRUE (image.isValid()) << page;
        EXPECT_EQ (image.getWidth(), 3200);
        EXPECT_EQ (image.getHeight(), 2400);
        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 255);
        EXPECT_EQ (image.getPixelAt (3199, 2399).getAlpha(), 255);

        for (const auto& p : probes)
        {
            // The images are 3200 x 2400, four times the 800 x 600 design, so design units are
            // multiplied by 4 to get image pixels.
            const auto colour = image.getPixelAt ((int) (p.x * 4.0f), (int) (p.y * 4.0f));
            if (p.dark)
                EXPECT_LT (luminance (colour), 0.25f) << "page " << page << ": " << p.what;
            else
                EXPECT_GT (luminance (colour), 0.7f) << "page " << page << ": " << p.what;
        }
    }

    struct Popup { EditorResources::Blob blob; DesignRect panel; };
    const Popup popups[] { { EditorResources::fxPopupBackground(), fxPopupPanel },
                           { EditorResources::aiGenPopupBackground(), aiGenPopupCard } };

    for (const auto& popup : popups)
    {
        const auto image = EditorResources::loadImage (popup.blob);
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), 3200);
        EXPECT_EQ (image.getHeight(), 2400);
        // Near the corner, the popup backgrounds must be a partly transparent overlay with no red,
        // outside the panel itself.
        EXPECT_EQ (image.getPixelAt (40, 40).getAlpha(), 0xcc);
        EXPECT_EQ (image.getPixelAt (40, 40).getRed(), 0);
        // Forty image pixels, or 10 design units, above the panel's bottom edge must be opaque
        // white, inside the panel.
        EXPECT_EQ (image.getPixelAt ((int) (popup.panel.centreX() * 4.0f), (int) (popup.panel.bottom() * 4.0f) - 40).getARGB(), 0xffffffffu);
    }
}

TEST (EditorResources, FaceNamesMatchTheModuleLabels)
{
    // For each module index, the face name must equal that module's label string.
    for (int m = 0; m < numFxModules; ++m)
        EXPECT_STREQ (EditorLayout::moduleFaces[m].name, fxModuleLabels[m]) << m;
}

TEST (EditorFonts, EmbeddedFontForTheTimeTexts)
{
    const auto typeface = EditorFonts::createEmbeddedTypeface();
    ASSERT_NE (typeface, nullptr);
    EXPECT_EQ (typeface->getName(), "Ferrite Core DX");

    for (const float s : { 0.5f, 1.0f, 2.0f })
    {
        const auto time = EditorFonts::timeLabel (typeface, s);
        EXPECT_EQ (time.getTypefaceName(), "Ferrite Core DX");
        // Both the height and the extra kerning scale with s: 18 and 0.15 at 1, 36 and 0.3 at 2.
        EXPECT_FLOAT_EQ (time.getHeight(), 18.0f * s);
        EXPECT_FLOAT_EQ (time.getExtraKerningFactor(), 0.15f * s);

        const auto value = EditorFonts::valueLabel (s);
        EXPECT_FLOAT_EQ (value.getHeight(), 12.0f * s);
        EXPECT_FALSE (value.isBold());
        // The value labels use the default sans-serif face, not the embedded one.
        EXPECT_EQ (value.getTypefaceName(), juce::Font::getDefaultSansSerifFontName());
    }

    // The embedded face really draws: a text in it leaves ink.
    juce::Image image (juce::Image::ARGB, 200, 40, true);
    {
        juce::Graphics g (image);
        g.setColour (juce::Colours::black);
        g.setFont (EditorFonts::timeLabel (typeface, 1.0f));
        g.drawText ("375 ms", image.getBounds(), juce::Justification::centred);
    }
    int ink = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x)
            ink += image.getPixelAt (x, y).getAlpha() > 128 ? 1 : 0;
    EXPECT_GT (ink, 50);
}

// The README's picture of the editor, taken from the real editor at 800 x 600 with the meters and
// bars in motion. Written where TARROWIND_EDITOR_PICTURE points (docs/editor.png in the tree).
TEST_F (EditorFixture, PictureForTheReadme)
{
    prepare (48000.0, 512);
    // 125 s at 48000 Hz makes the freeze message read 2:05.00 in the picture.
    processBlockAt (125 * 48000);
    editor->toggleFreeze();

    processor.inputLevel[0] = 0.35f;
    processor.inputLevel[1] = 0.3f;
    processor.outputLevel[0] = 0.12f;
    processor.outputLevel[1] = 0.6f;
    processor.engine.stutterProgress = 0.62f;
    processor.engine.refreshProgress = 0.27f;
    editor->timerCallback();
    processor.outputLevel[1] = 0.2f;
    // A second tick with the right output channel lower shows that meter falling after its first
    // reading.
    editor->timerCallback();

    // Two knobs with a range (green above the value, red below) and one value label shown.
    processor.parameters.getParameter (ParamID::gateThresholdRange)->setValueNotifyingHost (0.8f);
    processor.parameters.getParameter (ParamID::sidechainVolRange)->setValueNotifyingHost (0.55f);
    processor.parameters.getParameter (ParamID::fadeMix)->setValueNotifyingHost (0.35f);
    processor.parameters.getParameter (ParamID::fadeMixRange)->setValueNotifyingHost (0.35f);
    // Shows one knob's value label, as a hover over that knob would.
    editor->showHoverText (&access.mixKnobValueLabel (2));

    const auto image = snapshot();
    juce::MemoryOutputStream png;
    ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (image, png));
    // A PNG over 10000 bytes is taken as a real rendered picture rather than a blank one.
    EXPECT_GT (png.getDataSize(), 10000u);

    const auto target = juce::SystemStats::getEnvironmentVariable ("TARROWIND_EDITOR_PICTURE", {});

    // The file is written only when the variable is set; a relative path resolves against the
    // working directory.
    if (target.isNotEmpty())
    {
        const juce::File file (juce::File::getCurrentWorkingDirectory().getChildFile (target));
        // Any old file is deleted first, so that replaceWithData writes the new PNG from scratch.
        file.deleteFile();
        EXPECT_TRUE (file.replaceWithData (png.getData(), png.getDataSize()));
    }
}
