#pragma once

#include "presets/generator/PromptGenerator.h"

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

// Runs one generation at a time on a thread of its own: generatePreset, then
// applyGeneratedPreset on the parameter tree (whose listeners therefore run on that thread), then
// hands the report to a completion function.
//
// Lifetime: the worker owns its generator and never outlives what it uses. Its destructor waits
// for a running generation to end, and a completion wrapped with onMessageThread() is dropped if
// the worker has been destroyed before the message thread gets to it. Create, start and destroy
// it on the message thread (never from a completion running on the worker thread); the parameter
// tree must outlive it (the processor outlives its editor).
class GenerationWorker
{
public:
    using Completion = std::function<void (const juce::String& report)>;
    using ThreadLauncher = std::function<std::thread (std::function<void()>)>;

    enum class StartResult
    {
        started,
        alreadyRunning,   // the request was ignored; the running generation goes on
        threadNotStarted  // no thread could be made; the worker is idle again, nothing changed
    };

    // A generator with the built-in rules, seeded from one non-deterministic draw.
    explicit GenerationWorker (juce::AudioProcessorValueTreeState& parameters);
    GenerationWorker (juce::AudioProcessorValueTreeState& parameters, std::unique_ptr<PromptGenerator> generator);
    ~GenerationWorker();

    GenerationWorker (const GenerationWorker&) = delete;
    GenerationWorker& operator= (const GenerationWorker&) = delete;

    // Starts a generation for the prompt. onFinished runs on the worker thread with the report
    // once the parameters are set; wrap it with onMessageThread() to have it posted instead.
    StartResult start (const juce::String& prompt, Completion onFinished);

    // True from a successful start until the parameters are set and the report is ready. It
    // turns false before the completion is called or posted, so a completion delivered on the
    // message thread may start the next request.
    bool isRunning() const noexcept { return running.load(); }

    // Blocks until the worker thread, completion included, has ended.
    void waitUntilIdle();

    // Wraps a completion so that it is posted to the message thread and runs there only while
    // this worker still exists.
    Completion onMessageThread (Completion onFinished) const;

    // The generator, for reading its rules between generations (never while one runs).
    const PromptGenerator& getGenerator() const noexcept { return *generator; }

    // How threads are made; tests replace it to simulate a system that refuses a new thread.
    void setThreadLauncher (ThreadLauncher launcher);

    // What to tell the user when start() returns threadNotStarted.
    static const juce::String threadNotStartedReport;

private:
    void run (const juce::String& prompt, const Completion& onFinished);

    juce::AudioProcessorValueTreeState& parameters;
    std::unique_ptr<PromptGenerator> generator;
    ThreadLauncher launchThread;
    std::thread thread;
    std::atomic<bool> running { false };

    // Posted completions hold a weak reference to this; it dies with the worker.
    std::shared_ptr<int> aliveToken = std::make_shared<int> (0);
};
