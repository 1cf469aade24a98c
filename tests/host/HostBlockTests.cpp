// Hosts that break the rules of process(), through the VST3 SDK's own interfaces: blocks longer
// than the maximum they set up, and a preparation that runs out of memory. The module never
// reads or writes past its buffers (the sanitizer build checks), never lets an exception out
// into the host, and sounds as a host that keeps the rules would hear it.
#include "SdkHostTestKit.h"
#include "../support/ScopedAddressSpaceCap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>

namespace
{
using Output = std::array<std::vector<float>, 2>;

void switchModulesOn (SdkHost::Plugin& plugin, SdkHost::Plugin& reference, Steinberg::int32 numSamples)
{
    const auto modulesOn = SdkHostTestKit::modulesOnThatSoundAlike (plugin);
    ASSERT_EQ (modulesOn.size(), 21u);
    plugin.process (modulesOn, true, numSamples);
    reference.process (modulesOn, true, numSamples);
}

// Sends blocks of longBlock samples to the plug-in and the same audio to the reference in legal
// blocks of at most legalMaximum samples: the two must sound exactly alike.
void expectLongBlocksSoundAsLegalOnes (SdkHost::Plugin& plugin, Steinberg::int32 longBlock,
                                       SdkHost::Plugin& reference, Steinberg::int32 legalMaximum, int numBlocks)
{
    for (int block = 0; block < numBlocks; ++block)
    {
        plugin.process ({}, true, longBlock);
        Output expected;

        for (Steinberg::int32 offset = 0; offset < longBlock; offset += legalMaximum)
        {
            reference.process ({}, true, std::min (legalMaximum, longBlock - offset));

            for (size_t c = 0; c < expected.size(); ++c)
                expected[c].insert (expected[c].end(), reference.output()[c].begin(), reference.output()[c].end());
        }

        ASSERT_TRUE (SdkHostTestKit::isFinite (plugin.output())) << "block " << block;
        ASSERT_TRUE (plugin.output() == expected) << "block " << block << ": the sound differs from legal blocks";
    }
}

bool isSilent (const Output& output)
{
    for (const auto& channel : output)
        if (std::any_of (channel.begin(), channel.end(), [] (float s) { return s != 0.0f; }))
            return false;
    return true;
}
} // namespace

// Blocks of 2, 2.5 and 10 times the maximum set up are taken in pieces of that maximum.
TEST (HostBlocks, ABlockLongerThanTheMaximumSoundsAsTheSameAudioInLegalBlocks)
{
    const Steinberg::int32 maximum = 256;

    for (const auto longBlock : { 2 * maximum, 5 * maximum / 2, 10 * maximum })
    {
        SCOPED_TRACE (longBlock);
        const juce::File bundle (TARROWIND_VST3_PATH);
        SdkHost::Plugin plugin (bundle, 48000.0, maximum), reference (bundle, 48000.0, maximum);
        ASSERT_TRUE (plugin.isReady() && reference.isReady()) << TARROWIND_VST3_PATH;

        switchModulesOn (plugin, reference, maximum);
        expectLongBlocksSoundAsLegalOnes (plugin, longBlock, reference, maximum, 12);
    }
}

// A setup whose maximum block is below one sample is refused like a rate outside the range, and
// the instance keeps the setup it had: a first setup leaves JUCE's own (44.1 kHz, 1024 samples).
// A host that goes on with the blocks it asked for sends blocks longer than the kept maximum.
TEST (HostBlocks, ASetupRefusedKeepsItsMaximumForTheLongerBlocksThatFollow)
{
    const juce::File bundle (TARROWIND_VST3_PATH);

    for (const Steinberg::int32 badMaximum : { 0, -1 })
    {
        SCOPED_TRACE ("a first setup with a maximum of " + juce::String (badMaximum));
        SdkHost::Plugin plugin (bundle, 48000.0, badMaximum), reference (bundle, 44100.0, 1024);
        ASSERT_TRUE (plugin.isReady() && reference.isReady()) << TARROWIND_VST3_PATH;
        EXPECT_EQ (plugin.answerToFirstSetup(), Steinberg::kResultFalse);

        switchModulesOn (plugin, reference, 512);
        expectLongBlocksSoundAsLegalOnes (plugin, 2048, reference, 1024, 6);
    }

    struct Restart
    {
        const char* name;
        double rate;
        Steinberg::int32 maximum;
    };

    const Restart restarts[] = {
        { "a maximum of 0", 48000.0, 0 },
        { "a maximum of -1", 48000.0, -1 },
        { "a refused rate asking for a larger maximum", std::numeric_limits<double>::quiet_NaN(), 1024 },
        { "a rate above the range asking for a larger maximum", 1.0e9, 4096 },
    };

    for (const auto& restart : restarts)
    {
        SCOPED_TRACE (restart.name);
        SdkHost::Plugin plugin (bundle, 48000.0, 256), reference (bundle, 48000.0, 256);
        ASSERT_TRUE (plugin.isReady() && reference.isReady()) << TARROWIND_VST3_PATH;

        switchModulesOn (plugin, reference, 256);
        expectLongBlocksSoundAsLegalOnes (plugin, 256, reference, 256, 4);

        EXPECT_EQ (plugin.restartAt (restart.rate, restart.maximum), Steinberg::kResultFalse);
        EXPECT_EQ (reference.restartAt (48000.0, 256), Steinberg::kResultOk);
        expectLongBlocksSoundAsLegalOnes (plugin, std::max (512, restart.maximum), reference, 256, 8);
    }
}

// A host short of memory: an allocation fails while the instance prepares. Nothing is thrown
// into the host; the setup or activation that needed the memory is refused, the instance stays
// consistent (process() reads no freed memory and plays silence while it has no preparation),
// and once memory is back the next activation sounds as an instance that never ran short.
TEST (HostBlocks, AnAllocationThatFailsWhilePreparingRefusesTheStepThatNeededIt)
{
    const juce::File bundle (TARROWIND_VST3_PATH);

    // The engine's capture buffer at 768 kHz: 16 s of two channels.
    constexpr std::size_t captureBytes = 768000 * 16 * 2 * sizeof (float);

    // Activations at 768 kHz that cannot get all their memory are refused: with room for less
    // than the capture buffer, or for it and not for the delay's lines that follow.
    const std::pair<const char*, std::size_t> activations[] = {
        { "the engine's capture buffer", 32 << 20 },
        { "a module's buffers", captureBytes + (3 << 20) },
    };

    for (const auto& [what, headroom] : activations)
    {
        SCOPED_TRACE (what);
        SdkHost::Plugin plugin (bundle, 48000.0, 512), reference (bundle, 48000.0, 512);
        ASSERT_TRUE (plugin.isReady() && reference.isReady()) << TARROWIND_VST3_PATH;
        switchModulesOn (plugin, reference, 512);

        plugin.stop();
        ASSERT_EQ (plugin.setup (768000.0, 512), Steinberg::kResultOk);
        Steinberg::tresult activation = Steinberg::kResultOk;
        {
            ScopedAddressSpaceCap cap (headroom);
            ASSERT_TRUE (cap.isActive()) << "the address space could not be capped";
            activation = plugin.start();
        }
        EXPECT_EQ (activation, Steinberg::kResultFalse);

        // The reference hears the same input meanwhile, so the two stay in step.
        for (int block = 0; block < 8; ++block)
        {
            plugin.process ({}, true);
            reference.process ({}, true);
            EXPECT_TRUE (isSilent (plugin.output())) << "block " << block << " after the refused activation";
        }

        plugin.stop();
        EXPECT_EQ (plugin.start(), Steinberg::kResultOk);
        EXPECT_EQ (reference.restartAt (768000.0), Steinberg::kResultOk);
        expectLongBlocksSoundAsLegalOnes (plugin, 512, reference, 512, 40);
    }

    // The wrapper's buffers for a maximum block of 2^24 samples do not fit: the setup is refused
    // and the one before it stays.
    {
        SCOPED_TRACE ("the wrapper's buffers");
        SdkHost::Plugin plugin (bundle, 48000.0, 512), reference (bundle, 48000.0, 512);
        ASSERT_TRUE (plugin.isReady() && reference.isReady()) << TARROWIND_VST3_PATH;
        switchModulesOn (plugin, reference, 512);

        plugin.stop();
        Steinberg::tresult setup = Steinberg::kResultOk;
        {
            ScopedAddressSpaceCap cap (32 << 20);
            ASSERT_TRUE (cap.isActive()) << "the address space could not be capped";
            setup = plugin.setup (48000.0, 1 << 24);
        }
        EXPECT_EQ (setup, Steinberg::kResultFalse);
        EXPECT_EQ (plugin.start(), Steinberg::kResultOk);

        EXPECT_EQ (reference.restartAt (48000.0), Steinberg::kResultOk);
        expectLongBlocksSoundAsLegalOnes (plugin, 1024, reference, 512, 20);
    }
}

// Negative counts describe no buffers: the call is refused and no buffer is read or written. A
// legal block afterwards is processed as ever.
TEST (HostBlocks, NegativeCountsAreRefusedWithoutTouchingABuffer)
{
    using namespace Steinberg;
    SdkHost::Plugin plugin (juce::File (TARROWIND_VST3_PATH), 48000.0, 256);
    ASSERT_TRUE (plugin.isReady()) << TARROWIND_VST3_PATH;

    struct Case
    {
        const char* name;
        void (*breakIt) (SdkHost::StereoBlock&);
        bool legal;
    };

    const Case cases[] = {
        { "a negative sample count", [] (SdkHost::StereoBlock& b) { b.data.numSamples = -1; }, false },
        { "a negative input bus count", [] (SdkHost::StereoBlock& b) { b.data.numInputs = -1; }, false },
        { "a negative output bus count", [] (SdkHost::StereoBlock& b) { b.data.numOutputs = -1; }, false },
        { "a negative input channel count", [] (SdkHost::StereoBlock& b) { b.inputBus.numChannels = -2; }, false },
        { "a negative output channel count", [] (SdkHost::StereoBlock& b) { b.outputBus.numChannels = -2; }, false },
        { "nothing: a legal block", [] (SdkHost::StereoBlock&) {}, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        std::array<std::vector<float>, 2> input, output;

        for (size_t ch = 0; ch < 2; ++ch)
        {
            input[ch].assign (256, 0.25f);
            output[ch].assign (256, 0.5f);
        }

        SdkHost::StereoBlock block (input, output);
        c.breakIt (block);
        EXPECT_EQ (plugin.processAsGiven (block.data), c.legal ? kResultTrue : kResultFalse);

        const auto untouched = [] (const std::vector<float>& channel, float value)
        { return std::all_of (channel.begin(), channel.end(), [value] (float s) { return s == value; }); };

        for (size_t ch = 0; ch < 2; ++ch)
        {
            EXPECT_TRUE (untouched (input[ch], 0.25f));
            // No transport, so the plug-in passes the input through.
            EXPECT_TRUE (untouched (output[ch], c.legal ? 0.25f : 0.5f)) << "channel " << ch;
        }
    }
}
