/*
 * Tests the worker that runs a seeded prompt generator on its own thread. The generator applies
 * parameters through the tree and hands its report to a completion callback. A gate listener parks
 * the worker inside its first parameter change, so a test can act while a run is certainly under
 * way. Owner mimics a UI object whose completion is posted to the message thread through
 * onMessageThread. The cases are single-run exclusivity, a failing thread launcher, delivery on
 * the message thread, destroying the owner mid-run or before its posted completion runs, and
 * starting a new request from a completion.
 */
#include "core/PluginProcessor.h"
#include "presets/generator/GenerationWorker.h"

#include <gtest/gtest.h>
#include <system_error>

namespace
{
// Holds the first parameter change it sees (on whichever thread sets it) until released, so a
// test can act while a generation is certainly under way.
struct GateListener : juce::AudioProcessorValueTreeState::Listener
{
    // Listens to every parameter, so whichever one the generator sets first trips the gate.
    explicit GateListener (juce::AudioProcessorValueTreeState& tree) : parameters (tree)
    {
        for (const auto& info : parameterTable)
            parameters.addParameterListener (info.id, this);
    }

    ~GateListener() override
    {
        for (const auto& info : parameterTable)
            parameters.removeParameterListener (info.id, this);
    }

    void parameterChanged (const juce::String&, float) override
    {
        // exchange lets only the first change block; later changes pass straight through once the
        // run is released.
        if (! entered.exchange (true))
        {
            reached.signal();
            // Waits at most 5 seconds, so a test that never signals cannot hang the run forever.
            release.wait (5000);
        }
    }

    juce::AudioProcessorValueTreeState& parameters;
    std::atomic<bool> entered { false };
    // reached is signalled from the worker's thread once it is parked; release is signalled by the
    // test to let it go on.
    juce::WaitableEvent reached, release;
};

// The same seed makes the generator's choices repeat from run to run.
std::unique_ptr<PromptGenerator> seeded (std::uint32_t seed)
{
    return std::make_unique<PromptGenerator> (seed);
}

// Stands for the pop-up: owns the worker and receives its completion on the message thread.
struct Owner
{
    Owner (juce::AudioProcessorValueTreeState& tree, std::atomic<int>& deliveryCount)
        : worker (tree, seeded (5u)), deliveries (deliveryCount)
    {
    }

    GenerationWorker::StartResult generate (const juce::String& prompt)
    {
        // Wrapping the callback with onMessageThread posts it to the message thread instead of
        // running it on the worker's thread.
        return worker.start (prompt, worker.onMessageThread ([this] (const juce::String& report)
        {
            ++deliveries;
            applyReport = report;
            generationFinished = true;
        }));
    }

    GenerationWorker worker;
    // A reference to a counter outside the owner, so it can still be read after the owner is
    // destroyed.
    std::atomic<int>& deliveries;
    juce::String applyReport;
    bool generationFinished = false;
};

void pumpMessages (int milliseconds)
{
    // Turns the message loop on the test thread, so posted completions run here.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}
} // namespace

TEST (GenerationWorker, RunsAGenerationAndHandsOverItsReport)
{
    TarrowindAudioProcessor processor;
    // Holds lopassFreq's value before the run, to show the run changed it.
    const auto mixBefore = processor.parameters.getRawParameterValue ("lopassFreq")->load();

    GenerationWorker worker (processor.parameters, seeded (9u));
    juce::String report;
    std::thread::id completionThread;

    // A plain callback, not wrapped, so it runs on the worker's own thread.
    ASSERT_EQ (worker.start ("Rolled off!", [&] (const juce::String& r)
    {
        report = r;
        completionThread = std::this_thread::get_id();
    }), GenerationWorker::StartResult::started);

    worker.waitUntilIdle();

    EXPECT_FALSE (worker.isRunning());
    // With seed 9, this prompt applies two parameters, lopassFreq first.
    EXPECT_TRUE (report.startsWith ("2 parameters applied:\nlopassFreq = ")) << report;
    EXPECT_NE (completionThread, std::this_thread::get_id());
    EXPECT_NE (processor.parameters.getRawParameterValue ("lopassFreq")->load(), mixBefore);

    // The report it handed over is the generator's own, and a new request works afterwards.
    EXPECT_EQ (report, worker.getGenerator().getApplyReport());
    ASSERT_EQ (worker.start ("zzz", [&] (const juce::String& r) { report = r; }), GenerationWorker::StartResult::started);
    worker.waitUntilIdle();
    // A prompt with no keywords yields the generator's fixed report.
    EXPECT_EQ (report, PromptGenerator::noKeywordsReport);
}

TEST (GenerationWorker, IgnoresARequestWhileOneRuns)
{
    TarrowindAudioProcessor processor;
    GateListener gate (processor.parameters);
    GenerationWorker worker (processor.parameters, seeded (1u));
    std::atomic<int> completions { 0 };

    ASSERT_EQ (worker.start ("reverb", [&] (const juce::String&) { ++completions; }), GenerationWorker::StartResult::started);
    // Once the gate is reached, the run is parked mid-generation, so isRunning must be true.
    ASSERT_TRUE (gate.reached.wait (5000));

    EXPECT_TRUE (worker.isRunning());
    // The second request is rejected and its callback is never called, leaving one completion.
    EXPECT_EQ (worker.start ("delay", [&] (const juce::String&) { ++completions; }), GenerationWorker::StartResult::alreadyRunning);

    gate.release.signal();
    worker.waitUntilIdle();
    EXPECT_EQ (completions.load(), 1);
    EXPECT_FALSE (worker.isRunning());
}

TEST (GenerationWorker, AThreadThatCannotStartLeavesItIdleAndUnchanged)
{
    TarrowindAudioProcessor processor;
    GenerationWorker worker (processor.parameters, seeded (1u));
    bool completed = false;

    // Thread creation fails as std::thread does when resources are short.
    worker.setThreadLauncher ([] (std::function<void()>) -> std::thread
    {
        throw std::system_error (std::make_error_code (std::errc::resource_unavailable_try_again));
    });

    const auto before = processor.parameters.copyState().toXmlString();
    EXPECT_EQ (worker.start ("reverb", [&] (const juce::String&) { completed = true; }),
               GenerationWorker::StartResult::threadNotStarted);
    EXPECT_FALSE (worker.isRunning());
    EXPECT_FALSE (completed);
    // The whole tree state is compared as XML, so no parameter moved.
    EXPECT_EQ (processor.parameters.copyState().toXmlString(), before);
    EXPECT_TRUE (GenerationWorker::threadNotStartedReport.isNotEmpty());

    // Once threads can be made again, the next request runs.
    worker.setThreadLauncher ({});
    EXPECT_EQ (worker.start ("reverb", [&] (const juce::String&) { completed = true; }), GenerationWorker::StartResult::started);
    worker.waitUntilIdle();
    EXPECT_TRUE (completed);
}

TEST (GenerationWorker, PostedCompletionArrivesOnTheMessageThread)
{
    TarrowindAudioProcessor processor;
    std::atomic<int> deliveries { 0 };
    Owner owner (processor.parameters, deliveries);

    ASSERT_EQ (owner.generate ("warm vintage glitch"), GenerationWorker::StartResult::started);
    owner.worker.waitUntilIdle();
    EXPECT_FALSE (owner.generationFinished); // posted, not yet run: no message loop has turned

    // Pumps for up to about one second, stopping as soon as the completion has run.
    for (int i = 0; i < 100 && ! owner.generationFinished; ++i)
        pumpMessages (10);

    EXPECT_TRUE (owner.generationFinished);
    EXPECT_EQ (deliveries.load(), 1);
    EXPECT_EQ (owner.applyReport, owner.worker.getGenerator().getApplyReport());
    EXPECT_TRUE (owner.applyReport.contains (" parameters applied:\n")) << owner.applyReport;
}

TEST (GenerationWorker, DestroyingTheOwnerMidGenerationWaitsAndDropsTheCompletion)
{
    TarrowindAudioProcessor processor;
    GateListener gate (processor.parameters);
    std::atomic<int> deliveries { 0 };
    auto owner = std::make_unique<Owner> (processor.parameters, deliveries);

    ASSERT_EQ (owner->generate ("warm vintage glitch"), GenerationWorker::StartResult::started);
    ASSERT_TRUE (gate.reached.wait (5000));

    // The generation is parked inside a parameter change; let it go on shortly after the owner
    // has begun to die, so the destructor really has to wait for it.
    std::thread releaser ([&gate]
    {
        juce::Thread::sleep (50);
        gate.release.signal();
    });

    // The owner's destruction must wait for the parked run, which the releaser frees after 50 ms.
    owner.reset();
    releaser.join();

    // Turns the loop so any completion that had been posted would run now.
    pumpMessages (100);
    EXPECT_EQ (deliveries.load(), 0);
}

TEST (GenerationWorker, DestroyingTheOwnerBeforeThePostedCompletionRunsDropsIt)
{
    TarrowindAudioProcessor processor;
    std::atomic<int> deliveries { 0 };
    auto owner = std::make_unique<Owner> (processor.parameters, deliveries);

    ASSERT_EQ (owner->generate ("reverb"), GenerationWorker::StartResult::started);
    owner->worker.waitUntilIdle(); // finished and posted
    // The completion is already queued; destroying the owner must stop it from reaching the dead
    // object.
    owner.reset();

    pumpMessages (100);
    EXPECT_EQ (deliveries.load(), 0);
}

TEST (GenerationWorker, AMessageThreadCompletionMayStartTheNextRequest)
{
    TarrowindAudioProcessor processor;
    GenerationWorker worker (processor.parameters, seeded (3u));
    int completions = 0;
    // Starts as alreadyRunning, so the test passes only if the inner start reports started.
    auto chained = GenerationWorker::StartResult::alreadyRunning;

    ASSERT_EQ (worker.start ("reverb", worker.onMessageThread ([&] (const juce::String&)
    {
        ++completions;
        // By the time the completion runs on the message thread the worker is idle, so a new
        // request may start from inside it.
        chained = worker.start ("delay", worker.onMessageThread ([&] (const juce::String&) { ++completions; }));
    })), GenerationWorker::StartResult::started);

    // Pumps for up to about two seconds, until both chained completions have run.
    for (int i = 0; i < 200 && completions < 2; ++i)
        pumpMessages (10);

    EXPECT_EQ (chained, GenerationWorker::StartResult::started);
    EXPECT_EQ (completions, 2);
}
