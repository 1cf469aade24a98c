#include "core/PluginProcessor.h"
#include "support/FakePlayHead.h"

#include <gtest/gtest.h>
#include <atomic>
#include <thread>

namespace
{
using Set = juce::AudioChannelSet;

void setValue (TarrowindAudioProcessor& p, const juce::String& id, float value)
{
    auto* param = p.parameters.getParameter (id);
    param->setValueNotifyingHost (param->convertTo0to1 (value));
}

juce::AudioBuffer<float> constantBuffer (int channels, int samples, float value)
{
    juce::AudioBuffer<float> b (channels, samples);
    for (int ch = 0; ch < channels; ++ch)
        juce::FloatVectorOperations::fill (b.getWritePointer (ch), value, samples);
    return b;
}

// A processor made as a JUCE plug-in client makes it, which sets the wrapper type it runs in.
std::unique_ptr<TarrowindAudioProcessor> makeProcessorAs (juce::AudioProcessor::WrapperType type)
{
    juce::AudioProcessor::setTypeOfNextNewPlugin (type);
    auto p = std::make_unique<TarrowindAudioProcessor>();
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    return p;
}
} // namespace

TEST (Processor, FixedAnswers)
{
    TarrowindAudioProcessor p;
    EXPECT_EQ (p.getName(), "Tarrowind");
    EXPECT_EQ (p.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (p.acceptsMidi());
    EXPECT_FALSE (p.producesMidi());
    EXPECT_FALSE (p.isMidiEffect());
    EXPECT_TRUE (p.hasEditor());
    EXPECT_EQ (p.getNumPrograms(), 1);
    p.setCurrentProgram (5);
    p.changeProgramName (0, "x");
    EXPECT_EQ (p.getCurrentProgram(), 0);
    EXPECT_EQ (p.getProgramName (0), juce::String());

    EXPECT_FALSE (p.isFrozen());
    EXPECT_EQ (p.inputGainDb.load(), 0.0f);
    EXPECT_EQ (p.mixPercent.load(), 100.0f);
    EXPECT_EQ (p.outputGainDb.load(), 0.0f);
    for (int ch = 0; ch < 2; ++ch)
    {
        EXPECT_EQ (p.inputLevel[(size_t) ch].load(), 0.0f);
        EXPECT_EQ (p.outputLevel[(size_t) ch].load(), 0.0f);
    }

    EXPECT_EQ (p.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (p.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (p.getBus (true, 0)->getDefaultLayout(), Set::stereo());
    EXPECT_EQ (p.getBus (false, 0)->getDefaultLayout(), Set::stereo());
}

TEST (Processor, BusLayouts)
{
    struct Case { Set in, out; bool supported; };
    const Case cases[] {
        { Set::mono(), Set::mono(), true },
        { Set::stereo(), Set::stereo(), true },
        { Set::stereo(), Set::mono(), false },
        { Set::mono(), Set::stereo(), false },
        { Set::create5point1(), Set::create5point1(), false },
        { Set::quadraphonic(), Set::quadraphonic(), false },
        { Set::disabled(), Set::stereo(), false },
        { Set::disabled(), Set::disabled(), false },
    };

    TarrowindAudioProcessor p;

    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.in);
        layout.outputBuses.add (c.out);
        EXPECT_EQ (p.checkBusesLayoutSupported (layout), c.supported)
            << c.in.getDescription() << " -> " << c.out.getDescription();
    }
}

TEST (Processor, ConstructedAndDestroyedWithoutPrepareLeavesNoListener)
{
    // Listener leaks would trip JUCE's leak detector or ASan when the tree dies.
    auto p = std::make_unique<TarrowindAudioProcessor>();
    setValue (*p, "input", 3.0f);
    EXPECT_FLOAT_EQ (p->inputGainDb.load(), 3.0f);
    p.reset();
}

TEST (Frame, GainsAndMix)
{
    // preparedChannels below the block's two: the further channel is one the host never
    // prepared the processor for, and passes untouched, gains included.
    struct Case { float inputDb, mix, outputDb, expected; int preparedChannels = 2; };
    const float in = 0.25f;
    const Case cases[] {
        { 0, 100, 0, in },
        { 0, 0, 0, in },
        { 0, 50, 0, in },
        { 6, 100, 0, in * juce::Decibels::decibelsToGain (6.0f) },
        { 24, 0, 0, in * juce::Decibels::decibelsToGain (24.0f) },
        { 0, 37, -12, in * juce::Decibels::decibelsToGain (-12.0f) },
        { -24, 100, 24, in },
        { 12, 37, -6, in * juce::Decibels::decibelsToGain (6.0f), 1 },
    };

    for (const auto& c : cases)
    {
        TarrowindAudioProcessor p;

        if (c.preparedChannels == 1)
        {
            juce::AudioProcessor::BusesLayout mono;
            mono.inputBuses.add (Set::mono());
            mono.outputBuses.add (Set::mono());
            ASSERT_TRUE (p.setBusesLayout (mono));
        }

        p.prepareToPlay (48000.0, 64);
        setValue (p, "input", c.inputDb);
        setValue (p, "mix", c.mix);
        setValue (p, "output", c.outputDb);

        auto buffer = constantBuffer (2, 64, in);
        juce::MidiBuffer midi;
        p.processBlock (buffer, midi);

        for (int ch = 0; ch < 2; ++ch)
        {
            for (int i = 0; i < 64; ++i)
            {
                if (ch < c.preparedChannels)
                    ASSERT_NEAR (buffer.getSample (ch, i), c.expected, 1.0e-5f)
                        << "in " << c.inputDb << " mix " << c.mix << " out " << c.outputDb;
                else
                    ASSERT_EQ (buffer.getSample (ch, i), in) << "channel " << ch << " was never prepared";
            }
        }
    }
}

// The tempo and transport each block hands to the engine. While playing, the engine restarts its
// cycles one block after a tempo change and passes the changing block untouched, so whether the
// last block was processed shows which tempo it received; at a transport start a new tempo is
// taken at once.
TEST (Frame, HostTempoAndTransportReachTheEngine)
{
    struct Block { int samples; double bpm; bool playing; bool hasTempo = true; };
    struct Case { const char* what; std::vector<Block> blocks; bool lastBlockProcessed; float engineBpm; };
    const double nan = std::numeric_limits<double>::quiet_NaN();

    const Case cases[] {
        { "stopped", { { 64, 120.0, false } }, false, 120.0f },
        { "running at the engine's tempo", { { 64, 120.0, true } }, true, 120.0f },
        { "a new tempo leaves its block untouched", { { 64, 120.0, true }, { 64, 93.5, true } }, false, 93.5f },
        { "the first play at another tempo is processed", { { 64, 93.5, true } }, true, 93.5f },
        { "a tempo changed while stopped is taken at the start",
          { { 64, 120.0, true }, { 64, 120.0, false }, { 64, 97.0, false }, { 64, 97.0, true } }, true, 97.0f },
        { "no tempo reported gives 120", { { 64, 93.5, true }, { 64, 93.5, true }, { 64, 0.0, true, false } }, false, 120.0f },
        { "tempo change carried by an empty block",
          { { 64, 120.0, true }, { 0, 130.0, true }, { 64, 130.0, true } }, true, 130.0f },
        { "transport start and tempo change carried by an empty block",
          { { 64, 120.0, false }, { 0, 130.0, true }, { 64, 130.0, true } }, true, 130.0f },
        { "an unusable tempo keeps the one last handed over, even the 120 of no tempo",
          { { 64, 93.5, true }, { 64, 93.5, true }, { 64, 0.0, true, false }, { 64, 0.0, true } }, true, 120.0f },
        { "NaN, negative and beyond float are ignored",
          { { 64, 100.0, true }, { 64, 100.0, true }, { 64, nan, true }, { 64, -5.0, true }, { 64, 1.0e300, true } }, true, 100.0f },
        { "a million beats per minute is a tempo", { { 64, 120.0, true }, { 64, 1.0e6, true }, { 64, 1.0e6, true } }, true, 1.0e6f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        TarrowindAudioProcessor p;
        FakePlayHead head;
        p.setPlayHead (&head);
        // At 96 kHz even a million beats per minute leaves slices shorter than their period, so
        // a processed block always shows its faded slice start.
        p.prepareToPlay (96000.0, 64);
        juce::MidiBuffer midi;
        bool processed = false;

        for (const auto& block : c.blocks)
        {
            head.bpm = block.hasTempo ? juce::Optional<double> (block.bpm) : juce::nullopt;
            head.playing = block.playing;
            const auto input = constantBuffer (2, block.samples, 0.25f);
            auto buffer = input;
            p.processBlock (buffer, midi);
            processed = buffer.getNumSamples() > 0 && buffer.getSample (0, 0) != input.getSample (0, 0);
        }

        EXPECT_EQ (processed, c.lastBlockProcessed);
        EXPECT_EQ (p.engine.getLastBpm(), c.engineBpm);
    }
}

TEST (Frame, InputGainAtFloorSilences)
{
    TarrowindAudioProcessor p;
    p.prepareToPlay (48000.0, 32);
    p.inputGainDb.store (-100.0f); // below the parameter's range, as the hand-over would store it
    auto buffer = constantBuffer (2, 32, 0.5f);
    juce::MidiBuffer midi;
    p.processBlock (buffer, midi);
    EXPECT_EQ (buffer.getMagnitude (0, 32), 0.0f);
}

TEST (Frame, MetersForMonoAndStereo)
{
    TarrowindAudioProcessor p;
    p.prepareToPlay (48000.0, 128);
    juce::MidiBuffer midi;

    auto stereo = constantBuffer (2, 128, 0.5f);
    stereo.applyGain (1, 0, 128, 0.5f);
    p.processBlock (stereo, midi);
    EXPECT_NEAR (p.inputLevel[0].load(), 0.5f, 1.0e-6f);
    EXPECT_NEAR (p.inputLevel[1].load(), 0.25f, 1.0e-6f);
    EXPECT_NEAR (p.outputLevel[1].load(), 0.25f, 1.0e-6f);

    // A mono block updates channel 0 only; channel 1 keeps its value.
    juce::AudioProcessor::BusesLayout mono;
    mono.inputBuses.add (Set::mono());
    mono.outputBuses.add (Set::mono());
    ASSERT_TRUE (p.setBusesLayout (mono));
    p.prepareToPlay (48000.0, 128);
    auto monoBuffer = constantBuffer (1, 128, 0.125f);
    p.processBlock (monoBuffer, midi);
    EXPECT_NEAR (p.inputLevel[0].load(), 0.125f, 1.0e-6f);
    EXPECT_NEAR (p.inputLevel[1].load(), 0.25f, 1.0e-6f);
    EXPECT_NEAR (p.outputLevel[0].load(), 0.125f, 1.0e-6f);

    // An empty block stores level 0.
    juce::AudioBuffer<float> empty (1, 0);
    p.processBlock (empty, midi);
    EXPECT_EQ (p.inputLevel[0].load(), 0.0f);
}

TEST (Frame, LongerBlocksThanPreparedAreProcessedWhole)
{
    TarrowindAudioProcessor p;
    p.prepareToPlay (48000.0, 16);
    setValue (p, "output", 6.0f);
    auto buffer = constantBuffer (2, 100, 0.1f);
    juce::MidiBuffer midi;
    p.processBlock (buffer, midi);
    const float expected = 0.1f * juce::Decibels::decibelsToGain (6.0f);
    for (int i = 0; i < 100; ++i)
        ASSERT_NEAR (buffer.getSample (1, i), expected, 1.0e-6f) << i;
}

TEST (Frame, HostValuesReachTheFreezeCapture)
{
    TarrowindAudioProcessor p;
    FakePlayHead head;
    p.setPlayHead (&head);
    p.prepareToPlay (48000.0, 64);
    juce::MidiBuffer midi;

    // No sample position reported: switching freeze on captures nothing.
    auto buffer = constantBuffer (2, 64, 0.1f);
    p.processBlock (buffer, midi);
    p.setFrozen (true);
    EXPECT_TRUE (p.isFrozen());
    EXPECT_FALSE (p.freezeStartCaptured.load());

    head.timeInSamples = 4096;
    p.processBlock (buffer, midi);
    p.setFrozen (false);
    EXPECT_FALSE (p.freezeStartCaptured.load());
    p.setFrozen (true);
    EXPECT_TRUE (p.freezeStartCaptured.load());
    EXPECT_EQ (p.freezeStartSample.load(), 4096.0);

    // Without a play head nothing is captured and the old start stays.
    p.setFrozen (false);
    p.setPlayHead (nullptr);
    p.processBlock (buffer, midi);
    p.setFrozen (true);
    EXPECT_FALSE (p.freezeStartCaptured.load());
}

// JUCE's Standalone play head reports a sample position but no tempo and no playing flag. The
// app runs a transport of its own: playing at 120 BPM from the moment audio starts, positions
// counted from the samples processed since the last prepare, and the freeze start and window
// follow those positions. A plug-in under the same play head keeps the host's stopped transport.
TEST (Frame, StandaloneRunsItsOwnTransport)
{
    using Wrapper = juce::AudioProcessor::WrapperType;

    for (const auto type : { Wrapper::wrapperType_Standalone, Wrapper::wrapperType_VST3 })
    {
        const bool standalone = type == Wrapper::wrapperType_Standalone;
        SCOPED_TRACE (standalone ? "Standalone" : "VST3");

        auto p = makeProcessorAs (type);
        ASSERT_EQ (p->wrapperType, type);
        FakePlayHead head;
        head.timeInSamples = 1000000;
        p->setPlayHead (&head);
        p->prepareToPlay (48000.0, 64);

        juce::MidiBuffer midi;
        const auto input = constantBuffer (2, 64, 0.25f);

        // Whether each next block comes out as the engine made it (its slice starts faded in).
        auto processedBlocks = [&] (int count)
        {
            std::vector<bool> processed;
            for (int block = 0; block < count; ++block)
            {
                auto buffer = input;
                p->processBlock (buffer, midi);
                processed.push_back (buffer.getSample (0, 0) != 0.25f);
            }
            return processed;
        };

        EXPECT_EQ (processedBlocks (3), std::vector<bool> (3, standalone));
        EXPECT_EQ (p->engine.getLastBpm(), 120.0f);

        p->setFrozen (true);
        ASSERT_TRUE (p->freezeStartCaptured.load());
        EXPECT_EQ (p->freezeStartSample.load(), standalone ? 128.0 : 1000000.0) << "the latest block's first sample";

        // A new prepare starts the app's positions again and restates the freeze start as the
        // first block after it; a host's position and start stay as the host gave them.
        p->prepareToPlay (48000.0, 64);
        EXPECT_EQ (p->freezeStartSample.load(), standalone ? 0.0 : 1000000.0);
        EXPECT_EQ (processedBlocks (3), std::vector<bool> (3, standalone));
    }
}

// Freeze on after some seconds in the app, then audio restarts (a new device, sample rate or
// buffer size). Every block after the restart comes out as the same app's blocks do with Freeze
// off: the engine's output, not the dry signal. The reference app runs the same blocks unfrozen.
TEST (Frame, StandaloneFreezeStaysInForceAcrossAnAudioRestart)
{
    struct Restart { double sampleRate; int blockSize; bool freezeAfterRestart; };
    const Restart restarts[] {
        { 48000.0, 64, false },   // the same rate and block size
        { 44100.0, 512, false },  // another rate and a larger block
        { 96000.0, 32, false },   // another rate and a smaller block
        // Switched on before the first block after the restart: it must not read the position
        // of the last block before it.
        { 44100.0, 512, true },
    };

    for (const auto& restart : restarts)
    {
        SCOPED_TRACE (juce::String (restart.sampleRate) + " Hz, " + juce::String (restart.blockSize)
                      + (restart.freezeAfterRestart ? ", frozen after the restart" : ""));

        auto frozen = makeProcessorAs (juce::AudioProcessor::wrapperType_Standalone);
        auto reference = makeProcessorAs (juce::AudioProcessor::wrapperType_Standalone);
        juce::MidiBuffer midi;
        juce::Random random (7);

        // Runs one block of noise through both apps; returns the frozen app's output and the
        // reference's, and the input.
        struct Outputs { juce::AudioBuffer<float> input, frozen, reference; };
        const auto runBlock = [&] (int blockSize)
        {
            Outputs out { juce::AudioBuffer<float> (2, blockSize), {}, {} };
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < blockSize; ++i)
                    out.input.setSample (ch, i, random.nextFloat() - 0.5f);

            out.frozen = out.input;
            out.reference = out.input;
            frozen->processBlock (out.frozen, midi);
            reference->processBlock (out.reference, midi);
            return out;
        };

        // A low-pass, fully mixed in, leaves no engine output sample equal to its noise input.
        for (auto* app : { frozen.get(), reference.get() })
        {
            for (const auto& [id, value] : { std::pair { "lopassFreq", 500.0f }, { "lopassFreqRange", 500.0f },
                                             { "lopassMix", 100.0f }, { "lopassMixRange", 100.0f } })
                setValue (*app, id, value);

            app->prepareToPlay (48000.0, 64);
        }

        for (int block = 0; block < 2 * 48000 / 64; ++block) // two seconds
            runBlock (64);

        if (! restart.freezeAfterRestart)
        {
            frozen->setFrozen (true);
            ASSERT_EQ (frozen->freezeStartSample.load(), 2.0 * 48000 - 64);
            runBlock (64);
        }

        for (auto* app : { frozen.get(), reference.get() })
            app->prepareToPlay (restart.sampleRate, restart.blockSize);

        if (restart.freezeAfterRestart)
            frozen->setFrozen (true);

        ASSERT_TRUE (frozen->isFrozen() && frozen->freezeStartCaptured.load());
        EXPECT_EQ (frozen->freezeStartSample.load(), 0.0);

        // Past the positions the freeze started at before the restart.
        const int blocks = (int) (2.0 * restart.sampleRate) / restart.blockSize + 8;
        int wetBlocks = 0;

        for (int block = 0; block < blocks; ++block)
        {
            const auto out = runBlock (restart.blockSize);
            bool same = true, wet = false;

            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < restart.blockSize; ++i)
                {
                    same = same && out.frozen.getSample (ch, i) == out.reference.getSample (ch, i);
                    wet = wet || out.frozen.getSample (ch, i) != out.input.getSample (ch, i);
                }

            ASSERT_TRUE (same) << "block " << block;
            wetBlocks += wet ? 1 : 0;
        }

        EXPECT_EQ (wetBlocks, blocks) << "every block carries the engine's output";
    }
}

// The app's audio device may restart on its own thread while the user switches Freeze on the
// message thread; the race detector watches this test. Each restart runs fewer blocks than the
// one before, so a start read before a restart would lie beyond every later position; however
// the two threads interleave, the start that stays lies within the last run.
TEST (Frame, StandaloneFreezeSwitchedWhileAudioRestarts)
{
    constexpr int blockSize = 256, restarts = 20;
    auto p = makeProcessorAs (juce::AudioProcessor::wrapperType_Standalone);
    p->prepareToPlay (48000.0, blockSize);
    std::atomic<bool> restarting { true };

    std::thread device ([&]
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;

        for (int restart = 0; restart < restarts; ++restart)
        {
            p->prepareToPlay (restart % 2 == 0 ? 44100.0 : 48000.0, blockSize);

            for (int block = 0; block < 2 * (restarts - restart); ++block)
            {
                buffer.clear();
                p->processBlock (buffer, midi);
            }
        }

        restarting = false;
    });

    do
    {
        p->setFrozen (false);
        p->setFrozen (true);
    }
    while (restarting);

    device.join();
    ASSERT_TRUE (p->freezeStartCaptured.load());
    EXPECT_LE (p->freezeStartSample.load(), (double) blockSize) << "the last run has two blocks";
}
