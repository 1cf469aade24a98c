#pragma once

// A host written on the VST3 SDK's own interfaces, with no JUCE hosting in between: it loads the
// built module, makes and connects its component and edit controller, and calls them as a DAW
// does, so a test decides the route each parameter value takes: the edit controller's
// setParamNormalized, or a parameter-change queue handed to process() with a block of audio.

#include <juce_core/juce_core.h>

#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/base/smartpointer.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstmessage.h>
#include <pluginterfaces/vst/ivstparameterchanges.h>
#include <pluginterfaces/vst/ivstprocesscontext.h>
#include <public.sdk/source/common/memorystream.h>
#include <public.sdk/source/vst/hosting/hostclasses.h>

#include <array>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

namespace SdkHost
{
using namespace Steinberg;

// The host's objects live on its stack for one call of process(): no reference counting.
#define SDK_HOST_STACK_OBJECT(Interface)                                                   \
    tresult PLUGIN_API queryInterface (const TUID iid, void** obj) override                \
    {                                                                                      \
        QUERY_INTERFACE (iid, obj, FUnknown::iid, Interface)                               \
        QUERY_INTERFACE (iid, obj, Interface::iid, Interface)                              \
        *obj = nullptr;                                                                    \
        return kNoInterface;                                                               \
    }                                                                                      \
    uint32 PLUGIN_API addRef() override { return 1; }                                      \
    uint32 PLUGIN_API release() override { return 1; }

// One parameter's queue with a single point at the start of the block.
class SinglePointQueue : public Vst::IParamValueQueue
{
public:
    SinglePointQueue (Vst::ParamID idIn, double valueIn) : id (idIn), value (valueIn) {}
    virtual ~SinglePointQueue() = default;

    SDK_HOST_STACK_OBJECT (Vst::IParamValueQueue)

    Vst::ParamID PLUGIN_API getParameterId() override { return id; }
    int32 PLUGIN_API getPointCount() override { return 1; }

    tresult PLUGIN_API getPoint (int32 index, int32& sampleOffset, Vst::ParamValue& pointValue) override
    {
        if (index != 0)
            return kResultFalse;

        sampleOffset = 0;
        pointValue = value;
        return kResultTrue;
    }

    tresult PLUGIN_API addPoint (int32, Vst::ParamValue, int32&) override { return kResultFalse; }

private:
    Vst::ParamID id;
    double value;
};

class ParameterChanges : public Vst::IParameterChanges
{
public:
    explicit ParameterChanges (const std::vector<std::pair<Vst::ParamID, double>>& changes)
    {
        for (const auto& [id, value] : changes)
            queues.emplace_back (id, value);
    }

    virtual ~ParameterChanges() = default;

    SDK_HOST_STACK_OBJECT (Vst::IParameterChanges)

    int32 PLUGIN_API getParameterCount() override { return (int32) queues.size(); }

    Vst::IParamValueQueue* PLUGIN_API getParameterData (int32 index) override
    {
        return index >= 0 && index < (int32) queues.size() ? &queues[(size_t) index] : nullptr;
    }

    Vst::IParamValueQueue* PLUGIN_API addParameterData (const Vst::ParamID&, int32& index) override
    {
        index = 0;
        return nullptr;
    }

private:
    std::vector<SinglePointQueue> queues;
};

#undef SDK_HOST_STACK_OBJECT

// The stereo buses and process data of one 32-bit block over channels the caller owns, which
// must outlive it; the block is as long as the input channels. No process context and no
// parameter changes: a test adds them, or breaks the block, as it needs.
struct StereoBlock
{
    StereoBlock (std::array<std::vector<float>, 2>& input, std::array<std::vector<float>, 2>& output)
    {
        for (size_t c = 0; c < 2; ++c)
        {
            inputs[c] = input[c].data();
            outputs[c] = output[c].data();
        }

        inputBus.numChannels = outputBus.numChannels = 2;
        inputBus.channelBuffers32 = inputs.data();
        outputBus.channelBuffers32 = outputs.data();

        data.processMode = Vst::kRealtime;
        data.symbolicSampleSize = Vst::kSample32;
        data.numSamples = (int32) input[0].size();
        data.numInputs = data.numOutputs = 1;
        data.inputs = &inputBus;
        data.outputs = &outputBus;
    }

    // The buses point into the object itself.
    StereoBlock (const StereoBlock&) = delete;
    StereoBlock& operator= (const StereoBlock&) = delete;

    std::array<float*, 2> inputs {}, outputs {};
    Vst::AudioBusBuffers inputBus {}, outputBus {};
    Vst::ProcessData data;
};

struct Parameter
{
    Vst::ParamID id;
    juce::String title;
    double defaultValue;
    bool isBypass;
};

// One instance of the module's audio effect, set up for stereo blocks at 120 BPM. Like a host
// that ignores the answer, it activates the instance whatever setupProcessing answered.
class Plugin
{
public:
    Plugin (const juce::File& bundle, double sampleRateIn, int blockSizeIn)
        : sampleRate (sampleRateIn), blockSize (blockSizeIn)
    {
        const auto binaries = bundle.getChildFile ("Contents").findChildFiles (juce::File::findFiles, true, "*.so");

        if (binaries.size() != 1 || ! library.open (binaries[0].getFullPathName()))
            return;

        using Entry = bool (*) (void*);
        using GetFactory = IPluginFactory* (PLUGIN_API*) ();
        const auto moduleEntry = reinterpret_cast<Entry> (library.getFunction ("ModuleEntry"));
        const auto getFactory = reinterpret_cast<GetFactory> (library.getFunction ("GetPluginFactory"));

        if (moduleEntry == nullptr || getFactory == nullptr || ! moduleEntry (library.getNativeHandle()))
            return;

        entered = true;
        factory = owned (getFactory());

        if (factory == nullptr)
            return;

        if (FUnknownPtr<IPluginFactory3> factory3 (factory); factory3 != nullptr)
            factory3->setHostContext (&host);

        for (int32 i = 0; i < factory->countClasses(); ++i)
        {
            PClassInfo info;

            if (factory->getClassInfo (i, &info) == kResultOk && std::strcmp (info.category, kVstAudioEffectClass) == 0)
            {
                Vst::IComponent* made = nullptr;
                factory->createInstance (info.cid, Vst::IComponent::iid, reinterpret_cast<void**> (&made));
                component = owned (made);
                break;
            }
        }

        if (component == nullptr || component->initialize (&host) != kResultOk)
            return;

        TUID controllerId;
        Vst::IEditController* made = nullptr;

        if (component->getControllerClassId (controllerId) == kResultOk)
            factory->createInstance (controllerId, Vst::IEditController::iid, reinterpret_cast<void**> (&made));

        controller = owned (made);

        if (controller == nullptr || controller->initialize (&host) != kResultOk)
            return;

        componentConnection = FUnknownPtr<Vst::IConnectionPoint> (component);
        controllerConnection = FUnknownPtr<Vst::IConnectionPoint> (controller);

        if (componentConnection == nullptr || controllerConnection == nullptr)
            return;

        componentConnection->connect (controllerConnection);
        controllerConnection->connect (componentConnection);

        processor = FUnknownPtr<Vst::IAudioProcessor> (component);

        if (processor == nullptr)
            return;

        Vst::SpeakerArrangement stereo = Vst::SpeakerArr::kStereo;

        if (processor->setBusArrangements (&stereo, 1, &stereo, 1) != kResultTrue)
            return;

        firstSetupAnswer = setup (sampleRate, blockSize);
        component->activateBus (Vst::kAudio, Vst::kInput, 0, true);
        component->activateBus (Vst::kAudio, Vst::kOutput, 0, true);

        if (component->setActive (true) != kResultOk)
            return;

        processor->setProcessing (true);
        ready = true;
    }

    ~Plugin()
    {
        if (ready)
        {
            processor->setProcessing (false);
            component->setActive (false);
        }

        if (componentConnection != nullptr && controllerConnection != nullptr)
        {
            componentConnection->disconnect (controllerConnection);
            controllerConnection->disconnect (componentConnection);
        }

        componentConnection = nullptr;
        controllerConnection = nullptr;
        processor = nullptr;

        if (controller != nullptr)
            controller->terminate();

        if (component != nullptr)
            component->terminate();

        controller = nullptr;
        component = nullptr;

        // The factory may outlive this instance (JUCE keeps one per module while anyone holds
        // it) and must not keep a pointer to this host when it goes.
        if (factory != nullptr)
            if (FUnknownPtr<IPluginFactory3> factory3 (factory); factory3 != nullptr)
                factory3->setHostContext (nullptr);

        factory = nullptr;

        if (entered)
            if (const auto moduleExit = reinterpret_cast<bool (*)()> (library.getFunction ("ModuleExit")))
                moduleExit();
    }

    bool isReady() const noexcept { return ready; }
    tresult answerToFirstSetup() const noexcept { return firstSetupAnswer; }

    std::vector<Parameter> parameters() const
    {
        std::vector<Parameter> result;

        for (int32 i = 0; i < controller->getParameterCount(); ++i)
        {
            Vst::ParameterInfo info {};

            if (controller->getParameterInfo (i, info) == kResultOk)
                result.push_back ({ info.id,
                                    juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (info.title))),
                                    info.defaultNormalizedValue,
                                    (info.flags & Vst::ParameterInfo::kIsBypass) != 0 });
        }

        return result;
    }

    // One block of input (noise around a small offset) through process(), with the given
    // parameter changes and the transport playing or stopped, as long as the block size set up
    // or as asked. The output is in output(). The input depends only on how many samples came
    // before, so the same audio sent in other block lengths is the same audio.
    void process (const std::vector<std::pair<Vst::ParamID, double>>& changes, bool playing,
                  std::optional<int32> samplesInBlock = std::nullopt)
    {
        const auto numSamples = samplesInBlock.value_or (blockSize);

        std::array<std::vector<float>, 2> input;

        for (size_t c = 0; c < 2; ++c)
        {
            input[c].resize ((size_t) numSamples);
            outputBuffers[c].assign ((size_t) numSamples, 0.0f);

            for (size_t i = 0; i < input[c].size(); ++i)
                input[c][i] = 0.1f + 0.3f * noise (samplesSent + (uint64) i, c);
        }

        Vst::ProcessContext context {};
        context.state = Vst::ProcessContext::kTempoValid | (playing ? Vst::ProcessContext::kPlaying : 0u);
        context.sampleRate = sampleRate;
        context.tempo = 120.0;
        context.projectTimeSamples = position;

        ParameterChanges parameterChanges (changes);
        StereoBlock block (input, outputBuffers);
        block.data.inputParameterChanges = &parameterChanges;
        block.data.processContext = &context;
        processor->process (block.data);
        samplesSent += (uint64) numSamples;

        if (playing)
            position += numSamples;
    }

    const std::array<std::vector<float>, 2>& output() const noexcept { return outputBuffers; }

    // A call of process() exactly as the caller made it up.
    tresult processAsGiven (Vst::ProcessData& data) { return processor->process (data); }

    // Stops, asks for a setup at another sample rate and starts again, as a host does when its
    // device changes; returns what setupProcessing answered. The process context of later
    // blocks carries the rate asked for, answered or not.
    tresult restartAt (double newSampleRate, std::optional<int32> newBlockSize = std::nullopt)
    {
        stop();
        const auto answer = setup (newSampleRate, newBlockSize.value_or (blockSize));
        start();
        return answer;
    }

    // The steps of a restart one by one, for a test to come between them.
    void stop()
    {
        processor->setProcessing (false);
        component->setActive (false);
    }

    // Asks for a setup; the rate and block size asked for stay what later blocks are sent with.
    tresult setup (double newSampleRate, int32 newBlockSize)
    {
        sampleRate = newSampleRate;
        blockSize = newBlockSize;
        Vst::ProcessSetup processSetup { Vst::kRealtime, Vst::kSample32, blockSize, sampleRate };
        return processor->setupProcessing (processSetup);
    }

    // Activates and starts processing; returns what setActive answered (processing starts
    // anyway, as a host that ignores the answer starts it).
    tresult start()
    {
        const auto answer = component->setActive (true);
        processor->setProcessing (true);
        return answer;
    }

    tresult setParamNormalized (Vst::ParamID id, double value) { return controller->setParamNormalized (id, value); }
    double getParamNormalized (Vst::ParamID id) { return controller->getParamNormalized (id); }

    // The component's state, as a host saves it with its project.
    juce::MemoryBlock state()
    {
        auto* stream = new MemoryStream();
        component->getState (stream);
        juce::MemoryBlock bytes (stream->getData(), (size_t) stream->getSize());
        stream->release();
        return bytes;
    }

private:
    // The SDK's host application counts no references (it is meant to live as long as the
    // host), so it is a plain member, destroyed after everything the module made.
    Vst::HostApplication host;
    double sampleRate;
    int32 blockSize;
    juce::DynamicLibrary library;
    bool entered = false, ready = false;
    IPtr<IPluginFactory> factory;
    IPtr<Vst::IComponent> component;
    IPtr<Vst::IEditController> controller;
    IPtr<Vst::IAudioProcessor> processor;
    IPtr<Vst::IConnectionPoint> componentConnection, controllerConnection;
    tresult firstSetupAnswer = kResultFalse;
    uint64 samplesSent = 0;
    int64 position = 0;
    std::array<std::vector<float>, 2> outputBuffers;

    // Uniform in [-1, 1), a function of the sample's place alone (a 64-bit mix of it).
    static float noise (uint64 sample, size_t channel)
    {
        auto x = sample * 2 + channel + 0x9e3779b97f4a7c15ull;
        x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
        x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
        x ^= x >> 31;
        return (float) (x >> 40) / (float) (1 << 23) - 1.0f;
    }
};
} // namespace SdkHost
