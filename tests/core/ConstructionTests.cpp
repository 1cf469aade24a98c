#include "core/ParameterDocument.h"
#include "core/PluginProcessor.h"

#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <memory>
#include <new>
#include <thread>

#if TARROWIND_EXPF_WRAPPED
// On Linux a VST3 host builds the processor on a thread of its own, not on JUCE's message thread,
// which in the plug-in already runs timers, among them the parameter tree's flush. That timer
// starts before the tree adds its parameters' adapters, and the flush it runs is what must not
// meet a half-built adapter table. To keep a constructing thread inside that loop for longer than
// the timer's period, the test binary is linked with --wrap=expf where the linker offers it: the
// log-mapped parameters' default conversions call expf as the tree adds their adapters, and a
// thread that asked to be held sleeps in each such call.
namespace
{
using Clock = std::chrono::steady_clock;

// JUCE's parameter tree starts its flush timer at 10 Hz before it adds its parameters.
constexpr std::chrono::duration<double, std::milli> flushTimerPeriod { 100.0 };
constexpr auto holdPerCall = std::chrono::milliseconds (40);

// What the expf calls of one thread met, while that thread watches them.
struct ExpWatch
{
    // The processor this thread is building; each call sleeps and is filed by whether its tree's
    // setup (the tree state made, the adapters connected to it) had begun. Null: calls are only
    // counted.
    const TarrowindAudioProcessor* building = nullptr;
    int calls = 0, heldBeforeTreeSetup = 0, heldInOrAfterTreeSetup = 0;
    Clock::duration timeHeldBeforeTreeSetup {};
};

thread_local ExpWatch* expWatch = nullptr;
} // namespace

extern "C" float __real_expf (float);

extern "C" float __wrap_expf (float x)
{
    if (auto* watch = expWatch)
    {
        ++watch->calls;

        if (watch->building != nullptr)
        {
            // The tree's constructor adds every adapter while its state is still invalid and makes
            // the state only afterwards, so validity tells the adapter loop from what follows it.
            // The processor is read on the thread that builds it, so nothing races with the read.
            const bool treeSetUp = watch->building->parameters.state.isValid();
            const auto start = Clock::now();
            std::this_thread::sleep_for (holdPerCall);

            if (treeSetUp)
            {
                ++watch->heldInOrAfterTreeSetup;
            }
            else
            {
                ++watch->heldBeforeTreeSetup;
                watch->timeHeldBeforeTreeSetup += Clock::now() - start;
            }
        }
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

// A processor in storage whose address is known before its constructor runs, so the wrapped
// expf can look at the tree the constructor is setting up.
class ProcessorSlot
{
public:
    ProcessorSlot() = default;
    ~ProcessorSlot()
    {
        if (processor != nullptr)
            processor->~TarrowindAudioProcessor();

        ::operator delete (storage, alignment);
    }

    const TarrowindAudioProcessor* address() const noexcept { return static_cast<const TarrowindAudioProcessor*> (storage); }
    void build() { processor = ::new (storage) TarrowindAudioProcessor(); }
    TarrowindAudioProcessor& operator*() const noexcept { return *processor; }

private:
    static constexpr std::align_val_t alignment { alignof (TarrowindAudioProcessor) };
    void* storage = ::operator new (sizeof (TarrowindAudioProcessor), alignment);
    TarrowindAudioProcessor* processor = nullptr;

    JUCE_DECLARE_NON_COPYABLE (ProcessorSlot)
};

// A processor built on a thread of its own, held in each expf call of its construction, while
// this thread (JUCE's message thread in the tests) dispatches messages and timers. The watch is
// read once the building thread has been joined.
std::unique_ptr<ProcessorSlot> buildOffTheMessageThread (ExpWatch& watch)
{
    auto slot = std::make_unique<ProcessorSlot>();
    watch.building = slot->address();
    std::atomic<bool> building { true };

    std::thread host ([&]
    {
        expWatch = &watch;
        slot->build();
        expWatch = nullptr;
        building = false;
    });

    auto* messageManager = juce::MessageManager::getInstance();

    while (building)
        messageManager->runDispatchLoopUntil (5);

    host.join();
    return slot;
}
} // namespace
#endif

// Whatever the message thread does while an instance is built elsewhere, every saved state and
// preset file names every parameter with its value, byte for byte as an instance built on the
// message thread saves it. Run under a race detector, this also shows that no race occurred
// between the construction and the message thread on the interleavings that ran.
TEST (Construction, OffTheMessageThreadSavesEveryValue)
{
#if ! TARROWIND_EXPF_WRAPPED
    GTEST_SKIP() << "this linker cannot wrap expf, so no thread can be held inside the parameter setup";
#else
    // Each held call reads the tree of the processor being built, which exists by the first of
    // them only if making the layout (done before the tree is built) calls no expf.
    {
        ExpWatch layoutWatch;
        expWatch = &layoutWatch;
        const auto layout = createParameterLayout();
        expWatch = nullptr;
        ASSERT_EQ (layoutWatch.calls, 0) << "making the parameter layout calls expf";
    }

    const juce::TemporaryFile referenceFile (".rq7p"), builtFile (".rq7p");
    TarrowindAudioProcessor reference;
    const auto referenceState = stateOf (reference);
    ASSERT_TRUE (ParameterDocument::writeToFile (reference.parameters, referenceFile.getFile()));

    for (int instance = 0; instance < 2; ++instance)
    {
        ExpWatch watch;
        const auto slot = buildOffTheMessageThread (watch);
        auto& built = **slot;

        // The holds while the tree added its adapters (the window in which a flush can meet a
        // half-built table), not those after, kept the thread there at least two flush periods,
        // so a flush fell inside the window even behind a late message loop.
        const std::chrono::duration<double, std::milli> heldBeforeTreeSetup { watch.timeHeldBeforeTreeSetup };
        ASSERT_GE (heldBeforeTreeSetup.count(), 2.0 * flushTimerPeriod.count())
            << "instance " << instance << ": " << watch.heldBeforeTreeSetup << " calls held before the tree's setup, "
            << watch.heldInOrAfterTreeSetup << " from it on";

        const auto state = stateOf (built);
        const auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
        ASSERT_NE (xml, nullptr);
        EXPECT_EQ (xml->getNumChildElements(), numParameters);
        const auto withoutValue = idsWithoutValue (*xml);
        EXPECT_TRUE (withoutValue.isEmpty()) << "instance " << instance << ": " << withoutValue.size()
                                             << " without a value, first " << withoutValue[0];
        EXPECT_TRUE (state == referenceState) << "instance " << instance << ": the saved state differs";

        ASSERT_TRUE (ParameterDocument::writeToFile (built.parameters, builtFile.getFile()));
        EXPECT_TRUE (builtFile.getFile().loadFileAsString() == referenceFile.getFile().loadFileAsString())
            << "instance " << instance << ": the preset file differs";
    }
#endif
}
