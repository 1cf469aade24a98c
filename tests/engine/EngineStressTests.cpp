#include "core/PluginProcessor.h"
#include "support/AllocationCounter.h"
#include "support/FakePlayHead.h"
#include "EngineHarness.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <thread>
#include <vector>

// Each test does a fixed amount of work on every thread and asserts on what it finds, never on
// how much a machine manages in a given time. ThreadSanitizer runs them too and fails on any
// data race between the threads.
namespace
{
// Runs a step of parameter changes a fixed number of rounds on its own thread. The rounds keep
// pace with the audio loop (at most roundsPerTick rounds ahead of the ticks it reports), so the
// threads overlap on a fast machine and a slow one alike; the audio loop itself never waits for
// this thread. Every change runs the processor's full hand-over and may activate modules.
class ParameterThread
{
public:
    // The step takes the round number.
    ParameterThread (int rounds, int roundsPerTick, const std::atomic<int>& ticks, std::function<void (int)> step)
        : thread ([this, rounds, roundsPerTick, &ticks, step]
          {
              for (int round = 0; round < rounds && ! stopRequested.load(); ++round)
              {
                  while (round / roundsPerTick > ticks.load() && ! stopRequested.load())
                      std::this_thread::yield();

                  step (round);
              }
          })
    {
    }

    ~ParameterThread() { stop(); }

    // Waits for the remaining rounds.
    void finish()
    {
        if (thread.joinable())
            thread.join();
    }

    // Abandons the remaining rounds (a test that gives up early).
    void stop()
    {
        stopRequested.store (true);
        finish();
    }

private:
    std::atomic<bool> stopRequested { false };
    std::thread thread;
};

// Sets one randomly chosen parameter to a random value.
std::function<void (int)> randomParameterChange (juce::AudioProcessor& processor, int seed)
{
    return [&processor, random = juce::Random (seed)] (int) mutable
    {
        auto& parameters = processor.getParameters();
        auto* parameter = parameters[random.nextInt (parameters.size())];
        parameter->setValueNotifyingHost (random.nextFloat());
    };
}

void fillWithNoise (juce::AudioBuffer<float>& block, juce::Random& random)
{
    for (int ch = 0; ch < block.getNumChannels(); ++ch)
        for (int i = 0; i < block.getNumSamples(); ++i)
            block.setSample (ch, i, random.nextFloat() * 2.0f - 1.0f);
}

bool isFinite (const juce::AudioBuffer<float>& block)
{
    for (int ch = 0; ch < block.getNumChannels(); ++ch)
        for (int i = 0; i < block.getNumSamples(); ++i)
            if (! std::isfinite (block.getSample (ch, i)))
                return false;

    return true;
}

// Modules whose flag disagrees with their settings: off their defaults but not running. (One at
// its defaults may still run: only a prepare stops a module.)
std::vector<int> modulesLeftInactive (const StutterEngine& engine)
{
    std::vector<int> kinds;

    for (int k = 0; k < numFxModules; ++k)
    {
        const auto kind = static_cast<FxModuleKind> (k);

        if (! engine.isModuleActive (kind) && ! engine.isModuleAtDefaults (kind))
            kinds.push_back (k);
    }

    return kinds;
}
// The settings (by parameter ID) in which the processor's engine differs from what the tree's
// values give (a fresh engine handed every value the tree holds), and the cached gains that
// differ from the tree's: a change that never reached the engine, or one that an older value
// overwrote.
std::vector<std::string> settingsApartFromTheTree (TarrowindAudioProcessor& p)
{
    EngineHarness fresh;

    for (const auto& info : parameterTable)
        if (const auto setter = StutterEngine::setterFor (info.id))
            (fresh.engine.*setter) (p.parameters.getRawParameterValue (info.id)->load());

    const auto& a = p.engine;
    const auto& b = fresh.engine;
    std::vector<std::string> apart;

    const auto compare = [&apart] (const char* id, auto x, auto y, float allowed = 0.0f)
    {
        if (std::abs ((float) x - (float) y) > allowed)
            apart.push_back (id);
    };

#define ENGINE_PAIR_CLAMPED(Name, id, module, field, lo, hi)                                                       \
    compare (#id, a.module.field, b.module.field);                                                                  \
    compare (#id "Range", a.module.field##Range, b.module.field##Range);
#define ENGINE_PAIR_PLAIN(Name, id, module, field) ENGINE_PAIR_CLAMPED (Name, id, module, field, 0, 0)
#define ENGINE_SINGLE_CLAMPED(Name, id, module, field, lo, hi) compare (#id, a.module.field, b.module.field);
#define ENGINE_SWITCH(Name, id, module, field) compare (#id, a.module.field, b.module.field);
#define ENGINE_FOLLOW(Name, id, module) compare (#id, a.module.follow, b.module.follow);
#define ENGINE_CUSTOM(Name, id, module)
#include "engine/EngineSetters.inc"

    // The settings whose setters are written by hand.
    compare ("sidechainFollow", a.sidechain.follow, b.sidechain.follow);
    compare ("compressorThreshold", a.compressor.threshold, b.compressor.threshold);
    compare ("compressorRatio", a.compressor.ratio, b.compressor.ratio);

    // These the reverb stores only when they move by more than 0.001, so each may be that far
    // from the tree's value within the engine's bounds (a fresh engine may be as far off).
    struct Smoothed { const char* id; float stored, lo, hi; };
    const Smoothed smoothed[] {
        { "reverbTail", a.reverb.tail, 0.1f, 10.0f }, { "reverbTailRange", a.reverb.tailRange, 0.1f, 10.0f },
        { "reverbMix", a.reverb.mix, 0.0f, 100.0f },
        { "reverbPreDelay", a.reverb.preDelay, 0.0f, 100.0f }, { "reverbPreDelayRange", a.reverb.preDelayRange, 0.0f, 100.0f },
        { "reverbDiffuse", a.reverb.diffuse, 0.0f, 100.0f }, { "reverbDiffuseRange", a.reverb.diffuseRange, 0.0f, 100.0f },
    };

    for (const auto& r : smoothed)
        compare (r.id, r.stored, juce::jlimit (r.lo, r.hi, p.parameters.getRawParameterValue (r.id)->load()), 0.001f);

    // The gains the processor keeps for itself, as the tree holds them.
    compare ("input", p.inputGainDb.load(), p.parameters.getRawParameterValue ("input")->load());
    compare ("mix", p.mixPercent.load(), p.parameters.getRawParameterValue ("mix")->load());
    compare ("output", p.outputGainDb.load(), p.parameters.getRawParameterValue ("output")->load());

    return apart;
}

// Keeps the calling thread, and the threads it starts, on one CPU (the first it may use) until
// it goes out of scope. Two threads sharing a CPU are preempted at any point of a hand-over,
// which is where an overlapping hand-over could put back a value older than the tree's; spread
// over several CPUs that overlap is rare. Where the system refuses, the test cannot show what it
// is for and is skipped.
struct OneCpu
{
    OneCpu()
    {
        if (sched_getaffinity (0, sizeof (before), &before) != 0)
            return;

        for (size_t cpu = 0; cpu < (size_t) CPU_SETSIZE && ! held; ++cpu)
        {
            if (CPU_ISSET (cpu, &before))
            {
                cpu_set_t one;
                CPU_ZERO (&one);
                CPU_SET (cpu, &one);
                cpu_set_t now;
                held = sched_setaffinity (0, sizeof (one), &one) == 0
                    && sched_getaffinity (0, sizeof (now), &now) == 0 && CPU_COUNT (&now) == 1;
                restore = true;
            }
        }
    }

    ~OneCpu()
    {
        if (restore)
            sched_setaffinity (0, sizeof (before), &before);
    }

    cpu_set_t before;
    bool held = false, restore = false;
};

// Runs both steps at once, each on a thread of its own.
void runTogether (const std::function<void()>& first, const std::function<void()>& second)
{
    std::thread a (first);
    std::thread b (second);
    a.join();
    b.join();
}

// A state of the plug-in with every parameter at a random value.
juce::MemoryBlock randomState (juce::Random& random)
{
    TarrowindAudioProcessor source;

    for (auto* parameter : source.getParameters())
        parameter->setValueNotifyingHost (random.nextFloat());

    juce::MemoryBlock state;
    source.getStateInformation (state);
    return state;
}

// Runs the trials one after another against one prepared processor, with the threads they start
// sharing one CPU, and expects the engine and the cached gains to hold exactly what the tree
// holds after each, whatever the interleaving.
void expectEveryTrialLeavesTheEngineAsTheTree (int trials, const std::function<void (TarrowindAudioProcessor&, int)>& trial)
{
    const OneCpu sharedCpu;

    if (! sharedCpu.held)
        GTEST_SKIP() << "the threads cannot be kept on one CPU here";

    auto p = std::make_unique<TarrowindAudioProcessor>();
    p->prepareToPlay (48000.0, 512);
    std::vector<std::string> apartAfterTrials; // the first setting apart after each such trial

    for (int t = 0; t < trials; ++t)
    {
        trial (*p, t);

        const auto apart = settingsApartFromTheTree (*p);

        if (! apart.empty())
            apartAfterTrials.push_back (apart.front());
    }

    EXPECT_EQ (apartAfterTrials, std::vector<std::string>())
        << apartAfterTrials.size() << " of " << trials << " trials ended with a setting apart from the tree";
}
} // namespace

// One thread sets random parameters (each change runs the full hand-over and may activate
// modules) while another processes blocks: every output sample stays finite, the audio thread
// allocates nothing, and once the changes are over the engine holds every value the tree holds
// and every module they moved off its defaults runs.
TEST (EngineStress, ParameterChangesWhileProcessing)
{
    constexpr int numBlocks = 2000;
    constexpr int changesPerBlock = 50;

    auto p = std::make_unique<TarrowindAudioProcessor>();
    FakePlayHead head;
    head.bpm = 120.0;
    head.playing = true;
    head.timeInSamples = 0;
    p->setPlayHead (&head);
    p->prepareToPlay (48000.0, 256);

    std::atomic<int> blocksDone { 0 };
    ParameterThread setter (numBlocks * changesPerBlock, changesPerBlock, blocksDone, randomParameterChange (*p, 11));

    juce::AudioBuffer<float> block (2, 256);
    juce::MidiBuffer midi;
    juce::Random random (12);
    std::size_t allocations = 0;
    bool allFinite = true;

    for (int b = 0; b < numBlocks; ++b)
    {
        fillWithNoise (block, random);
        head.playing = (b % 97) != 0; // stop now and then
        head.timeInSamples = (juce::int64) b * 256;

        {
            ScopedAllocationCount counting;
            p->processBlock (block, midi);
            allocations += counting.count();
        }

        allFinite = allFinite && isFinite (block);
        blocksDone.store (b + 1);
    }

    setter.finish();

    EXPECT_TRUE (allFinite);
    if (AllocationCounter::isCounting)
    {
        EXPECT_EQ (allocations, 0u);
    }
    EXPECT_EQ (settingsApartFromTheTree (*p), std::vector<std::string>()) << "a change never reached the engine";
    EXPECT_EQ (modulesLeftInactive (p->engine), std::vector<int>()) << "an activation was lost";
}

// A host may deactivate and re-activate the plug-in on its audio thread between two blocks (a
// DAW does so at the start of every offline export): releaseResources and prepareToPlay then
// run there, with the same or another rate, block size or channel layout, while other threads
// keep setting parameters. One of them moves every module's Mix on and off its default, so
// modules are activated (and reset on that thread) while prepare re-tests and re-prepares them.
// Under AddressSanitizer, any buffer written after a prepare re-sized or freed it is reported.
TEST (EngineStress, RepreparesOnTheAudioThreadWhileParametersChange)
{
    constexpr int numCycles = 32;
    constexpr int randomChangesPerCycle = 200;
    constexpr int activatorRoundsPerCycle = 10;

    auto p = std::make_unique<TarrowindAudioProcessor>();
    FakePlayHead head;
    head.bpm = 120.0;
    head.playing = true;
    p->setPlayHead (&head);

    struct Setup { double sampleRate; int blockSize; int channels; };
    const Setup setups[] {
        { 48000.0, 1024, 2 }, { 48000.0, 1024, 2 },   // the same again, as an export does
        { 48000.0, 512, 2 }, { 44100.0, 2048, 2 }, { 96000.0, 64, 2 },
        { 48000.0, 256, 1 }, { 22050.0, 333, 1 }, { 48000.0, 1024, 2 },
    };

    std::vector<juce::AudioProcessorParameter*> moduleMixes;

    for (const auto& info : parameterTable)
        if (info.module >= 0 && juce::String (info.id).endsWith ("Mix"))
            moduleMixes.push_back (p->parameters.getParameter (info.id));

    ASSERT_EQ (moduleMixes.size(), (size_t) numFxModules);

    std::atomic<int> cyclesDone { 0 };
    ParameterThread randomSetter (numCycles * randomChangesPerCycle, randomChangesPerCycle, cyclesDone,
                                  randomParameterChange (*p, 21));
    ParameterThread activator (numCycles * activatorRoundsPerCycle, activatorRoundsPerCycle, cyclesDone,
                               [&moduleMixes] (int round)
    {
        for (auto* mix : moduleMixes)
            mix->setValueNotifyingHost ((round & 1) != 0 ? mix->getDefaultValue() : 0.5f);
    });

    juce::MidiBuffer midi;
    juce::Random random (22);
    bool allFinite = true;
    juce::int64 time = 0;

    for (int cycle = 0; cycle < numCycles; ++cycle)
    {
        const auto& setup = setups[(size_t) cycle % std::size (setups)];
        const auto set = setup.channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();

        p->releaseResources();

        if (p->getTotalNumOutputChannels() != setup.channels)
        {
            juce::AudioProcessor::BusesLayout layout;
            layout.inputBuses.add (set);
            layout.outputBuses.add (set);
            ASSERT_TRUE (p->setBusesLayout (layout)); // the threads stop as they go out of scope
        }

        p->prepareToPlay (setup.sampleRate, setup.blockSize);
        EXPECT_EQ (p->engine.getCaptureChannels(), setup.channels);

        // Full blocks, a short one and one longer than prepared (which the processor splits).
        for (const int length : { setup.blockSize, setup.blockSize, setup.blockSize / 3 + 1, 2 * setup.blockSize + 5 })
        {
            juce::AudioBuffer<float> block (setup.channels, length);
            fillWithNoise (block, random);

            head.timeInSamples = time;
            time += length;
            p->processBlock (block, midi);
            allFinite = allFinite && isFinite (block);
        }

        cyclesDone.store (cycle + 1);
    }

    randomSetter.finish();
    activator.finish();

    EXPECT_TRUE (allFinite);
    EXPECT_EQ (modulesLeftInactive (p->engine), std::vector<int>()) << "an activation was lost";

    // With the threads gone, one more prepare re-tests every module against what they left.
    p->prepareToPlay (48000.0, 512);

    for (int k = 0; k < numFxModules; ++k)
    {
        const auto kind = static_cast<FxModuleKind> (k);
        EXPECT_EQ (p->engine.isModuleActive (kind), ! p->engine.isModuleAtDefaults (kind)) << "module " << k;
    }
}

// Host automation plays on while the host loads a state: the load sets every parameter, each
// change running a hand-over under its own parameter's lock, while the automation's hand-overs
// run under another's. The loading thread starts a moment later, so that on waking it takes the
// shared CPU from the automation at any point of a hand-over; the automation ends once the load
// is done.
TEST (EngineStress, StateLoadsWhileAutomationPlaysLeaveTheEngineAsTheTree)
{
    juce::Random random (31);
    const juce::MemoryBlock states[] { randomState (random), randomState (random) };

    expectEveryTrialLeavesTheEngineAsTheTree (300, [&] (TarrowindAudioProcessor& p, int trial)
    {
        const auto& state = states[trial % 2];
        const auto& all = p.getParameters();
        auto* automated = all[random.nextInt (all.size())];
        const float start = random.nextFloat();
        std::atomic<bool> loaded { false };

        runTogether ([&]
        {
            std::this_thread::sleep_for (std::chrono::microseconds (100));
            p.setStateInformation (state.getData(), (int) state.getSize());
            loaded.store (true);
        },
        [&]
        {
            for (int i = 0; ! loaded.load(); ++i)
                automated->setValueNotifyingHost (std::fmod (start + 0.37f * (float) i, 1.0f));
        });
    });
}

// A host re-prepares (prepareToPlay runs its hand-over under no parameter's lock) while another
// thread changes every parameter, as a preset load does. The changing thread starts a moment
// later and so takes the shared CPU from the re-preparing one at any point; the re-preparing ends
// once the changes are done.
TEST (EngineStress, RepreparesWhileParametersChangeLeaveTheEngineAsTheTree)
{
    juce::Random random (41);

    expectEveryTrialLeavesTheEngineAsTheTree (500, [&] (TarrowindAudioProcessor& p, int)
    {
        const auto& all = p.getParameters();
        std::vector<float> values;

        for (int i = 0; i < all.size(); ++i)
            values.push_back (random.nextFloat());

        std::atomic<bool> changed { false };

        runTogether ([&]
        {
            while (! changed.load())
                p.prepareToPlay (48000.0, 512);
        },
        [&]
        {
            std::this_thread::sleep_for (std::chrono::microseconds (300));

            for (int i = 0; i < all.size(); ++i)
                all[i]->setValueNotifyingHost (values[(size_t) i]);

            changed.store (true);
        });
    });
}

// One thread activates the reverb (its Input has left the default) while another stores a new
// Mix, each through the engine's setter as its hand-over would. The activation returns the
// reverb's levels to their prepared wet 1/3 and dry 0; a Mix that the other thread stored
// meanwhile is not stored again until it moves, so the levels must follow it all the same.
TEST (EngineStress, AMixStoredWhileTheReverbActivatesSetsItsLevels)
{
    constexpr int trials = 1000;
    int levelsLost = 0;
    EngineHarness h;

    for (int trial = 0; trial < trials; ++trial)
    {
        // A prepare at the defaults stops the reverb (and the engine's Mix is back at 0, so the
        // new Mix is a change); then the tree moves on, the engine not yet.
        h.set ("reverbMix", 0.0f);
        h.set ("reverbInput", 0.0f);
        h.prepare (48000.0, 512, 2);
        h.engine.setReverbMix (0.0f);
        h.set ("reverbMix", 50.0f);
        h.set ("reverbInput", 6.0f);
        ASSERT_FALSE (h.engine.isModuleActive (FxModuleKind::reverb));

        // Both threads spin until both are there (a yield would let them start microseconds
        // apart); the Mix store then waits a little longer in each trial, so that the trials
        // sweep it across the activation on a fast machine and a slow one alike.
        std::atomic<int> ready { 0 };
        const auto together = [&ready] (int extraSteps)
        {
            ready.fetch_add (1);

            while (ready.load() < 2) {}

            std::atomic<int> steps { 0 };

            while (steps.fetch_add (1, std::memory_order_relaxed) < extraSteps) {}
        };

        runTogether ([&] { together (0); h.engine.setReverbInput (6.0f); },
                     [&] { together ((trial * 7) % 200); h.engine.setReverbMix (50.0f); });

        ASSERT_TRUE (h.engine.isModuleActive (FxModuleKind::reverb));
        ASSERT_EQ (h.engine.reverb.mix, 50.0f);

        if (! h.engine.reverb.levelsFollowMix())
            ++levelsLost;
    }

    EXPECT_EQ (levelsLost, 0) << "of " << trials << " trials";
}
