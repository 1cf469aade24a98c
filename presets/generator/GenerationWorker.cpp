#include "presets/generator/GenerationWorker.h"

#include <exception>

const juce::String GenerationWorker::threadNotStartedReport {
    "The generator could not be started. Parameters unchanged. Please try again."
};

namespace
{
std::thread launchStandardThread (std::function<void()> body)
{
    return std::thread (std::move (body));
}
} // namespace

GenerationWorker::GenerationWorker (juce::AudioProcessorValueTreeState& tree)
    : GenerationWorker (tree, std::make_unique<PromptGenerator>())
{
}

GenerationWorker::GenerationWorker (juce::AudioProcessorValueTreeState& tree, std::unique_ptr<PromptGenerator> ownGenerator)
    : parameters (tree), generator (std::move (ownGenerator)), launchThread (launchStandardThread)
{
    jassert (generator != nullptr);
}

GenerationWorker::~GenerationWorker()
{
    aliveToken.reset();
    waitUntilIdle();
}

void GenerationWorker::setThreadLauncher (ThreadLauncher launcher)
{
    launchThread = launcher != nullptr ? std::move (launcher) : ThreadLauncher (launchStandardThread);
}

GenerationWorker::StartResult GenerationWorker::start (const juce::String& prompt, Completion onFinished)
{
    if (running.exchange (true))
        return StartResult::alreadyRunning;

    // The previous thread has finished its work; only its exit may still be under way.
    if (thread.joinable())
        thread.join();

    try
    {
        thread = launchThread ([this, prompt, onFinished = std::move (onFinished)] { run (prompt, onFinished); });
    }
    catch (const std::exception&) // std::system_error when the system refuses a thread, or no memory
    {
        running = false;
        return StartResult::threadNotStarted;
    }

    if (! thread.joinable())
    {
        running = false;
        return StartResult::threadNotStarted;
    }

    return StartResult::started;
}

void GenerationWorker::run (const juce::String& prompt, const Completion& onFinished)
{
    const auto text = generator->generatePreset (prompt);
    generator->applyGeneratedPreset (text, parameters);
    const auto report = generator->getApplyReport();

    // Idle before the completion is handed on, so that its receiver may start the next request
    // at once.
    running = false;

    if (onFinished != nullptr)
        onFinished (report);
}

void GenerationWorker::waitUntilIdle()
{
    // A completion running on the worker thread cannot wait for its own thread.
    if (thread.joinable() && thread.get_id() != std::this_thread::get_id())
        thread.join();
}

GenerationWorker::Completion GenerationWorker::onMessageThread (Completion onFinished) const
{
    return [alive = std::weak_ptr<int> (aliveToken), onFinished = std::move (onFinished)] (const juce::String& report)
    {
        juce::MessageManager::callAsync ([alive, onFinished, report]
        {
            if (alive.lock() != nullptr && onFinished != nullptr)
                onFinished (report);
        });
    };
}
