/*
 * Checks DocumentText, which reads a parameter document into its root name and an ordered list of
 * id and optional value entries, from text in memory or from a file. Values are checked against a
 * reference reading made from JUCE's number parsing clamped to the float range. That covers
 * hand-written cases, 100000 random texts per form, and every factory preset and saved state.
 * Other tests cover the bounds on attributes and file size, and decoding files as UTF-8 or UTF-16
 * in either byte order. Files that are not regular, or that fail to read, give no content. The
 * UTF-16 helpers build files whose bytes are known exactly, so surrogate pairs and lone surrogates
 * can be placed on purpose.
 */
#include "core/DocumentText.h"
#include "core/ParameterTreeHost.h"
#include "support/DocumentFixtures.h"
#include "support/ScopedTemporaryHome.h"

#include <FactoryPresetData.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
using Entries = std::vector<std::pair<juce::String, std::optional<float>>>;

// Flattens the content into pairs so a whole list, with its order and any duplicate ids, can be
// compared in one EXPECT_EQ.
Entries entriesOf (const DocumentText::Content& content)
{
    Entries entries;
    for (const auto& entry : content.entries)
        entries.emplace_back (entry.id, entry.value);
    return entries;
}

// What the plug-in always took from a value: JUCE's reading, then the float range.
std::optional<float> juceReading (const juce::String& text)
{
    // getDoubleValue takes the number at the start of the text and ignores what follows, so "12.5
    // dB" gives 12.5.
    const auto value = text.getDoubleValue();

    // An overflowing text such as "1e400" reads as infinity, and the reference then has no value,
    // as the entry is left out.
    if (! std::isfinite (value))
        return {};

    // Clamping before the cast keeps the double inside the float range, because casting a double
    // beyond it is undefined; "1e300" becomes the largest float.
    constexpr auto largest = (double) std::numeric_limits<float>::max();
    return (float) juce::jlimit (-largest, largest, value);
}

// The entries JUCE's own parser finds in a document the plug-in wrote, where every child has
// its value.
Entries juceEntries (const juce::String& text)
{
    Entries entries;
    // Only documents the plug-in wrote reach this, so every child is read as an entry, with no
    // checks on element names or nesting.
    const auto xml = juce::parseXML (text);

    for (auto* child : xml->getChildIterator())
        entries.emplace_back (child->getStringAttribute ("id"), juceReading (child->getStringAttribute ("value")));

    return entries;
}
// The UTF-16 units of a text, characters beyond the Basic Multilingual Plane as surrogate pairs.
std::vector<uint16_t> utf16Units (const juce::String& text)
{
    std::vector<uint16_t> units;
    // Code points are decoded one at a time from JUCE's internal UTF-8 until the terminating zero.
    for (auto c = text.getCharPointer(); ! c.isEmpty();)
    {
        const auto code = (uint32_t) c.getAndAdvance();

        if (code < 0x10000)
        {
            units.push_back ((uint16_t) code);
        }
        else
        {
            // Worked example for U+1F39B: 0x1F39B - 0x10000 = 0xF39B, so the high unit is 0xD800 +
            // 0x3C = 0xD83C and the low one is 0xDC00 + 0x39B = 0xDF9B. These are the units the
            // lone-surrogate cases below split apart.
            units.push_back ((uint16_t) (0xd800 + ((code - 0x10000) >> 10)));
            units.push_back ((uint16_t) (0xdc00 + ((code - 0x10000) & 0x3ff)));
        }
    }
    return units;
}

// A file's bytes: a UTF-16 byte-order mark, then the units in that byte order.
juce::MemoryBlock utf16Bytes (const std::vector<uint16_t>& units, bool bigEndian)
{
    juce::MemoryOutputStream bytes;
    // JUCE's writeShort writes little-endian, so bigEndian alone decides the byte order of every
    // unit.
    const auto write = [&] (uint16_t unit) { bigEndian ? bytes.writeShortBigEndian ((short) unit) : bytes.writeShort ((short) unit); };
    // The mark is written in the same order as the units: FF FE opens a little-endian file, FE FF
    // a big-endian one.
    write (0xfeff);
    for (const auto unit : units)
        write (unit);
    return bytes.getMemoryBlock();
}
} // namespace

TEST (DocumentText, TakesTheRootNameAndTheIdAndValueOfEachDirectChild)
{
    // The document mixes cases the reader must tell apart. Attributes on the root are ignored.
    // Attributes may come in either order. A non-PARAM child still counts. A child without a value
    // or with "abc" gives a null value or nothing. A child without an id is dropped. A nested
    // PARAM is not a direct child. The id "mix" appears twice. A character reference stands in for
    // the digit.
    const std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n"
                             "<Parameters id=\"mix\" value=\"1\" version=\"3\">"
                             "<PARAM id=\"mix\" value=\"12\"/>"
                             "<PARAM value=\"4\" id=\"gateMix\"></PARAM>"
                             "<Other id=\"noSuchParameter\" value=\"-2.5e-3\" extra=\"x\"/>"
                             "<PARAM id=\"input\"/>"
                             "<PARAM id=\"output\" value=\"abc\"/>"
                             "<PARAM value=\"7\"/>"
                             "<Group><PARAM id=\"delayMix\" value=\"9\"/></Group>"
                             "<PARAM id=\"mix\" value=\" +1.5e1 dB\"/>"
                             "<PARAM id=\"caf\xc3\xa9\" value=\"&#49;\"/>"
                             "</Parameters>";
    const auto content = DocumentText::read (text.data(), text.size());

    ASSERT_TRUE (content.has_value());
    EXPECT_EQ (content->rootName, "Parameters");

    // Read against the text: "input" keeps its id with no value, while "output" with "abc", the
    // id-less PARAM and the one inside Group are missing. Both "mix" entries stay in document
    // order, " +1.5e1 dB" reads as 15 and "&#49;" as 1.
    const Entries expected {
        { "mix", 12.0f }, { "gateMix", 4.0f }, { "noSuchParameter", -2.5e-3f }, { "input", std::nullopt },
        { "mix", 15.0f }, { juce::String::fromUTF8 ("caf\xc3\xa9"), 1.0f },
    };
    EXPECT_EQ (entriesOf (*content), expected);
}

// An element over a bound stops the read even where it closes itself at once, the root too.
TEST (DocumentText, AnElementOverABoundIsRefusedAlsoWhenItClosesItself)
{
    std::string attributes;

    // The loop runs to the bound inclusive, so each element gets maxAttributesPerElement + 1 empty
    // attributes, one over the limit.
    for (int i = 0; i <= DocumentText::maxAttributesPerElement; ++i)
        attributes += " a" + std::to_string (i) + "=\"\"";

    // The same excess is tried once on a self-closing root and once on a self-closing child, and
    // both must fail the whole read.
    for (const auto& text : { "<PARAMETERS" + attributes + "/>",
                              "<PARAMETERS><PARAM id=\"mix\" value=\"12\"" + attributes + "/></PARAMETERS>" })
        EXPECT_FALSE (DocumentText::read (text.data(), text.size()).has_value()) << text.substr (0, 40);
}

TEST (DocumentText, ReadsValuesAsJuceReadsNumbers)
{
    constexpr auto largest = std::numeric_limits<float>::max();
    // Four hundred sevens after the point read as 7/9 in float; with no point they overflow to no
    // value.
    const auto longDigits = std::string (400, '7');

    struct Case { const char* what; std::string text; std::optional<float> expected; };
    const Case cases[] = {
        { "an integer", "12", 12.0f },
        { "the plug-in's own form", "-5.364418029785156e-7", -5.364418029785156e-7f },
        { "leading white space", " \t\r\n12", 12.0f },
        { "a plus sign", "+12", 12.0f },
        { "trailing text", "12.5 dB", 12.5f },
        { "a second point ends it", "1.2.3", 1.2f },
        { "no digit before the point", "-.5", -0.5f },
        { "no digit after the point", "5.", 5.0f },
        { "an upper-case exponent with a sign", "1E+3", 1000.0f },
        { "an exponent without digits", "2e", 2.0f },
        { "an exponent with a sign only", "2e-", 2.0f },
        { "hexadecimal digits", "0x10", 0.0f },
        { "negative zero", "-0.0", 0.0f },
        { "beyond the float range", "1e300", largest },
        { "below the float range", "-1e300", -largest },
        { "below the smallest float", "1e-300", 0.0f },
        { "below the smallest double", "1e-400", 0.0f },
        { "400 digits after the point", "0." + longDigits, (float) (7.0 / 9.0) },
        { "400 zeros, then a digit", "0." + std::string (400, '0') + "1", 0.0f },
        { "400 zeros before 12", std::string (400, '0') + "12", 12.0f },
        { "a huge negative exponent", "1e-9999999999", 0.0f },
        { "an exponent of a megabyte", "1e-" + std::string (1 << 20, '9'), 0.0f },
        { "more digits after the point than JUCE kept", "0.00000000000000000565", 5.65e-18f }, // JUCE read 5e-18

        // Not a finite number, or no number: the entry is left out.
        { "beyond the double range", "1e400", std::nullopt },
        { "a huge exponent", "1e9999999999", std::nullopt },
        { "a huge negative number", "-1e9999999999", std::nullopt },
        { "400 digits", longDigits, std::nullopt },
        { "400 digits after leading zeros", "000" + longDigits + ".5", std::nullopt },
        { "infinity", "inf", std::nullopt },
        { "negative infinity", "-Infinity", std::nullopt },
        { "not a number", "nan", std::nullopt },
        { "empty", "", std::nullopt },
        { "white space only", "  ", std::nullopt },
        { "a word", "abc", std::nullopt },
        { "a sign only", "-", std::nullopt },
        { "a point only", ".", std::nullopt },
        { "two signs", "+-1", std::nullopt },
        { "an exponent only", "e5", std::nullopt },
    };

    // readValue takes a std::string, so each case passes its text unchanged, including the
    // megabyte-long exponent.
    for (const auto& c : cases)
        EXPECT_EQ (DocumentText::readValue (c.text), c.expected) << c.what;
}

// Every number the plug-in writes, numbers a person writes and long ones a person might paste
// read as the same float as JUCE's reading gave. (JUCE keeps 18 digits counted from the first
// digit of the integer part, or from the point for a number below 1; so it differs only where
// zeros after the point leave too few of them for a float, as in "0.00000000000000000565".)
TEST (DocumentText, ValuesMatchJucesReadingOfNumbersAsTheyAreWritten)
{
    // A fixed seed makes the 100000 rounds the same on every run, so a failure can be reproduced
    // from its printed text.
    std::mt19937 random (20240611);
    const auto draw = [&random] (int low, int high) { return std::uniform_int_distribution<int> (low, high) (random); };

    // Any finite float.
    const auto anyFloat = [&]
    {
        for (;;)
        {
            // Random bit patterns cover subnormals, the extremes and both zeros; patterns that
            // decode to infinity or NaN are drawn again.
            const auto bits = (uint32_t) random();
            float value;
            std::memcpy (&value, &bits, sizeof value);

            if (std::isfinite (value))
                return value;
        }
    };

    // A float from 0.001 to 10^7 in magnitude, the span of the plug-in's parameter values.
    const auto parameterLike = [&]
    {
        // The magnitude is uniform in its exponent, so each decade from 10^-3 to 10^7 is drawn
        // about equally often.
        const auto magnitude = std::pow (10.0, std::uniform_real_distribution<double> (-3.0, 7.0) (random));
        return (float) (draw (0, 1) == 0 ? magnitude : -magnitude);
    };

    const auto digits = [&] (int count)
    {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += (char) ('0' + draw (0, 9));
        return text;
    };

    // One draw in three has no exponent; otherwise it runs from e-40 to e40, reaching past the
    // float range both ways.
    const auto exponent = [&] { return draw (0, 2) == 0 ? std::string() : "e" + std::to_string (draw (-40, 40)); };

    for (int i = 0; i < 100000; ++i)
    {
        const auto value = anyFloat();
        const auto moderate = parameterLike();
        // Each round reads one random float and one parameter-sized float in seven ways. These are
        // JUCE's var text, scientific notation and fixed decimals with random precision, float and
        // double default text, and digit strings typed or pasted, up to 51 digits.
        const juce::String texts[] = {
            juce::var ((double) value).toString(),                 // a saved state or preset
            juce::String ((double) value, draw (0, 17), true),     // scientific notation
            juce::String ((double) moderate, draw (0, 20)),        // a number of decimals
            juce::String (moderate),                               // a float's own text
            juce::String ((double) moderate),                      // a double's own text
            digits (draw (1, 9)) + "." + digits (draw (0, 9)) + exponent(),                               // typed
            std::to_string (draw (1, 9)) + digits (draw (0, 25)) + "." + digits (draw (0, 25)) + exponent(), // pasted
        };

        // ASSERT stops at the first mismatch, so one bad rule reports one text rather than
        // thousands.
        for (const auto& text : texts)
            ASSERT_EQ (DocumentText::readValue (text.toStdString()), juceReading (text)) << text;
    }
}

TEST (DocumentText, EveryFactoryPresetAndSavedStateReadsAsJuceReadsIt)
{
    std::vector<juce::String> documents;

    // Each factory preset resource is taken as UTF-8 text exactly as bundled.
    for (int i = 0; i < FactoryPresetData::namedResourceListSize; ++i)
    {
        int size = 0;
        const auto* data = FactoryPresetData::getNamedResource (FactoryPresetData::namedResourceList[i], size);
        documents.push_back (juce::String::fromUTF8 (data, size));
    }

    ParameterTreeHost host { "DocumentTextTests" };
    juce::Random random (99);

    // Twenty states with random normalised values, set through the host, cover values the presets
    // never hold.
    for (int i = 0; i < 20; ++i)
    {
        for (auto* parameter : host.getParameters())
            parameter->setValueNotifyingHost (random.nextFloat());

        juce::MemoryBlock state;
        host.copyXmlToBinary (*host.parameters.copyState().createXml(), state);
        // copyXmlToBinary puts an 8-byte header before the text and a terminating zero after it,
        // so skipping 8 bytes and dropping 9 leaves just the XML.
        documents.push_back (juce::String::fromUTF8 (static_cast<const char*> (state.getData()) + 8, (int) state.getSize() - 9));
    }

    // Seventy documents are the factory presets plus the 20 states, so this also pins the preset
    // count at 50.
    ASSERT_EQ (documents.size(), 70u);

    for (const auto& text : documents)
    {
        const auto content = DocumentText::read (text);
        ASSERT_TRUE (content.has_value()) << text.substring (0, 200);
        EXPECT_EQ (content->rootName, "PARAMETERS");
        EXPECT_EQ (content->entries.size(), (size_t) numParameters);
        // Each entry must equal JUCE's own parse of the same text, in the same order.
        EXPECT_EQ (entriesOf (*content), juceEntries (text));
    }
}

TEST (DocumentText, ReadsRegularFilesWithinTheBoundInUtfEightOrUtfSixteen)
{
    ScopedTemporaryHome home { "TarrowindDocumentTextTestHome-" };
    const auto folder = home.folder;
    const juce::String text = "<PARAMETERS><PARAM id=\"mix\" value=\"12\"/></PARAMETERS>";

    // Every case file is written raw, so its bytes, including any byte-order mark, are exactly
    // what the test chose.
    const auto write = [&] (const char* name, const void* data, size_t size)
    {
        const auto file = folder.getChildFile (name);
        file.replaceWithData (data, size);
        return file;
    };
    const auto writeText = [&] (const char* name, const juce::String& content)
    {
        return write (name, content.toRawUTF8(), content.getNumBytesAsUTF8());
    };

    // The same short document is encoded in both byte orders to show the mark alone picks the
    // decoding.
    const auto utf16 = utf16Bytes (utf16Units (text), false);
    const auto utf16BigEndian = utf16Bytes (utf16Units (text), true);
    // A character beyond the Basic Multilingual Plane comes as a surrogate pair.
    const auto beyond = juce::String::fromUTF8 ("<PARAMETERS><!-- \xf0\x9f\x8e\x9b --><PARAM id=\"mix\" value=\"12\"/></PARAMETERS>");
    const auto beyondBytes = utf16Bytes (utf16Units (beyond), false);
    const auto beyondBigEndianBytes = utf16Bytes (utf16Units (beyond), true);

    // The symbolic link points at this regular file, so following a link to a regular file must
    // read the same text.
    const auto plain = writeText ("plain.rq7p", text);
    const auto linked = folder.getChildFile ("linked.rq7p");
    ASSERT_TRUE (plain.createSymbolicLink (linked, true));

    const auto fifo = folder.getChildFile ("fifo.rq7p");
    // A FIFO would block a reader that opened and read it blindly; it must be refused as not a
    // regular file.
    ASSERT_EQ (mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
    const auto zeros = folder.getChildFile ("zeros.rq7p");
    // /dev/zero never ends, so a reader that did not check the file kind and size first would not
    // stop.
    ASSERT_TRUE (juce::File ("/dev/zero").createSymbolicLink (zeros, true));
    // A document of exactly maxBytes must still load; the case after it, one byte more, must not.
    const juce::String largest (DocumentFixtures::documentOfSize (DocumentText::maxBytes));
    const auto readError = folder.getChildFile ("unreadable.rq7p");
    ASSERT_TRUE (juce::File ("/proc/self/mem").createSymbolicLink (readError, true)); // a read at offset 0 fails

    struct Case { const char* what; juce::File file; std::optional<juce::String> expected; };
    // Expected text is compared after decoding, so the UTF-16 cases give the same string as the
    // UTF-8 one. A lone UTF-8 mark gives an empty string rather than no result.
    const Case cases[] = {
        { "UTF-8", plain, text },
        { "UTF-8 after a byte-order mark", writeText ("bom.rq7p", juce::String::fromUTF8 ("\xef\xbb\xbf") + text), text },
        { "UTF-16 after a byte-order mark", write ("utf16.rq7p", utf16.getData(), utf16.getSize()), text },
        { "UTF-16 big-endian after its byte-order mark", write ("utf16be.rq7p", utf16BigEndian.getData(), utf16BigEndian.getSize()), text },
        { "UTF-16 with a surrogate pair", write ("pair.rq7p", beyondBytes.getData(), beyondBytes.getSize()), beyond },
        { "big-endian UTF-16 with a surrogate pair", write ("pairbe.rq7p", beyondBigEndianBytes.getData(), beyondBigEndianBytes.getSize()), beyond },
        { "a UTF-8 byte-order mark alone", write ("bom-alone.rq7p", "\xef\xbb\xbf", 3), juce::String() },
        { "a link to a regular file", linked, text },
        { "as large as the bound", writeText ("largest.rq7p", largest), largest },
        { "one byte larger", writeText ("larger.rq7p", juce::String (DocumentFixtures::documentOfSize (DocumentText::maxBytes + 1))), std::nullopt },
        { "a FIFO", fifo, std::nullopt },
        { "a link to /dev/zero", zeros, std::nullopt },
        { "a file whose read fails", readError, std::nullopt },
        { "a folder", folder, std::nullopt },
        { "a missing file", folder.getChildFile ("missing.rq7p"), std::nullopt },
        { "no path", juce::File(), std::nullopt },
    };

    for (const auto& c : cases)
        EXPECT_EQ (DocumentText::readFile (c.file), c.expected) << c.what;

    // Only files are decoded: the same UTF-16 bytes as text (the way a state's text is read) are
    // refused, as that text ends at its first zero byte, which UTF-16 has before the root.
    for (const auto* bytes : { &utf16, &utf16BigEndian })
        EXPECT_FALSE (DocumentText::read (static_cast<const char*> (bytes->getData()), bytes->getSize()).has_value());
}

TEST (DocumentText, UtfSixteenFilesBeyondTheBasicPlaneLoadAsTheirUtfEightTwins)
{
    ScopedTemporaryHome home { "TarrowindDocumentTextTestHome-" };

    // One character beyond the Basic Multilingual Plane (U+1F39B, U+1D11E) in a comment, in a
    // foreign attribute of a PARAM and in a foreign element, each before the root's end.
    const auto document = [] (const char* before, const char* inside)
    {
        return juce::String::fromUTF8 (before) + "<PARAMETERS><PARAM id=\"mix\" value=\"12\""
               + juce::String::fromUTF8 (inside) + "/><PARAM id=\"gateMix\" value=\"3\"/></PARAMETERS>";
    };
    // The third twin closes the first PARAM early and opens an Extra element, which the lambda's
    // own "/>" then closes.
    const juce::String twins[] = {
        document ("<!-- \xf0\x9f\x8e\x9b -->", ""),
        document ("", " note=\"\xf0\x9d\x84\x9e\""),
        document ("", "/><Extra name=\"\xf0\x9f\x8e\x9b\xf0\x9d\x84\x9e\""),
    };

    int fileNumber = 0;
    const auto load = [&] (const juce::MemoryBlock& bytes)
    {
        const auto file = home.folder.getChildFile ("document" + juce::String (++fileNumber) + ".rq7p");
        file.replaceWithData (bytes.getData(), bytes.getSize());
        // readDocumentFile decodes the file and then reads it, so each twin goes the whole way
        // from UTF-16 bytes to entries.
        return DocumentText::readDocumentFile (file);
    };

    for (const auto& twin : twins)
    {
        // The UTF-8 reading of the same text is the reference each UTF-16 load must match in root
        // name and entries.
        const auto expected = DocumentText::read (twin);
        ASSERT_TRUE (expected.has_value()) << twin;

        for (const bool bigEndian : { false, true })
        {
            const auto loaded = load (utf16Bytes (utf16Units (twin), bigEndian));
            ASSERT_TRUE (loaded.has_value()) << twin << (bigEndian ? ", big-endian" : "");
            EXPECT_EQ (loaded->rootName, expected->rootName);
            EXPECT_EQ (entriesOf (*loaded), entriesOf (*expected));
        }
    }

    // An unpaired surrogate is malformed text: the file is refused whole.
    struct Lone { const char* what; std::vector<uint16_t> units; };
    const auto before = utf16Units ("<PARAMETERS><!-- "), after = utf16Units (" --><PARAM id=\"mix\" value=\"12\"/></PARAMETERS>");
    // Each lone case puts its units inside a comment, so the document is well formed apart from
    // the unpaired surrogate itself.
    const auto around = [&] (std::vector<uint16_t> middle)
    {
        auto units = before;
        units.insert (units.end(), middle.begin(), middle.end());
        units.insert (units.end(), after.begin(), after.end());
        return units;
    };
    // 0xD83C and 0xDF9B are the halves of U+1F39B. A high unit must be followed by a low one, so
    // each case breaks that pairing in a different way.
    const Lone lone[] = {
        { "a lone high surrogate", around ({ 0xd83c }) },
        { "a lone low surrogate", around ({ 0xdf9b }) },
        { "a low surrogate before a high one", around ({ 0xdf9b, 0xd83c }) },
        { "a high surrogate before an ordinary character", around ({ 0xd83c, 'x' }) },
    };

    for (const auto& c : lone)
        for (const bool bigEndian : { false, true })
            EXPECT_FALSE (load (utf16Bytes (c.units, bigEndian)).has_value()) << c.what << (bigEndian ? ", big-endian" : "");
}
