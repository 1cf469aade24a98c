#include "core/DocumentText.h"

#include <expat.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>

#if JUCE_LINUX || JUCE_MAC || JUCE_BSD
 #include <cerrno>
 #include <dlfcn.h>
 #include <fcntl.h>
 #include <sys/stat.h>
 #include <unistd.h>
#endif

namespace DocumentText
{
namespace
{
bool isSpace (char c) noexcept
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isDigit (char c) noexcept
{
    return c >= '0' && c <= '9';
}

// For an unsigned number that from_chars found out of range: whether it is too large rather
// than too small, from the decimal exponent of its first significant digit.
bool isTooLarge (std::string_view number)
{
    const auto e = number.find_first_of ("eE");
    const auto mantissa = number.substr (0, e);
    int64_t exponent = 0;

    if (e != std::string_view::npos)
    {
        auto digits = number.substr (e + 1);
        const bool negative = digits.front() == '-';

        if (digits.front() == '-' || digits.front() == '+')
            digits.remove_prefix (1);

        // Saturated far beyond any double's exponent: the digits may run on for a megabyte.
        for (const auto c : digits)
            exponent = std::min<int64_t> (exponent * 10 + (c - '0'), 1'000'000'000'000);

        if (negative)
            exponent = -exponent;
    }

    const auto point = mantissa.find ('.');
    const auto integerPart = mantissa.substr (0, point);

    if (const auto first = integerPart.find_first_not_of ('0'); first != std::string_view::npos)
        return exponent + (int64_t) (integerPart.size() - first) > 0;

    const auto fraction = point == std::string_view::npos ? std::string_view() : mantissa.substr (point + 1);
    const auto zeros = fraction.find_first_not_of ('0');
    return zeros != std::string_view::npos && exponent - (int64_t) zeros > 0;
}

// The text ends at its first zero byte.
size_t lengthUpToZero (const char* text, size_t numBytes) noexcept
{
    const auto* zero = static_cast<const char*> (std::memchr (text, 0, numBytes));
    return zero != nullptr ? (size_t) (zero - text) : numBytes;
}

// Expat 2.6 (and Debian 12's security updates of 2.5) may defer reparsing a long unfinished piece
// of markup until much more text has come, so a finished piece can look unfinished to the bound
// on one piece for several chunks. Deferral is turned off where the library has it; it is looked
// up in the library the plug-in runs with, which may be newer than the one it was built against.
void turnOffReparseDeferral (XML_Parser parser)
{
    using Setter = XML_Bool (XMLCALL*) (XML_Parser, XML_Bool);

   #if JUCE_LINUX || JUCE_MAC || JUCE_BSD
    static const auto setter = []() -> Setter
    {
        Dl_info library {};

        if (dladdr (reinterpret_cast<void*> (&XML_ParserCreate), &library) == 0 || library.dli_fname == nullptr)
            return nullptr;

        auto* handle = dlopen (library.dli_fname, RTLD_LAZY | RTLD_NOLOAD);

        if (handle == nullptr)
            return nullptr;

        // The library stays loaded after this: the plug-in itself depends on it.
        auto* symbol = dlsym (handle, "XML_SetReparseDeferralEnabled");
        dlclose (handle);
        return reinterpret_cast<Setter> (symbol);
    }();
   #elif XML_MAJOR_VERSION > 2 || (XML_MAJOR_VERSION == 2 && XML_MINOR_VERSION >= 6)
    static const Setter setter = XML_SetReparseDeferralEnabled;
   #else
    static const Setter setter = nullptr;
   #endif

    if (setter != nullptr)
        setter (parser, XML_FALSE);
}

// Collects what a load takes from expat's callbacks and stops the parse at the first bound
// exceeded, at a DOCTYPE, or at the root's end tag.
class Reader
{
public:
    Reader()
    {
        // The encoding is fixed: an encoding declaration in the text never switches it. (A UTF-16
        // byte-order mark would, but the text handed in ends at its first zero byte, which UTF-16
        // text has before any markup.)
        parser.reset (XML_ParserCreate ("UTF-8"));

        if (parser == nullptr)
            return;

        XML_SetUserData (parser.get(), this);
        XML_SetElementHandler (parser.get(), startElement, endElement);
        XML_SetStartDoctypeDeclHandler (parser.get(), startDoctype);
        XML_SetParamEntityParsing (parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);

        // Rescanning an unfinished piece from its start at each chunk costs little under the
        // bound on one piece.
        turnOffReparseDeferral (parser.get());
    }

    std::optional<Content> read (const char* utf8, size_t numBytes)
    {
        if (parser == nullptr)
            return {};

        // Expat takes in every attribute of a start tag, however many, before it reports the
        // tag (some 250 ns each: 100,000 on one element cost 30 ms). So the text goes in by
        // chunks, and a piece of markup that expat is still waiting to complete after
        // maxMarkupBytes is refused; the plug-in's own pieces are under 100 bytes.
        constexpr size_t chunkBytes = 16 * 1024;

        for (size_t offset = 0;;)
        {
            const auto length = std::min (chunkBytes, numBytes - offset);
            const bool last = offset + length == numBytes;

            // Stopped at the root's end tag, refused, or at the end of the text.
            if (XML_Parse (parser.get(), utf8 + offset, (int) length, last ? XML_TRUE : XML_FALSE) != XML_STATUS_OK || last)
                break;

            offset += length;

            // Outside a callback, expat's position is just past the last piece it completed.
            if (const auto index = XML_GetCurrentByteIndex (parser.get()); index >= 0)
                completedBytes = std::max (completedBytes, (size_t) index);

            if (offset - completedBytes > maxMarkupBytes)
            {
                outcome = Outcome::refused;
                break;
            }
        }

        if (outcome != Outcome::rootClosed)
            return {};

        return std::move (content);
    }

private:
    enum class Outcome { reading, rootClosed, refused };

    static void XMLCALL startElement (void* userData, const XML_Char* name, const XML_Char** attributes)
    {
        auto& reader = *static_cast<Reader*> (userData);
        reader.noteCompletedPiece();
        reader.start (name, attributes);
    }

    static void XMLCALL endElement (void* userData, const XML_Char*)
    {
        auto& reader = *static_cast<Reader*> (userData);
        reader.noteCompletedPiece();

        if (--reader.depth == 0)
            reader.stop (Outcome::rootClosed);
    }

    // Inside a callback expat's position is certain; between two calls of XML_Parse it has been
    // seen lost (-1) after expat moved its buffer to hold a long piece, so both are noted.
    void noteCompletedPiece()
    {
        const auto index = XML_GetCurrentByteIndex (parser.get());

        if (index >= 0)
            completedBytes = std::max (completedBytes, (size_t) index + (size_t) std::max (0, XML_GetCurrentByteCount (parser.get())));
    }

    static void XMLCALL startDoctype (void* userData, const XML_Char*, const XML_Char*, const XML_Char*, int)
    {
        // Declarations bring entities and external files; the plug-in's documents have none.
        static_cast<Reader*> (userData)->stop (Outcome::refused);
    }

    void start (const XML_Char* name, const XML_Char** attributes)
    {
        int count = 0;

        while (attributes[2 * count] != nullptr)
            ++count;

        totalAttributes += count;

        if (++depth > maxDepth || ++elements > maxElements || count > maxAttributesPerElement
            || totalAttributes > maxAttributes)
        {
            stop (Outcome::refused);
            return;
        }

        if (depth == 1)
            content.rootName = juce::String::fromUTF8 (name);
        else if (depth == 2)
            takeEntry (attributes);
    }

    void takeEntry (const XML_Char** attributes)
    {
        const XML_Char* id = nullptr;
        const XML_Char* value = nullptr;

        for (auto** attribute = attributes; *attribute != nullptr; attribute += 2)
        {
            if (std::strcmp (attribute[0], "id") == 0)
                id = attribute[1];
            else if (std::strcmp (attribute[0], "value") == 0)
                value = attribute[1];
        }

        if (id == nullptr)
            return;

        if (value == nullptr)
            content.entries.push_back ({ juce::String::fromUTF8 (id), std::nullopt });
        else if (const auto number = readValue (value))
            content.entries.push_back ({ juce::String::fromUTF8 (id), number });
    }

    void stop (Outcome result)
    {
        // Expat still reports the end of an empty element whose start stopped the parse; the
        // first outcome stands.
        if (outcome != Outcome::reading)
            return;

        outcome = result;
        XML_StopParser (parser.get(), XML_FALSE);
    }

    struct ParserFree
    {
        void operator() (XML_Parser p) const { XML_ParserFree (p); }
    };

    std::unique_ptr<std::remove_pointer_t<XML_Parser>, ParserFree> parser;
    Content content;
    Outcome outcome = Outcome::reading;
    int depth = 0, elements = 0, totalAttributes = 0;
    size_t completedBytes = 0; // the end of the last piece expat reported
};

void appendUtf8 (std::string& text, uint32_t c)
{
    if (c < 0x80)
    {
        text += (char) c;
        return;
    }

    if (c < 0x800)
    {
        text += (char) (0xc0 | (c >> 6));
    }
    else
    {
        if (c < 0x10000)
        {
            text += (char) (0xe0 | (c >> 12));
        }
        else
        {
            text += (char) (0xf0 | (c >> 18));
            text += (char) (0x80 | ((c >> 12) & 0x3f));
        }

        text += (char) (0x80 | ((c >> 6) & 0x3f));
    }

    text += (char) (0x80 | (c & 0x3f));
}

// UTF-16 after its byte-order mark (either byte order), as UTF-8 text. A surrogate pair is the
// one character it encodes (JUCE's String::createStringFromData makes each half a character of
// its own, text no reader takes). An unpaired surrogate keeps the three bytes UTF-8 would give
// its code, which are malformed UTF-8, so the reader refuses it as it refuses any malformed
// text. As with JUCE's decoding, the text ends at its first zero unit and an odd last byte is
// not read.
juce::String decodeUtf16 (const char* data, size_t size)
{
    const auto bigEndian = juce::CharPointer_UTF16::isByteOrderMarkBigEndian (data);
    const auto* units = reinterpret_cast<const uint8_t*> (data) + 2;
    const auto numUnits = size / 2 - 1;

    const auto unitAt = [&] (size_t i) -> uint32_t
    {
        const auto first = units[2 * i], second = units[2 * i + 1];
        return bigEndian ? (uint32_t) (first << 8 | second) : (uint32_t) (second << 8 | first);
    };

    const auto isHigh = [] (uint32_t unit) { return unit >= 0xd800 && unit < 0xdc00; };
    const auto isLow = [] (uint32_t unit) { return unit >= 0xdc00 && unit < 0xe000; };

    std::string text;
    text.reserve (numUnits * 3);

    for (size_t i = 0; i < numUnits; ++i)
    {
        auto c = unitAt (i);

        if (c == 0)
            break;

        if (isHigh (c) && i + 1 < numUnits && isLow (unitAt (i + 1)))
            c = 0x10000 + ((c - 0xd800) << 10) + (unitAt (++i) - 0xdc00);

        appendUtf8 (text, c);
    }

    if (text.empty())
        return {};

    return juce::String (juce::CharPointer_UTF8 (text.data()), juce::CharPointer_UTF8 (text.data() + text.size()));
}

// Bytes as text: UTF-16 after its byte-order mark, otherwise UTF-8 without a leading byte-order
// mark.
juce::String decode (const juce::MemoryBlock& bytes)
{
    const auto* data = static_cast<const char*> (bytes.getData());
    auto size = bytes.getSize();

    if (size >= 2 && (juce::CharPointer_UTF16::isByteOrderMarkBigEndian (data)
                      || juce::CharPointer_UTF16::isByteOrderMarkLittleEndian (data)))
        return decodeUtf16 (data, size);

    if (size >= 3 && juce::CharPointer_UTF8::isByteOrderMark (data))
    {
        data += 3;
        size -= 3;
    }

    // JUCE's String reads the first byte even of an empty range, one past the end here.
    if (size == 0)
        return {};

    // Malformed UTF-8 is kept as it is, for the reader to refuse.
    return juce::String (juce::CharPointer_UTF8 (data), juce::CharPointer_UTF8 (data + size));
}

std::optional<juce::MemoryBlock> readRegularFile (const juce::File& file)
{
    if (file.getFullPathName().isEmpty())
        return {};

    juce::MemoryBlock bytes;

   #if JUCE_LINUX || JUCE_MAC || JUCE_BSD
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come; the checks
    // are made on the opened file, so nothing can be swapped in between check and read.
    const auto descriptor = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);

    if (descriptor < 0)
        return {};

    struct Closer
    {
        int fd;
        ~Closer() { ::close (fd); }
    } closer { descriptor };

    struct stat info {};

    if (::fstat (descriptor, &info) != 0 || ! S_ISREG (info.st_mode) || (uint64_t) info.st_size > maxBytes)
        return {};

    // One byte more than the size found is asked for: a file that grows meanwhile is refused
    // rather than cut short.
    const auto expected = (size_t) info.st_size;
    bytes.setSize (expected + 1);
    size_t total = 0;

    while (total < bytes.getSize())
    {
        const auto count = ::read (descriptor, static_cast<char*> (bytes.getData()) + total, bytes.getSize() - total);

        if (count < 0 && errno == EINTR)
            continue;

        if (count < 0)
            return {};

        if (count == 0)
            break;

        total += (size_t) count;
    }

    if (total > expected)
        return {};
   #else
    if (! file.existsAsFile() || file.getSize() > (juce::int64) maxBytes)
        return {};

    juce::FileInputStream in (file);

    if (! in.openedOk())
        return {};

    bytes.setSize (maxBytes + 1);
    const auto count = in.read (bytes.getData(), (int) bytes.getSize());

    if (count < 0 || (size_t) count > maxBytes)
        return {};

    const auto total = (size_t) count;
   #endif

    bytes.setSize (total);
    return bytes;
}
} // namespace

std::optional<float> readValue (std::string_view text)
{
    while (! text.empty() && isSpace (text.front()))
        text.remove_prefix (1);

    const bool negative = ! text.empty() && text.front() == '-';

    if (! text.empty() && (text.front() == '-' || text.front() == '+'))
        text.remove_prefix (1);

    // A digit or a point must follow, so "inf", "nan" and a second sign are no number.
    if (text.empty() || ! (isDigit (text.front()) || text.front() == '.'))
        return {};

    // Correctly rounded whatever the number of digits, and defined for any exponent. (JUCE
    // rounds from the first 18 significant digits only, which can move a double by one unit in
    // the last place for longer inputs, and in practice never the float taken from it.)
    double magnitude = 0.0;
    const auto [end, error] = std::from_chars (text.data(), text.data() + text.size(), magnitude);

    if (error == std::errc::invalid_argument)
        return {};

    double value = negative ? -magnitude : magnitude;

    if (error == std::errc::result_out_of_range)
    {
        if (isTooLarge ({ text.data(), (size_t) (end - text.data()) }))
            return {};

        value = negative ? -0.0 : 0.0; // too small for a double: zero, keeping its sign as JUCE does
    }
    else if (magnitude == 0.0)
    {
        value = 0.0; // JUCE reads "-0" as +0
    }

    constexpr auto largestFloat = (double) std::numeric_limits<float>::max();
    return (float) std::clamp (value, -largestFloat, largestFloat);
}

std::optional<Content> read (const char* utf8, size_t numBytes)
{
    if (utf8 == nullptr)
        return {};

    // Nothing beyond the bound is looked at, however large the blob.
    numBytes = lengthUpToZero (utf8, std::min (numBytes, maxBytes + 1));

    if (numBytes > maxBytes)
        return {};

    // White space may precede the XML declaration here, as the plug-in always allowed.
    while (numBytes > 0 && isSpace (*utf8))
    {
        ++utf8;
        --numBytes;
    }

    return Reader().read (utf8, numBytes);
}

std::optional<Content> read (const juce::String& text)
{
    const auto* utf8 = text.toRawUTF8();
    return read (utf8, std::strlen (utf8));
}

std::optional<juce::String> readFile (const juce::File& file)
{
    if (const auto bytes = readRegularFile (file))
        return decode (*bytes);

    return {};
}

std::optional<Content> readDocumentFile (const juce::File& file)
{
    if (const auto text = readFile (file))
        return read (*text);

    return {};
}
} // namespace DocumentText
