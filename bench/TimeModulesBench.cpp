// Cost of the time-based modules (chorus, flanger, phaser, delay, reverb, spread) at 48 kHz
// stereo in 512-frame blocks, each on its own and all six in chain order, with static settings
// (Range twins equal to their values) and with every continuous setting sweeping along the
// stutter cycle. "realTimeFactor" is seconds of audio processed per second.

#include "engine/modules/ChorusModule.h"
#include "engine/modules/DelayModule.h"
#include "engine/modules/FlangerModule.h"
#include "engine/modules/PhaserModule.h"
#include "engine/modules/ReverbModule.h"
#include "engine/modules/SpreadModule.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr double benchSampleRate = 48000.0;
constexpr int benchBlockFrames = 512;
constexpr int benchStutterLength = 18000;  // a dotted eighth at 120 BPM
constexpr int benchRefreshLength = 96000;  // two seconds

// A Range twin away from its value makes the setting sweep; equal to it, the setting holds.
float twin (float value, float swept, bool sweeping) { return sweeping ? swept : value; }

// Each setting gets its Range twin: with s false the twin repeats the value, so depth stays at 50;
// with s true it takes the second number, so depth moves between 50 and 90 along the cycle.
void configure (ChorusModule& m, bool s)
{
    m.depth = 50; m.depthRange = twin (50, 90, s);
    m.mix = 50; m.mixRange = twin (50, 80, s);
    m.rate = 0.6f; m.rateRange = twin (0.6f, 3, s);
    m.input = 0; m.inputRange = twin (0, 6, s);
    m.output = 0; m.outputRange = twin (0, -6, s);
}

void configure (FlangerModule& m, bool s)
{
    m.depth = 50; m.depthRange = twin (50, 90, s);
    m.mix = 50; m.mixRange = twin (50, 80, s);
    m.rate = 1; m.rateRange = twin (1, 5, s);
    m.feedback = 0.5f; m.feedbackRange = twin (0.5f, -0.5f, s);
    m.input = 0; m.inputRange = twin (0, 6, s);
    m.output = 0; m.outputRange = twin (0, -6, s);
}

void configure (PhaserModule& m, bool s)
{
    m.depth = 50; m.depthRange = twin (50, 90, s);
    m.mix = 50; m.mixRange = twin (50, 80, s);
    m.rate = 1; m.rateRange = twin (1, 5, s);
    // The order has no twin and stays at 4 in both runs.
    m.order = 4;
    m.input = 0; m.inputRange = twin (0, 6, s);
    m.output = 0; m.outputRange = twin (0, -6, s);
}

void configure (DelayModule& m, bool s)
{
    m.time = 300; m.timeRange = twin (300, 600, s);
    m.mix = 50; m.mixRange = twin (50, 80, s);
    m.feedback = 0.5f; m.feedbackRange = twin (0.5f, 0.8f, s);
    // Ping-pong has no twin and stays on in both runs.
    m.pingPong = true;
    m.input = 0; m.inputRange = twin (0, 6, s);
    m.output = 0; m.outputRange = twin (0, -6, s);
}

void configure (ReverbModule& m, bool s)
{
    // The reverb's tail, mix, pre-delay and diffusion are written through setters, and its other
    // fields directly, as in the other modules.
    m.setTail (5); m.setTailRange (twin (5, 8, s));
    m.setMix (50); m.mixRange = twin (50, 80, s);
    m.setPreDelay (20); m.setPreDelayRange (twin (20, 60, s));
    m.setDiffuse (70); m.setDiffuseRange (twin (70, 30, s));
    m.input = 0; m.inputRange = twin (0, 6, s);
    m.output = 0; m.outputRange = twin (0, -6, s);
}

void configure (SpreadModule& m, bool s)
{
    m.width = 50; m.widthRange = twin (50, 100, s);
    m.mix = 50; m.mixRange = twin (50, 80, s);
    m.input = 0; m.inputRange = twin (0, 6, s);
    m.output = 0; m.outputRange = twin (0, -6, s);
}

// One block of stereo noise from a fixed seed, so every iteration and every run feeds the modules
// the same input.
struct BenchSignal
{
    BenchSignal()
    {
        std::mt19937 random (1);
        std::uniform_real_distribution<float> noise (-0.5f, 0.5f);
        for (auto* channel : { &left, &right })
            for (auto& sample : *channel)
                sample = noise (random);
    }

    // Both channels are sized here before the constructor body runs, which is what lets that body
    // fill them.
    std::vector<float> left = std::vector<float> (benchBlockFrames), right = std::vector<float> (benchBlockFrames);
};

// Works for one module or a chain: settings are applied first, then prepare, then each iteration
// runs one block sample by sample through the modules in argument order.
template <typename... Modules>
void runBlocks (benchmark::State& state, Modules&... modules)
{
    // The range is the 0 or 1 registered with each benchmark below.
    const bool sweeping = state.range (0) != 0;
    (configure (modules, sweeping), ...);

    const juce::dsp::ProcessSpec spec { benchSampleRate, (juce::uint32) benchBlockFrames, 2 };
    (modules.prepare (spec), ...);

    const BenchSignal in;
    std::vector<float> outLeft (benchBlockFrames), outRight (benchBlockFrames);
    // Kept across iterations, so the cycle positions advance as in continuous playback instead of
    // restarting at every block.
    int position = 0;
    juce::ScopedNoDenormals noDenormals; // as the processor's block frame

    for (auto _ : state)
    {
        for (int i = 0; i < benchBlockFrames; ++i)
        {
            // For example, after 36 blocks the position is 18432, so the cycle position is 18432 %
            // 18000 = 432; the refresh position wraps every 96000 frames, or 187.5 blocks.
            const int cyclePosition = position % benchStutterLength;
            const int refreshPosition = position % benchRefreshLength;
            // The left sample passes through every module with channel 0, then the right one with
            // channel 1, so each module sees both channels of a frame in turn.
            float x = in.left[(size_t) i], y = in.right[(size_t) i];
            ((x = modules.processSample (x, 0, cyclePosition, benchStutterLength, refreshPosition, benchRefreshLength)), ...);
            ((y = modules.processSample (y, 1, cyclePosition, benchStutterLength, refreshPosition, benchRefreshLength)), ...);
            outLeft[(size_t) i] = x;
            outRight[(size_t) i] = y;
            ++position;
        }

        // These keep the compiler from dropping the per-sample work whose results are never read.
        benchmark::DoNotOptimize (outLeft.data());
        benchmark::DoNotOptimize (outRight.data());
        benchmark::ClobberMemory();
    }

    const double framesDone = (double) state.iterations() * benchBlockFrames;
    // kIsRate divides by elapsed seconds: 512 frames are about 0.0107 s of audio, so a block done
    // in 1 ms gives about 10.7.
    state.counters["realTimeFactor"] = benchmark::Counter (framesDone / benchSampleRate, benchmark::Counter::kIsRate);
    // Inverting the rate gives seconds per framesDone × 1e-9, which is nanoseconds per frame; 512
    // frames in 5 µs give about 9.8.
    state.counters["nsPerFrame"] = benchmark::Counter (framesDone * 1.0e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

template <typename Module>
void BM_TimeModule (benchmark::State& state)
{
    auto module = std::make_unique<Module>();
    runBlocks (state, *module);
}

// All six run in chain order, each module taking the previous one's output for every sample.
void BM_AllTimeModules (benchmark::State& state)
{
    auto chorus = std::make_unique<ChorusModule>();
    auto flanger = std::make_unique<FlangerModule>();
    auto phaser = std::make_unique<PhaserModule>();
    auto delay = std::make_unique<DelayModule>();
    auto reverb = std::make_unique<ReverbModule>();
    auto spread = std::make_unique<SpreadModule>();
    runBlocks (state, *chorus, *flanger, *phaser, *delay, *reverb, *spread);
}
} // namespace

// Each module is measured twice, with static settings (sweep 0) and with every twin moved (sweep
// 1).
BENCHMARK_TEMPLATE (BM_TimeModule, ChorusModule)->ArgName ("sweep")->Arg (0)->Arg (1);
BENCHMARK_TEMPLATE (BM_TimeModule, FlangerModule)->ArgName ("sweep")->Arg (0)->Arg (1);
BENCHMARK_TEMPLATE (BM_TimeModule, PhaserModule)->ArgName ("sweep")->Arg (0)->Arg (1);
BENCHMARK_TEMPLATE (BM_TimeModule, DelayModule)->ArgName ("sweep")->Arg (0)->Arg (1);
BENCHMARK_TEMPLATE (BM_TimeModule, ReverbModule)->ArgName ("sweep")->Arg (0)->Arg (1);
BENCHMARK_TEMPLATE (BM_TimeModule, SpreadModule)->ArgName ("sweep")->Arg (0)->Arg (1);
BENCHMARK (BM_AllTimeModules)->ArgName ("sweep")->Arg (0)->Arg (1);
