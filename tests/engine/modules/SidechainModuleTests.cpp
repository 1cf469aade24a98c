#include "engine/modules/SidechainModule.h"
#include "tools/SidechainShapeTable.h"

#include <SidechainShapes.h>
#include <gtest/gtest.h>

namespace
{
constexpr double rate = 44100.0;

// One module for the whole suite: decoding the seven shapes is the costly part.
SidechainModule& module()
{
    static SidechainModule sidechain;
    return sidechain;
}

SidechainModule& preparedModule (float volumeDb, float mix, int shape = 0)
{
    auto& s = module();
    s.follow = 0;
    s.volume = s.volumeRange = volumeDb;
    s.mix = s.mixRange = mix;
    s.shape = (float) shape;
    s.input = s.inputRange = 0.0f;
    s.output = s.outputRange = 0.0f;
    s.prepare ({ rate, 512, 2 });
    return s;
}

const char* embeddedData (int shape, int& size)
{
    const auto name = SidechainShapeTable::fileName (shape);
    juce::String resource (name);
    return SidechainShapes::getNamedResource (resource.replaceCharacter ('.', '_').toRawUTF8(), size);
}
} // namespace

TEST (SidechainModule, EmbeddedShapesAreTheGeneratorOutput)
{
    for (int shape = 0; shape < SidechainShapeTable::numShapes; ++shape)
    {
        int size = 0;
        const auto* data = embeddedData (shape, size);
        ASSERT_NE (data, nullptr);

        const auto expected = SidechainShapeTable::makeWavFile (shape);
        ASSERT_EQ (size, SidechainShapeTable::fileBytes);
        ASSERT_EQ ((size_t) size, expected.size());
        EXPECT_EQ (std::memcmp (data, expected.data(), expected.size()), 0) << "shape " << shape
            << " differs from the generator: rebuild target RegenerateSidechainShapes";

        // Chunk layout: RIFF/WAVE, then JUNK (28), "fmt " (16), "data" (176400).
        EXPECT_EQ (std::string (data, 4), "RIFF");
        EXPECT_EQ (std::string (data + 8, 4), "WAVE");
        EXPECT_EQ (std::string (data + 12, 4), "JUNK");
        EXPECT_EQ (std::string (data + 48, 4), "fmt ");
        EXPECT_EQ (std::string (data + 72, 4), "data");
    }
}

TEST (SidechainModule, DecodedShapesFollowThePointTable)
{
    auto& s = module();

    for (int shape = 0; shape < SidechainModule::numShapes; ++shape)
    {
        const auto& buffer = s.shapes[shape];
        ASSERT_EQ (buffer.getNumChannels(), 2);
        ASSERT_EQ (buffer.getNumSamples(), 44100);

        for (int i = 0; i < buffer.getNumSamples(); ++i)
            ASSERT_EQ (buffer.getSample (0, i), buffer.getSample (1, i)) << "shape " << shape << ", sample " << i;

        // Straight lines between the listed points; 16-bit storage adds at most half a step.
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            ASSERT_NEAR (buffer.getSample (0, i), SidechainShapeTable::gainAt (shape, i / 44100.0), 0.0005)
                << "shape " << shape << ", sample " << i;

        for (const auto& point : SidechainShapeTable::breakpoints())
        {
            const auto index = point.phase * 44100.0;

            if (std::abs (index - std::round (index)) < 1e-6)
            {
                EXPECT_NEAR (buffer.getSample (0, (int) std::round (index)), point.gain[(size_t) shape], 0.0001)
                    << "shape " << shape << " at phase " << point.phase;
            }
        }
    }

    // A few readings of the curves as described in words.
    EXPECT_EQ (s.shapes[0].getSample (0, 2205), 0.0f);       // shape 0 silent at 50 ms
    EXPECT_GT (s.shapes[0].getSample (0, 22050), 0.999f);    // and back at full gain by 0.5
    EXPECT_LT (s.shapes[5].getSample (0, 26460), 1.0f);      // shape 5 still recovering at 0.6
    EXPECT_GT (s.shapes[4].getSample (0, 13230), 0.999f);    // shape 4 full by 0.3
}

TEST (SidechainModule, PumpsTheSignalAlongTheFollowedCycle)
{
    // Volume 0 dB, mix 100: the output is the driven signal times the shape gain and the slice
    // fades. Near 0 at the start of the cycle, near 1 at 0.7.
    const int length = 88200;
    const float x = 0.5f;

    struct Case { int shape; double phase; };
    const Case cases[] = { { 0, 0.0 }, { 0, 0.05 }, { 0, 0.3 }, { 0, 0.7 }, { 3, 0.2 }, { 5, 0.45 }, { 6, 0.3 } };

    for (const auto& c : cases)
    {
        auto& s = preparedModule (0.0f, 100.0f, c.shape);
        const int position = (int) (c.phase * length);
        const auto out = s.processSample (x, position, length, position, length * 2, true, length, length * 2);
        const auto fadeIn = position < 441 ? std::sin ((float) position / 441.0f * 1.5707964f) : 1.0f;
        const auto expected = x * fadeIn * (float) SidechainShapeTable::gainAt (c.shape, c.phase);

        SCOPED_TRACE (testing::Message() << "shape " << c.shape << ", phase " << c.phase);
        EXPECT_NEAR (out, expected, 2e-4f);
    }

    auto& s = preparedModule (0.0f, 100.0f, 0);
    EXPECT_NEAR (s.processSample (1.0f, 0, length, 0, length, true, length, length), 0.0f, 1e-6f);
    EXPECT_NEAR (s.processSample (1.0f, (int) (0.7 * length), length, 0, length, true, length, length), 1.0f, 1e-3f);

    // A position beyond the length wraps; a stopped transport leaves the gain at 1.
    EXPECT_NEAR (s.processSample (x, length + length / 20, length, 0, length, true, length, length),
                 x * (float) SidechainShapeTable::gainAt (0, 0.05), 2e-4f);
    EXPECT_NEAR (s.processSample (x, length / 20, length, 0, length, false, length, length), x, 1e-6f);

    // Following the refresh cycle reads the refresh position.
    s.setFollow (1);
    EXPECT_NEAR (s.processSample (x, 0, length, length / 20, length, true, length, length),
                 x * (float) SidechainShapeTable::gainAt (0, 0.05), 2e-4f);
}

TEST (SidechainModule, VolumeMixAndFollowChanges)
{
    struct Case { float volumeDb, mix, expected; };
    const Case cases[] = {
        { -60.1f, 100.0f, 0.0f }, // silence from the pumped path
        { -60.1f, 50.0f, 0.3f },  // half the driven signal
        { -6.0f, 100.0f, 0.6f * std::pow (10.0f, -6.0f / 20.0f) },
        { 0.0f, 0.004f, 0.6f },   // a smoothed mix of 0.005 or less passes x
    };

    for (const auto& c : cases)
    {
        auto& s = preparedModule (c.volumeDb, c.mix, 4);
        const int position = 22050; // shape 4 is at full gain here
        EXPECT_NEAR (s.processSample (0.6f, position, 44100, position, 44100, true, 44100, 44100), c.expected, 1e-4f);
    }

    // Mix follows its target through a 50 ms ramp; a change of follow snaps it at once.
    auto& s = preparedModule (-60.1f, 0.0f);
    s.mix = s.mixRange = 100.0f;
    const auto ramping = s.processSample (0.5f, 22050, 44100, 22050, 44100, true, 44100, 44100);
    EXPECT_GT (ramping, 0.49f);

    s.setFollow (1);
    EXPECT_EQ (s.processSample (0.5f, 22050, 44100, 22050, 44100, true, 44100, 44100), 0.0f);

    // Setting the same follow again requests nothing.
    s.mix = s.mixRange = 0.0f;
    s.setFollow (1);
    EXPECT_NE (s.processSample (0.5f, 22050, 44100, 22050, 44100, true, 44100, 44100), 0.5f);

    s.follow = 2;
    EXPECT_EQ (s.processSample (7.0f, 0, 100, 0, 100, true, 100, 100), 7.0f);
}

TEST (SidechainModule, UndecodableShapeBecomesOneSilentSample)
{
    auto& s = module();
    juce::AudioBuffer<float> buffer (2, 10);
    const char garbage[] = "this is not a wave file at all";
    s.loadShape (garbage, sizeof (garbage), buffer);
    EXPECT_EQ (buffer.getNumChannels(), 1);
    ASSERT_EQ (buffer.getNumSamples(), 1);
    EXPECT_EQ (buffer.getSample (0, 0), 0.0f);
}
