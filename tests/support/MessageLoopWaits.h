#pragma once

#include <juce_events/juce_events.h>

#include <functional>
#include <memory>

// Waits on the message thread for what posted messages and timers bring about. A busy machine
// may hold a message back far longer than any fixed pause, so these run the message loop in short
// slices until what a test needs has happened, and give up only after a deadline that a working
// build never comes near.
namespace MessageLoopWaits
{
constexpr int defaultDeadlineMs = 20000;

namespace detail
{
// Runs the message loop until the condition holds; false if the deadline passes first.
inline bool runUntil (const std::function<bool()>& condition, int deadlineMs)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + deadlineMs;

    while (! condition())
    {
        if (juce::Time::getMillisecondCounterHiRes() > end)
            return false;

        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }

    return true;
}
} // namespace detail

// Delivers every message posted so far: JUCE delivers posted messages in the order they were
// posted, so once a marker posted now has run, all the earlier ones have run too. What those
// messages must not have done can be checked after this; what they must do is better waited for
// with waitUntil, which also covers messages that post further ones.
inline bool deliverMessagesPostedSoFar (int deadlineMs = defaultDeadlineMs)
{
    // Shared, so a marker that runs after a missed deadline writes to nothing that has gone.
    const auto delivered = std::make_shared<bool> (false);
    juce::MessageManager::callAsync ([delivered] { *delivered = true; });
    return detail::runUntil ([&delivered] { return *delivered; }, deadlineMs);
}

// Delivers every message posted so far, then runs the message loop until the condition holds;
// false if the deadline passes first. Nothing posted before the call is still pending afterwards,
// so a check that holds already cannot be overturned by a late message.
inline bool waitUntil (const std::function<bool()>& condition, int deadlineMs = defaultDeadlineMs)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + deadlineMs;

    if (! deliverMessagesPostedSoFar (deadlineMs))
        return false;

    const auto left = (int) (end - juce::Time::getMillisecondCounterHiRes());
    return detail::runUntil (condition, juce::jmax (0, left));
}

// Starts a one-shot timer of the given delay and waits until it has fired. JUCE calls timers in
// the order they fall due, and one started later with no shorter delay never goes first: a
// one-shot delay started before this call has fired once this returns true.
inline bool waitForTimersDueWithin (int delayMs, int deadlineMs = defaultDeadlineMs)
{
    const auto fired = std::make_shared<bool> (false);
    juce::Timer::callAfterDelay (delayMs, [fired] { *fired = true; });
    return detail::runUntil ([&fired] { return *fired; }, deadlineMs);
}
} // namespace MessageLoopWaits
