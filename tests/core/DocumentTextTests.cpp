#include "core/DocumentText.h"
#include "core/ParameterTreeHost.h"
#include "support/DocumentFixtures.h"
#include "support/ScopedTemporaryHome.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

using DocumentFixtures::nestedDocument;

namespace
{
juce::String elementWithAttributes (int count)
{
    juce::String text = "<PARAMETERS";

    for (int i = 0; i < count; ++i)
        text << " a" << i << "=\"" << i << "\"";

    return text + "/>";
}

juce::String textOf (const std::string& bytes)
{
    return juce::String (juce::CharPointer_UTF8 (bytes.data()), juce::CharPointer_UTF8 (bytes.data() + bytes.size()));
}
} // namespace

TEST (DocumentText, AcceptsPlainDocumentsAndTheParserReadsThem)
{
    ParameterTreeHost host { "DocumentTextTests" };
    const auto ownDocument = host.parameters.copyState().createXml()->toString();

    struct Case { const char* what; juce::String text; };
    const Case cases[] = {
        { "the plug-in's own document", ownDocument },
        { "the one-line form of a state", ownDocument.replace ("\r\n", " ") },
        { "comments and instructions around and inside",
          "<!-- a --> <?pi x?>\n<PARAMETERS><!-- b --><?pi?><PARAM id='mix' value=\"1\"/> </PARAMETERS><!-- c -->" },
        { "references, character data and CDATA",
          "<PARAMETERS a=\"&amp;&QUOT;&#65;&#x41;&lt;&gt;&apos;\">x &amp; y<![CDATA[<a><b>&nonsense;]]></PARAMETERS>" },
        { "non-ASCII values and text", "<PARAMETERS a=\"\xc3\xa9\">\xe2\x82\xac \xf0\x9f\x8e\xb5</PARAMETERS>" },
        { "an empty root", "<PARAMETERS/>" },
        { "anything after the root, which the parser never reads", "<PARAMETERS/> <<<&" },
        { "a close tag of another name, which the parser takes as the element's", "<PARAMETERS><a></b></PARAMETERS>" },
        { "as deep as the bound", nestedDocument (DocumentText::maxDepth - 1, true) },
        { "as many attributes as the bound", elementWithAttributes (DocumentText::maxAttributesPerElement) },
        { "as large as the bound", DocumentFixtures::documentOfSize (DocumentText::maxBytes) },
    };

    for (const auto& c : cases)
    {
        EXPECT_TRUE (DocumentText::isSafeToParse (c.text)) << c.what;
        EXPECT_NE (DocumentText::parse (c.text), nullptr) << c.what;
    }
}

// Every row is something the scan cannot follow the parser through: the parser would recurse
// deeper than the bound, read elsewhere, or carry on after an error at another level.
TEST (DocumentText, RefusesWhatTheParserCouldReadDeeperOrDifferently)
{
    struct Case { const char* what; std::string bytes; };
    const Case cases[] = {
        { "nothing", "" },
        { "white space only", " \r\n" },
        { "one level too deep", nestedDocument (DocumentText::maxDepth, true).toStdString() },
        { "40,000 levels", nestedDocument (40000, true).toStdString() },
        { "40,000 levels never closed", nestedDocument (40000, false).toStdString() },
        { "an unclosed root", "<PARAMETERS><PARAM id=\"mix\" value=\"12\"/>" },
        { "one byte larger than the bound", DocumentFixtures::documentOfSize (DocumentText::maxBytes + 1).toStdString() },
        { "one attribute too many", elementWithAttributes (DocumentText::maxAttributesPerElement + 1).toStdString() },
        { "a DOCTYPE entity that refers to itself", "<!DOCTYPE r [<!ENTITY a \"&xa;\">]><r>&a;</r>" },
        { "a DOCTYPE that names a file", "<!DOCTYPE r SYSTEM \"/dev/zero\"><r>&a;</r>" },
        { "an undeclared entity whose name holds markup", "<r>&" + juce::String::repeatedString ("<a>", 50).toStdString() + ";</r>" },
        { "a character reference that runs past its quote",
          "<r>" + juce::String::repeatedString ("<a b=\"&#x\"></a>\">", 50).toStdString() + "</r>" },
        { "a decimal reference of 13 digits", "<r a=\"&#1234567890123;\"/>" },
        { "a hexadecimal reference of 9 digits", "<r a=\"&#x123456789;\"/>" },
        { "an empty character reference", "<r a=\"&#;\"/>" },
        { "an ampersand without a reference", "<r>a & b</r>" },
        { "a lead byte that hides a close tag", "<r><a>\xe1</a></a></r>" },
        { "an overlong encoding of '<'", "<r>\xc0\xbc" "a></r>" },
        { "an encoded surrogate", "<r>\xed\xa0\x80</r>" },
        { "a zero byte before the root closes", std::string ("<r>\0</r>", 8) },
        { "an unquoted attribute value", "<r a=1><a/></r>" },
        { "an attribute without a value", "<r a><a/></r>" },
        { "white space after '<'", "< r/>" },
        { "a '/' that does not end the tag", "<r / >" },
        { "a comment inside a tag", "<r <!-- > --> ></r>" },
        { "a non-ASCII tag name", "<r\xc3\xa9/>" },
        { "a DOCTYPE inside the root", "<r><!DOCTYPE x></r>" },
        { "CDATA before the root", "<![CDATA[x]]><r/>" },
        { "an unterminated comment", "<r><!-- </r>" },
        { "an unterminated instruction", "<?xml version=\"1.0\"<r/>" },
        { "text after an instruction inside the root", "<PARAMETERS><?p?>t</PARAMETERS>" },
        { "text after an instruction, white space and a comment", "<r>t <?p?> <!-- c --> t</r>" },
        { "an unterminated instruction inside the root", "<r><?p </r>" },
        { "an unterminated CDATA section", "<r><![CDATA[ </r>" },
        { "text before the root", "PARAMETERS <r/>" },
    };

    for (const auto& c : cases)
    {
        EXPECT_FALSE (DocumentText::isSafeToParse (c.bytes.data(), c.bytes.size())) << c.what;
        EXPECT_EQ (DocumentText::parse (textOf (c.bytes)), nullptr) << c.what;
    }
}

TEST (DocumentText, ReadsRegularFilesWithinTheBoundAsTheFileParserDecodesThem)
{
    ScopedTemporaryHome home { "TarrowindDocumentTextTestHome-" };
    const auto folder = home.folder;
    const juce::String text = "<PARAMETERS><PARAM id=\"mix\" value=\"12\"/></PARAMETERS>";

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

    juce::MemoryOutputStream utf16;
    utf16.writeShort ((short) 0xfeff);
    for (auto c = text.getCharPointer(); ! c.isEmpty();)
        utf16.writeShort ((short) c.getAndAdvance());

    const auto plain = writeText ("plain.rq7p", text);
    const auto linked = folder.getChildFile ("linked.rq7p");
    ASSERT_TRUE (plain.createSymbolicLink (linked, true));

    const auto fifo = folder.getChildFile ("fifo.rq7p");
    ASSERT_EQ (mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
    const auto zeros = folder.getChildFile ("zeros.rq7p");
    ASSERT_TRUE (juce::File ("/dev/zero").createSymbolicLink (zeros, true));
    const auto readError = folder.getChildFile ("unreadable.rq7p");
    ASSERT_TRUE (juce::File ("/proc/self/mem").createSymbolicLink (readError, true)); // a read at offset 0 fails

    struct Case { const char* what; juce::File file; std::optional<juce::String> expected; };
    const Case cases[] = {
        { "UTF-8", plain, text },
        { "UTF-8 after a byte-order mark", writeText ("bom.rq7p", juce::String::fromUTF8 ("\xef\xbb\xbf") + text), text },
        { "UTF-16 after a byte-order mark", write ("utf16.rq7p", utf16.getData(), utf16.getDataSize()), text },
        { "a link to a regular file", linked, text },
        { "as large as the bound", writeText ("largest.rq7p", DocumentFixtures::documentOfSize (DocumentText::maxBytes)),
          DocumentFixtures::documentOfSize (DocumentText::maxBytes) },
        { "one byte larger", writeText ("larger.rq7p", DocumentFixtures::documentOfSize (DocumentText::maxBytes + 1)), std::nullopt },
        { "a FIFO", fifo, std::nullopt },
        { "a link to /dev/zero", zeros, std::nullopt },
        { "a file whose read fails", readError, std::nullopt },
        { "a folder", folder, std::nullopt },
        { "a missing file", folder.getChildFile ("missing.rq7p"), std::nullopt },
        { "no path", juce::File(), std::nullopt },
    };

    for (const auto& c : cases)
        EXPECT_EQ (DocumentText::readFile (c.file), c.expected) << c.what;
}
