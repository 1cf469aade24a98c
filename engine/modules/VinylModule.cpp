#include "engine/modules/VinylModule.h"

namespace
{
// The rumble steps scale their draws by the float nearest 1 / 32767; the crackle draws divide
// by 32767. The two differ in the last bit for some draws, and each keeps its own.
constexpr float unitFromNoise = 0.000030518509f; // 1 / 32767

float nextUnitNoise() noexcept { return (float) fx::Noise::next() * unitFromNoise; }
float nextCrackleDraw() noexcept { return (float) fx::Noise::next() / (float) fx::Noise::maximum; }
} // namespace

float SteppedNoise::next() noexcept
{
    float a = offset;
    float b = last;
    const float g = nextUnitNoise() * 2.0f - 1.0f;

    phase += rate;
    const float f = std::clamp ((rate - 0.25f) * 4.0f, 0.0f, 1.0f);
    float h = 0.0f;

    if (phase >= 1.0f)
    {
        // Spread the jump over this sample and the next (a two-sample band-limited step).
        phase -= 1.0f;
        const float t = phase / rate;
        a += 0.5f * t * t * (g - b);
        h = -0.5f * (1.0f - t) * (1.0f - t) * (g - b);
        b = g;
    }

    last = b;
    offset = b + h;
    return a + f * (g - a);
}


void VinylModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    if (spec.sampleRate <= 0.0 || spec.maximumBlockSize == 0 || spec.numChannels == 0)
        return;

    sampleRate = (float) spec.sampleRate;
    blockSize = spec.maximumBlockSize;
    numChannels = (int) spec.numChannels;
    segmentFade.prepare (spec.sampleRate, 10.0);

    for (auto* generator : { &rumbleA, &rumbleB })
    {
        generator->phase = 0.0f;
        generator->last = 0.0f;
        generator->offset = 0.0f;
        generator->rate = 0.001f;
        generator->sampleRate = sampleRate;
    }

    decay = std::exp (-1.0f / (sampleRate * 0.008f));

    // The hiss low-pass is at 8 kHz; at rates up to 16 kHz that is at or above the Nyquist
    // frequency, where the design's poles leave the unit circle, so there it is held just below.
    const auto hissCutoff = 8000.0 < 0.5 * spec.sampleRate ? 8000.0f : 0.49f * sampleRate;

    for (auto& filter : hissFilter)
        filter.setCoefficients (juce::dsp::IIR::ArrayCoefficients<float>::makeLowPass (spec.sampleRate, hissCutoff, 0.707f));

    reset();
}

void VinylModule::reset() noexcept
{
    lastSampleIndex = -1;
    stepEnvelope = {};
    crackleEnvelope = {};
    noise = {};

    for (auto& filter : hissFilter)
        filter.reset();
}

void VinylModule::generateNoise (float ageFraction, float& left, float& right) noexcept
{
    const float a = ageFraction;
    const float centre = 11.5f * a + 0.5f; // rumble step rate in hertz

    rumbleA.rate = std::clamp ((2.0f * random.nextFloat() + centre) / rumbleA.sampleRate, 0.0f, 1.0f);
    rumbleB.rate = std::clamp ((2.0f * random.nextFloat() + centre) / rumbleB.sampleRate, 0.0f, 1.0f);

    const float e = rumbleA.next();
    const float f = rumbleB.next();

    stepEnvelope[0] = std::abs (e - lastRumble[0]) > 0.1f ? 1.0f : decay * stepEnvelope[0];
    stepEnvelope[1] = std::abs (f - lastRumble[1]) > 0.1f ? 1.0f : decay * stepEnvelope[1];
    lastRumble = { e, f };

    // A crackle starts when the draw falls below the probability; its strength is draw / p, so
    // weaker draws give weaker crackles. p is 0 at age 0, which never divides.
    const float probability = std::clamp (0.6f * a, 0.0f, 1.0f) * 0.3f;
    const float r0 = nextCrackleDraw();
    const float o = probability > r0 ? r0 / probability : 0.0f;
    const float r1 = nextCrackleDraw();
    const float q = probability > r1 ? r1 / probability : 0.0f;

    crackleEnvelope[0] = o > 0.0f ? 1.0f : decay * crackleEnvelope[0];
    crackleEnvelope[1] = q > 0.0f ? 1.0f : decay * crackleEnvelope[1];

    const float hissLeft = hissFilter[0].processSample (a * 0.08f * (2.0f * random.nextFloat() - 1.0f));
    const float hissRight = hissFilter[1].processSample (a * 0.08f * (2.0f * random.nextFloat() - 1.0f));

    left += 0.25f * a * crackleEnvelope[0] * o + 0.15f * a * stepEnvelope[0] * e + hissLeft;
    right += 0.25f * a * crackleEnvelope[1] * q + 0.15f * a * stepEnvelope[1] * f + hissRight;
}

float VinylModule::processSample (float x, int channel, int cyclePosition, int stutterLength,
                                  int refreshPosition, int refreshLength, int sampleIndex) noexcept
{
    if (follow == fx::followInactive || stutterLength <= 0 || refreshLength <= 0)
        return x;

    // One phase for every setting (followValue would divide once per setting).
    const float cycle = fx::followPhase (follow, cyclePosition, stutterLength, refreshPosition, refreshLength);
    const float mixNow = fx::sweep (mix, mixRange, cycle);
    const float driven = fx::clampUnit (x) * inputGain (fx::sweep (input, inputRange, cycle));
    const float outputGain = outputGainCache (fx::sweep (output, outputRange, cycle));

    if (std::abs (mixNow) < 0.001f)
        return fx::clampUnit (driven * outputGain);

    const float ageFraction = std::clamp (fx::sweep (age, ageRange, cycle) * 0.01f, 0.0f, 1.0f);
    float wet = driven;

    if (numChannels < 2)
    {
        float left = 0.0f, right = 0.0f;
        generateNoise (ageFraction, left, right);
        wet += left;
    }
    else
    {
        if (sampleIndex != lastSampleIndex)
        {
            noise = {};
            generateNoise (ageFraction, noise[0], noise[1]);
            lastSampleIndex = sampleIndex;
        }

        wet += channel == 0 ? noise[0] : noise[1];
    }

    if (follow == fx::followStutter)
        wet = segmentFade.applyToSlice (wet, cyclePosition, stutterLength);
    else if (follow == fx::followRefresh && stutterLength < refreshLength)
        wet = segmentFade.fadeOutTail (segmentFade.applyToSlice (wet, refreshPosition, refreshLength), refreshPosition, refreshLength);

    return fx::clampUnit ((driven + mixNow / 100.0f * (wet - driven)) * outputGain);
}
