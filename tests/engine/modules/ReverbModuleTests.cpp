#include "engine/modules/ReverbModule.h"
#include "engine/modules/TimeModuleTestKit.h"
#include "support/SignalMeasure.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

using namespace timeModuleTests;

namespace
{
std::unique_ptr<ReverbModule> makeReverb (double sampleRate, float tail, float preDelay)
{
    auto reverb = std::make_unique<ReverbModule>();
    reverb->setTail (tail);
    reverb->tailRange = tail;
    reverb->setPreDelay (preDelay);
    reverb->preDelayRange = preDelay;
    reverb->mix = reverb->mixRange = 100.0f; // after prepare wet = 1/3 and dry = 0 whatever the mix
    reverb->prepare (makeSpec (sampleRate));
    return reverb;
}

// Runs silence until the smoothers have reached their targets.
void settle (ReverbModule& reverb, double sampleRate)
{
    runMono (reverb, std::vector<float> ((size_t) (sampleRate * 0.3), 0.0f));
}
} // namespace

// Mono calls, Mix 100: the output is the wet signal alone. An impulse leaves the pre-delay after
// 2.5 x Pre-Delay ms and the shortest left comb after its length; the all-passes pass it at once.
TEST (ReverbModule, SilentUntilThePreDelayAndTheShortestComb)
{
    // 96 kHz asks for 24000 samples of pre-delay; the line holds at most 22049.
    struct Case { double sampleRate; float preDelay; int preDelaySamples; int shortestComb; };
    const Case cases[] = { { 44100.0, 0.0f, 0, 1116 }, { 44100.0, 20.0f, 2205, 1116 },
                           { 48000.0, 40.0f, 4800, 1214 }, { 96000.0, 100.0f, 22049, 2429 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.sampleRate << " Hz, pre-delay " << c.preDelay);
        auto reverb = makeReverb (c.sampleRate, 2.0f, c.preDelay);
        settle (*reverb, c.sampleRate);
        if (c.preDelaySamples > 0)
            EXPECT_EQ (reverb->preDelayLine.delay, c.preDelaySamples);
        else
            EXPECT_LE (reverb->preDelayLine.delay, 1); // a delay of 1 or less bypasses the line

        const auto out = runMono (*reverb, impulse (c.preDelaySamples + c.shortestComb + 100, 0, 0.5f));
        EXPECT_EQ (firstAbove (out, 0.0f), c.preDelaySamples + c.shortestComb);
    }
}

// The comb feedback grows with Tail, and with it the energy left in the tail.
TEST (ReverbModule, TailEnergyGrowsWithTail)
{
    const double sampleRate = 44100.0;
    double previous = 0.0;

    for (float tail : { 0.1f, 2.0f, 5.0f, 10.0f })
    {
        SCOPED_TRACE (testing::Message() << "tail " << tail);
        auto reverb = makeReverb (sampleRate, tail, 0.0f);
        settle (*reverb, sampleRate);
        // The room size follows its glide in steps of more than 0.001, so it may stop just short.
        EXPECT_NEAR (reverb->combsLeft[0].feedback, std::clamp (tail / 10.0f, 0.0f, 1.0f) * 0.28f + 0.7f, 0.001f * 0.28f);

        const auto out = runMono (*reverb, impulse ((int) sampleRate * 2, 0, 0.5f));
        const double late = SignalMeasure::rms (out, (int) (sampleRate * 0.3), (int) (sampleRate * 1.5));

        EXPECT_GT (late, previous * 1.5);
        previous = late;
    }
}

// Two channels: each call feeds both banks; channel 0 hears the left bank and channel 1 the right.
// An impulse on channel 0 (call 0) leaves the first left comb after 1116 calls, an even call
// (channel 0, frame 558), and the first right comb after 1139 calls, an odd one (channel 1, 569).
TEST (ReverbModule, ChannelZeroHearsTheLeftBankAndChannelOneTheRight)
{
    auto reverb = makeReverb (44100.0, 2.0f, 0.0f);
    settle (*reverb, 44100.0);

    const auto [left, right] = runStereo (*reverb, impulse (1000, 0, 0.5f), std::vector<float> (1000, 0.0f));
    EXPECT_EQ (firstAbove (left, 0.0f), 558);
    EXPECT_EQ (firstAbove (right, 0.0f), 569);
}

// Tail, Pre-Delay and Diffuse store only a change of more than 0.001 and then mark the settings;
// the audio thread takes the mark and recomputes its targets once.
TEST (ReverbModule, SmoothedSettingsStoreOnlyRealChangesAndMarkThem)
{
    auto reverb = makeReverb (44100.0, 2.0f, 0.0f);
    reverb->processSample (0.0f, 0, 0, 0, 0, 0);
    ASSERT_FALSE (reverb->settingsChanged.load());

    reverb->setTail (2.0005f);
    EXPECT_EQ (reverb->tail, 2.0f);
    EXPECT_FALSE (reverb->settingsChanged.load());

    struct Step { void (ReverbModule::*set) (float); float value; fx::Setting<float> ReverbModule::*field; };
    const Step steps[] = { { &ReverbModule::setTail, 8.0f, &ReverbModule::tail },
                           { &ReverbModule::setTailRange, 3.0f, &ReverbModule::tailRange },
                           { &ReverbModule::setPreDelay, 40.0f, &ReverbModule::preDelay },
                           { &ReverbModule::setPreDelayRange, 10.0f, &ReverbModule::preDelayRange },
                           { &ReverbModule::setDiffuse, 20.0f, &ReverbModule::diffuse },
                           { &ReverbModule::setDiffuseRange, 90.0f, &ReverbModule::diffuseRange } };

    for (const auto& step : steps)
    {
        ((*reverb).*step.set) (step.value);
        EXPECT_EQ ((*reverb).*step.field, step.value);
        EXPECT_TRUE (reverb->settingsChanged.exchange (false));
    }

    reverb->markSettingsChanged();
    reverb->processSample (0.0f, 0, 0, 0, 0, 0);
    EXPECT_FALSE (reverb->settingsChanged.load());
    EXPECT_FLOAT_EQ (reverb->roomTarget, 0.8f);
    EXPECT_FLOAT_EQ (reverb->dampTarget, 0.8f);
    EXPECT_FLOAT_EQ (reverb->preDelayTarget, 100.0f);
}

// A parameter thread keeps changing Tail while the audio thread runs: whatever the interleaving,
// the last change is never lost, because the audio thread takes the mark before it reads the
// settings.
TEST (ReverbModule, LastSettingsChangeFromAnotherThreadIsNeverLost)
{
    auto reverb = makeReverb (44100.0, 2.0f, 0.0f);
    std::atomic<bool> done { false };

    std::thread parameterThread ([&]
    {
        for (int i = 0; i < 20000; ++i)
            reverb->setTail (i % 2 == 0 ? 8.0f : 2.0f);

        reverb->setTail (5.0f);
        done.store (true);
    });

    while (! done.load())
        reverb->processSample (0.0f, 0, 0, 0, 0, 0);

    parameterThread.join();
    reverb->processSample (0.0f, 0, 0, 0, 0, 0);
    EXPECT_FLOAT_EQ (reverb->roomTarget, 0.5f);
}

// Two hand-overs storing their Mix at once (host automation and the editor, say): whichever Mix
// stands afterwards, the reverb sounds like one that was given that Mix alone, its dry path and
// its wet path alike.
TEST (ReverbModule, LevelsFollowTheMixThatStandsAfterConcurrentStores)
{
    const auto input = impulse (2000, 0, 0.5f); // wet from the shortest comb on, dry from the start

    for (int round = 0; round < 200; ++round)
    {
        auto reverb = makeReverb (44100.0, 2.0f, 0.0f);
        std::atomic<int> ready { 0 };
        const auto storeMixes = [&] (float first)
        {
            ready.fetch_add (1);

            while (ready.load() < 2) {}

            for (int i = 0; i < 50; ++i)
                reverb->setMix (first + (float) (i % 5));
        };

        std::thread other (storeMixes, 60.0f + (float) (round % 7));
        storeMixes (20.0f + (float) (round % 11));
        other.join();

        const float mix = reverb->mix;
        auto alone = makeReverb (44100.0, 2.0f, 0.0f);
        alone->setMix (mix);
        EXPECT_EQ (runMono (*reverb, input), runMono (*alone, input)) << "round " << round << ", Mix " << mix;
    }
}

// A Mix store moves the levels derived from it: the dry level at once, as the output works it out
// from the stored Mix; the wet gain the banks use only at the next reverb update (here: the room
// size moving).
TEST (ReverbModule, MixStoreDerivesWetAndDryLevels)
{
    auto reverb = makeReverb (44100.0, 2.0f, 0.0f);
    EXPECT_FLOAT_EQ (reverb->wetLevel(), 1.0f / 3.0f);
    EXPECT_EQ (reverb->dryLevel(), 0.0f);

    reverb->setMix (40.0f);
    EXPECT_FLOAT_EQ (reverb->wetLevel(), 40.0f * 0.01f / 3.0f);
    EXPECT_FLOAT_EQ (reverb->dryLevel(), 60.0f * 0.01f * 0.5f);
    EXPECT_FLOAT_EQ (reverb->wetGain, 1.0f / 3.0f);

    reverb->setMix (40.0005f);
    EXPECT_EQ (reverb->mix, 40.0f);

    runMono (*reverb, std::vector<float> (100, 0.0f)); // the room size glides from 0.5 towards 0.2
    EXPECT_FLOAT_EQ (reverb->wetGain, 40.0f * 0.01f / 3.0f);
}
