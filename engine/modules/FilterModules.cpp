/*
 * Implements the slope filter stages and the low-pass and high-pass modules that share them. Each
 * module's processSample returns the input when follow is inactive and skips the filter when mix
 * is near zero. Otherwise filterAndBlend glides cutoff and Q through smoothers and rebuilds both
 * chains through updateCoefficients, installSlope and installSlopeIn when cutoff, Q or slope move.
 * It then runs the channel's four-stage chain and soft-clips the result before blending. prepare
 * resets the stages and the smoother ramps, then reset installs coefficients for the stored
 * settings, so prepare must run before processing.
 */
#include "engine/modules/FilterModules.h"

namespace fx
{
void SlopeFilterStage::carryStateTo (bool inDouble) noexcept
{
    // Copies both state values into the other precision, so a sweep across the precision line
    // keeps the filter running instead of clearing it.
    if (inDouble)
        preciseState = { state[0], state[1] };
    else
        state = { (float) preciseState[0], (float) preciseState[1] };

    precise = inDouble;
}

void SlopeFilterStage::reset() noexcept
{
    // Clears both precisions' states and records the current order, so processSample stops
    // resetting until the order changes again.
    state = {};
    preciseState = {};
    stateOrder = order;
}

float resonanceSoftClip (float y) noexcept
{
    if (std::abs (y) <= 0.667f)
        return y;

    // Magnitudes above 1 are held at 1, which the cubic maps to exactly ±1.
    const auto magnitude = std::min (std::abs (y), 1.0f);
    const auto sign = y < 0.0f ? -1.0f : 1.0f;
    return sign * (1.5f * magnitude - 0.5f * magnitude * magnitude * magnitude);
}
} // namespace fx

namespace
{
template <typename T>
using Array = juce::dsp::IIR::ArrayCoefficients<T>;

// Each design in either precision: T is float, or double where the cutoff needs it.
struct LowPassDesigns
{
    template <typename T> static std::array<T, 6> secondOrder (double rate, T f, T q) { return Array<T>::makeLowPass (rate, f, q); }
    template <typename T> static std::array<T, 4> firstOrder (double rate, T f) { return Array<T>::makeFirstOrderLowPass (rate, f); }
};

struct HighPassDesigns
{
    template <typename T> static std::array<T, 6> secondOrder (double rate, T f, T q) { return Array<T>::makeHighPass (rate, f, q); }
    template <typename T> static std::array<T, 4> firstOrder (double rate, T f) { return Array<T>::makeFirstOrderHighPass (rate, f); }
};

int roundedSlope (float slope) noexcept
{
    // Rounds to the nearest whole slope after clamping to 0..4; for example 2.6 gives 3 and -1
    // gives 0.
    return (int) std::lround (juce::jlimit (0.0f, 4.0f, slope));
}

// Installs the stages for slope n in precision T: stage 1 carries the resonance, the slope adds
// Butterworth sections (or a first-order one for the odd slopes) and the rest pass all
// frequencies. Only the designs this slope uses are made (a swept cutoff rebuilds them every
// sample), and both channels' chains take them.
template <typename T, typename Designs, typename Module>
void installSlopeIn (Module& module, double rate, T f, T q, int n) noexcept
{
    // Made for every slope, because stage 0 takes the resonant design in every layout.
    const auto resonant = fx::stageDesign (Designs::secondOrder (rate, f, q));
    fx::StageDesign<T> allPass, flat, first;

    if (n <= 3)
        allPass = fx::stageDesign (Array<T>::makeAllPass (rate, f));

    if (n >= 2)
        flat = fx::stageDesign (Designs::secondOrder (rate, f, T (0.707)));

    if (n == 1 || n == 3)
        first = fx::stageDesign (Designs::firstOrder (rate, f));

    // Which design each stage takes, by slope.
    const fx::StageDesign<T>* designs[] = { &resonant, &allPass, &flat, &first };
    // Rows are slopes and entries index designs (0 resonant, 1 all-pass, 2 Butterworth, 3 first
    // order); for example slope 3 gives resonant, Butterworth, first-order and all-pass stages.
    // Each row has one entry per stage of the four-stage chain.
    static constexpr int layouts[5][4] = { { 0, 1, 1, 1 }, { 0, 3, 1, 1 }, { 0, 2, 1, 1 }, { 0, 2, 3, 1 }, { 0, 2, 2, 2 } };

    // Every chain takes the same designs, so the channels never differ in coefficients.
    for (auto& chain : module.chains)
        for (size_t s = 0; s < chain.size(); ++s)
            chain[s].take (*designs[layouts[n][s]]);
}

template <typename Designs, typename Module>
void installSlope (Module& module, float cutoff, float resonance, int n) noexcept
{
    // Cutoff is held between 20 Hz and the smaller of 0.45 times the sample rate and 20 kHz; at
    // 44.1 kHz the ceiling is 19845 Hz.
    auto f = cutoff < 20.0f ? 20.0f : std::min (cutoff, std::min (0.45f * module.sampleRate, 20000.0f));
    n = juce::jlimit (0, 4, n);
    // The slope is recorded before the sample-rate check, so with a sample rate of 0 or below it
    // counts as installed though nothing is built.
    module.lastSlope = n;

    if (module.sampleRate <= 0.0f)
        return;

    const auto rate = (double) module.sampleRate;
    const auto qClamped = juce::jlimit (0.1f, 18.0f, resonance);

    // Cutoffs that needsDoublePrecision flags are designed and run in double; all others stay in
    // float.
    if (fx::needsDoublePrecision (f, rate))
        installSlopeIn<double, Designs> (module, rate, (double) f, (double) qClamped, n);
    else
        installSlopeIn<float, Designs> (module, rate, f, qClamped, n);
}

template <typename Module>
void prepareModule (Module& module, const juce::dsp::ProcessSpec& spec)
{
    module.sampleRate = (float) spec.sampleRate;

    for (auto& chain : module.chains)
        for (auto& stage : chain)
            stage.reset();

    // A 10 ms glide, for example 441 steps at 44.1 kHz.
    const auto rampSteps = (int) std::floor (spec.sampleRate * 0.01);

    for (auto* smoothed : { &module.frequencySmoothed, &module.qSmoothed })
        smoothed->reset (rampSteps);
}

template <typename Module>
void resetModule (Module& module) noexcept
{
    for (auto& chain : module.chains)
        for (auto& stage : chain)
            stage.reset();

    // Each setting is read once, so the smoothers and the coefficients agree even while a setter
    // stores a new value; the next sample then glides to it.
    const float frequency = module.frequency;
    const float q = module.q;
    module.frequencySmoothed.setCurrentAndTargetValue (frequency);
    module.qSmoothed.setCurrentAndTargetValue (q);
    module.lastFrequency = frequency;
    module.lastQ = q;
    // The cast truncates, so a slope of 2.6 installs slope 2 here. The first processed sample
    // rounds it to 3, sees a different lastSlope and rebuilds.
    module.updateCoefficients (frequency, q, (int) juce::jlimit (0.0f, 4.0f, (float) module.slope));
}

// Filters the driven sample d and blends it; returns the unscaled blend.
template <typename Module>
float filterAndBlend (Module& module, float d, float mix, float phase, int channel) noexcept
{
    // The swept settings are only targets; the smoothers reach them over the ramp set in prepare.
    module.frequencySmoothed.setTargetValue (fx::sweep (module.frequency, module.frequencyRange, phase));
    module.qSmoothed.setTargetValue (fx::sweep (module.q, module.qRange, phase));
    const auto fs = module.frequencySmoothed.getNextValue();
    const auto qs = module.qSmoothed.getNextValue();

    // The slope is compared too, so a new slope is heard at once even while the cutoff holds.
    const auto n = roundedSlope (module.slope);

    // lastFrequency and lastQ change only on a rebuild, so a slow glide is collected until it
    // moves more than 0.1 Hz or 0.001 in Q.
    if (std::abs (fs - module.lastFrequency) > 0.1f || std::abs (qs - module.lastQ) > 0.001f || n != module.lastSlope)
    {
        module.updateCoefficients (fs, qs, n);
        module.lastFrequency = fs;
        module.lastQ = qs;
    }

    auto y = d;

    // channel & 1 picks the chain, so every even channel shares chain 0 and every odd channel
    // shares chain 1.
    for (auto& stage : module.chains[(size_t) (channel & 1)])
        y = stage.processSample (y);

    y = fx::resonanceSoftClip (y);
    // mix is a percentage; mix 25 gives d + 0.25 × (y - d).
    return d + mix / 100.0f * (y - d);
}
} // namespace

//==============================================================================
void LopassModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    prepareModule (*this, spec);
    // reset installs coefficients at the sample rate that prepareModule has just stored.
    reset();
}

void LopassModule::reset() noexcept { resetModule (*this); }

void LopassModule::updateCoefficients (float cutoff, float resonance, int slopeIndex) noexcept
{
    installSlope<LowPassDesigns> (*this, cutoff, resonance, slopeIndex);
}

float LopassModule::processSample (float x, int channel, int cyclePosition, int stutterLength, int refreshPosition, int refreshLength) noexcept
{
    if (follow == fx::followInactive)
        return x;

    const auto phase = fx::followPhase (follow, cyclePosition, stutterLength, refreshPosition, refreshLength);
    const auto inputGainNow = inputGain (fx::sweep (input, inputRange, phase));
    const auto mixNow = fx::sweep (mix, mixRange, phase);
    const auto d = fx::clampUnit (x) * inputGainNow;

    if (std::abs (mixNow) < 0.001f)
        return fx::clampUnit (d * outputGain (output));

    const auto r = filterAndBlend (*this, d, mixNow, phase, channel);
    return fx::clampUnit (r * outputGain (fx::sweep (output, outputRange, phase)));
}

//==============================================================================
void HipassModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    prepareModule (*this, spec);
    reset();
}

void HipassModule::reset() noexcept { resetModule (*this); }

void HipassModule::updateCoefficients (float cutoff, float resonance, int slopeIndex) noexcept
{
    installSlope<HighPassDesigns> (*this, cutoff, resonance, slopeIndex);
}

float HipassModule::processSample (float x, int channel, int cyclePosition, int stutterLength, int refreshPosition, int refreshLength) noexcept
{
    if (follow == fx::followInactive)
        return x;

    const auto phase = fx::followPhase (follow, cyclePosition, stutterLength, refreshPosition, refreshLength);
    const auto mixNow = fx::sweep (mix, mixRange, phase);
    // Input and Output are used as stored here, and the sample is not clamped before the gain.
    const auto d = inputGain (input) * x;
    const auto outputGainNow = outputGain (output);

    if (std::abs (mixNow) < 0.001f)
        return fx::clampUnit (d * outputGainNow);

    return fx::clampUnit (filterAndBlend (*this, d, mixNow, phase, channel) * outputGainNow);
}
