// Every effect module alone, at Mix 100, through the whole processor at every sample rate a host
// may run from 8 kHz to 768 kHz: the output stays finite. Filters whose corner sits above the
// Nyquist frequency of a low rate, or so close to 0 Hz at a high rate that single-precision
// coefficients cannot hold their pole, turn unstable; unstable filters overflow within seconds
// of a signal with an offset.
#include "core/PluginProcessor.h"
#include "support/FakePlayHead.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>

namespace
{
constexpr double sampleRates[] = { 8000.0, 11025.0, 12000.0, 16000.0, 22050.0, 44100.0, 48000.0, 96000.0,
                                   192000.0, 352800.0, 384000.0, 705600.0, 768000.0 };

// Long enough for a pole just outside the unit circle at 352.8 kHz to overflow from noise with an
// offset (the spread's old 10 Hz high-pass took about 1.75 s).
constexpr double secondsPerRate = 2.0;
constexpr int blockSize = 512;

enum class Values { defaults, lowest, highest, random };

const char* nameOf (Values values)
{
    switch (values)
    {
        case Values::defaults: return "defaults";
        case Values::lowest:   return "every setting at its minimum";
        case Values::highest:  return "every setting at its maximum";
        case Values::random:   return "random settings";
    }
    return "";
}

void setReal (TarrowindAudioProcessor& p, const juce::String& id, float value)
{
    auto* parameter = p.parameters.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

// Puts every setting of one module (its follow mode aside) at the chosen values, then its Mix and
// Mix Range at 100, so the module runs and is heard whole.
void setModule (TarrowindAudioProcessor& p, int module, Values values, std::mt19937& random)
{
    for (const auto& row : parameterTable)
    {
        if (row.module != module || row.kind != ParameterKind::Float)
            continue;

        float value = row.defaultValue;

        if (values == Values::lowest)
            value = row.minimum;
        else if (values == Values::highest)
            value = row.maximum;
        else if (values == Values::random)
            value = std::uniform_real_distribution<float> (row.minimum, row.maximum) (random);

        setReal (p, row.id, value);
    }

    const juce::String prefix (fxModulePrefixes[module]);
    setReal (p, prefix + "Mix", 100.0f);
    setReal (p, prefix + "MixRange", 100.0f);
}

// The first sample that is not finite, as "channel c, second s", or nothing.
std::optional<juce::String> firstNonFinite (const juce::AudioBuffer<float>& buffer, juce::int64 blockStart, double rate)
{
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (! std::isfinite (buffer.getSample (c, i)))
                return "channel " + juce::String (c) + " at " + juce::String ((double) (blockStart + i) / rate, 3) + " s";

    return std::nullopt;
}

struct ModuleAtEveryRate : ::testing::TestWithParam<int> {};

TEST_P (ModuleAtEveryRate, OutputStaysFinite)
{
    const int module = GetParam();

    for (const double rate : sampleRates)
    {
        // One processor a rate: each prepare starts the engine and its modules afresh.
        TarrowindAudioProcessor p;
        FakePlayHead head;
        head.bpm = 120.0;
        head.playing = true;
        p.setPlayHead (&head);

        for (const auto values : { Values::defaults, Values::lowest, Values::highest, Values::random })
        {
            SCOPED_TRACE (juce::String (fxModuleLabels[module]) + ", " + nameOf (values) + ", "
                          + juce::String (rate, 0) + " Hz");

            std::mt19937 random ((unsigned) (module * 1000 + (int) values));
            setModule (p, module, values, random);
            p.prepareToPlay (rate, blockSize);

            // Noise with an offset, so a pole on or outside the unit circle at 0 Hz shows.
            std::mt19937 noise (7);
            std::uniform_real_distribution<float> draw (-0.3f, 0.3f);
            juce::AudioBuffer<float> buffer (2, blockSize);
            juce::MidiBuffer midi;
            const auto total = (juce::int64) (rate * secondsPerRate);

            for (juce::int64 start = 0; start < total; start += blockSize)
            {
                for (int c = 0; c < 2; ++c)
                    for (int i = 0; i < blockSize; ++i)
                        buffer.setSample (c, i, 0.1f + draw (noise));

                head.timeInSamples = start;
                p.processBlock (buffer, midi);

                if (const auto where = firstNonFinite (buffer, start, rate))
                {
                    ADD_FAILURE() << "not finite on " << *where;
                    break;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P (EveryModule, ModuleAtEveryRate, ::testing::Range (0, numFxModules),
                          [] (const ::testing::TestParamInfo<int>& param)
                          { return juce::String (fxModulePrefixes[param.param]).toStdString(); });
} // namespace
