#include "core/ParameterDocument.h"
#include "core/PluginProcessor.h"

#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

// On Linux a VST3 host builds each instance on a thread of its own while JUCE's message thread
// in the plug-in already runs timers, among them the parameter tree's flush, which starts before
// the tree has added its parameters. To hold a constructing thread inside that setup for longer
// than the flush timer's 100 ms, the test binary is linked with --wrap=expf: the log-mapped
// parameters' default conversions call expf while the tree adds their adapters, and a thread
// that asked to be held sleeps in each such call.
namespace
{
thread_local bool holdInExp = false;
std::atomic<int> heldCalls { 0 };
constexpr auto holdPerCall = std::chrono::milliseconds (40);
} // namespace

extern "C" float __real_expf (float);

extern "C" float __wrap_expf (float x)
{
    if (holdInExp)
    {
        ++heldCalls;
        std::this_thread::sleep_for (holdPerCall);
    }

    return __real_expf (x);
}

namespace
{
juce::MemoryBlock stateOf (TarrowindAudioProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

// The IDs of the saved elements that carry no value.
juce::StringArray idsWithoutValue (const juce::XmlElement& root)
{
    juce::StringArray ids;

    for (const auto* param : root.getChildIterator())
        if (! param->hasAttribute ("value"))
            ids.add (param->getStringAttribute ("id"));

    return ids;
}

// A processor built on a thread of its own, held in the parameter setup, while this thread
// (JUCE's message thread in the tests) dispatches messages and timers.
std::unique_ptr<TarrowindAudioProcessor> buildOffTheMessageThread()
{
    std::unique_ptr<TarrowindAudioProcessor> built;
    std::atomic<bool> building { true };

    std::thread host ([&]
    {
        holdInExp = true;
        built = std::make_unique<TarrowindAudioProcessor>();
        holdInExp = false;
        building = false;
    });

    auto* messageManager = juce::MessageManager::getInstance();

    while (building)
        messageManager->runDispatchLoopUntil (5);

    host.join();
    return built;
}
} // namespace

// Whatever the message thread does while an instance is built elsewhere, every saved state and
// preset file names every parameter with its value, byte for byte as an instance built on the
// message thread saves it. Run under a race detector, this also shows that construction off the
// message thread races with nothing.
TEST (Construction, OffTheMessageThreadSavesEveryValue)
{
    const juce::TemporaryFile referenceFile (".rq7p"), builtFile (".rq7p");
    TarrowindAudioProcessor reference;
    const auto referenceState = stateOf (reference);
    ASSERT_TRUE (ParameterDocument::writeToFile (reference.parameters, referenceFile.getFile()));

    for (int instance = 0; instance < 2; ++instance)
    {
        heldCalls = 0;
        const auto built = buildOffTheMessageThread();

        // The hold really kept the thread in the parameter setup past the flush timer's period.
        ASSERT_GE (heldCalls.load() * holdPerCall, std::chrono::milliseconds (200));

        const auto state = stateOf (*built);
        const auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
        ASSERT_NE (xml, nullptr);
        EXPECT_EQ (xml->getNumChildElements(), numParameters);
        const auto withoutValue = idsWithoutValue (*xml);
        EXPECT_TRUE (withoutValue.isEmpty()) << "instance " << instance << ": " << withoutValue.size()
                                             << " without a value, first " << withoutValue[0];
        EXPECT_TRUE (state == referenceState) << "instance " << instance << ": the saved state differs";

        ASSERT_TRUE (ParameterDocument::writeToFile (built->parameters, builtFile.getFile()));
        EXPECT_TRUE (builtFile.getFile().loadFileAsString() == referenceFile.getFile().loadFileAsString())
            << "instance " << instance << ": the preset file differs";
    }
}
