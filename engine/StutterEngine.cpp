#include "engine/StutterEngine.h"

StutterEngine::StutterEngine (juce::AudioProcessorValueTreeState& parameterTree)
    : parameters (parameterTree)
{
}

void StutterEngine::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
}

void StutterEngine::process (juce::AudioBuffer<float>&, float, bool)
{
}
