#include "engine/modules/FilterModules.h"

namespace fx
{
namespace
{
// One sample of the transposed direct form II of the given order, in T.
template <typename T>
T runStage (const std::array<T, 5>& c, std::array<T, 2>& state, int order, T x) noexcept
{
    if (order == 1)
    {
        const auto y = (c[0] * x) + state[0];
        state[0] = (c[1] * x) - (c[2] * y);
        return y;
    }

    const auto y = (c[0] * x) + state[0];
    state[0] = (c[1] * x) - (c[3] * y) + state[1];
    state[1] = (c[2] * x) - (c[4] * y);
    return y;
}
} // namespace

void SlopeFilterStage::takeDesign (const SlopeFilterStage& design) noexcept
{
    if (design.precise && ! precise)
        preciseState = { state[0], state[1] };
    else if (! design.precise && precise)
        state = { (float) preciseState[0], (float) preciseState[1] };

    coefficients = design.coefficients;
    preciseCoefficients = design.preciseCoefficients;
    order = design.order;
    precise = design.precise;
}

void SlopeFilterStage::reset() noexcept
{
    state = {};
    preciseState = {};
    stateOrder = order;
}

float SlopeFilterStage::processSample (float x) noexcept
{
    if (stateOrder != order)
        reset();

    if (precise)
        return (float) runStage (preciseCoefficients, preciseState, order, (double) x);

    return runStage (coefficients, state, order, x);
}

float resonanceSoftClip (float y) noexcept
{
    if (std::abs (y) <= 0.667f)
        return y;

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
    return (int) std::lround (juce::jlimit (0.0f, 4.0f, slope));
}

// Installs the stages for slope n: stage 1 carries the resonance, the slope adds Butterworth
// sections (or a first-order one for the odd slopes) and the rest pass all frequencies.
template <typename Designs, typename Module>
void installSlope (Module& module, float cutoff, float resonance, int n) noexcept
{
    auto f = cutoff < 20.0f ? 20.0f : std::min (cutoff, std::min (0.45f * module.sampleRate, 20000.0f));
    n = juce::jlimit (0, 4, n);
    module.lastSlope = n;

    if (module.sampleRate <= 0.0f)
        return;

    const auto rate = (double) module.sampleRate;
    const auto qClamped = juce::jlimit (0.1f, 18.0f, resonance);
    const bool precise = fx::needsDoublePrecision (f, rate);

    // A stage designed by make (T), with T the precision this cutoff needs.
    const auto design = [precise] (auto make)
    {
        fx::SlopeFilterStage stage;

        if (precise)
            stage.setCoefficients (make (0.0));
        else
            stage.setCoefficients (make (0.0f));

        return stage;
    };

    // Only the designs this slope uses (a swept cutoff rebuilds them every sample); the first
    // chain takes them and the second copies it.
    fx::SlopeFilterStage allPass, flat, first;

    if (n <= 3)
        allPass = design ([&] (auto zero) { using T = decltype (zero); return Array<T>::makeAllPass (rate, (T) f); });

    if (n >= 2)
        flat = design ([&] (auto zero) { using T = decltype (zero); return Designs::secondOrder (rate, (T) f, (T) 0.707); });

    if (n == 1 || n == 3)
        first = design ([&] (auto zero) { using T = decltype (zero); return Designs::firstOrder (rate, (T) f); });

    auto& chain = module.chains[0];
    chain[0].takeDesign (design ([&] (auto zero) { using T = decltype (zero); return Designs::secondOrder (rate, (T) f, (T) qClamped); }));

    switch (n)
    {
        case 0:
            chain[1].takeDesign (allPass);
            chain[2].takeDesign (allPass);
            chain[3].takeDesign (allPass);
            break;
        case 1:
            chain[1].takeDesign (first);
            chain[2].takeDesign (allPass);
            chain[3].takeDesign (allPass);
            break;
        case 2:
            chain[1].takeDesign (flat);
            chain[2].takeDesign (allPass);
            chain[3].takeDesign (allPass);
            break;
        case 3:
            chain[1].takeDesign (flat);
            chain[2].takeDesign (first);
            chain[3].takeDesign (allPass);
            break;
        default:
            chain[1].takeDesign (flat);
            chain[2].takeDesign (flat);
            chain[3].takeDesign (flat);
            break;
    }

    for (size_t c = 1; c < module.chains.size(); ++c)
        for (size_t s = 0; s < chain.size(); ++s)
            module.chains[c][s].takeDesign (chain[s]);
}

template <typename Module>
void prepareModule (Module& module, const juce::dsp::ProcessSpec& spec)
{
    module.sampleRate = (float) spec.sampleRate;

    for (auto& chain : module.chains)
        for (auto& stage : chain)
            stage.reset();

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
    module.updateCoefficients (frequency, q, (int) juce::jlimit (0.0f, 4.0f, (float) module.slope));
}

// Filters the driven sample d and blends it; returns the unscaled blend.
template <typename Module>
float filterAndBlend (Module& module, float d, float mix, float phase, int channel) noexcept
{
    module.frequencySmoothed.setTargetValue (fx::sweep (module.frequency, module.frequencyRange, phase));
    module.qSmoothed.setTargetValue (fx::sweep (module.q, module.qRange, phase));
    const auto fs = module.frequencySmoothed.getNextValue();
    const auto qs = module.qSmoothed.getNextValue();

    // The slope is compared too, so a new slope is heard at once even while the cutoff holds.
    const auto n = roundedSlope (module.slope);

    if (std::abs (fs - module.lastFrequency) > 0.1f || std::abs (qs - module.lastQ) > 0.001f || n != module.lastSlope)
    {
        module.updateCoefficients (fs, qs, n);
        module.lastFrequency = fs;
        module.lastQ = qs;
    }

    auto y = d;

    for (auto& stage : module.chains[(size_t) (channel & 1)])
        y = stage.processSample (y);

    y = fx::resonanceSoftClip (y);
    return d + mix / 100.0f * (y - d);
}
} // namespace

//==============================================================================
void LopassModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    prepareModule (*this, spec);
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
    const auto d = inputGain (input) * x;
    const auto outputGainNow = outputGain (output);

    if (std::abs (mixNow) < 0.001f)
        return fx::clampUnit (d * outputGainNow);

    return fx::clampUnit (filterAndBlend (*this, d, mixNow, phase, channel) * outputGainNow);
}
