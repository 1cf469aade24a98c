/*
 * Builds the XML texts and binary state blobs that the tests of state restore and preset loading
 * feed in, generating deep, large and attribute-heavy documents in code. Small string builders
 * compose into hostileDocuments, which pairs each text with a label and the Outcome a load should
 * have. Sizes near the limits come from DocumentText's bound constants, so each case "at the
 * bound" and "one past it" moves with those constants. Every document holds setsMix, so a load
 * that accepts it shows up as "mix" becoming 12.
 */
#pragma once

#include "core/DocumentText.h"

#include <juce_core/juce_core.h>

#include <optional>
#include <string>
#include <vector>

// Texts and blobs for the tests and benchmarks of state restore and preset loading; deep and
// large documents are built here rather than committed as files.
namespace DocumentFixtures
{
// The binary state form around UTF-8 bytes: magic, 32-bit length (the text's, unless
// overridden), the bytes and a zero byte.
inline juce::MemoryBlock stateBlob (const std::string& bytes, std::optional<int> lengthOverride = {}, const char* magic = "VC2!")
{
    // Exactly four bytes are taken from `magic`, so it must point at four or more bytes; a
    // lengthOverride lets a test declare a length that disagrees with the bytes that follow.
    juce::MemoryOutputStream out;
    out.write (magic, 4);
    // With no override the length is the byte count: for "abc" the blob is 4 magic bytes, the
    // 32-bit value 3, the three bytes and the zero byte, 12 bytes in all.
    out.writeInt (lengthOverride.value_or ((int) bytes.size()));
    out.write (bytes.data(), bytes.size());
    // The trailing zero is not counted in the length field.
    out.writeByte (0);
    return out.getMemoryBlock();
}

// Every fixture document carries this element, so a load that reads the document can be told apart
// from one that refuses it by "mix" ending up at 12.
inline const std::string setsMix = "<PARAM id=\"mix\" value=\"12\"/>";

// A document that sets "mix" to 12, with `levels` elements nested inside its root after that,
// closed again or left open.
inline std::string nestedDocument (int levels, bool closed)
{
    // The nesting starts after the parameter element, so the deepest point is the root plus
    // `levels` elements.
    std::string text = "<PARAMETERS>" + setsMix;

    for (int i = 0; i < levels; ++i)
        text += "<a>";

    // When left open, not even the root is closed, so the text ends inside `levels` + 1 open
    // elements.
    if (closed)
    {
        // For levels 2 the closed form is "<PARAMETERS>" + setsMix +
        // "<a><a></a></a></PARAMETERS>".
        for (int i = 0; i < levels; ++i)
            text += "</a>";

        text += "</PARAMETERS>";
    }

    return text;
}

// A document that sets "mix" to 12, padded with white space to exactly `size` bytes.
inline std::string documentOfSize (size_t size)
{
    // The head is 40 bytes (12 for the root tag, 28 for setsMix) and the tail 13, so `size` must
    // be at least 53.
    const std::string head = "<PARAMETERS>" + setsMix, tail = "</PARAMETERS>";
    // The padding fills the rest exactly: documentOfSize (100) puts 47 spaces between head and
    // tail.
    return head + std::string (size - head.size() - tail.size(), ' ') + tail;
}

// A document that sets "mix" to 12 with `inside` after that in its root.
inline std::string documentWith (const std::string& inside)
{
    // `inside` goes after setsMix, so content placed here cannot keep "mix" from being read first.
    return "<PARAMETERS>" + setsMix + inside + "</PARAMETERS>";
}

inline std::string repeated (const std::string& piece, size_t count)
{
    std::string text;
    // Reserving the final length up front keeps the appends in the loop from regrowing the string,
    // which matters for pieces repeated hundreds of thousands of times.
    text.reserve (piece.size() * count);

    for (size_t i = 0; i < count; ++i)
        text += piece;

    return text;
}

// The i-th of many distinct XML names: a letter, then letters and digits.
inline std::string distinctName (size_t i)
{
    // The first character is always a letter so that the name can start an XML name.
    static const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // Later characters may also be digits, '_' or '.', which XML allows after the first character.
    static const std::string more = letters + "0123456789_.";
    // The name is i written in mixed radix: the lowest digit in base 52 from `letters`, the rest
    // in base 64 from `more`.
    std::string name (1, letters[i % letters.size()]);

    // The last digit appended is the most significant and never zero, so names of different
    // lengths cannot coincide. For example, 51 gives "Z", 52 gives "ab" (52 % 52 = 0, then 52 / 52
    // = 1) and 53 gives "bb".
    for (i /= letters.size(); i > 0; i /= more.size())
        name += more[i % more.size()];

    return name;
}

// `count` attributes with distinct names, each with an empty value.
inline std::string attributes (size_t count)
{
    std::string text;

    // Each attribute starts with a space and takes an empty single-quoted value: count 2 yields "
    // a='' b=''".
    for (size_t i = 0; i < count; ++i)
        text += " " + distinctName (i) + "=''";

    return text;
}

// A document that sets "mix" to 12 (two attributes) and holds `total` attributes in all, at
// most `perElement` on each of the other children.
inline std::string documentWithAttributes (size_t total, size_t perElement)
{
    // Only the children added here are built; the root and the parameter element come from
    // documentWith.
    std::string inside;

    // Two attributes are subtracted because the parameter element in setsMix already carries id
    // and value; `total` must be at least 2, and perElement must be above zero or the loop never
    // ends.
    for (auto left = total - 2; left > 0;)
    {
        // The last child takes whatever is left: total 7 with perElement 2 leaves 5, spread as 2,
        // 2 and 1 over three <a> elements.
        const auto count = std::min (left, perElement);
        inside += "<a" + attributes (count) + "/>";
        left -= count;
    }

    return documentWith (inside);
}

// What a load does with a document.
enum class Outcome
{
    refused, // nothing changes
    takesMix // "mix" becomes 12 and nothing else changes
};

// One case of the table: a label for test output, the exact bytes to load and the result a load
// must have.
struct HostileDocument
{
    // Used only as a label in test output.
    const char* what;
    // Kept as std::string so that zero bytes and invalid UTF-8 survive inside the text.
    std::string bytes;
    Outcome outcome;
};

// Documents from a damaged project, a careless hand or a crafted file, each within reach of a
// host or the preset bar; every one would set "mix" to 12 if it were read.
inline std::vector<HostileDocument> hostileDocuments()
{
    using DocumentText::maxAttributes, DocumentText::maxAttributesPerElement, DocumentText::maxBytes,
        DocumentText::maxDepth, DocumentText::maxElements, DocumentText::maxMarkupBytes;
    // Short aliases keep the long table below readable.
    const auto refused = Outcome::refused, takesMix = Outcome::takesMix;

    // With distinct false every element is a bare <a/>; with distinct true each gets its own name
    // from distinctName, so a reader meets as many different names as elements.
    const auto elements = [] (size_t count, bool distinct)
    {
        std::string text;

        // Self-closing elements add to the element count without adding depth.
        for (size_t i = 0; i < count; ++i)
            text += "<" + (distinct ? distinctName (i) : std::string ("a")) + "/>";

        return text;
    };

    // Counts near the bounds include the root and the parameter element: elements (maxElements -
    // 1) gives maxElements + 1 elements in all, and nestedDocument (maxDepth) nests maxDepth + 1
    // elements counting the root, which is why "one past" and "as many as" pairs differ by exactly
    // one element or level. The binary-property and later-value cases expect takesMix because only
    // the first "mix" value and the parameter values are read from the document.
    return {
        // Beyond the bounds.
        { "40,000 nested levels", nestedDocument (40000, true), refused },
        { "40,000 nested levels never closed", nestedDocument (40000, false), refused },
        { "one level deeper than the bound", nestedDocument (maxDepth, true), refused },
        { "as deep as the bound", nestedDocument (maxDepth - 1, true), takesMix },
        { "one byte larger than the bound", documentOfSize (maxBytes + 1), refused },
        { "as large as the bound", documentOfSize (maxBytes), takesMix },
        { "a megabyte of line breaks", documentWith (std::string (maxBytes - 100, '\n')), takesMix },
        { "260,000 character references as text", documentWith (repeated ("&#9;", 260000)), takesMix },
        { "one element more than the bound", documentWith (elements (maxElements - 1, false)), refused },
        { "as many elements as the bound", documentWith (elements (maxElements - 2, false)), takesMix },
        { "150,000 distinct element names", documentWith (elements (150000, true)), refused },
        { "one attribute more than the bound on an element",
          documentWith ("<a" + attributes ((size_t) maxAttributesPerElement + 1) + "/>"), refused },
        { "as many attributes as the bound on an element",
          documentWith ("<a" + attributes ((size_t) maxAttributesPerElement) + "/>"), takesMix },
        { "100,000 attributes on the root", "<PARAMETERS" + attributes (100000) + ">" + setsMix + "</PARAMETERS>", refused },
        { "a comment as long as the bound on one piece of markup",
          documentWith ("<!--" + std::string (maxMarkupBytes - 7, 'x') + "-->"), takesMix },
        { "seven comments and seven tags, each near the bound on one piece of markup",
          documentWith (repeated ("<!--" + std::string (maxMarkupBytes - 1024, 'x') + "-->"
                                  + "<a note=\"" + std::string (maxMarkupBytes - 1024, 'x') + "\"/>", 7)), takesMix },
        { "a comment 16 KiB longer than the bound", documentWith ("<!--" + std::string (maxMarkupBytes + 16 * 1024, 'x') + "-->"), refused },
        { "an instruction of a megabyte", documentWith ("<?p " + std::string (1000000, 'x') + "?>"), refused },
        { "one attribute more than the bound in all",
          documentWithAttributes ((size_t) maxAttributes + 1, (size_t) maxAttributesPerElement), refused },
        { "as many attributes as the bound in all",
          documentWithAttributes ((size_t) maxAttributes, (size_t) maxAttributesPerElement), takesMix },
        { "100,000 attributes over 2,000 elements", documentWithAttributes (100000, 50), refused },

        // Declarations.
        { "a DOCTYPE entity that refers to itself",
          "<!DOCTYPE PARAMETERS [<!ENTITY a \"&a;\">]>" + documentWith ("&a;"), refused },
        { "a DOCTYPE that names /dev/zero", "<!DOCTYPE PARAMETERS SYSTEM \"/dev/zero\">" + documentWith ("&a;"), refused },
        { "entities that expand a thousandfold at each level",
          "<!DOCTYPE PARAMETERS [<!ENTITY a \"" + repeated ("x", 1000) + "\"><!ENTITY b \"" + repeated ("&a;", 1000)
              + "\"><!ENTITY c \"" + repeated ("&b;", 1000) + "\">]>" + documentWith ("&c;"),
          refused },
        { "a DOCTYPE that declares nothing", "<!DOCTYPE PARAMETERS>" + documentWith (""), refused },

        // Malformed text.
        { "a repeated id attribute", documentWith ("<X id=\"nope\" id=\"mix\"/>"), refused },
        { "a repeated root attribute", "<PARAMETERS a=\"1\" a=\"2\">" + setsMix + "</PARAMETERS>", refused },
        { "markup hidden behind a malformed character reference",
          documentWith (repeated ("<a b=\"&#x\"></a>\">", 40000)), refused },
        { "an undeclared entity", documentWith ("&a;"), refused },
        { "an undeclared entity whose name holds markup", documentWith ("&" + repeated ("<a>", 50) + ";"), refused },
        { "an ampersand without a reference", documentWith ("a & b"), refused },
        { "a character reference to a character XML excludes", documentWith ("&#0;"), refused },
        { "a character reference beyond Unicode", documentWith ("<a b=\"&#1234567890123;\"/>"), refused },
        { "an empty character reference", documentWith ("&#;"), refused },
        { "a DOCTYPE inside the root", documentWith ("<!DOCTYPE x>"), refused },
        { "a comment inside a tag", documentWith ("<a <!-- > --> />"), refused },
        { "'<' in an attribute value", documentWith ("<a b=\"<\"/>"), refused },
        { "a close tag of another name", documentWith ("<a></b>"), refused },
        { "an unclosed root", "<PARAMETERS>" + setsMix, refused },
        { "an unterminated comment", documentWith ("<!-- "), refused },
        { "an unterminated CDATA section", documentWith ("<![CDATA[ "), refused },
        { "an unterminated instruction", documentWith ("<?p "), refused },
        { "an unquoted attribute value", documentWith ("<a b=1/>"), refused },
        { "an attribute without a value", documentWith ("<a b/>"), refused },
        { "white space after '<'", documentWith ("< a/>"), refused },
        { "text before the root", "PARAMETERS " + documentWith (""), refused },
        { "CDATA before the root", "<![CDATA[x]]>" + documentWith (""), refused },
        { "a lead byte that hides a close tag", documentWith ("<a>\xe1</a></a>"), refused },
        { "an overlong encoding of '<'", documentWith ("\xc0\xbc" "a>"), refused },
        { "an encoded surrogate", documentWith ("\xed\xa0\x80"), refused },
        { "a byte that is never UTF-8", documentWith ("\xff"), refused },
        { "a zero byte before the root closes", documentWith ("<a>" + std::string (1, '\0') + "</a>"), refused },
        { "nothing", "", refused },
        { "a byte-order mark alone", "\xef\xbb\xbf", refused },
        { "white space only", " \r\n", refused },

        // Read for their parameter values only; everything else stays out of the state.
        { "a binary property of negative size on the root",
          "<PARAMETERS base64:a=\"-1.\">" + setsMix + "</PARAMETERS>", takesMix },
        { "a binary property of negative size on a child", documentWith ("<x base64:a=\"-1.\"/>"), takesMix },
        { "a binary property of the smallest size on the root",
          "<PARAMETERS base64:a=\"-2147483648.\">" + setsMix + "</PARAMETERS>", takesMix },
        { "a binary property of the smallest size on a child", documentWith ("<x base64:a=\"-2147483648.\"/>"), takesMix },
        { "a binary property of 200 MB on the root", "<PARAMETERS base64:a=\"200000000.\">" + setsMix + "</PARAMETERS>", takesMix },
        { "a binary property of 200 MB on a child", documentWith ("<x base64:a=\"200000000.\"/>"), takesMix },
        // JUCE writes each of these characters as a reference of five or six bytes: over a
        // megabyte when the state is saved again.
        { "raw newlines that grow past the bound when written again",
          documentWith (repeated ("<Extra note=\"" + repeated ("\n", 12500) + "\"/>", 20)), takesMix },
        { "quotes inside single quotes that grow past the bound when written again",
          documentWith (repeated ("<Extra note='" + repeated ("\"", 10000) + "'/>", 20)), takesMix },
        { "non-ASCII text that grows past the bound when written again",
          "<PARAMETERS note=\"" + repeated ("\xc3\xa9", 10000) + "\">" + setsMix
              + repeated ("<Extra note=\"" + repeated ("\xc3\xa9", 10000) + "\"/>", 19) + "</PARAMETERS>",
          takesMix },
        { "16,000 character references in a value",
          "<PARAMETERS><PARAM id=\"mix\" value=\"" + repeated ("&#9;", 16000) + "12\"/></PARAMETERS>", takesMix },
        { "261,000 character references in a value",
          "<PARAMETERS><PARAM id=\"mix\" value=\"" + repeated ("&#9;", 261000) + "12\"/></PARAMETERS>", refused },
        { "a later value with a huge exponent", documentWith ("<PARAM id=\"mix\" value=\"1e9999999999\"/>"), takesMix },
        { "a later value that is no number", documentWith ("<PARAM id=\"mix\" value=\"abc\"/>"), takesMix },
        { "an id and a value on the root and on a grandchild",
          "<PARAMETERS id=\"mix\" value=\"99\"><a><PARAM id=\"mix\" value=\"99\"/></a>" + setsMix + "</PARAMETERS>", takesMix },
        { "children of other names, also one naming no parameter",
          "<PARAMETERS><Extra id=\"nope\" value=\"3\"/><Other id=\"mix\" value=\"40\"/>" + setsMix + "</PARAMETERS>", takesMix },
        { "text after an instruction inside the root", documentWith ("<?p?>t"), takesMix },
        { "comments, instructions and CDATA around and inside",
          "<?xml version=\"1.0\"?><!-- a --><?p x?>\n<PARAMETERS><!-- b --><?p?>" + setsMix
              + "x &amp; &#65;<![CDATA[<a>&nonsense;]]></PARAMETERS><!-- c -->",
          takesMix },
        { "white space before the XML declaration", " \r\n<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + documentWith (""), takesMix },
        { "an encoding declaration other than UTF-8", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + documentWith ("\xc3\xa9"), takesMix },
        { "anything after the root", documentWith ("") + " <<<& </a>", takesMix },
        { "a second root", documentWith ("") + "<PARAMETERS><PARAM id=\"mix\" value=\"99\"/></PARAMETERS>", takesMix },
        { "a zero byte after the root, then anything", documentWith ("") + std::string (1, '\0') + "<<<", takesMix },
        { "a lower-case root", "<parameters>" + setsMix + "</parameters>", takesMix },
    };
}
} // namespace DocumentFixtures
